/*
 * A dialog for the clients and suppliers list. It shows a grid of subjects from
 * ReglasClieProv::Lista, an edit frame for the selected one with its fiscal address control, and a
 * TORVBot bar that drives browsing, adding, editing and deleting. Two flags, editando and nuevo,
 * select the mode. AplicarEstado turns them into the bar state and the enabling of the frame and
 * grid, and MostrarFila refills the frame from the current row. The address control keeps a
 * pending copy: Aceptar commits it inside the save callback, while Cancelar, done and the
 * destructor undo it. With agregar set, the dialog opens straight into a new subject, hides the
 * grid and hands the saved CUIT back to formulario.
 */
#include "register/screens/FrmEmpClieProv.h"

#include "db/AccionSegura.h"
#include "register/screens/MostrarFalla.h"
#include "ui_kit/GrillaRegistros.h"

#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "register/ClsDomicilios.h"
#include "register/screens/FrmEmpGenerales.h"
#include "register/screens/ucnDom.h"
#include "shell/Contexto.h"
#include "ui_kit/AccesoImportacion.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVCuit.h"
#include "ui_kit/a_c_graph.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Grid columns of the list's query.
enum { ColCodigo = 0, ColNombre = 1, ColCuit = 2 };

// The list's model: the CUIT column centred.
class ModeloClieProv : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // Every cell is vertically centred; the CUIT column is centred horizontally and the others are
    // left-aligned. All other roles go to the query model unchanged.
    QVariant data(const QModelIndex& i, int rol) const override {
        if (rol == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (i.column() == ColCuit ? Qt::AlignHCenter : Qt::AlignLeft));
        return QSqlQueryModel::data(i, rol);
    }
};
} // namespace

