/*
 * Builds one fixed column of picture buttons from a static table, where each row ties a button
 * index to its object name, tooltip, signal and whether the screen is asked first. The constructor
 * creates every button hidden and not required. Distribuir then lays the buttons out, and
 * ChequearEstado shows the required ones that suit the current state and picks the Enter and Esc
 * buttons. Both setRequerido and setEstado end in that recomputation. Mouse clicks, HacerOperacion
 * presses and Enter or Esc keys caught on the top-level window all go through Pulsar, which asks
 * permission when the row says so and then emits the row's signal.
 */
#include "ui_kit/TORVBot.h"

#include "ui_kit/IconosTORV.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Twips at the usual 96 dots per inch.
constexpr int pixeles(int twips) {
    // Integer division truncates: 555 twips give 37 pixels, 800 give 53, 80 give 5 and 150 give
    // 10.
    return twips / 15;
}

constexpr int LadoBoton = pixeles(555);
constexpr int AnchoBarra = pixeles(800);
constexpr int Separacion = pixeles(80);

// One table row; senal points at the member signal that Pulsar emits, and pidePermiso decides
// whether PermitePresionarBoton is raised first.
struct Definicion {
    int indice;
    const char* nombre; // the property, also the button's objectName
    const char* tooltip;
    void (TORVBot::*senal)();
    bool pidePermiso;
};

// Index, property, tooltip, event and whether the screen is asked first.
const Definicion Tabla[] = {
    {TORVBot::Nuevo, "Bot_Nuevo", "Agregar", &TORVBot::BotonNuevo, true},
    {TORVBot::Editar, "Bot_Editar", "Modificar", &TORVBot::BotonEditar, true},
    {TORVBot::EliminarDato, "Bot_EliminarDato", "Eliminar", &TORVBot::BotonEliminarDato, true},
    {TORVBot::EliminarItem, "Bot_EliminarItem", "Eliminar Item", &TORVBot::BotonEliminarItem, true},
    {TORVBot::EliminarTodos, "Bot_EliminarTodos", "Eliminar Todos", &TORVBot::BotonEliminarTodos,
     true},
    {TORVBot::PapelesdeTrabajo, "Bot_PapelesdeTrabajo", "Imprimir", &TORVBot::BotonPapelesdeTrabajo,
     false},
    {TORVBot::ImprimirDecla, "Bot_ImprimirDecla", "Imprimir Formulario",
     &TORVBot::BotonImprimirDecla, false},
    {TORVBot::Importar, "Bot_Importar", "Importar", &TORVBot::BotonImportar, true},
    {TORVBot::Generar, "Bot_Generar", "Generar", &TORVBot::BotonGenerar, false},
    {TORVBot::Buscar, "Bot_Buscar", "Buscar", &TORVBot::BotonBuscar, true},
    {TORVBot::Copiar, "Bot_Copiar", "Copiar", &TORVBot::BotonCopiar, true},
    {TORVBot::Opciones, "Bot_Opciones", "Opciones", &TORVBot::BotonOpciones, false},
    {TORVBot::Cancelar, "Bot_Cancelar", "Cancelar", &TORVBot::BotonCancelar, false},
    {TORVBot::Aceptar, "Bot_Aceptar", "Aceptar", &TORVBot::BotonAceptar, true},
    {TORVBot::BuscarEditando, "Bot_BuscarEditando", "Consultar", &TORVBot::BotonBuscarEditando,
     true},
    {TORVBot::Respaldo, "Bot_Respaldo", "Respaldo", &TORVBot::BotonRespaldo, true},
    {TORVBot::Restauracion, "Bot_Restauracion", "Restauración", &TORVBot::BotonRestauracion, true},
    {TORVBot::Compactar, "Bot_Compactar", "Compactar", &TORVBot::BotonCompactar, true},
    {TORVBot::Exportar, "Bot_Exportar", "Exportar", &TORVBot::BotonExportar, true},
    {TORVBot::Check, "Bot_Check", "Ok", &TORVBot::BotonCheck, true},
    {TORVBot::Migrar, "Bot_Migrar", "Iniciar la migración", &TORVBot::BotonMigrar, true},
    {TORVBot::Salir, "Bot_Salir", "Salir", &TORVBot::BotonSalir, false},
    {TORVBot::ExportarExcel, "Bot_ExportarExcel", "Exportar a Excel", &TORVBot::BotonExportarExcel,
     true},
};
// botones and requeridos are filled in table order, so a table position is also a position in both
// lists.
constexpr int Cantidad = int(sizeof(Tabla) / sizeof(Tabla[0]));

// Linear search that returns -1 for an index the table lacks, such as 3, which falls between
// Editar (2) and EliminarDato (4); every caller checks for it before indexing the lists.
int posicion(int indice) {
    for (int i = 0; i < Cantidad; ++i)
        if (Tabla[i].indice == indice) return i;
    return -1;
}

