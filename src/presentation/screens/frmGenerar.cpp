/*
 * Builds and drives the media screen around a ClsFileDisk coordinator. The constructor lays out
 * one tab and one clickable panel per medium, routes the coordinator's Progreso and Eventos
 * callbacks to this screen's widgets, and removes the tabs the coordinator does not offer. Each
 * tab carries a key from ClavesPestañas as data, so MedioElegido still maps the current tab to 0,
 * 1 or 2 after tabs are gone. Aceptar passes the medium and destination to disco.Entregar, and
 * done lets the coordinator remove its body. GenerarDJ is the static path that writes a
 * declaration's body under a progress dialog and then opens this screen.
 */
#include "presentation/screens/frmGenerar.h"

#include "common/clsMsgBox.h"
#include "presentation/ClsFileDisk.h"
#include "presentation/ClsGenerarDJ.h"
#include "presentation/ErrorPresentacion.h"
#include "shell/Contexto.h"
#include "shell/RutasPrograma.h"
#include "ui_kit/IconosTORV.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVDir.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/frmReloj.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QStorageInfo>
#include <QTabBar>

// Indexed by medium number; this order must match TextosOpcion, TextosPestaña, IconosOpcion and
// MedioDe, because MedioElegido and ElegirMedio translate through it.
const QStringList frmGenerar::ClavesPestañas = {QStringLiteral("GDiskette"), QStringLiteral("GCD"),
                                                QStringLiteral("GB64")};

namespace {
const char* const TextosOpcion[] = {"Generar Diskette", "Generar Archivo para presentación en CD",
                                    "Generar Archivo para Presentaciones vía Internet"};
const char* const TextosPestaña[] = {"Diskette", "CD", "Internet"};
const int IconosOpcion[] = {TORVBot::Generar, TORVBot::Exportar, TORVBot::Migrar};

// Every index other than 0 and 1 maps to Internet, -1 included, so callers must rule out -1 first,
// as Aceptar does.
ClsFileDisk::Medio MedioDe(int indice) {
    return indice == 0 ? ClsFileDisk::Medio::Diskette
                       : (indice == 1 ? ClsFileDisk::Medio::CD : ClsFileDisk::Medio::Internet);
}

// The hourglass over a delivery, given back on every way out.
struct RelojDeArena {
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
};
} // namespace

