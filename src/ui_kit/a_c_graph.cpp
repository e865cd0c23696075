/*
 * Implements the generic screens and window routines. The about screen is kept in a guarded
 * pointer only while it is the start-up splash, so status updates and unloading reach it until it
 * is unloaded; a modal about screen is deleted as soon as it closes. Enabling walks a container's
 * child widgets recursively, descending only into plain grouping widgets and optionally emptying
 * each control. The tiled background and the program's picture are painted into pixmaps on demand.
 */
#include "ui_kit/a_c_graph.h"

#include "ui_kit/TORVCbo.h"
#include "ui_kit/frmXAcercaDe.h"
#include "ui_kit/frmXCerrando.h"
#include "ui_kit/frmXInicioMensaje.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMetaProperty>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <typeinfo>

a_c_graph::a_c_graph(QWidget* principal) : principal(principal) {}

a_c_graph::~a_c_graph() {
    // Unloads a splash still on screen, so it does not outlive its owner.
    AcercaDe_Descargar();
}

void a_c_graph::AcercaDe_Mostrar(const QString& release, const QString& version,
                                 const QString& beta, bool comienzo, const QString& nombre,
                                 const QString& descripcion, const QPixmap& imagen) {
    // Only one about screen at a time: a splash left from start-up goes before another is built.
    AcercaDe_Descargar();
    // The splash is created without a parent; the modal about screen sits over the main window.
    auto* f = new frmXAcercaDe(comienzo ? nullptr : principal);
    f->Comienzo = comienzo;
    f->Llenar(release, version, beta, nombre, descripcion,
              imagen.isNull() ? DibujoKestal(128) : imagen);
    // For the modal case the guarded pointer clears itself at the delete below, so AcercaDe() is
    // null again once the screen closes.
    acercaDe = f;
    if (comienzo) {
        f->show();
        // Lets the splash paint before start-up carries on with its work.
        QCoreApplication::processEvents();
    } else {
        f->exec();
        delete f;
    }
}

frmXAcercaDe* a_c_graph::AcercaDe() const {
    return acercaDe;
}

void a_c_graph::AcercaDe_Actualizar(const QString& texto) {
    if (!acercaDe) return;
    acercaDe->Estado(texto);
    acercaDe->repaint();
    // Start-up does its work on this thread: let the splash show the new line now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void a_c_graph::AcercaDe_Descargar() {
    if (!acercaDe) return;
    // The member is cleared before the screen is unloaded and deleted, so nothing run during its
    // unloading finds it still registered.
    frmXAcercaDe* f = acercaDe;
    acercaDe = nullptr;
    f->Descargar();
    delete f;
}

bool a_c_graph::InicioMensaje_Mostrar(const QString& descripcion, int contextoAyuda) {
    frmXInicioMensaje f(descripcion, contextoAyuda, principal);
    f.exec();
    // Kept as the welcome screen's last answer and also returned to the caller.
    mostrarInicio = f.MostrarDeNuevo();
    return mostrarInicio;
}

void a_c_graph::Cerrando_Mostrar(const QIcon& icono) {
    // No parent: the main window is being unloaded while this shows.
    frmXCerrando f(icono);
    f.exec();
}

void a_c_graph::CentrarFormulario(QWidget* ventana, QWidget* contenedor) {
    if (!ventana) return;
    // Before its first showing a window has not taken its layout's size yet.
    if (!ventana->isVisible() && !ventana->testAttribute(Qt::WA_Resized)) ventana->adjustSize();
    if (ventana->isWindow()) {
        QScreen* pantalla =
            ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
        if (!pantalla) return;
        const QRect area = pantalla->availableGeometry();
        // Uses the frame size, so the title bar counts. Example: available area 1920x1040 at (0,0)
        // and frame 800x600 give a move to (560,220). A frame 2000 wide gives x = max(0,-40) = 0.
        const QSize tam = ventana->frameGeometry().size();
        // Never past the top left corner, so a window larger than the screen keeps its title bar.
        ventana->move(area.x() + std::max(0, (area.width() - tam.width()) / 2),
                      area.y() + std::max(0, (area.height() - tam.height()) / 2));
        return;
    }
    if (!contenedor) return;
    // Centres within the container's contents rectangle, translated through global coordinates
    // when the widget's parent is not the container. Example: inner area 400x300 at (10,10) and
    // widget 200x100 give (110,110). A child larger than the area is not clamped here.
    const QRect interior = contenedor->contentsRect();
    QPoint origen = interior.topLeft();
    QWidget* padre = ventana->parentWidget();
    if (padre && padre != contenedor)
        origen = padre->mapFromGlobal(contenedor->mapToGlobal(origen));
    ventana->move(origen.x() + (interior.width() - ventana->width()) / 2,
                  origen.y() + (interior.height() - ventana->height()) / 2);
}