bool abajo(int indice) {
    return indice == TORVBot::Cancelar || indice == TORVBot::Aceptar || indice == TORVBot::Salir;
}
} // namespace

TORVBot::TORVBot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Bot"));
    setFixedWidth(AnchoBarra);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    // The right margin is what the 53-pixel width leaves after the 5-pixel left margin and the
    // 37-pixel button, 11 pixels, which keeps each button at its fixed place inside the bar.
    columna = new QVBoxLayout(this);
    // The first button sits one gap below the top edge; Cancelar 150 twips above the bottom.
    columna->setContentsMargins(pixeles(80), Separacion, AnchoBarra - LadoBoton - pixeles(80),
                                pixeles(150));
    columna->setSpacing(Separacion);

    for (int i = 0; i < Cantidad; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(Tabla[i].nombre));
        b->setToolTip(QString::fromUtf8(Tabla[i].tooltip));
        b->setAccessibleName(b->toolTip());
        b->setIcon(IconosTORV::Boton(Tabla[i].indice));
        // The icon is 28 pixels square, 9 less than the button's 37, so the picture stays clear of
        // the button's frame.
        b->setIconSize(QSize(LadoBoton - 9, LadoBoton - 9));
        b->setFixedSize(LadoBoton, LadoBoton);
        // A focused button answers Enter itself, wherever the bar is placed.
        b->setAutoDefault(true);
        // A new bar shows nothing until the screen marks buttons required, because every button
        // starts hidden and requeridos starts false.
        b->hide();
        const int indice = Tabla[i].indice;
        // The lambda captures the button index, not its position, so Pulsar looks the row up again
        // and applies the same permission rule as a key or HacerOperacion press.
        connect(b, &QPushButton::clicked, this, [this, indice] { Pulsar(indice); });
        botones << b;
        requeridos << false;
    }
    Distribuir();
}

QList<int> TORVBot::Indices() {
    QList<int> r;
    for (const Definicion& d : Tabla)
        r << d.indice;
    return r;
}

QPushButton* TORVBot::BotonDe(int indice) const {
    const int i = posicion(indice);
    return i < 0 ? nullptr : botones[i];
}

bool TORVBot::Requerido(int indice) const {
    const int i = posicion(indice);
    return i >= 0 && requeridos[i];
}

void TORVBot::setRequerido(int indice, bool requerido) {
    const int i = posicion(indice);
    if (i < 0) return;
    requeridos[i] = requerido;
    // A screen that adds or edits always needs to confirm or abandon the edit.
    if (indice == Nuevo || indice == Editar) {
        requeridos[posicion(Aceptar)] = true;
        requeridos[posicion(Cancelar)] = true;
    }
    // Distribuir rebuilds the layout and the tab chain and ends in ChequearEstado, so the change
    // shows at once.
    Distribuir();
}

void TORVBot::setEstado(int valor) {
    estado = valor;
    ChequearEstado();
}

void TORVBot::ChequearEstado() {
    // Any state other than 0 or 2 counts as 1; for example, 5 behaves like the empty state, where
    // only Nuevo, Importar and Salir can appear.
    const int e = (estado == 0 || estado == 2) ? estado : 1;
    for (int i = 0; i < Cantidad; ++i) {
        const int indice = Tabla[i].indice;
        bool visible = false;
        // A button the screen did not require stays hidden in every state. While editing (2), only
        // Cancelar and Aceptar show; while browsing (0), every required button except those two
        // shows.
        if (!requeridos[i])
            visible = false;
        else if (indice == Nuevo || indice == Importar || indice == Salir)
            visible = e != 2;
        else if (indice == Cancelar || indice == Aceptar)
            visible = e == 2;
        else
            visible = e == 0;
        botones[i]->setVisible(visible);
    }
    QPushButton* cancelar = BotonDe(Cancelar);
    QPushButton* aceptar = BotonDe(Aceptar);
    QPushButton* nuevo = BotonDe(Nuevo);
    // Esc only ever means Cancelar. Enter prefers Aceptar and falls back to Nuevo, so in the empty
    // state Enter adds a row.
    esc = cancelar->isHidden() ? nullptr : cancelar;
    enter = !aceptar->isHidden() ? aceptar : (!nuevo->isHidden() ? nuevo : nullptr);
    for (QPushButton* b : std::as_const(botones))
        b->setDefault(b == enter);
}