// guarda is built from the system here but entered only when the dialog is shown, in Cargar or
// showEvent.
FrmEmpClieProv::FrmEmpClieProv(Contexto& ctx, QWidget* parent)
    : QDialog(parent), ctx(ctx), guarda(ctx.Sistema) {
    setObjectName(QStringLiteral("FrmEmpClieProv"));
    setWindowTitle(QStringLiteral("Carga de Clientes y Proveedores"));
    setProperty("ContextoAyuda", ContextoAyuda);

    modelo = new ModeloClieProv(this);
    Grilla = CrearGrillaRegistros(modelo, this);
    // Each row is the font's height plus 6 pixels.
    Grilla->verticalHeader()->setDefaultSectionSize(Grilla->fontMetrics().height() + 6);
    Grilla->horizontalHeader()->setSectionsClickable(true);
    Grilla->horizontalHeader()->setSortIndicatorShown(true);
    Grilla->horizontalHeader()->setHighlightSections(false);

    FraDatos = new QGroupBox(QStringLiteral("Datos del Cliente-Proveedor seleccionado"), this);
    FraDatos->setObjectName(QStringLiteral("FraDatos"));
    TxtApellidoYNombre = new QLineEdit(FraDatos);
    TxtApellidoYNombre->setObjectName(ReglasClieProv::TxtApellidoYNombre);
    TxtApellidoYNombre->setMaxLength(70);
    // A name of up to 70 characters is shown whole, never scrolled out of sight: the box is as
    // wide as 70 average letters and widens for a name that needs more.
    const auto anchoNombre = [this](const QString& texto) {
        // Worked example: with an average character width of 7 and an empty text, the letters take
        // 490 pixels, so the minimum width is 490 + 14 + 12 = 516.
        const QFontMetrics m = TxtApellidoYNombre->fontMetrics();
        const int letras = qMax(m.averageCharWidth() * 70, m.horizontalAdvance(texto));
        return letras + 2 * m.averageCharWidth() + 12; // frame and inner margins
    };
    TxtApellidoYNombre->setMinimumWidth(anchoNombre(QString()));
    // The width is recomputed on every change. It grows past the 70-letter width only for a text
    // that is wider, and shrinks back when that text is cut.
    connect(TxtApellidoYNombre, &QLineEdit::textChanged, this,
            [this, anchoNombre](const QString& texto) {
                TxtApellidoYNombre->setMinimumWidth(anchoNombre(texto));
            });
    TxtCuitProv = new TORVCuit(FraDatos);
    TxtCuitProv->setObjectName(ReglasClieProv::TxtCuitProv);
    CboSituacionIB = new TORVCbo(FraDatos);
    CboSituacionIB->setObjectName(ReglasClieProv::CboSituacionIB);
    ChkEsConvenio = new QCheckBox(QStringLiteral("Inscripto en Convenio"), FraDatos);
    ChkEsConvenio->setObjectName(ReglasClieProv::ChkEsConvenio);
    TxtNroIB = new QLineEdit(FraDatos);
    TxtNroIB->setObjectName(ReglasClieProv::TxtNroIB);
    // The box starts at the non-convenio length. CambioConvenio, ReglaSituacion, VaciarCampos and
    // MostrarFila reset this length whenever the convenio state may change.
    TxtNroIB->setMaxLength(ReglasClieProv::LargoNumero(false));
    // Only digits are accepted, up to the maximum length. The box is capped at the width of ten
    // zeros plus 16 pixels.
    TxtNroIB->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TxtNroIB));
    TxtNroIB->setMaximumWidth(
        TxtNroIB->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    Domicilio = new ucnDom(FraDatos);
    Domicilio->setObjectName(ReglasClieProv::Domicilio);

    LblNroIB = new QLabel(QStringLiteral("Nro Inscripción IB:"), FraDatos);
    LblNroIB->setObjectName(QStringLiteral("LblNroIB"));
    // The label is kept as a member so that ReglaSituacion can hide it together with the box.
    LblNroIB->setBuddy(TxtNroIB);
    auto* formulario = new QFormLayout(FraDatos);
    formulario->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    formulario->addRow(QStringLiteral("Apellido y Nombre:"), TxtApellidoYNombre);
    formulario->addRow(QStringLiteral("Nro de CUIT:"), TxtCuitProv);
    formulario->addRow(QStringLiteral("Situación IB:"), CboSituacionIB);
    // The convenio box comes before the number: ticking it changes the number's format.
    formulario->addRow(QString(), ChkEsConvenio);
    formulario->addRow(LblNroIB, TxtNroIB);
    formulario->addRow(QStringLiteral("Domicilio Fiscal:"), Domicilio);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Grilla, 1);
    izquierda->addWidget(FraDatos);
    // Takes the room of the list when the list is hidden (add mode), none otherwise.
    izquierda->addStretch(0);

    Bot = new TORVBot(this);
    Bot->setProperty("ContextoAyuda", ContextoAyudaBarra);
    Bot->setBot_Nuevo(true);
    Bot->setBot_Editar(true);
    Bot->setBot_EliminarDato(true);
    Bot->setBot_EliminarTodos(true);
    Bot->setBot_Importar(true);
    Bot->setBot_Salir(true);
    // The import screen lives above this subsystem; the program registers its opener.
    Bot->HacerOperacion(TORVBot::Habilitar, TORVBot::Importar, AccesoImportacion::Disponible());
    if (!AccesoImportacion::Disponible())
        Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::Importar, TooltipImportar);
    connect(Bot, &TORVBot::BotonImportar, this, [this] {
        // The list is reread only when Abrir reports success. Without an argument, LeerLista
        // selects the first row, so the previous selection is lost.
        if (AccesoImportacion::Abrir(this, 5)) LeerLista();
    });

    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(Bot);

    // Tab order follows the form from the grid down to the address control.
    setTabOrder(Grilla, TxtApellidoYNombre);
    setTabOrder(TxtApellidoYNombre, TxtCuitProv);
    setTabOrder(TxtCuitProv, CboSituacionIB);
    setTabOrder(CboSituacionIB, ChkEsConvenio);
    setTabOrder(ChkEsConvenio, TxtNroIB);
    setTabOrder(TxtNroIB, Domicilio);

    connect(Bot, &TORVBot::BotonNuevo, this, &FrmEmpClieProv::Nuevo);
    connect(Bot, &TORVBot::BotonEditar, this, &FrmEmpClieProv::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmEmpClieProv::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmEmpClieProv::Cancelar);
    connect(Bot, &TORVBot::BotonEliminarDato, this, &FrmEmpClieProv::EliminarDato);
    connect(Bot, &TORVBot::BotonEliminarTodos, this, &FrmEmpClieProv::EliminarTodos);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmEmpClieProv::Salir);
    connect(CboSituacionIB, &TORVCbo::Click, this, &FrmEmpClieProv::ReglaSituacion);
    connect(ChkEsConvenio, &QCheckBox::clicked, this, &FrmEmpClieProv::CambioConvenio);
    // Any click in the address control marks it as touched. DeshacerDomicilio then resets the copy
    // even if no copy is pending.
    connect(Domicilio, &ucnDom::Click, this, [this] { domicilioTocado = true; });
    // During an edit a row change does not overwrite the frame being typed in.
    connect(Grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!editando) MostrarFila();
    });
    connect(Grilla->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FrmEmpClieProv::ClickEncabezado);

    FrmEmpGenerales::Llenar(*CboSituacionIB, ReglasClieProv::Situaciones());
    resize(600, 540);
}

