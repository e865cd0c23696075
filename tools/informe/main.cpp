// kestal-informe PLANTILLA FORMULAS SALIDA [--base RUTA]: renders a report template to PDF or
// PNG for people who design or check templates (see InformeLineaComando.h).
#include "forms_output/InformeLineaComando.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    return InformeLineaComando::Ejecutar(app.arguments().mid(1), err);
}