namespace {
// Widgets that only group controls; anything else is one control, even when it is built of
// other widgets (a spin box, a button bar), and its parts are left to it.
bool EsContenedor(QWidget* w) {
    // Compares the exact type, so a QLabel, which derives from QFrame, counts as a control. The
    // qobject_cast checks below also match subclasses.
    const std::type_info& tipo = typeid(*w);
    if (tipo == typeid(QWidget) || tipo == typeid(QFrame)) return true;
    return qobject_cast<QGroupBox*>(w) || qobject_cast<QStackedWidget*>(w) ||
           qobject_cast<QTabWidget*>(w) || qobject_cast<QSplitter*>(w) ||
           qobject_cast<QScrollArea*>(w);
}

// Unticks a check box or option button even when it belongs to an exclusive group, which
// would otherwise keep one option ticked.
void Desmarcar(QAbstractButton* b) {
    QButtonGroup* grupo = b->group();
    const bool exclusivo = grupo && grupo->exclusive();
    if (grupo) grupo->setExclusive(false);
    const bool autoExclusivo = b->autoExclusive();
    b->setAutoExclusive(false);
    if (auto* chk = qobject_cast<QCheckBox*>(b))
        chk->setCheckState(Qt::Unchecked);
    else
        b->setChecked(false);
    // The button's own auto-exclusivity and its group's exclusivity are put back as they were.
    b->setAutoExclusive(autoExclusivo);
    if (grupo) grupo->setExclusive(exclusivo);
}

bool FijarPropiedad(QWidget* c, const char* nombre, const QVariant& valor) {
    const QMetaObject* mo = c->metaObject();
    const int i = mo->indexOfProperty(nombre);
    // Only declared properties count. Without this check setProperty would quietly add a dynamic
    // property to a widget that has none of that name.
    if (i < 0 || !mo->property(i).isWritable()) return false;
    c->setProperty(nombre, valor);
    return true;
}

void Limpiar(QWidget* c) {
    if (auto* cbo = qobject_cast<TORVCbo*>(c)) {
        // An empty code leaves the program's combo with no item selected.
        cbo->SeleccionarPorCodigo(QString());
        return;
    }
    // The program's own controls publish the names "Text" and "Value"; Qt's own classes are
    // recognised by type, since their lower-case "text" also names a label's caption.
    const bool texto = FijarPropiedad(c, "Text", QString());
    // Both names are tried, and a control that has either is done.
    const bool valor = FijarPropiedad(c, "Value", 0);
    if (texto || valor) return;

    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->clear();
    } else if (auto* t = qobject_cast<QTextEdit*>(c)) {
        t->clear();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) {
        p->clear();
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) {
        // A spin box class without a writable "value", such as a date or time editor, is emptied
        // instead.
        if (!FijarPropiedad(c, "value", 0)) s->clear();
    } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
        // Both types checked derive from QAbstractButton, so the static cast holds.
        Desmarcar(static_cast<QAbstractButton*>(c));
    } else if (auto* cbo = qobject_cast<QComboBox*>(c)) {
        // Index -1 leaves no item selected; an editable combo also loses any typed text.
        cbo->setCurrentIndex(-1);
        if (cbo->isEditable()) cbo->clearEditText();
    }
}

void Recorrer(QWidget* contenedor, bool habilitar, bool limpiar) {
    // Only direct children are visited here. Separate windows parented under the container, such
    // as dialogs, are skipped.
    for (QObject* o : contenedor->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow()) continue;
        c->setEnabled(habilitar);
        // The program's own controls may keep an "Enabled" of their own (a locked amount box).
        FijarPropiedad(c, "Enabled", habilitar);
        // Emptying happens only when disabling; enabling never touches the values.
        if (!habilitar && limpiar) Limpiar(c);
        // Composite controls are not entered, so their inner parts keep their own state.
        if (EsContenedor(c)) Recorrer(c, habilitar, limpiar);
    }
}

// Nearest integer, halves to the even one.
int RedondearPar(double x) {
    // Examples: 2.6 gives 3, 2.5 gives 2, 3.5 gives 4. For -0.5, the floor -1 is odd, so it gives
    // 0.
    const double piso = std::floor(x);
    const double resto = x - piso;
    if (resto > 0.5) return int(piso) + 1;
    if (resto < 0.5) return int(piso);
    return std::fmod(piso, 2.0) == 0.0 ? int(piso) : int(piso) + 1;
}
} // namespace