FrmEmpClieProv::~FrmEmpClieProv() {
    // A screen destroyed in the middle of an edit abandons it; the guard then restores CodDJ.
    if (editando) DeshacerDomicilio();
}

// The first show loads everything. Later shows only re-enter the guard, because done left it when
// the dialog closed.
void FrmEmpClieProv::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!cargado) {
        cargado = true;
        Cargar();
    } else {
        // Shown again after closing: the live register is current again while it is open.
        guarda.Entrar();
    }
}

void FrmEmpClieProv::Cargar() {
    // The guard is entered before SetDomicilioValdora reads sistema.CodDJ, so the address control
    // is set to the register the guard makes current.
    guarda.Entrar();
    try {
        // Reference 0 is only a start; MostrarFila or Nuevo later sets the subject's own
        // reference. The type is fixed with "0" and the type field is shown.
        SetDomicilioValdora(ctx.Sistema, *Domicilio, 0, ReglasClieProv::DueñoClieProv, 0,
                            QStringLiteral("0"), true);
        Domicilio->setSoloUno(true);
        Domicilio->setDescFormulario(QStringLiteral("Carga del domicilio del cliente-proveedor"));
        LeerLista();
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudo leer la lista de clientes y proveedores."),
            e.Descripcion()));
    }
    if (agregar) {
        // Only the frame: the list is not needed to add one subject.
        Grilla->hide();
        // Pressing Nuevo through the bar runs the same path as the user's click, including
        // AplicarEstado.
        Bot->HacerOperacion(TORVBot::Presionar, TORVBot::Nuevo);
        // The unknown CUIT the user just typed in the opener is the new subject's.
        if (formulario)
            if (TORVCuit* cuit = formulario->TxtNroCUIT()) TxtCuitProv->setText(cuit->Text());
        // Sized once the list is hidden and the bar shows only Aceptar and Cancelar; the layout
        // learns of both only when activated.
        layout()->activate();
        resize(width(), sizeHint().height());
    } else {
        AplicarEstado();
        MostrarFila();
        Grilla->setFocus();
    }
    a_c_graph::CentrarFormulario(this);
}

// With irA, the row holding that code is searched for, falling back to the first row. Without it
// the first row is selected. An empty list leaves no current index, so CodigoActual returns
// nothing.
void FrmEmpClieProv::LeerLista(std::optional<long> irA) {
    modelo->setQuery(ReglasClieProv::Lista(ctx.Sistema, orden));
    ColumnasGrilla();
    if (irA)
        IrACodigo(*irA);
    else if (Filas() > 0)
        Grilla->setCurrentIndex(modelo->index(0, ColNombre));
}

