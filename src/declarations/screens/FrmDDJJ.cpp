/*
 * Builds and runs the declarations screen: a grid of the agent's declarations, the data frame
 * below it, the selected declaration's item tree and the button bar. Selecting a row sets the
 * system's CodDJ, loads that declaration and refills the tree through this screen's controller.
 * New enters edit mode, where Accept validates and creates through ReglasDDJJ, reloads the grid
 * and selects the new code. Each database step runs through Intentar, which hands failures to
 * AccionSegura with a warning icon. The constructor points the shared tree object at this screen's
 * controller, and done or the destructor hands the previous one back.
 */
#include "declarations/screens/FrmDDJJ.h"

#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/ErrorBase.h"
#include "declarations/SecuenciasDJ.h"
#include "declarations/screens/frmDDJJCopiar.h"
#include "register/screens/MostrarFalla.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"
#include "ui_kit/ControlArbolTORV.h"
#include "ui_kit/GrillaRegistros.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVTree.h"
#include "ui_kit/TextPF.h"
#include "ui_kit/frmAyuda.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Converts twips at 15 per pixel; 2500 twips give 166 pixels.
constexpr int pixeles(int twips) {
    return twips / 15;
}

// Columns of ReglasDDJJ::SqlGrilla.
constexpr int ColCodigo = 0;
// These positions must follow SqlGrilla's column order. ValorFila reads values by column name, so
// only widths, headers and hiding depend on these numbers.
constexpr int ColPeriodo = 1;
constexpr int ColSec = 2;
constexpr int ColDescripcion = 3;
constexpr int ColSecuencia = 4;
} // namespace

