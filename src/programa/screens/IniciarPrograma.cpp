/*
 * Starts the interactive program. Ejecutar wraps Pasos so that an ErrorBase from any step ends in
 * a message and a false result instead of escaping. Pasos runs ArranqueSesion with a callback that
 * receives each step: it opens the splash at the configuration step, builds the main window at the
 * application step, and passes every step's text to the splash. After a successful run the splash
 * is dismissed, and the main window gets its background, its size, its first child window and, if
 * enabled, the welcome screen.
 */
#include "programa/screens/IniciarPrograma.h"

#include "arranque/ArranqueSesion.h"
#include "common/ArchivoSeguro.h"
#include "common/Version.h"
#include "common/a_c_w.h"
#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/ErrorBase.h"
#include "programa/screens/frmDatosEmp.h"
#include "programa/screens/frmPrincipal.h"
#include "shell/Contexto.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/frmAyuda.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPixmap>
#include <QScreen>

namespace {
const QString Descripcion = QStringLiteral("Agentes de Retención Provincia de Valdora");
} // namespace

IniciarPrograma::IniciarPrograma(Contexto& ctx, const QString& carpetaPrograma)
    : ctx(ctx), carpeta(carpetaPrograma), graph(std::make_unique<a_c_graph>()) {}

IniciarPrograma::~IniciarPrograma() = default;

void IniciarPrograma::InstalarFuente(const QString& carpeta, int tipo) {
    // A tipo of 1 picks one font file and any other value picks the other; a source that is
    // missing is skipped without notice.
    const QString archivo = tipo == 1 ? QStringLiteral("3of9.ttf") : QStringLiteral("bar25IT.ttf");
    const QString origen = carpeta + QLatin1Char('/') + archivo;
    if (!QFile::exists(origen)) return;
    QString fuentes = a_c_w::DirWindows();
    QString destino = origen;
    // With a fonts folder, the file is copied there once and registered from the copy. Without
    // one, or when the copy fails, the program folder's own file is registered.
    if (!fuentes.isEmpty()) {
        fuentes += QStringLiteral("fonts/");
        QDir().mkpath(fuentes);
        destino = fuentes + archivo;
        // Copied whole or not at all: a font cut by a killed start would never be copied again.
        if (!QFile::exists(destino) && !ArchivoSeguro::Copiar(origen, destino).isEmpty())
            destino = origen;
    }
    QFontDatabase::addApplicationFont(destino);
}

bool IniciarPrograma::Ejecutar(const QString& lineaComando) {
    // An engine error in any step stops the start-up with its description, never a crash.
    try {
        return Pasos(lineaComando);
    } catch (const ErrorBase& e) {
        // A step may throw while the splash is showing, so it is dismissed before the message.
        if (graph) graph->AcercaDe_Descargar();
        ctx.Mensaje.Simple(AccionSegura::Texto(QStringLiteral("No se pudo iniciar el programa."),
                                               e.Descripcion()));
        return false;
    }
}

bool IniciarPrograma::Pasos(const QString& lineaComando) {
    frmAyuda::FijarCarpeta(carpeta + QStringLiteral("/help"));
    // Kept as a member so that what the session start-up holds lasts as long as this object.
    arranque = std::make_unique<ArranqueSesion>(ctx, carpeta);
    const bool hecho =
        arranque->Ejecutar(lineaComando, [&](ArranqueSesion::Paso paso, const QString& texto) {
            if (paso == ArranqueSesion::Paso::Configuracion)
                graph->AcercaDe_Mostrar(QString(), Version::Texto(), QString(), true,
                                        QStringLiteral("Kestal"), Descripcion);
            if (paso == ArranqueSesion::Paso::Aplicacion) {
                InstalarFuente(carpeta, 2);
                // The code after a successful run uses principal without a check, so it relies on
                // the Aplicacion step having been reached whenever the run returns true.
                principal = std::make_unique<frmPrincipal>(ctx, *graph);
                graph->FijarPrincipal(principal.get());
                frmAyuda::InstalarF1(principal.get());
                QObject::connect(principal.get(), &frmPrincipal::AyudaPedida,
                                 [](int contexto) { frmAyuda::Mostrar(contexto); });
                principal->FijarDescripcion(ctx.Zaho.Cuit, ctx.Zaho.Descripcion);
            }
            graph->AcercaDe_Actualizar(texto);
        });
    if (!hecho) {
        graph->AcercaDe_Descargar();
        return false;
    }
    graph->AcercaDe_Descargar();

    // Falls back to 1024x768 when there is no primary screen, so the tiled background still gets a
    // size.
    const QSize pantalla = QGuiApplication::primaryScreen()
                               ? QGuiApplication::primaryScreen()->size()
                               : QSize(1024, 768);
    principal->FijarFondo(a_c_graph::DarMosaico(QPixmap(QStringLiteral(":/fondo.png")),
                                                pantalla.width(), pantalla.height(), 100));
    // Maximised also where no window manager does it (a bare X server).
    if (QGuiApplication::primaryScreen())
        principal->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    principal->showMaximized();
    principal->AgregarVentana(new frmDatosEmp(ctx));

    // The stored flag decides whether the welcome screen shows. The user's answer is saved back,
    // and the menu action shows the final value either way.
    const QString clave = QStringLiteral("PantallaInicio");
    if (ctx.Sistema.MostrarPantalla(clave)) {
        const bool otraVez = graph->InicioMensaje_Mostrar(
            QStringLiteral("Agentes de Retención de la Provincia de Valdora - ") + Version::Texto(),
            0);
        ctx.Sistema.MostrarPantalla(clave, otraVez);
    }
    principal->AccionPantalla()->setChecked(ctx.Sistema.MostrarPantalla(clave));
    return true;
}
