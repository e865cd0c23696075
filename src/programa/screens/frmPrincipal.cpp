/*
 * Builds the main window: a bold caption band above an MDI work area, three menus, and a status
 * bar with insert-mode, time and date panels refreshed by a one-second timer. An application-wide
 * event filter toggles the insert mode on the Insert key. Menu actions save the start-screen
 * setting, update the reference tables from a chosen .mdb and then reopen and relink the shared
 * database, start an external calculator, or pass help requests out through AyudaPedida. Closing
 * runs a one-time shutdown before the window goes.
 */
#include "programa/screens/frmPrincipal.h"

#include "common/Reloj.h"
#include "common/Version.h"
#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/createdb.h"
#include "shell/Contexto.h"
#include "shell/Inicial.h"
#include "shell/RutasPrograma.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/frmAyuda.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

frmPrincipal::frmPrincipal(Contexto& ctx, a_c_graph& graph, QWidget* parent)
    : QMainWindow(parent), ctx(ctx), graph(graph) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Agentes de Retención - Provincia de Valdora"));
    setWindowIcon(a_c_graph::IconoKestal());
    setProperty("ContextoAyuda", 16);

    auto* central = new QWidget(this);
    auto* columna = new QVBoxLayout(central);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    LblDesc = new QLabel(central);
    LblDesc->setObjectName(QStringLiteral("LblDesc"));
    QFont negrita = LblDesc->font();
    negrita.setBold(true);
    LblDesc->setFont(negrita);
    LblDesc->setContentsMargins(8, 3, 8, 3);
    LblDesc->setTextFormat(Qt::PlainText);
    LblDesc->setAutoFillBackground(true);
    // The height is fixed to one line of text plus room for the 3-pixel top and bottom margins, so
    // the band never stretches when the work area resizes.
    LblDesc->setFixedHeight(LblDesc->fontMetrics().height() + 8);
    columna->addWidget(LblDesc);
    area = new QMdiArea(central);
    area->setObjectName(QStringLiteral("AreaTrabajo"));
    columna->addWidget(area, 1);
    setCentralWidget(central);

    CrearMenus();
    CrearBarraEstado();
    // The filter is installed only after the status bar exists, because its Insert handling
    // repaints the panels through ActualizarReloj.
    qApp->installEventFilter(this);
}

void frmPrincipal::CrearMenus() {
    QMenu* archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    mnuPantalla = archivo->addAction(QStringLiteral("&Pantalla"));
    mnuPantalla->setCheckable(true);
    // marcado is the state the click has just set. Ejecutar receives the failure message and
    // reports in hecho whether the save went through.
    connect(mnuPantalla, &QAction::triggered, this, [this](bool marcado) {
        const bool hecho = AccionSegura::Ejecutar(
            ctx.Mensaje, QStringLiteral("No se pudo guardar si se muestra la pantalla de inicio."),
            [&] { ctx.Sistema.MostrarPantalla(QStringLiteral("PantallaInicio"), marcado); });
        // Not saved: the mark goes back to what the database still says.
        if (!hecho) mnuPantalla->setChecked(!marcado);
    });
    mnuActualizarTablas = archivo->addAction(QStringLiteral("Actualización de &Tablas"));
    mnuActualizarTablas->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(mnuActualizarTablas, &QAction::triggered, this, &frmPrincipal::ActualizarTablas);
    archivo->addSeparator();
    mnuSalir = archivo->addAction(QStringLiteral("&Salir"));
    mnuSalir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(mnuSalir, &QAction::triggered, this, &QWidget::close);

    QMenu* ver = menuBar()->addMenu(QStringLiteral("&Ver"));
    mnuCalculadora = ver->addAction(QStringLiteral("&Calculadora"));
    connect(mnuCalculadora, &QAction::triggered, this, &frmPrincipal::Calculadora);

    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("&Ayuda"));
    mnuContenido = ayuda->addAction(QStringLiteral("&Contenido"));
    // The window opens no help itself; it emits context 2 for whoever connected AyudaPedida.
    connect(mnuContenido, &QAction::triggered, this, [this] { emit AyudaPedida(2); });
    mnuAcercaDe = ayuda->addAction(QStringLiteral("&Acerca de"));
    connect(mnuAcercaDe, &QAction::triggered, this, [this] {
        graph.AcercaDe_Mostrar(QString(), Version::Texto(), QString(), false,
                               QStringLiteral("Kestal"),
                               QStringLiteral("Agentes de Retención Provincia de Valdora"));
    });
}

void frmPrincipal::CrearBarraEstado() {
    panelInsercion = new QLabel(this);
    panelInsercion->setObjectName(QStringLiteral("PanelInsercion"));
    panelInsercion->setToolTip(QStringLiteral("Modo de inserción"));
    panelHora = new QLabel(this);
    panelHora->setObjectName(QStringLiteral("PanelHora"));
    panelHora->setToolTip(QStringLiteral("Hora actual"));
    panelFecha = new QLabel(this);
    panelFecha->setObjectName(QStringLiteral("PanelFecha"));
    panelFecha->setToolTip(QStringLiteral("Fecha de hoy"));
    for (QLabel* panel : {panelInsercion, panelHora, panelFecha}) {
        panel->setAlignment(Qt::AlignCenter);
        panel->setMinimumWidth(90);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addPermanentWidget(panel);
    }
    auto* reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, &frmPrincipal::ActualizarReloj);
    reloj->start(1000);
    // Called once now so the panels are filled before the first one-second tick.
    ActualizarReloj();
}