FrmDDJJ::FrmDDJJ(Contexto& ctx, ClsArbol& arbol, QWidget* parent)
    : QDialog(parent), ctx(ctx), arbol(arbol), reglas(ctx.Sistema) {
    setObjectName(QStringLiteral("FrmDDJJ"));
    setWindowTitle(QStringLiteral("Datos de la Declaración Jurada"));
    setProperty(frmAyuda::Propiedad, ContextoAyuda);

    // Rows are fetched as the grid scrolls, so a long list opens at once.
    modelo = new QSqlQueryModel(this);
    Grilla = CrearGrillaRegistros(modelo, this);
    Grilla->setMinimumHeight(pixeles(2500));

    Arbol = new TORVTree(this);
    Arbol->setObjectName(QStringLiteral("Arbol"));
    // The longest item of a declaration's tree, two levels in, must be read whole.
    const int largo =
        Arbol->fontMetrics().horizontalAdvance(QStringLiteral("Carga de Percepciones Anuladas"));
    // The width is 4000 twips (266 pixels) or the sample text plus 110 pixels, whichever is wider.
    Arbol->setMinimumWidth(std::max(pixeles(4000), largo + 110));

    FraDatos = new QGroupBox(QStringLiteral("Datos de la Declaración Jurada"), this);
    FraDatos->setObjectName(QStringLiteral("FraDatos"));
    TxtPeriodo = new TextPF(ctx.Mensaje, FraDatos);
    TxtPeriodo->setObjectName(QStringLiteral("TxtPeriodo"));
    CboSecuencia = new TORVCbo(FraDatos);
    CboSecuencia->setObjectName(QStringLiteral("CboSecuencia"));
    // The combo's codes are the list codes, so selecting and reading it uses the same "0".."9" and
    // "O" that SecuenciasDJ converts.
    for (const SecuenciasDJ::Entrada& e : SecuenciasDJ::Entradas())
        CboSecuencia->AgregarItem(e.codigo, e.texto);
    TxtSecuencia = new ucnXCurrency(ctx.Mensaje, FraDatos);
    TxtSecuencia->setObjectName(QStringLiteral("TxtSecuencia"));
    // The number is a whole number that may be left empty; LimpiarCampos and AplicarSecuencia
    // empty it with an invalid QVariant.
    TxtSecuencia->setDecimales(0);
    TxtSecuencia->setSoportaNulos(true);
    TxtSecuencia->setFixedWidth(pixeles(900));
    LblSecuencia = new QLabel(QStringLiteral("&Nro:"), FraDatos);
    LblSecuencia->setObjectName(QStringLiteral("LblSecuencia"));
    LblSecuencia->setBuddy(TxtSecuencia);
    CboConcepto = new TORVCbo(FraDatos);
    CboConcepto->setObjectName(QStringLiteral("CboConcepto"));
    for (const auto& [codigo, texto] : ReglasDDJJ::ListaConcepto())
        CboConcepto->AgregarItem(codigo, texto);

    auto* formulario = new QFormLayout(FraDatos);
    // Each label gets an object name, and its buddy links it to its field.
    const auto etiqueta = [&](const QString& texto, QWidget* campo, const char* nombre) {
        auto* l = new QLabel(texto, FraDatos);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setBuddy(campo);
        return l;
    };
    formulario->addRow(etiqueta(QStringLiteral("Período:"), TxtPeriodo, "LblPeriodo"), TxtPeriodo);
    // The number field and its label sit beside the sequence combo, and AplicarSecuencia shows
    // them only for entry "O".
    auto* filaSecuencia = new QHBoxLayout;
    filaSecuencia->addWidget(CboSecuencia, 1);
    filaSecuencia->addWidget(LblSecuencia);
    filaSecuencia->addWidget(TxtSecuencia);
    formulario->addRow(etiqueta(QStringLiteral("Secuencia:"), CboSecuencia, "LblCboSecuencia"),
                       filaSecuencia);
    formulario->addRow(etiqueta(QStringLiteral("Concepto:"), CboConcepto, "LblConcepto"),
                       CboConcepto);

    Bot = new TORVBot(this);
    Bot->setObjectName(QStringLiteral("Bot"));
    Bot->setProperty(frmAyuda::Propiedad, ContextoAyudaBarra);
    Bot->setBot_Nuevo(true);
    Bot->setBot_EliminarDato(true);
    Bot->setBot_EliminarItem(true);
    Bot->setBot_Copiar(true);
    Bot->setBot_Salir(true);
    connect(Bot, &TORVBot::BotonNuevo, this, &FrmDDJJ::Nuevo);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmDDJJ::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmDDJJ::Cancelar);
    connect(Bot, &TORVBot::BotonEliminarDato, this, &FrmDDJJ::EliminarDato);
    connect(Bot, &TORVBot::BotonEliminarItem, this, &FrmDDJJ::EliminarItem);
    connect(Bot, &TORVBot::BotonCopiar, this, &FrmDDJJ::Copiar);
    // Closing the dialog ends in done, which restores the tree controller.
    connect(Bot, &TORVBot::BotonSalir, this, &FrmDDJJ::close);
    // Each change of the sequence entry shows or hides the number field.
    connect(CboSecuencia, &TORVCbo::Change, this, &FrmDDJJ::AplicarSecuencia);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Grilla, 1);
    izquierda->addWidget(FraDatos);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(Arbol, 1);
    principal->addWidget(Bot);
    setTabOrder(Grilla, TxtPeriodo);
    setTabOrder(TxtPeriodo, CboSecuencia);
    setTabOrder(CboSecuencia, TxtSecuencia);
    setTabOrder(TxtSecuencia, CboConcepto);

    // The controller fills this screen's tree until the screen is left.
    control = std::make_unique<ControlArbolTORV>(*Arbol, arbol, ctx.Mensaje);
    // The previous controller is kept so done and the destructor can restore it. The tree type is
    // switched so the shared tree object loads declaration trees.
    anterior = arbol.ArbolDato;
    arbol.ArbolDato = control.get();
    arbol.TipoArbol = ClsArbol::ArbolDJ;

    // The grid is filled before the column widths are set and before the first row is selected. If
    // the read fails, the model has no query and Filas() is 0.
    Intentar([this] { Leer(); });
    const QFontMetrics fm = Grilla->horizontalHeader()->fontMetrics();
    // Each visible column gets its twip width or its caption's width plus 16 pixels, whichever is
    // wider.
    const auto ancho = [&](int columna, int twips, const QString& caption) {
        Grilla->setColumnWidth(columna,
                               std::max(pixeles(twips), fm.horizontalAdvance(caption) + 16));
    };
    // CodDJ and Secuencia are hidden but can still be read through ValorFila.
    Grilla->setColumnHidden(ColCodigo, true);
    Grilla->setColumnHidden(ColSecuencia, true);
    ancho(ColPeriodo, 700, QStringLiteral("Período"));
    ancho(ColSec, 890, QStringLiteral("Rectif. 00"));
    ancho(ColDescripcion, 1050, QStringLiteral("Tipo Agente"));
    Grilla->horizontalHeader()->setStretchLastSection(true);
    // The row-change signal is connected only after these two calls, so the first row is shown
    // once, by Modo, rather than twice.
    IrAFila(0);
    Modo(false);
    connect(Grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Intentar([this] { MostrarFila(); }); });
}

// The controller is restored only when this screen's controller is still the current one, so a
// done that already restored it is left alone.
FrmDDJJ::~FrmDDJJ() {
    // The controller must never reach this screen's tree once it is gone.
    if (arbol.ArbolDato == control.get()) arbol.ArbolDato = anterior;
}

