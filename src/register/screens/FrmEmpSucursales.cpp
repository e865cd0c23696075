/*
 * Shows the branch list in a grid, with a detail frame and an address control below it and the
 * button bar to the right. The `modo` field (Mostrando, Agregando, Editando) drives EstadoMostrar,
 * which sets the bar state, shows the current row and enables either the frame or the grid, never
 * both. Nuevo and Editar change the mode. Aceptar validates and saves through `reglas`, rereads
 * the list and selects the saved code. Cancelar returns to showing and undoes the address copy.
 * Every step that reaches the database runs through Intentar.
 */
#include "register/screens/FrmEmpSucursales.h"

#include "db/AccionSegura.h"
#include "ui_kit/GrillaRegistros.h"

#include "common/a_c_generic.h"
#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "register/screens/ucnDom.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVFecha.h"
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
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The grid reads the list query's columns by these positions: code (kept hidden), establishment
// number and registration date.
constexpr int ColCodigo = 0;
constexpr int ColNumero = 1;
constexpr int ColFecha = 2;

// Twips to pixels at 15 twips per pixel, with integer division. For example, 2000 twips gives 133
// pixels.
constexpr int pixeles(int twips) {
    return twips / 15;
}

// The branch list: dates shown as dd/mm/yyyy, numbers to the right.
class ModeloSucursales : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;

    // MostrarFila reads the date with the default display role, so TxtFechaAlta receives the
    // dd/mm/yyyy text. Every other role of the date column still returns the raw query value.
    QVariant data(const QModelIndex& indice, int rol) const override {
        if (indice.column() == ColFecha && rol == Qt::DisplayRole)
            return a_c_generic(QSqlQueryModel::data(indice, rol)).Str_FechaMostrar();
        if (indice.column() == ColNumero && rol == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QSqlQueryModel::data(indice, rol);
    }
};
} // namespace

