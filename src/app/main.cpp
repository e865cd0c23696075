#include "programa/screens/IniciarPrograma.h"
#include "programa/screens/frmElegirAgente.h"
#include "shell/Contexto.h"
#include "ui_kit/AplicacionKestal.h"
#include "ui_kit/clsMsgBoxQt.h"

int main(int argc, char** argv) {
    // The message box outlives the application object, whose guard shows through it.
    clsMsgBoxQt mensaje;
    AplicacionKestal app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestal"));
    // Qt's own dialogs and context menus speak Spanish like the rest of the program.
    AplicacionKestal::InstalarTraduccionesQt(QApplication::applicationDirPath());

    // The command line is the agent's CUIT, exactly as the host passed it (not trimmed).
    QString lineaComando = app.arguments().mid(1).join(QLatin1Char(' '));
    // Started from the applications menu: the agent is chosen among the host's.
    if (lineaComando.isEmpty())
        lineaComando = frmElegirAgente::Pedir(QApplication::applicationDirPath());

    // No error of a handler ends the program: what one lets through is shown here.
    app.FijarMensaje(&mensaje);
    Contexto ctx(mensaje);
    IniciarPrograma inicio(ctx, QApplication::applicationDirPath());
    if (!inicio.Ejecutar(lineaComando)) return 1;
    return app.exec();
}