// Headers, hidden column and widths are set again after each setQuery in LeerLista.
void FrmEmpClieProv::ColumnasGrilla() {
    modelo->setHeaderData(ColNombre, Qt::Horizontal, QStringLiteral("Apellido y Nombre"));
    modelo->setHeaderData(ColCuit, Qt::Horizontal, QStringLiteral("Cuit"));
    Grilla->setColumnHidden(ColCodigo, true);
    QHeaderView* cabecera = Grilla->horizontalHeader();
    cabecera->setSectionResizeMode(ColNombre, QHeaderView::Stretch);
    cabecera->setSectionResizeMode(ColCuit, QHeaderView::Fixed);
    Grilla->setColumnWidth(
        ColCuit, Grilla->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 24);
    // The sort indicator comes from orden, so it matches the order of the query that actually ran
    // rather than the header that was clicked.
    cabecera->setSortIndicator(orden.ColumnaOrden() == OrdenClieProv::Cuit ? ColCuit : ColNombre,
                               orden.Descendente() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// QSqlQueryModel loads rows lazily, so each time the loop reaches the end of the loaded rows it
// fetches another batch. It stops when nothing more can be fetched or a fetch adds no rows. A code
// that is not found selects the first row.
void FrmEmpClieProv::IrACodigo(long codigo) {
    for (int fila = 0;; ++fila) {
        if (fila >= modelo->rowCount()) {
            if (!modelo->canFetchMore()) break;
            modelo->fetchMore();
            if (fila >= modelo->rowCount()) break;
        }
        if (modelo->data(modelo->index(fila, ColCodigo)).toLongLong() == codigo) {
            Grilla->setCurrentIndex(modelo->index(fila, ColNombre));
            return;
        }
    }
    if (Filas() > 0) Grilla->setCurrentIndex(modelo->index(0, ColNombre));
}

// All rows are fetched first, so the selected row is the real last row and not just the last one
// loaded.
void FrmEmpClieProv::IrAUltima() {
    while (modelo->canFetchMore())
        modelo->fetchMore();
    if (Filas() > 0) Grilla->setCurrentIndex(modelo->index(Filas() - 1, ColNombre));
}

// This counts only the rows loaded so far; more may still be fetchable.
int FrmEmpClieProv::Filas() const {
    return modelo->rowCount();
}

// The code is read from the hidden column 0 of the current row, whatever column the current index
// is in.
std::optional<long> FrmEmpClieProv::CodigoActual() const {
    const QModelIndex i = Grilla->currentIndex();
    if (!i.isValid()) return std::nullopt;
    return static_cast<long>(modelo->data(modelo->index(i.row(), ColCodigo)).toLongLong());
}

// Editing puts the bar in state 2 and clears domicilioTocado for the new edit. Otherwise the state
// is 1 for an empty list and 0 when there are rows.
void FrmEmpClieProv::AplicarEstado() {
    if (editando) {
        Bot->setEstado(2);
        domicilioTocado = false;
    } else {
        Bot->setEstado(Filas() <= 0 ? 1 : 0);
    }
    FraDatos->setEnabled(editando);
    // Leaving an edit empties the frame, and MostrarFila then refills it from the current row, if
    // there is one.
    if (!editando) VaciarCampos();
    MostrarFila();
    // The grid is disabled while editing, and also when the list is empty.
    Grilla->setEnabled(!editando && Filas() > 0);
}

void FrmEmpClieProv::VaciarCampos() {
    TxtApellidoYNombre->clear();
    TxtCuitProv->setText(QString());
    FrmEmpGenerales::Seleccionar(*CboSituacionIB, 0);
    ChkEsConvenio->setChecked(false);
    // The length is reset before clearing, so the next text is limited to the non-convenio length.
    TxtNroIB->setMaxLength(ReglasClieProv::LargoNumero(false));
    TxtNroIB->clear();
}

void FrmEmpClieProv::MostrarFila() {
    try {
        const std::optional<long> codigo = CodigoActual();
        // With no current row, or no subject found for its code, the frame is emptied.
        const std::optional<DatosClieProv> d =
            codigo ? ReglasClieProv::Leer(ctx.Sistema, *codigo) : std::nullopt;
        if (!d) {
            VaciarCampos();
            // In add mode the address reference that Nuevo set is left alone.
            if (!agregar) {
                Domicilio->Set_Referencia(0);
                Domicilio->Refrescar();
            }
        } else {
            TxtApellidoYNombre->setText(d->ApellidoYNombre);
            TxtApellidoYNombre->setCursorPosition(0);
            TxtCuitProv->setText(d->CuitProv);
            FrmEmpGenerales::Seleccionar(*CboSituacionIB, d->SituacionIB);
            ChkEsConvenio->setChecked(d->EsConvenio);
            // The maximum length is set before the text, so the number is limited by its own
            // format and not by the previous row's.
            TxtNroIB->setMaxLength(ReglasClieProv::LargoNumero(d->EsConvenio));
            TxtNroIB->setText(d->NroIB);
            Domicilio->Set_Referencia(*codigo);
            Domicilio->Refrescar();
        }
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudieron leer los datos del cliente o proveedor."),
            e.Descripcion()));
    }
    // This runs even after a read failure, so the number's visibility always follows the situation
    // shown in the combo.
    ReglaSituacion();
}