FrmEmpSucursales::FrmEmpSucursales(Contexto& ctx, QWidget* parent)
    : QDialog(parent), ctx(ctx), reglas(ctx.Sistema) {
    setObjectName(QStringLiteral("FrmEmpSucursales"));
    setWindowTitle(QStringLiteral("Carga de Sucursales"));
    setProperty(frmAyuda::Propiedad, ContextoAyuda);

    // The model is parented to the dialog, so it lives exactly as long as the screen.
    modelo = new ModeloSucursales(this);
    Grilla = CrearGrillaRegistros(modelo, this);
    Grilla->horizontalHeader()->setStretchLastSection(true);
    Grilla->setMinimumHeight(pixeles(2000));

    FraDatos = new QGroupBox(QStringLiteral("Datos de la sucursal seleccionada"), this);
    FraDatos->setObjectName(QStringLiteral("FraDatos"));
    TxtNroEstablecimiento = new ucnXCurrency(ctx.Mensaje, FraDatos);
    TxtNroEstablecimiento->setObjectName(QStringLiteral("TxtNroEstablecimiento"));
    TxtNroEstablecimiento->setDecimales(0);
    // With zero decimals, the field accepts only whole numbers up to ClsSucursales::NumeroMaximo.
    TxtNroEstablecimiento->setNroMax(Importe::DesdeUnidades(ClsSucursales::NumeroMaximo));
    TxtNroEstablecimiento->setFixedWidth(pixeles(1300));
    TxtFechaAlta = new TORVFecha(ctx.Mensaje, FraDatos);
    TxtFechaAlta->setObjectName(QStringLiteral("TxtFechaAlta"));
    TxtFechaAlta->setFixedWidth(pixeles(1500));
    Dom = new ucnDom(FraDatos);
    // Wide enough for a full address line: street, number and locality.
    Dom->setMinimumWidth(Dom->fontMetrics().averageCharWidth() * 70);
    auto* formulario = new QFormLayout(FraDatos);
    formulario->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    const auto fila = [&](const QString& texto, QWidget* campo, const char* nombre) {
        auto* etiqueta = new QLabel(texto, FraDatos);
        etiqueta->setObjectName(QString::fromLatin1(nombre));
        etiqueta->setBuddy(campo);
        formulario->addRow(etiqueta, campo);
    };
    fila(QStringLiteral("&Nro de Establecimiento:"), TxtNroEstablecimiento, "LblNumero");
    fila(QStringLiteral("&Fecha de Alta:"), TxtFechaAlta, "LblFechaAlta");
    fila(QStringLiteral("&Domicilio:"), Dom, "LblDomicilio");

    Bot = new TORVBot(this);
    Bot->setProperty(frmAyuda::Propiedad, ContextoAyudaBarra);
    Bot->setBot_Nuevo(true);
    Bot->setBot_Editar(true);
    Bot->setBot_EliminarDato(true);
    Bot->setBot_EliminarTodos(true);
    Bot->setBot_Salir(true);
    connect(Bot, &TORVBot::BotonNuevo, this, &FrmEmpSucursales::Nuevo);
    connect(Bot, &TORVBot::BotonEditar, this, &FrmEmpSucursales::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmEmpSucursales::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmEmpSucursales::Cancelar);
    connect(Bot, &TORVBot::BotonEliminarDato, this, &FrmEmpSucursales::EliminarDato);
    connect(Bot, &TORVBot::BotonEliminarTodos, this, &FrmEmpSucursales::EliminarTodos);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmEmpSucursales::close);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Grilla, 1);
    izquierda->addWidget(FraDatos);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(Bot);
    setTabOrder(Grilla, TxtNroEstablecimiento);
    setTabOrder(TxtNroEstablecimiento, TxtFechaAlta);
    setTabOrder(TxtFechaAlta, Dom);

    // The address control is bound to the branch owner type before the first Leer and MostrarFila,
    // because MostrarFila calls Set_Referencia and Refrescar on it.
    SetDomicilioValdora(ctx.Sistema, *Dom, 0, ClsSucursales::Dueño, 0, QStringLiteral("0"), true);
    Dom->setSoloUno(true);
    Dom->setDescFormulario(QStringLiteral("Carga del domicilio de la empresa"));

    // If the read fails, the model stays empty: IrAFila(0) does nothing, and EstadoMostrar sets
    // bar state 1 with the grid disabled.
    Intentar([this] { Leer(); });
    IrAFila(0);
    EstadoMostrar();
    // The twip widths are too narrow for the captions on this platform: the wider one wins.
    const QFontMetrics fm = Grilla->horizontalHeader()->fontMetrics();
    // Hiding the code column and setting the widths come after Leer, because the view has no
    // columns until the query is set.
    Grilla->setColumnHidden(ColCodigo, true);
    Grilla->setColumnWidth(
        ColNumero, std::max(pixeles(700), fm.horizontalAdvance(QStringLiteral("Numero")) + 16));
    Grilla->setColumnWidth(
        ColFecha, std::max(pixeles(890), fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 16));
    connect(Grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Intentar([this] { MostrarFila(); }); });
}

void FrmEmpSucursales::Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    arbol.RegistrarPantalla(ClsArbol::NodoSucursales, [&ctx, padre] {
        FrmEmpSucursales pantalla(ctx, padre);
        pantalla.exec();
    });
}

// Every step runs with the same screen-level message. Aceptar uses the returned flag to tell a
// failed save from a completed one.
template <class F> bool FrmEmpSucursales::Intentar(F&& paso) {
    return AccionSegura::Intentar(
        ctx.Mensaje, paso,
        {QStringLiteral("No se pudo completar la operación con las sucursales."),
         clsMsgBox::Icono::Advertencia});
}