void frmPrincipal::ActualizarReloj() {
    const QDateTime ahora = Reloj::Ahora();
    // modoInsercion starts true, so the panel first reads INS.
    panelInsercion->setText(modoInsercion ? QStringLiteral("INS") : QStringLiteral("SOB"));
    panelHora->setText(ahora.toString(QStringLiteral("HH:mm")));
    panelFecha->setText(ahora.toString(QStringLiteral("dd/MM/yyyy")));
}

// The filter sees every event of every object in the application. A key press the focus widget
// ignores is delivered again to its parents, so comparing objeto with the focus widget toggles the
// mode once per press. Auto-repeat is skipped so a held key does not flicker the mode. The event
// is never consumed.
bool frmPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
    // The Insert key toggles the insert mode shown in the status bar, wherever the focus is.
    if (evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Insert &&
        !static_cast<QKeyEvent*>(evento)->isAutoRepeat() && objeto == QApplication::focusWidget()) {
        modoInsercion = !modoInsercion;
        ActualizarReloj();
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void frmPrincipal::FijarDescripcion(const QString& cuit, const QString& descripcion) {
    // For example, cuit "20123456789" and descripcion "Comercio" give "CUIT: 20123456789", then 20
    // spaces, then "Comercio". The label's plain-text format shows any description literally.
    LblDesc->setText(QStringLiteral("CUIT: ") + cuit + QString(20, QLatin1Char(' ')) + descripcion);
}

QString frmPrincipal::Descripcion() const {
    return LblDesc->text();
}

void frmPrincipal::FijarFondo(const QPixmap& fondo) {
    area->setBackground(QBrush(fondo));
}

void frmPrincipal::AgregarVentana(QWidget* ventana) {
    // A fixed child window down the left side: it can be neither closed nor maximised, and the
    // tiled background stays visible beside it.
    QMdiSubWindow* sub =
        area->addSubWindow(ventana, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setWindowIcon(windowIcon());
    sub->show();
    auto ajustar = [this, sub] {
        // For example, a 900-pixel viewport with a 250-pixel size hint gives max(250, 300) = 300.
        // A 600-pixel viewport with a 700-pixel hint is capped to 600.
        const int ancho = qMax(sub->sizeHint().width(), area->viewport()->width() / 3);
        sub->setGeometry(0, 0, qMin(ancho, area->viewport()->width()), area->viewport()->height());
    };
    ajustar();
    // The size is set again after the event loop has laid out the area, since the viewport may not
    // have its final size yet. Tying the call to sub drops it if the window is already gone.
    QTimer::singleShot(0, sub, ajustar);
}

QStringList frmPrincipal::Calculadoras() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
}

void frmPrincipal::Calculadora() {
    // Names are looked up on the PATH in order. A program found but failing to start falls through
    // to the next, and the error appears only when none starts.
    for (const QString& programa : Calculadoras()) {
        const QString ruta = QStandardPaths::findExecutable(programa);
        if (!ruta.isEmpty() && QProcess::startDetached(ruta, {})) return;
    }
    ctx.Mensaje.Error(QStringLiteral("La calculadora de Windows no está disponible."));
}

void frmPrincipal::ActualizarTablas() {
    const QString archivo = QFileDialog::getOpenFileName(
        this, QString(), RutasPrograma::De(ctx.Zaho.CarpetaPrograma()).Salidas,
        QStringLiteral("Archivos Access (*.mdb)"));
    // An empty name means the dialog was cancelled, and nothing is touched.
    if (archivo.isEmpty()) return;
    ActualizarTablasDesde(archivo);
}

void frmPrincipal::ActualizarTablasDesde(const QString& archivo) {
    const QString carpeta = ctx.Zaho.CarpetaPrograma();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A shipped catalogue that cannot be written is updated in the user's own copy.
    QString error;
    const QString catalogo = RutasPrograma::De(carpeta).CatalogoParaActualizar(&error);
    // If no writable catalogue can be obtained, the update is skipped and that error is reported
    // like an update failure.
    if (error.isEmpty())
        error = ctx.Zaho.ActualizarBaseSistemas(catalogo, archivo, ClsZaho::TablasActualizables);
    // The wait cursor is removed before any message box, so the user does not read the result
    // under a busy cursor.
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        ctx.Mensaje.Simple(error, clsMsgBox::Icono::Stop,
                           QStringLiteral("Error en el proceso de Actualización:"));
    else
        ctx.Mensaje.Simple(QStringLiteral("La actualización de tablas terminó exitosamente"),
                           clsMsgBox::Icono::Informacion, QStringLiteral("Información:"));
    // The update closed every database: the shared connection is opened again either way.
    if (ctx.Zaho.AbrirBaseMdb(Inicial::PathBaseDatos(carpeta), ctx.Base)) {
        // Tables are relinked to the system catalogue only when the database reopened. A linking
        // error is shown but does not undo the update.
        const QString errorVinculo =
            createdb::VinculoTodo(ctx.Base, Inicial::PathBaseSistema(carpeta));
        if (!errorVinculo.isEmpty()) ctx.Mensaje.Simple(errorVinculo);
    }
}

void frmPrincipal::closeEvent(QCloseEvent* event) {
    // cerrando makes the shutdown steps run once; any later close request only accepts the event.
    if (!cerrando) {
        cerrando = true;
        area->closeAllSubWindows();
        // The help window is a window of its own: left open it would keep the program running.
        if (frmAyuda* ayuda = frmAyuda::Actual()) ayuda->close();
        graph.Cerrando_Mostrar(windowIcon());
    }
    // The close is always accepted; nothing here can cancel it.
    event->accept();
}