frmGenerar::frmGenerar(Contexto& ctx, ClsFileDisk& ObjDiskette, QWidget* parent)
    : QDialog(parent), ctx(ctx), disco(ObjDiskette) {
    setObjectName(QStringLiteral("frmGenerar"));
    setWindowTitle(QStringLiteral("Generar Disquete / CD / Archivo "));
    setProperty("ContextoAyuda", ContextoAyuda);

    Pestañas = new QTabBar(this);
    Pestañas->setObjectName(QStringLiteral("Pestañas"));
    auto* opciones = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        // The key stored as tab data survives later removeTab calls, while the tab indices shift.
        const int indice = Pestañas->addTab(QString::fromUtf8(TextosPestaña[i]));
        Pestañas->setTabData(indice, ClavesPestañas[i]);
        auto* panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("PnlOpcion%1").arg(i));
        auto* filas = new QVBoxLayout(panel);
        auto* imagen = new QLabel(panel);
        imagen->setPixmap(IconosTORV::Boton(IconosOpcion[i]).pixmap(32, 32));
        imagen->setAlignment(Qt::AlignCenter);
        auto* texto = new QLabel(QString::fromUtf8(TextosOpcion[i]), panel);
        texto->setWordWrap(true);
        texto->setAlignment(Qt::AlignCenter);
        filas->addWidget(imagen);
        filas->addWidget(texto);
        // A click on any part of the panel selects its medium.
        for (QObject* o : {static_cast<QObject*>(panel), static_cast<QObject*>(imagen),
                           static_cast<QObject*>(texto)})
            o->installEventFilter(this);
        // The medium number on each of the three widgets lets eventFilter tell which panel was
        // clicked without keeping a map.
        panel->setProperty("Medio", i);
        imagen->setProperty("Medio", i);
        texto->setProperty("Medio", i);
        PanelesOpcion << panel;
        opciones->addWidget(panel);
    }

    FraUnidad = new QGroupBox(QStringLiteral("Unidad de destino"), this);
    FraUnidad->setObjectName(QStringLiteral("FraUnidad"));
    CboUnidad = new QComboBox(FraUnidad);
    CboUnidad->setObjectName(QStringLiteral("CboUnidad"));
    BotFormatear = new QPushButton(QStringLiteral("Formatear unidad"), FraUnidad);
    BotFormatear->setObjectName(QStringLiteral("BotFormatear"));
    auto* unidad = new QHBoxLayout(FraUnidad);
    unidad->addWidget(CboUnidad, 1);
    unidad->addWidget(BotFormatear);

    DirDestino = new TORVDir(this);
    DirDestino->setObjectName(QStringLiteral("DirDestino"));
    DirDestino->setMensaje(&ctx.Mensaje);

    BarraProgreso = new QProgressBar(this);
    BarraProgreso->setObjectName(QStringLiteral("BarraProgreso"));
    BarraProgreso->setRange(0, 100);
    BarraProgreso->setValue(0);
    BarraEstado = new QStatusBar(this);
    BarraEstado->setObjectName(QStringLiteral("BarraEstado"));
    BarraEstado->setSizeGripEnabled(false);
    LblPanelPorcentaje = new QLabel(QStringLiteral("Porcentaje completado"), BarraEstado);
    LblPanelValor = new QLabel(BarraEstado);
    LblPanelValor->setObjectName(QStringLiteral("LblPanelValor"));
    BarraEstado->addWidget(LblPanelPorcentaje, 1);
    BarraEstado->addWidget(LblPanelValor, 1);
    PorcentajeMostrar = new QLabel(this);
    PorcentajeMostrar->setObjectName(QStringLiteral("PorcentajeMostrar"));
    PorcentajeMostrar->hide();

    Bot = new TORVBot(this);
    Bot->setObjectName(QStringLiteral("Bot"));
    Bot->setProperty("ContextoAyuda", ContextoAyudaBarra);
    Bot->setBot_Aceptar(true);
    Bot->setBot_Cancelar(true);
    Bot->setEstado(2);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Pestañas);
    izquierda->addLayout(opciones);
    izquierda->addWidget(FraUnidad);
    izquierda->addWidget(DirDestino, 1);
    izquierda->addWidget(BarraProgreso);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addWidget(Bot);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cuerpo, 1);
    todo->addWidget(BarraEstado);

    // Filled before the connections below, so loading the list runs no CambioPestaña; showEvent
    // runs it once instead.
    CargarUnidades(UnidadesExtraibles());

    connect(Pestañas, &QTabBar::currentChanged, this, &frmGenerar::CambioPestaña);
    // A change of unit also updates visibility: for diskettes, picking the entry with empty data
    // reveals the folder chooser.
    connect(CboUnidad, &QComboBox::currentIndexChanged, this, &frmGenerar::CambioPestaña);
    connect(BotFormatear, &QPushButton::clicked, this, &frmGenerar::Formatear);
    connect(Bot, &TORVBot::BotonAceptar, this, &frmGenerar::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &frmGenerar::Cancelar);

    // The coordinator's progress goes to this screen's bar and labels.
    disco.Progreso = [this](int valor, const QString& etiqueta) {
        BarraProgreso->setValue(valor);
        PorcentajeMostrar->setText(etiqueta);
        LblPanelValor->setText(etiqueta);
    };
    // User input is excluded, so the screen repaints during a delivery but takes no clicks in the
    // middle of it.
    disco.Eventos = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };

    // Tabs the caller does not offer are removed.
    for (int i = 2; i >= 0; --i)
        if (!disco.HayPestaña(MedioDe(i))) Pestañas->removeTab(i);
    // The tabs were removed from the last one down so that each removal left the lower indices
    // valid; the panels are hidden by medium, not by tab index.
    AcomodarPaneles();
}

frmGenerar::~frmGenerar() {
    // The coordinator may outlive this screen: it must not report to a closed window.
    disco.Progreso = nullptr;
    disco.Eventos = nullptr;
}

void frmGenerar::AcomodarPaneles() {
    // Only the offered media show their panel; the visible ones keep the order diskette, CD,
    // Internet from the first place on (the layout packs them to the left).
    for (int i = 0; i < 3; ++i)
        PanelesOpcion[i]->setVisible(disco.HayPestaña(MedioDe(i)));
}