// The values from ValoresLista are bound positionally, so their order must match the placeholders
// of SqlLista.
void FrmEmpSucursales::Leer() {
    QSqlQuery q(ctx.Sistema.Base());
    if (!q.prepare(reglas.SqlLista())) throw ErrorBase(q.lastError().text());
    for (const QVariant& v : reglas.ValoresLista())
        q.addBindValue(v);
    if (!q.exec()) throw ErrorBase(q.lastError().text());
    modelo->setQuery(std::move(q));
    // QSqlQueryModel fetches rows in batches. Fetching everything makes rowCount the full count,
    // which Filas, IrA and IrAFila(Filas() - 1) rely on to reach any row.
    while (modelo->canFetchMore())
        modelo->fetchMore();
    // setQuery resets the model, so the headers are set again after each read.
    modelo->setHeaderData(ColNumero, Qt::Horizontal, QStringLiteral("Numero"));
    modelo->setHeaderData(ColFecha, Qt::Horizontal, QStringLiteral("Fecha Alta"));
}

int FrmEmpSucursales::Filas() const {
    return modelo->rowCount();
}

long FrmEmpSucursales::CodigoActual() const {
    const int fila = Grilla->currentIndex().row();
    // Both "no current row" (-1) and a row past the end give 0, and every caller treats 0 as "no
    // branch".
    if (fila < 0 || fila >= Filas()) return 0;
    return long(modelo->data(modelo->index(fila, ColCodigo)).toLongLong());
}

void FrmEmpSucursales::IrAFila(int fila) {
    if (fila < 0 || fila >= Filas()) return;
    // The code column is hidden, so the number column carries the current index.
    Grilla->setCurrentIndex(modelo->index(fila, ColNumero));
}

// Every row is scanned. With duplicate codes the last match ends up selected; with no match, this
// call selects nothing.
void FrmEmpSucursales::IrA(long codSucursal) {
    for (int f = 0; f < Filas(); ++f)
        if (modelo->data(modelo->index(f, ColCodigo)).toLongLong() == codSucursal) IrAFila(f);
}

void FrmEmpSucursales::EstadoMostrar() {
    const bool editando = modo != Modo::Mostrando;
    // Bar states: 2 while adding or editing, 1 when the list is empty, 0 when showing rows. For
    // example, after the last branch is deleted, Filas() is 0 and the state becomes 1.
    Bot->setEstado(editando ? 2 : (Filas() <= 0 ? 1 : 0));
    // The row is shown before the frame is disabled, so the date field is never left holding a
    // half-typed date that it would complain about.
    Intentar([this] { MostrarFila(); });
    FraDatos->setEnabled(editando);
    // The grid is disabled while editing, so a row change cannot overwrite the fields in the
    // middle of an edit.
    Grilla->setEnabled(Filas() > 0 && !editando);
}

void FrmEmpSucursales::MostrarFila() {
    if (modo == Modo::Agregando) return; // the fields belong to the new branch
    const long codigo = CodigoActual();
    if (codigo == 0) {
        TxtNroEstablecimiento->setText(QString());
        TxtFechaAlta->setText(QString());
    } else {
        // A nonzero code means this row index lies inside the model.
        const int fila = Grilla->currentIndex().row();
        TxtNroEstablecimiento->setText(modelo->data(modelo->index(fila, ColNumero)));
        TxtFechaAlta->setText(modelo->data(modelo->index(fila, ColFecha)).toString());
    }
    // With no row, the reference is 0, and Refrescar shows whatever the address object holds for
    // code 0.
    Dom->Set_Referencia(codigo);
    Dom->Refrescar();
}

void FrmEmpSucursales::Nuevo() {
    // The mode is set before EstadoMostrar, so MostrarFila returns early and the frame is enabled.
    // The fields are then cleared for the new branch.
    modo = Modo::Agregando;
    EstadoMostrar();
    TxtNroEstablecimiento->setText(QString());
    TxtFechaAlta->setText(QString());
    Dom->setInicio(true);
    // The new-reference marker makes the address control discard leftover provisional addresses
    // before a fresh one is entered.
    Dom->Set_Referencia(ClsDomicilios::ReferenciaNueva);
    Intentar([this] { Dom->Refrescar(); });
    TxtNroEstablecimiento->setFocus(Qt::OtherFocusReason);
}