void TORVBot::Distribuir() {
    // Top buttons downwards in index order, then Aceptar above Cancelar, then Salir at the bottom
    // (Salir and Cancelar share the bottom place: they are never shown together).
    while (columna->count() > 0)
        delete columna->takeAt(0);
    // Deleting the layout items leaves the buttons alive; each is added back below, so calling
    // this again never loses or duplicates a button.
    QList<QPushButton*> orden;
    for (int i = 0; i < Cantidad; ++i)
        if (!abajo(Tabla[i].indice)) orden << botones[i];
    for (QPushButton* b : std::as_const(orden))
        columna->addWidget(b);
    // The stretch pushes Aceptar, Cancelar and Salir to the bottom edge, whatever the bar's
    // height.
    columna->addStretch(1);
    for (int indice : {int(Aceptar), int(Cancelar), int(Salir)}) {
        columna->addWidget(BotonDe(indice));
        orden << BotonDe(indice);
    }
    // Tab order follows the same counting, required buttons only.
    QWidget* anterior = nullptr;
    for (QPushButton* b : std::as_const(orden)) {
        // Required buttons that are hidden in the current state stay in the chain, so the order
        // holds when the state changes.
        if (!requeridos[botones.indexOf(b)]) continue;
        if (anterior) setTabOrder(anterior, b);
        anterior = b;
    }
    ChequearEstado();
}

// Mostrar lasts only until the next ChequearEstado, which sets every button's visibility again
// from the state and the required flags.
void TORVBot::HacerOperacion(int tipoOper, int tipoBoton, const QVariant& valor) {
    QPushButton* b = BotonDe(tipoBoton);
    if (!b) return;
    switch (tipoOper) {
    case DarFoco:
        if (b->isEnabled() && !b->isHidden()) b->setFocus(Qt::OtherFocusReason);
        break;
    case Habilitar:
        b->setEnabled(valor.toBool());
        break;
    case Mostrar:
        b->setVisible(valor.toBool());
        break;
    case Presionar:
        Pulsar(tipoBoton);
        break;
    case Tooltip:
        b->setToolTip(valor.toString());
        break;
    default:
        break;
    }
}

void TORVBot::Pulsar(int indice) {
    const int i = posicion(indice);
    if (i < 0) return;
    if (Tabla[i].pidePermiso) {
        // Resetting to true first keeps an earlier refusal from blocking this press; with no
        // handler connected, the press goes ahead.
        puede = true;
        emit PermitePresionarBoton();
        // The check runs right after emit, so the screen's answer counts only when its handler has
        // already run by then, as with a direct connection.
        if (!puede) return;
    }
    // Calls the row's signal through the member pointer, so each button raises its own signal.
    emit(this->*Tabla[i].senal)();
}

QPushButton* TORVBot::BotonEnter() const {
    return enter;
}
QPushButton* TORVBot::BotonEsc() const {
    return esc;
}

void TORVBot::setImage(const QPixmap& valor) {
    imagen = valor;
    update();
}

void TORVBot::setStretch(bool valor) {
    estirar = valor;
    update();
}

bool TORVBot::event(QEvent* e) {
    // Reparenting or showing can change which top-level window holds the bar, so the filter is
    // moved to follow it.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) VigilarVentana();
    return QWidget::event(e);
}

// Enter and Esc reach the window when no control took them; the bar listens there, so its
// buttons answer them in a dialog and in any other window alike.
void TORVBot::VigilarVentana() {
    // A bar that is its own window has nothing above it to watch, so no filter is installed.
    QWidget* actual = window() == this ? nullptr : window();
    if (actual == ventana) return;
    if (ventana) ventana->removeEventFilter(this);
    ventana = actual;
    if (ventana) ventana->installEventFilter(this);
}

bool TORVBot::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == ventana && e->type() == QEvent::KeyPress && isEnabled()) {
        auto* tecla = static_cast<QKeyEvent*>(e);
        // Keypad Enter carries the keypad modifier; masking it lets both Enter keys count as
        // unmodified, while Ctrl+Enter or Shift+Esc pass on untouched.
        const auto mods = tecla->modifiers() & ~Qt::KeypadModifier;
        QPushButton* destino = nullptr;
        if (mods == Qt::NoModifier &&
            (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter))
            destino = enter;
        else if (mods == Qt::NoModifier && tecla->key() == Qt::Key_Escape)
            destino = esc;
        if (destino && !destino->isHidden() && destino->isEnabled()) {
            // Returning true consumes the key, so the window's own default handling does not also
            // act on it.
            Pulsar(Tabla[botones.indexOf(destino)].indice);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, e);
}

void TORVBot::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    if (imagen.isNull()) return;
    // With Stretch off, the picture keeps its own size from the top-left corner along each side
    // where it fits, and is squeezed to the bar's size along a side where it is larger.
    QPainter p(this);
    if (estirar)
        p.drawPixmap(rect(), imagen);
    else
        p.drawPixmap(QRect(QPoint(0, 0), imagen.size()).intersected(rect()), imagen);
}

void TORVBot::mousePressEvent(QMouseEvent* e) {
    // The background picture covers the whole bar, so any click beside the buttons is on it.
    emit ClickImagen();
    // Passes the press on so the normal handling of a widget press still runs after the signal.
    QWidget::mousePressEvent(e);
}