void FrmEmpClieProv::ReglaSituacion() {
    const bool visible = ReglasClieProv::NumeroVisible(FrmEmpGenerales::Codigo(*CboSituacionIB));
    TxtNroIB->setVisible(visible);
    LblNroIB->setVisible(visible);
    ChkEsConvenio->setVisible(visible);
    // Hiding also clears the number and the convenio box, so a later situation that shows them
    // starts empty at the short length.
    if (!visible) {
        TxtNroIB->clear();
        ChkEsConvenio->setChecked(false);
        TxtNroIB->setMaxLength(ReglasClieProv::LargoNumero(false));
    }
}

// Every toggle clears the number, because the number's length depends on the convenio state.
void FrmEmpClieProv::CambioConvenio() {
    TxtNroIB->setMaxLength(ReglasClieProv::LargoNumero(ChkEsConvenio->isChecked()));
    TxtNroIB->clear();
}

void FrmEmpClieProv::ClickEncabezado(int columna) {
    // Clicks are ignored during an edit and on the hidden code column. The current code is kept so
    // the same subject stays selected after reordering.
    if (editando || columna == ColCodigo) return;
    const std::optional<long> actual = CodigoActual();
    orden.ClickEncabezado(columna == ColCuit ? OrdenClieProv::Cuit : OrdenClieProv::Nombre);
    try {
        LeerLista(actual);
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudo ordenar la lista de clientes y proveedores."),
            e.Descripcion()));
    }
}

DatosClieProv FrmEmpClieProv::Valores() const {
    DatosClieProv d;
    d.ApellidoYNombre = TxtApellidoYNombre->text();
    d.CuitProv = TxtCuitProv->Text();
    d.SituacionIB = FrmEmpGenerales::Codigo(*CboSituacionIB);
    // isHidden checks each control's own hidden flag, so this also works while the dialog itself
    // is not visible. A hidden box or number reads as false or empty and never reaches Validar or
    // Guardar.
    d.EsConvenio = !ChkEsConvenio->isHidden() && ChkEsConvenio->isChecked();
    d.NroIB = TxtNroIB->isHidden() ? QString() : TxtNroIB->text();
    return d;
}

void FrmEmpClieProv::Nuevo() {
    nuevo = true;
    editando = true;
    // With editando set, AplicarEstado still fills the frame from the current row through
    // MostrarFila, so the fields are emptied after it.
    AplicarEstado();
    VaciarCampos();
    ReglaSituacion();
    try {
        Domicilio->setInicio(true);
        // The address uses ReferenciaNueva until Aceptar's save callback passes the saved code
        // through Nuevo_Update.
        Domicilio->Set_Referencia(ClsDomicilios::ReferenciaNueva);
        Domicilio->Refrescar();
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudo preparar el alta del cliente o proveedor."),
            e.Descripcion()));
    }
    if (isVisible()) TxtApellidoYNombre->setFocus();
}

void FrmEmpClieProv::Editar() {
    // Nothing happens without a current row. The frame keeps the row's values, which MostrarFila
    // shows inside AplicarEstado.
    if (!CodigoActual()) return;
    nuevo = false;
    editando = true;
    AplicarEstado();
    Domicilio->setInicio(true);
    TxtApellidoYNombre->setFocus();
}