// Keeps only valid, ready and writable volumes whose disk the kernel marks removable. For example,
// /dev/sdb1 is cut to sdb and /sys/block/sdb/removable is read. A name whose shortened form has no
// such file is left out.
QStringList frmGenerar::UnidadesExtraibles() {
    QStringList raices;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || v.isReadOnly()) continue;
        // A block device is removable when the kernel says so (/sys/block/<disk>/removable).
        QString dispositivo = QFileInfo(QString::fromLocal8Bit(v.device())).fileName();
        while (!dispositivo.isEmpty() && dispositivo.back().isDigit())
            dispositivo.chop(1);
        // A device name made only of digits leaves nothing to look up.
        if (dispositivo.isEmpty()) continue;
        QFile marca(QStringLiteral("/sys/block/%1/removable").arg(dispositivo));
        if (marca.open(QIODevice::ReadOnly) && marca.readAll().trimmed() == "1")
            raices << v.rootPath();
    }
    return raices;
}

// Each mount point is both the text and the data of its entry. The final entry's empty data is
// what CambioPestaña and Aceptar read as the folder chooser. Index 0 is selected, so with no
// removable media the folder entry is the current one.
void frmGenerar::CargarUnidades(const QStringList& raices) {
    CboUnidad->clear();
    for (const QString& r : raices)
        CboUnidad->addItem(r, r);
    CboUnidad->addItem(QStringLiteral("Carpeta elegida"), QString());
    CboUnidad->setCurrentIndex(0);
}

// Works from the tab's key, not its position: after tabs are removed, index 0 may be the CD tab
// and still yields 1. Returns -1 with no tab, or when the key is not found.
int frmGenerar::MedioElegido() const {
    const int i = Pestañas->currentIndex();
    return i < 0 ? -1 : int(ClavesPestañas.indexOf(Pestañas->tabData(i).toString()));
}

// A medium whose tab was removed, or one out of range (value gives an empty key), matches no tab
// and changes nothing.
void frmGenerar::ElegirMedio(int medio) {
    for (int i = 0; i < Pestañas->count(); ++i)
        if (Pestañas->tabData(i).toString() == ClavesPestañas.value(medio))
            Pestañas->setCurrentIndex(i);
}

