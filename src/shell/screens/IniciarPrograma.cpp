/*
 * Runs the program's start-up in a fixed order: it takes the single-instance lock, points the help
 * and work folders at the program folder and sweeps old work files, then shows the about splash
 * while it checks the regional number and date settings, loads the taxpayer and creates or
 * migrates the database. After that it builds the main window, opens and links the local database
 * and shows the welcome box. Once the splash is up, a failed check unloads it and returns false.
 * Ejecutar turns an ErrorBase thrown by any step into a message. The lock and the main window are
 * kept in members, so both outlive Pasos.
 */
#include "shell/screens/IniciarPrograma.h"

#include "common/ArchivoSeguro.h"
#include "common/CarpetaTrabajo.h"
#include "common/Version.h"
#include "common/a_c_w.h"
#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/ErrorBase.h"
#include "db/createdb.h"
#include "register/ClsDomicilios.h"
#include "shell/CandadoInstancia.h"
#include "shell/Contexto.h"
#include "shell/Inicial.h"
#include "shell/RutasPrograma.h"
#include "shell/screens/frmDatosEmp.h"
#include "shell/screens/frmPrincipal.h"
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

// A `tipo` of 1 picks 3of9.ttf and any other value picks bar25IT.ttf; a font missing from the
// program folder is skipped. When a_c_w::DirWindows gives a folder, the font goes once into its
// fonts/ subfolder, and an existing copy is never overwritten. If Copiar returns a non-empty
// result, or there is no such folder, the program-folder file is registered instead.
void IniciarPrograma::InstalarFuente(const QString& carpeta, int tipo) {
    const QString archivo = tipo == 1 ? QStringLiteral("3of9.ttf") : QStringLiteral("bar25IT.ttf");
    const QString origen = carpeta + QLatin1Char('/') + archivo;
    if (!QFile::exists(origen)) return;
    QString fuentes = a_c_w::DirWindows();
    QString destino = origen;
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

// Only ErrorBase is caught here; the splash is unloaded before the message is shown.
bool IniciarPrograma::Ejecutar(const QString& lineaComando) {
    // An engine error in any step stops the start-up with its description, never a crash.
    try {
        return Pasos(lineaComando);
    } catch (const ErrorBase& e) {
        if (graph) graph->AcercaDe_Descargar();
        ctx.Mensaje.Simple(AccionSegura::Texto(QStringLiteral("No se pudo iniciar el programa."),
                                               e.Descripcion()));
        return false;
    }
}

bool IniciarPrograma::Pasos(const QString& lineaComando) {
    const QString baseSistema = Inicial::PathBaseSistema(carpeta);
    const QString baseDatos = Inicial::PathBaseDatos(carpeta);

    // The lock lives in the member `candado` for the object's lifetime. Any state other than
    // Tomado stops the start with the lock's own text for that state, before anything else is
    // touched.
    candado = std::make_unique<CandadoInstancia>(carpeta);
    const CandadoInstancia::Estado estado = candado->Tomar();
    if (estado != CandadoInstancia::Estado::Tomado) {
        ctx.Mensaje.Error(candado->Mensaje(estado));
        return false;
    }

    frmAyuda::FijarCarpeta(carpeta + QStringLiteral("/help"));
    // The base must be set before Barrer, which sweeps inside it.
    CarpetaTrabajo::FijarBase(RutasPrograma::De(carpeta).Trabajo);
    CarpetaTrabajo::Barrer(); // work files that killed runs left behind

    graph->AcercaDe_Mostrar(QString(), Version::Texto(), QString(), true, QStringLiteral("Kestal"),
                            Descripcion);
    graph->AcercaDe_Actualizar(QStringLiteral("Verificando configuración del sistema..."));
    // The checks short-circuit: the date check runs only when the number check passed.
    if (!a_c_w::ChkNumerosValidos(ctx.Mensaje) || !a_c_w::ChkFechaValida(ctx.Mensaje)) {
        graph->AcercaDe_Descargar();
        return false;
    }

    graph->AcercaDe_Actualizar(QStringLiteral("Cargando contribuyente...."));
    if (!ctx.Zaho.Cargar(lineaComando, carpeta)) {
        graph->AcercaDe_Descargar();
        return false;
    }

    graph->AcercaDe_Actualizar(QStringLiteral("Creando base de datos..."));
    // Creation or migration must finish before the main window is built and AbrirBaseMdb opens the
    // same file.
    if (!createdb::CrearMigrarBase(baseSistema, baseDatos, ctx.Mensaje)) {
        graph->AcercaDe_Descargar();
        return false;
    }

    // A `tipo` of 2 installs bar25IT.ttf.
    InstalarFuente(carpeta, 2);

    principal = std::make_unique<frmPrincipal>(ctx, *graph);
    graph->FijarPrincipal(principal.get());
    frmAyuda::InstalarF1(principal.get());
    QObject::connect(principal.get(), &frmPrincipal::AyudaPedida,
                     [](int contexto) { frmAyuda::Mostrar(contexto); });
    principal->FijarDescripcion(ctx.Zaho.Cuit, ctx.Zaho.Descripcion);

    graph->AcercaDe_Actualizar(QStringLiteral("Iniciando Aplicación..."));
    if (!ctx.Zaho.AbrirBaseMdb(baseDatos, ctx.Base)) {
        graph->AcercaDe_Descargar();
        return false;
    }
    // A failed link is only shown; the start-up goes on.
    const QString errorVinculo = createdb::VinculoTodo(ctx.Base, baseSistema);
    if (!errorVinculo.isEmpty()) ctx.Mensaje.Simple(errorVinculo);
    // Address edits a killed program left half-way are undone before any screen shows them.
    AccionSegura::Ejecutar(
        ctx.Mensaje,
        QStringLiteral("No se pudieron restaurar los domicilios de una edición interrumpida."),
        [&] { ClsDomicilios::RecuperarEdicionesInterrumpidas(ctx.Base, ctx.Zaho.Cuit); });

    graph->AcercaDe_Descargar();

    // With no primary screen, the background is tiled for 1024 × 768.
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

    // The one-argument MostrarPantalla reads the setting and the two-argument one stores the
    // welcome box's answer; the menu action then reflects what was stored.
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
