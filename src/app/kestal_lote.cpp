#include "lote/Lote.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    // Printing to PDF needs fonts, hence a GUI application; without a display it draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kestal-lote"));
    QTextStream salida(stdout);
    QTextStream errores(stderr);
    return EjecutarLote(app.arguments().mid(1), QGuiApplication::applicationDirPath(), salida,
                        errores);
}