void FrmDDJJ::Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    // The controller gives its main tree back and rebuilds it when this screen returns.
    arbol.RegistrarPantalla(ClsArbol::NodoCargaDJ, [&arbol, &ctx, padre] {
        // Each opening builds a fresh modal screen, which is destroyed when exec returns.
        FrmDDJJ pantalla(ctx, arbol, padre);
        pantalla.exec();
    });
}

// Callers ignore the returned flag and test their own results instead, such as codigo staying 0 in
// Aceptar.
template <class F> bool FrmDDJJ::Intentar(F&& paso) {
    return AccionSegura::Intentar(ctx.Mensaje, paso, {{}, clsMsgBox::Icono::Advertencia});
}

void FrmDDJJ::Leer() {
    QSqlQuery q(ctx.Sistema.Base());
    // The query is not forward-only, so the model can move back over rows as the grid scrolls.
    q.setForwardOnly(false);
    // SqlGrilla's positional placeholders are bound in ValoresGrilla's order. A prepare or exec
    // failure becomes an ErrorBase for Intentar to report.
    if (!q.prepare(reglas.SqlGrilla())) throw ErrorBase(q.lastError().text());
    for (const QVariant& v : reglas.ValoresGrilla())
        q.addBindValue(v);
    if (!q.exec()) throw ErrorBase(q.lastError().text());
    modelo->setQuery(std::move(q));
    modelo->setHeaderData(ColPeriodo, Qt::Horizontal, QStringLiteral("Período"));
    modelo->setHeaderData(ColSec, Qt::Horizontal, QStringLiteral("Secuencia"));
    modelo->setHeaderData(ColDescripcion, Qt::Horizontal, QStringLiteral("Tipo Agente"));
}

int FrmDDJJ::Filas() const {
    return modelo->rowCount();
}

// With no current row, or a row beyond those fetched, this gives an empty string, which
// CodigoActual turns into 0.
QString FrmDDJJ::ValorFila(const char* columna) const {
    const int fila = Grilla->currentIndex().row();
    if (fila < 0 || fila >= Filas()) return {};
    return modelo->record(fila).value(QString::fromLatin1(columna)).toString();
}

long FrmDDJJ::CodigoActual() const {
    return ValorFila("CodDJ").toLong();
}

void FrmDDJJ::IrAFila(int fila) {
    if (fila < 0 || fila >= Filas()) return;
    Grilla->setCurrentIndex(modelo->index(fila, ColPeriodo));
}

// Rows are scanned in order, and another batch is fetched when the scan reaches the end of the
// loaded rows. A code that is never found leaves the selection unchanged.
void FrmDDJJ::IrA(long codDJ) {
    for (int f = 0;; ++f) {
        if (f >= Filas()) {
            if (!modelo->canFetchMore()) return;
            modelo->fetchMore();
            // A fetch that adds no rows ends the search.
            if (f >= Filas()) return;
        }
        if (modelo->record(f).value(QStringLiteral("CodDJ")).toLongLong() == codDJ) {
            IrAFila(f);
            return;
        }
    }
}

// Grid and tree are usable only outside edit mode and only when at least one declaration exists.
// Leaving edit mode clears the fields and shows the selected row again.
void FrmDDJJ::Modo(bool editar) {
    editando = editar;
    Bot->setEstado(editar ? 2 : (Filas() > 0 ? 0 : 1));
    FraDatos->setEnabled(editar);
    const bool navegable = Filas() > 0 && !editar;
    Grilla->setEnabled(navegable);
    Arbol->setEnabled(navegable);
    if (!editar) {
        LimpiarCampos();
        Intentar([this] { MostrarFila(); });
    }
}

// AplicarSecuencia runs last; with no entry chosen it hides the number field and empties it.
void FrmDDJJ::LimpiarCampos() {
    TxtPeriodo->setText(QString());
    CboSecuencia->SeleccionarPorCodigo(QString());
    TxtSecuencia->setText(QVariant());
    CboConcepto->SeleccionarPorCodigo(QString());
    AplicarSecuencia();
}