void FrmEmpClieProv::Aceptar() {
    if (!editando) return;
    const DatosClieProv d = Valores();
    // editado is empty for a new subject and holds the current code for an edit. Validar and
    // Guardar use it to tell an add from an update.
    const std::optional<long> editado = nuevo ? std::nullopt : CodigoActual();
    long codigo = 0;
    try {
        // Validation receives whether the address control holds any address, and a failure leaves
        // the dialog in edit mode.
        const bool tieneDomicilio = !Domicilio->DarDomicilios().isEmpty();
        if (MostrarFalla(this, ctx.Mensaje,
                         ReglasClieProv::Validar(ctx.Sistema, d, editado, tieneDomicilio)))
            return;
        // Whether a copy was pending is recorded before saving, so a failed save can put it back.
        const bool copiaPendiente = Domicilio->Datos().CopiaPendiente();
        try {
            codigo =
                ReglasClieProv::Guardar(ctx.Sistema, d, editado, [this](long cod, bool esNuevo) {
                    if (esNuevo) Domicilio->Nuevo_Update(cod);
                    Domicilio->CommitearCopia();
                });
        } catch (...) {
            // The subject was not saved: the address edits are still pending, to be kept or
            // undone with the subject.
            if (copiaPendiente) Domicilio->Datos().RestaurarCopiaPendiente();
            throw;
        }
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudo guardar el cliente o proveedor."), e.Descripcion()));
        return;
    }
    // The flags change only after a successful save; after any failure above, the edit stays open.
    editando = false;
    nuevo = false;
    if (agregar) {
        // The guard is left before formulario's CUIT is set and its change handler runs, so those
        // run outside the guard. The dialog then closes.
        guarda.Salir();
        if (formulario) {
            if (TORVCuit* cuit = formulario->TxtNroCUIT()) cuit->setText(d.CuitProv);
            formulario->TxtNroCUIT_Change();
        }
        accept();
        return;
    }
    try {
        // The list is reread positioned on the saved subject's code.
        LeerLista(codigo);
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudo volver a leer la lista de clientes y proveedores."),
            e.Descripcion()));
    }
    AplicarEstado();
    MostrarFila();
    Grilla->setFocus();
}

void FrmEmpClieProv::DeshacerDomicilio() {
    try {
        // The copy is reset only when the address was touched or a copy is pending. The touched
        // flag is cleared either way, even after a failure.
        if (domicilioTocado || Domicilio->Datos().CopiaPendiente()) Domicilio->ResetearCopia();
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudieron restaurar los domicilios del cliente o proveedor."),
            e.Descripcion()));
    }
    domicilioTocado = false;
}

void FrmEmpClieProv::Cancelar() {
    if (!editando) return;
    editando = false;
    nuevo = false;
    if (agregar) {
        // In add mode the undo is followed by closing the dialog, with no list to refresh.
        DeshacerDomicilio();
        reject();
        return;
    }
    // domicilioTocado is saved around AplicarEstado so that DeshacerDomicilio sees the value left
    // by the edit.
    const bool tocado = domicilioTocado;
    AplicarEstado();
    domicilioTocado = tocado;
    DeshacerDomicilio();
    // MostrarFila runs again after the undo, so the address control shows the restored addresses.
    MostrarFila();
    Grilla->setFocus();
}

void FrmEmpClieProv::EliminarDato() {
    const std::optional<long> codigo = CodigoActual();
    if (!codigo) return;
    try {
        // A subject in use is refused before any confirmation is asked. After deletion, the reread
        // list goes to its last row.
        if (ReglasClieProv::EstaEnUso(ctx.Sistema, *codigo)) {
            ctx.Mensaje.Simple(ReglasClieProv::MsgEnUso);
            return;
        }
        if (!ctx.Mensaje.Acepta(ReglasClieProv::MsgConfirmaEliminar)) return;
        ReglasClieProv::Eliminar(ctx.Sistema, *codigo);
        LeerLista();
        IrAUltima();
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudo eliminar el cliente o proveedor."), e.Descripcion()));
    }
    // These lines run after a deletion or a read failure. The early returns for a subject in use
    // or a refused confirmation skip them.
    MostrarFila();
    AplicarEstado();
}

void FrmEmpClieProv::EliminarTodos() {
    try {
        // The whole list can be deleted only when HayLineas finds nothing; otherwise only the
        // message is shown.
        if (ReglasClieProv::HayLineas(ctx.Sistema)) {
            ctx.Mensaje.Simple(ReglasClieProv::MsgHayLineas);
            return;
        }
        if (!ctx.Mensaje.Acepta(ReglasClieProv::MsgConfirmaEliminarTodos)) return;
        ReglasClieProv::EliminarTodos(ctx.Sistema);
        LeerLista();
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudieron eliminar los clientes y proveedores."),
            e.Descripcion()));
    }
    MostrarFila();
    AplicarEstado();
}

void FrmEmpClieProv::Salir() {
    // Closing goes through done, which handles any open edit.
    accept();
}

// Every way of closing passes through here. An open edit is abandoned with its addresses undone,
// so the destructor later finds editando false. Then the guard is left.
void FrmEmpClieProv::done(int resultado) {
    if (editando) {
        editando = false;
        nuevo = false;
        DeshacerDomicilio();
    }
    guarda.Salir();
    QDialog::done(resultado);
}