void FrmEmpSucursales::Editar() {
    // Without a current row, Editar does nothing and the mode stays Mostrando.
    if (CodigoActual() == 0) return;
    modo = Modo::Editando;
    EstadoMostrar();
    Dom->setInicio(true);
    TxtNroEstablecimiento->setFocus(Qt::OtherFocusReason);
}

void FrmEmpSucursales::Aceptar() {
    DatosSucursal datos;
    // A new branch goes in with code 0. The code Guardar returns is what the screen selects
    // afterwards.
    datos.CodSucursal = modo == Modo::Editando ? CodigoActual() : 0;
    // The text is parsed as a double and truncated: "12" gives 12, and empty text gives 0.
    datos.Numero = long(TxtNroEstablecimiento->Text().toDouble());
    datos.FechaAlta = TxtFechaAlta->Text();
    long codigo = 0;
    const bool guardada = Intentar([&] {
        // The second argument tells Validar whether the address control holds any address text.
        const FallaSucursal falla = reglas.Validar(datos, !Dom->DarDomicilios().isEmpty());
        if (!falla.Valida()) {
            ctx.Mensaje.Error(falla.mensaje);
            QWidget* foco =
                falla.campo == FallaSucursal::Numero  ? static_cast<QWidget*>(TxtNroEstablecimiento)
                : falla.campo == FallaSucursal::Fecha ? static_cast<QWidget*>(TxtFechaAlta)
                                                      : static_cast<QWidget*>(Dom);
            foco->setFocus(Qt::OtherFocusReason);
            // Returning here leaves `codigo` at 0. The screen therefore stays in its editing mode
            // with the faulty field focused.
            return;
        }
        codigo = reglas.Guardar(datos, Dom->Datos());
    });
    // A database error and a validation failure alike keep the mode and the typed values.
    if (!guardada || codigo == 0) return;
    modo = Modo::Mostrando;
    // The list is reread so a newly added branch appears before IrA looks for its code.
    Intentar([this] { Leer(); });
    IrA(codigo);
    EstadoMostrar();
    // The field that had the focus is disabled now; the list takes it, as after Cancelar.
    Grilla->setFocus(Qt::OtherFocusReason);
}

void FrmEmpSucursales::Cancelar() {
    modo = Modo::Mostrando;
    EstadoMostrar();
    // Undoes the address edits of this branch edit; without them it changes nothing.
    Intentar([this] { Dom->ResetearCopia(); });
    // MostrarFila runs again after the reset, so the address text reflects the undone edits rather
    // than the state before them.
    Intentar([this] { MostrarFila(); });
    Grilla->setFocus(Qt::OtherFocusReason);
}

void FrmEmpSucursales::EliminarDato() {
    const long codigo = CodigoActual();
    if (codigo == 0) return;
    if (!ctx.Mensaje.Acepta(QStringLiteral("Confirma eliminación de la sucursal seleccionada?")))
        return;
    Intentar([&] {
        reglas.Eliminar(codigo);
        Leer();
    });
    // After a deletion the last row is selected. With an empty list, IrAFila(-1) does nothing.
    IrAFila(Filas() - 1);
    EstadoMostrar();
}

void FrmEmpSucursales::EliminarTodos() {
    if (!ctx.Mensaje.Acepta(QStringLiteral("Confirma eliminación de todas las sucursales?")))
        return;
    Intentar([&] {
        reglas.EliminarTodas();
        Leer();
    });
    EstadoMostrar();
}

// Esc, the close box and the Salir button (connected to close(), which a QDialog turns into
// reject) all arrive here.
void FrmEmpSucursales::reject() {
    if (modo != Modo::Mostrando) Cancelar();
    QDialog::reject();
}
