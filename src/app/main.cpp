#include "shell/Contexto.h"
#include "shell/screens/IniciarPrograma.h"
#include "ui_kit/clsMsgBoxQt.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestal"));

    // The command line is the agent's CUIT, exactly as the host passed it (not trimmed).
    const QString lineaComando = app.arguments().mid(1).join(QLatin1Char(' '));

    clsMsgBoxQt mensaje;
    Contexto ctx(mensaje);
    IniciarPrograma inicio(ctx, QApplication::applicationDirPath());
    if (!inicio.Ejecutar(lineaComando)) return 1;
    return app.exec();
}