void a_c_graph::HabilitarControlesContenedor(QWidget* contenedor, bool habilitar, bool limpiar) {
    if (!contenedor) return;
    Recorrer(contenedor, habilitar, limpiar);
    // The container itself is switched last, after all its controls.
    contenedor->setEnabled(habilitar);
}

QPixmap a_c_graph::DarMosaico(const QPixmap& imagen, int ancho, int alto, double porcentaje) {
    // Negative sizes become 0, giving a null pixmap that is returned as it is.
    QPixmap mosaico(std::max(ancho, 0), std::max(alto, 0));
    if (mosaico.isNull()) return mosaico;
    mosaico.fill(Qt::transparent);
    const int w = imagen.width();
    const int h = imagen.height();
    const double p = porcentaje / 100.0;
    // A null image or a non-positive percentage leaves a fully transparent picture.
    if (w <= 0 || h <= 0 || p <= 0) return mosaico;

    const double anchoTesela = w * p;
    const double altoTesela = h * p;
    // Example: a width of 300 with a 64-pixel image at 50% gives 32-pixel tiles and 300/32 =
    // 9.375, rounded to 9. The loop runs 0 to 9, so 10 columns cover 320 pixels and the last one
    // is clipped.
    const int columnas = RedondearPar(ancho / anchoTesela);
    const int filas = RedondearPar(alto / altoTesela);
    QPainter pintor(&mosaico);
    // Each tile replaces the pixels under it, alpha included, instead of blending with them.
    pintor.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i <= columnas; ++i) {
        for (int j = 0; j <= filas; ++j) {
            // At exactly 100% tiles are drawn at their natural size, stepping by the image's own
            // width and height.
            if (porcentaje == 100.0) {
                pintor.drawPixmap(i * w, j * h, imagen);
            } else {
                pintor.drawPixmap(QRect(RedondearPar(i * anchoTesela), RedondearPar(j * altoTesela),
                                        RedondearPar(anchoTesela), RedondearPar(altoTesela)),
                                  imagen);
            }
        }
    }
    return mosaico;
}

QPixmap a_c_graph::DibujoKestal(int lado) {
    QPixmap dibujo(lado, lado);
    dibujo.fill(Qt::transparent);
    QPainter p(&dibujo);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 100x100 grid that is scaled to the requested side.
    p.scale(lado / 100.0, lado / 100.0);

    // A ledger sheet on a blue tile, sealed with a green stamp and its tick.
    QLinearGradient fondo(0, 0, 100, 100);
    fondo.setColorAt(0, QColor(0x2b, 0x5c, 0x8f));
    fondo.setColorAt(1, QColor(0x14, 0x2f, 0x52));
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(QRectF(2, 2, 96, 96), 18, 18);

    QPainterPath hoja;
    hoja.moveTo(24, 14);
    hoja.lineTo(64, 14);
    hoja.lineTo(78, 28);
    hoja.lineTo(78, 86);
    hoja.lineTo(24, 86);
    hoja.closeSubpath();
    p.setBrush(QColor(0xfb, 0xfa, 0xf4));
    p.drawPath(hoja);
    p.setBrush(QColor(0xd5, 0xd9, 0xe0));
    p.drawPolygon(QPolygonF({QPointF(64, 14), QPointF(64, 28), QPointF(78, 28)}));

    p.setPen(QPen(QColor(0x8a, 0x9b, 0xb3), 3, Qt::SolidLine, Qt::RoundCap));
    // Draws ruled lines at y 36, 46, 56 and 66. The first two run to x 70; the last two stop at
    // 54, short of the stamp.
    for (int y = 36; y <= 66; y += 10)
        p.drawLine(QPointF(32, y), QPointF(y < 56 ? 70 : 54, y));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x9e, 0x5b));
    p.drawEllipse(QPointF(70, 72), 17, 17);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(62, 72), QPointF(68, 79), QPointF(79, 65)}));
    return dibujo;
}

QIcon a_c_graph::IconoKestal() {
    QIcon icono;
    // Each size is drawn separately, so the icon offers a pixmap close to any requested size
    // instead of scaling one.
    for (int lado : {16, 24, 32, 48, 64, 128, 256})
        icono.addPixmap(DibujoKestal(lado));
    return icono;
}