void FrmDDJJ::MostrarFila() {
    if (editando) return; // the fields belong to the declaration being added
    const long codigo = CodigoActual();
    // With no rows or no current row, the tree and fields are emptied and the system's current
    // declaration is left as it was.
    if (Filas() <= 0 || codigo == 0) {
        Arbol->Clear();
        LimpiarCampos();
        return;
    }
    // Setting CodDJ before CargarDJDesdeCodDJ makes the selected row the system's current
    // declaration, which the tree load below then reads.
    ctx.Sistema.CodDJ = codigo;
    ctx.Sistema.CargarDJDesdeCodDJ();
    const ClsSistema& s = ctx.Sistema;
    CboConcepto->SeleccionarPorCodigo(QString::number(s.TipoDJ));
    TxtPeriodo->setText(s.DarPeriodoDJ());
    // AplicarSecuencia runs before the number is set so it cannot overwrite it. SecDJ 12 selects
    // "O", shows the field and then writes 12; SecDJ 3 selects "3".
    CboSecuencia->SeleccionarPorCodigo(SecuenciasDJ::CodigoDe(s.SecDJ));
    AplicarSecuencia();
    TxtSecuencia->setText(QVariant(qlonglong(s.SecDJ)));
    // The shared tree object is pointed at this screen's controller before the load, so the load
    // fills this screen's tree.
    arbol.ArbolDato = control.get();
    Arbol->Clear();
    arbol.CargarArbolDJ();
}

void FrmDDJJ::AplicarSecuencia() {
    const QString codigo = CboSecuencia->GetCodigoSeleccionado();
    const bool otra = codigo == SecuenciasDJ::CodigoOtra;
    TxtSecuencia->setVisible(otra);
    LblSecuencia->setVisible(otra);
    // For a listed entry the hidden number holds the entry's own code.
    if (!otra) TxtSecuencia->setText(codigo.isEmpty() ? QVariant() : QVariant(codigo.toLongLong()));
}

// Modo(true) does not clear anything, so the tree and fields are emptied here.
void FrmDDJJ::Nuevo() {
    Modo(true);
    Arbol->Clear();
    LimpiarCampos();
    TxtPeriodo->setFocus(Qt::OtherFocusReason);
}

void FrmDDJJ::Cancelar() {
    Modo(false);
    Grilla->setFocus(Qt::OtherFocusReason);
}

// codigo stays 0 when validation fails and MostrarFalla has shown the failure, or when creation
// throws; the screen then stays in edit mode.
void FrmDDJJ::Aceptar() {
    if (!editando) return;
    DatosNuevaDJ datos;
    datos.Periodo = TxtPeriodo->Text();
    datos.CodigoSecuencia = CboSecuencia->GetCodigoSeleccionado();
    datos.NroSecuencia = TxtSecuencia->Text().toString();
    datos.Concepto = CboConcepto->GetCodigoSeleccionado();
    long codigo = 0;
    Intentar([&] {
        if (MostrarFalla(this, ctx.Mensaje, reglas.ValidarNueva(datos))) return;
        codigo = reglas.CrearNueva(datos);
    });
    if (codigo == 0) return;
    // editando is cleared before reloading so MostrarFila does not skip the row that IrA selects,
    // and Modo(false) then shows the new declaration.
    editando = false;
    Intentar([this] { Leer(); });
    IrA(codigo);
    Modo(false);
    Grilla->setFocus(Qt::OtherFocusReason);
}

void FrmDDJJ::EliminarDato() {
    const long codigo = CodigoActual();
    if (codigo == 0) return;
    if (!ctx.Mensaje.Acepta(QStringLiteral("Confirma eliminación de la DJ seleccionada?"))) return;
    // The row index is taken before the reload, so the selection returns to the same position or
    // to the new last row. With no rows left, IrAFila(-1) does nothing.
    const int fila = Grilla->currentIndex().row();
    Intentar([&] {
        reglas.Eliminar(codigo);
        Leer();
    });
    IrAFila(std::min(fila, Filas() - 1));
    Modo(false);
}

void FrmDDJJ::EliminarItem() {
    if (CodigoActual() == 0) return;
    bool eliminado = false;
    // The tree node keys and the row's periodo and Secuencia columns are passed on; refusals and
    // the confirmation happen inside ReglasDDJJ. Only an actual deletion refreshes the screen.
    Intentar([&] {
        eliminado = reglas.EliminarItem(arbol, Arbol->ARB_ClavesArbol(), ValorFila("periodo"),
                                        ValorFila("Secuencia"));
    });
    if (eliminado) Modo(false);
}

void FrmDDJJ::Copiar() {
    if (CodigoActual() == 0) return;
    const long actual = CodigoActual();
    {
        // The dialog lives in its own block, so it is destroyed before the grid reloads.
        // Afterwards the copied declaration is selected again, not the new copy.
        frmDDJJCopiar copia(ctx, this);
        copia.exec();
    }
    Intentar([this] { Leer(); });
    IrA(actual);
    Modo(false);
}

void FrmDDJJ::done(int resultado) {
    // Edit mode is cancelled first. restaurado makes the controller hand-back happen only once,
    // even if done runs again.
    if (editando) Cancelar();
    if (!restaurado) {
        restaurado = true;
        arbol.ArbolDato = anterior;
        arbol.TipoArbol = ClsArbol::ArbolPrincipal;
    }
    QDialog::done(resultado);
}