bool frmGenerar::eventFilter(QObject* objeto, QEvent* evento) {
    // Only a release on a widget carrying Medio is consumed; other events and objects go on to
    // QDialog.
    if (evento->type() == QEvent::MouseButtonRelease && objeto->property("Medio").isValid()) {
        ElegirMedio(objeto->property("Medio").toInt());
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmGenerar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // activado limits the centring, the default folder and the first visibility pass to the first
    // show, so a folder the user chose survives a later show.
    if (activado) return;
    activado = true;
    a_c_graph::CentrarFormulario(this);
    // The program's output folder when a program folder is known, otherwise the home folder.
    if (DirDestino->Path().isEmpty())
        DirDestino->setPath(ctx.Zaho.CarpetaPrograma().isEmpty()
                                ? QDir::homePath()
                                : RutasPrograma::De(ctx.Zaho.CarpetaPrograma()).Salidas);
    CambioPestaña();
    setFocus();
}

void frmGenerar::CambioPestaña() {
    const bool diskette = MedioElegido() == 0;
    FraUnidad->setVisible(diskette);
    // For diskettes the folder chooser serves only when the volumes go to a chosen folder.
    const bool aCarpeta = CboUnidad->currentData().toString().isEmpty();
    DirDestino->setVisible(!diskette || aCarpeta);
}

void frmGenerar::Formatear() {
    // The system's disk tool, started without waiting for it.
    for (const QString& programa :
         {QStringLiteral("gnome-disks"), QStringLiteral("kdepartitionmanager")})
        if (QProcess::startDetached(programa, {})) return;
    ctx.Mensaje.Simple(QStringLiteral("No se encontró la herramienta de formateo del sistema."));
}

// A screen with no tab at all does nothing. Otherwise both buttons are hidden while the delivery
// runs, and setEstado resets the bar once it returns.
void frmGenerar::Aceptar() {
    const int medio = MedioElegido();
    if (medio < 0) return;
    Bot->HacerOperacion(TORVBot::Mostrar, TORVBot::Aceptar, false);
    Bot->HacerOperacion(TORVBot::Mostrar, TORVBot::Cancelar, false);
    {
        RelojDeArena reloj;
        QString destino = DirDestino->Path();
        // Reset on every delivery so that an earlier removable choice never carries over. It is
        // set only for diskettes sent to a listed mount point.
        disco.DestinoExtraible = false;
        if (medio == 0 && !CboUnidad->currentData().toString().isEmpty()) {
            destino = CboUnidad->currentData().toString();
            disco.DestinoExtraible = true;
        }
        disco.Entregar(MedioDe(medio), destino);
    }
    Bot->setEstado(2);
}

void frmGenerar::Cancelar() {
    reject();
}

void frmGenerar::done(int r) {
    // Runs for accept, reject and closing alike. An IdArchivo of 0 or below is raised to 1 before
    // BorrarFijo removes the body.
    if (disco.IdArchivo <= 0) disco.IdArchivo = 1;
    disco.BorrarFijo();
    QDialog::done(r);
}

int frmGenerar::MostrarPantalla(Contexto& ctx, ClsFileDisk& disco, int contextoAyuda,
                                QWidget* parent) {
    // The screen exists only for the modal exec; when it is destroyed, the coordinator's callbacks
    // are cleared.
    frmGenerar f(ctx, disco, parent);
    // Callers without a topic of their own keep the screen's.
    if (contextoAyuda != 0) f.setProperty("ContextoAyuda", contextoAyuda);
    return f.exec();
}

void frmGenerar::EsperarConReloj(ClsFileDisk& disco, QWidget* parent) {
    // Replaces the coordinator's Esperar so that each job it is given runs through
    // frmReloj::Ejecutar; parent is captured by value.
    disco.Esperar = [parent](const std::function<void()>& trabajo) {
        frmReloj::Ejecutar(trabajo, parent);
    };
}

void frmGenerar::GenerarDJ(Contexto& ctx, const DatosGeneracionDJ& datos, QWidget* parent) {
    // The coordinator is set up for one file and all three media before the file names are set.
    // objPasar is then bound to the generator, so the coordinator's GenerarDiskette can call into
    // it.
    ClsGenerarDJ generador(ctx.Sistema, ctx.Zaho, datos);
    ClsFileDisk disco(ctx.Mensaje, ctx.Zaho.CarpetaPrograma());
    disco.CantArchivos = 1;
    disco.LimpiarNombreArchivos();
    disco.InicializarPestañas(true, true, true);
    disco.InicializarNombreArchivos(generador.NombreFormulario(), datos.NMagico);
    EsperarConReloj(disco, parent);
    generador.EntreGrupos = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // A large declaration shows how far it got and can be stopped; a stopped body is emptied,
    // so nothing half-written can be delivered.
    QProgressDialog avance(QStringLiteral("Generando el archivo de la declaración jurada..."),
                           QStringLiteral("&Cancelar"), 0, 100, parent);
    avance.setObjectName(QStringLiteral("AvanceGeneracion"));
    avance.setWindowModality(Qt::WindowModal);
    // The dialog appears only after a second, so short runs do not flash it. With autoReset off it
    // does not reset itself at 100, so reset() below closes it.
    avance.setMinimumDuration(1000);
    avance.setAutoReset(false);
    // hechas*100/total is clamped to 0..100; for example, 250 of 1000 gives 25. A total of 0
    // leaves the bar as it was. Events here include user input so the Cancel button is seen, and
    // the return turns false once it is pressed.
    generador.Progreso = [&avance](qint64 hechas, qint64 total) {
        if (total > 0) avance.setValue(int(qBound(qint64(0), hechas * 100 / total, qint64(100))));
        QApplication::processEvents();
        return !avance.wasCanceled();
    };
    disco.objPasar = [&] { generador.GenerarDiskette(disco, ctx.Mensaje); };
    try {
        RelojDeArena reloj;
        disco.GenerarDiskette();
    } catch (const ErrorPresentacion& e) {
        ctx.Mensaje.Simple(e.Descripcion());
        return;
    }
    avance.reset();
    // A cancelled generation opens no media screen.
    if (generador.Cancelada()) return;
    // The media screen follows in any case; a failed body has no records to deliver.
    MostrarPantalla(ctx, disco, 0, parent);
}
