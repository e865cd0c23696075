/*
 * Builds the company general-data dialog: a read-only CUIT taken from ctx.Zaho.Cuit above a frame
 * of organisation type, agent type, registration numbers, state-agency flag, dependency and
 * payment mode, beside a TORVBot bar. Its static Llenar, Codigo and Seleccionar helpers turn
 * ItemCodigo lists and optional codes into TORVCbo items and back. FrmEmpFirmante uses these
 * helpers as well. ReglaOrganizacion shows or hides the organisation type from the CUIT alone.
 * ReglaTipoAgente shows only the fields the selected agent type uses and empties the rest. Editing
 * follows the same showing and editing bar states as the signatory screen, and every way out
 * passes through done, which reloads the declaration from CodDJ.
 */
#include "register/screens/FrmEmpGenerales.h"

#include "db/AccionSegura.h"
#include "register/screens/MostrarFalla.h"

#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/a_c_graph.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// The pattern takes its upper bound from largo, so the text limit and the digit rule always match;
// for example, largo 9 gives [0-9]{0,9}.
QLineEdit* cajaDigitos(QWidget* padre, const QString& nombre, int largo) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->setMaxLength(largo);
    // Digits only: any other key is dropped as it is typed.
    caja->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(largo)), caja));
    return caja;
}

// Only creates and names the list; the items are added later through Llenar.
TORVCbo* lista(QWidget* padre, const QString& nombre) {
    auto* l = new TORVCbo(padre);
    l->setObjectName(nombre);
    return l;
}
} // namespace

FrmEmpGenerales::FrmEmpGenerales(Contexto& ctx, QWidget* parent) : QDialog(parent), ctx(ctx) {
    setObjectName(QStringLiteral("FrmEmpGenerales"));
    setWindowTitle(QStringLiteral("Datos Generales de la Empresa"));
    setProperty("ContextoAyuda", ContextoAyuda);

    TxtCUIT = new QLineEdit(this);
    TxtCUIT->setObjectName(QStringLiteral("TxtCUIT"));
    TxtCUIT->setReadOnly(true);
    // Out of the Tab order, but its underlined letter still reaches it to copy the CUIT.
    TxtCUIT->setFocusPolicy(Qt::ClickFocus);
    auto* lblCuit = new QLabel(QStringLiteral("Número de &CUIT:"), this);
    lblCuit->setBuddy(TxtCUIT);

    FraDatos = new QGroupBox(this);
    FraDatos->setObjectName(QStringLiteral("FraDatos"));
    // The object names come from ReglasGenerales constants rather than literals, so the rules and
    // the screen share one spelling for each field.
    CboTipoOrganizacion = lista(FraDatos, ReglasGenerales::CboTipoOrganizacion);
    CboTipoAgente = lista(FraDatos, ReglasGenerales::CboTipoAgente);
    TxtNroInscRetencion = cajaDigitos(FraDatos, ReglasGenerales::TxtNroInscRetencion, 9);
    TxtNroInscPercepcion = cajaDigitos(FraDatos, ReglasGenerales::TxtNroInscPercepcion, 9);
    ChkOrganismoEstado = new QCheckBox(QStringLiteral("Organismo del &Estado"), FraDatos);
    ChkOrganismoEstado->setObjectName(ReglasGenerales::ChkOrganismoEstado);
    CboSedeDependencia = lista(FraDatos, ReglasGenerales::CboSedeDependencia);
    CboModalidadPago = lista(FraDatos, ReglasGenerales::CboModalidadPago);

    LblTipoOrganizacion = new QLabel(QStringLiteral("&Tipo de Organización:"), FraDatos);
    LblNroInscRetencion =
        new QLabel(QStringLiteral("Nro Inscripción de Ag de &Retención:"), FraDatos);
    LblNroInscPercepcion =
        new QLabel(QStringLiteral("Nro Inscripción de Ag de &Percepción:"), FraDatos);
    LblTipoOrganizacion->setObjectName(QStringLiteral("LblTipoOrganizacion"));
    LblNroInscRetencion->setObjectName(QStringLiteral("LblNroInscRetencion"));
    LblNroInscPercepcion->setObjectName(QStringLiteral("LblNroInscPercepcion"));
    auto* lblAgente = new QLabel(QStringLiteral("Tipo de &Agente:"), FraDatos);
    auto* lblSede = new QLabel(QStringLiteral("Sede Principal o &Dependencia:"), FraDatos);
    auto* lblModalidad = new QLabel(QStringLiteral("&Modalidad de Pago:"), FraDatos);
    LblTipoOrganizacion->setBuddy(CboTipoOrganizacion);
    lblAgente->setBuddy(CboTipoAgente);
    LblNroInscRetencion->setBuddy(TxtNroInscRetencion);
    LblNroInscPercepcion->setBuddy(TxtNroInscPercepcion);
    lblSede->setBuddy(CboSedeDependencia);
    lblModalidad->setBuddy(CboModalidadPago);

    auto* formulario = new QFormLayout(FraDatos);
    formulario->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    formulario->addRow(LblTipoOrganizacion, CboTipoOrganizacion);
    formulario->addRow(lblAgente, CboTipoAgente);
    formulario->addRow(LblNroInscRetencion, TxtNroInscRetencion);
    formulario->addRow(LblNroInscPercepcion, TxtNroInscPercepcion);
    formulario->addRow(QString(), ChkOrganismoEstado);
    formulario->addRow(lblSede, CboSedeDependencia);
    formulario->addRow(lblModalidad, CboModalidadPago);
    // Short numbers and codes do not need the whole width.
    TxtNroInscRetencion->setMaximumWidth(110);
    TxtNroInscPercepcion->setMaximumWidth(110);
    CboSedeDependencia->setMaximumWidth(80);

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(lblCuit);
    cabecera->addWidget(TxtCUIT);
    cabecera->addStretch(1);
    TxtCUIT->setMaximumWidth(120);

    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(cabecera);
    izquierda->addWidget(FraDatos);
    izquierda->addStretch(1);

    Bot = new TORVBot(this);
    Bot->setProperty("ContextoAyuda", ContextoAyudaBarra);
    Bot->setBot_Editar(true);
    Bot->setBot_Salir(true);

    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(Bot);

    // Tab order follows the fields from top to bottom.
    setTabOrder(CboTipoOrganizacion, CboTipoAgente);
    setTabOrder(CboTipoAgente, TxtNroInscRetencion);
    setTabOrder(TxtNroInscRetencion, TxtNroInscPercepcion);
    setTabOrder(TxtNroInscPercepcion, ChkOrganismoEstado);
    setTabOrder(ChkOrganismoEstado, CboSedeDependencia);
    setTabOrder(CboSedeDependencia, CboModalidadPago);

    connect(Bot, &TORVBot::BotonEditar, this, &FrmEmpGenerales::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmEmpGenerales::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmEmpGenerales::Cancelar);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmEmpGenerales::Salir);
    connect(CboTipoAgente, &TORVCbo::Click, this, &FrmEmpGenerales::ReglaTipoAgente);

    // Loading: the CUIT, the frame disabled, the organisation rule, the lists, the stored data.
    TxtCUIT->setText(ctx.Zaho.Cuit);
    HabilitarMarco(false, false);
    Llenar(*CboTipoOrganizacion, ReglasGenerales::TiposOrganizacion());
    // The width is set after filling, once the items are in the list.
    CboTipoOrganizacion->Establecerancho(this, 300);
    Llenar(*CboTipoAgente, ReglasGenerales::TiposAgente());
    Llenar(*CboSedeDependencia, ReglasGenerales::Dependencias());
    Llenar(*CboModalidadPago, ReglasGenerales::Modalidades());
    CboModalidadPago->Establecerancho(this, 200);
    // This rule runs before MostrarDatos, so the isHidden check there already knows whether the
    // stored organisation type may be shown.
    ReglaOrganizacion();
    MostrarDatos();
    Bot->setEstado(0);

    resize(560, 330);
    a_c_graph::CentrarFormulario(this);
}

// The list is emptied first, so calling this again replaces the items instead of adding
// duplicates. Each numeric code becomes the item's text key; for example, code 3 is stored as "3".
// An empty list of items leaves the list empty.
void FrmEmpGenerales::Llenar(TORVCbo& lista, const QList<ItemCodigo>& items) {
    lista.Limpiar();
    for (const ItemCodigo& i : items)
        lista.AgregarItem(QString::number(i.codigo), i.texto);
}

std::optional<long> FrmEmpGenerales::Codigo(const TORVCbo& lista) {
    // No selection gives an empty code and therefore none. Otherwise QString::toLong converts the
    // text, so "12" becomes 12 and text that is not a number becomes 0.
    const QString codigo = lista.GetCodigoSeleccionado();
    if (codigo.isEmpty()) return std::nullopt;
    return codigo.toLong();
}

void FrmEmpGenerales::Seleccionar(TORVCbo& lista, std::optional<long> codigo) {
    // None is passed on as an empty code, which is how HabilitarMarco and ReglaOrganizacion clear
    // a selection.
    lista.SeleccionarPorCodigo(codigo ? QString::number(*codigo) : QString());
}

void FrmEmpGenerales::MostrarDatos() {
    std::optional<DatosGenerales> datos;
    // A failed read shows a message and the screen continues with a default DatosGenerales, as it
    // does when Leer returns none.
    try {
        datos = ReglasGenerales::Leer(ctx.Sistema);
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudieron leer los datos generales de la empresa."),
            e.Descripcion()));
    }
    const DatosGenerales d = datos.value_or(DatosGenerales{});
    // When the rule hides the organisation list, the stored type is not selected, so its selection
    // stays clear.
    if (!CboTipoOrganizacion->isHidden()) Seleccionar(*CboTipoOrganizacion, d.TipoOrganizacion);
    Seleccionar(*CboTipoAgente, d.TipoAgente);
    Seleccionar(*CboSedeDependencia, d.SedeDependencia);
    Seleccionar(*CboModalidadPago, d.ModalidadPago);
    TxtNroInscRetencion->setText(d.NroInscripcionRetencion);
    TxtNroInscPercepcion->setText(d.NroInscripcionPercepcion);
    ChkOrganismoEstado->setChecked(d.OrganismoEstado);
    // Run after the stored texts are set, so it hides and empties any field the stored agent type
    // does not use; for example, a stored retention number is discarded when that type shows no
    // retention box.
    ReglaTipoAgente();
}

void FrmEmpGenerales::ReglaOrganizacion() {
    // The answer depends only on the CUIT, so every call gives the same result; it runs again
    // after each state change and clears the selection whenever the list is hidden.
    const bool visible = ReglasGenerales::OrganizacionVisible(ctx.Zaho.Cuit);
    CboTipoOrganizacion->setVisible(visible);
    LblTipoOrganizacion->setVisible(visible);
    if (!visible) Seleccionar(*CboTipoOrganizacion, std::nullopt);
}

void FrmEmpGenerales::ReglaTipoAgente() {
    const std::optional<long> tipo = Codigo(*CboTipoAgente);
    const bool retencion = ReglasGenerales::RetencionVisible(tipo);
    const bool percepcion = ReglasGenerales::PercepcionVisible(tipo);
    const bool organismo = ReglasGenerales::OrganismoVisible(tipo);
    TxtNroInscRetencion->setVisible(retencion);
    LblNroInscRetencion->setVisible(retencion);
    TxtNroInscPercepcion->setVisible(percepcion);
    LblNroInscPercepcion->setVisible(percepcion);
    ChkOrganismoEstado->setVisible(organismo);
    if (!retencion) TxtNroInscRetencion->clear();
    if (!percepcion) TxtNroInscPercepcion->clear();
    if (!organismo) ChkOrganismoEstado->setChecked(false);
}

void FrmEmpGenerales::HabilitarMarco(bool habilitar, bool limpiar) {
    FraDatos->setEnabled(habilitar);
    if (habilitar || !limpiar) return;
    // The four lists are cleared through the same empty-code path as Seleccionar with none.
    for (TORVCbo* l : {CboTipoOrganizacion, CboTipoAgente, CboSedeDependencia, CboModalidadPago})
        Seleccionar(*l, std::nullopt);
    TxtNroInscRetencion->clear();
    TxtNroInscPercepcion->clear();
    ChkOrganismoEstado->setChecked(false);
}

DatosGenerales FrmEmpGenerales::Valores() const {
    DatosGenerales d;
    d.TipoOrganizacion =
        CboTipoOrganizacion->isHidden() ? std::nullopt : Codigo(*CboTipoOrganizacion);
    d.TipoAgente = Codigo(*CboTipoAgente);
    d.SedeDependencia = Codigo(*CboSedeDependencia);
    d.ModalidadPago = Codigo(*CboModalidadPago);
    // The registration texts are read even when hidden, because ReglaTipoAgente empties each box
    // whenever it hides it.
    d.NroInscripcionRetencion = TxtNroInscRetencion->text();
    d.NroInscripcionPercepcion = TxtNroInscPercepcion->text();
    d.OrganismoEstado = ChkOrganismoEstado->isChecked();
    return d;
}

void FrmEmpGenerales::Editar() {
    editando = true;
    HabilitarMarco(true, false);
    ReglaOrganizacion();
    Bot->setEstado(2);
    // Focus goes to the first visible field, since a hidden widget cannot take focus.
    if (!CboTipoOrganizacion->isHidden())
        CboTipoOrganizacion->setFocus();
    else
        CboTipoAgente->setFocus();
}

void FrmEmpGenerales::Aceptar() {
    if (!editando) return;
    try {
        const DatosGenerales d = Valores();
        // Unlike the signatory rules, validation here also gets ctx.Sistema. As with saving, a
        // failure returns before the state changes, so the screen stays in editing.
        if (MostrarFalla(this, ctx.Mensaje, ReglasGenerales::Validar(ctx.Sistema, d))) return;
        ReglasGenerales::Guardar(ctx.Sistema, d);
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudieron guardar los datos generales de la empresa."),
            e.Descripcion()));
        return;
    }
    editando = false;
    HabilitarMarco(false, false);
    ReglaOrganizacion();
    Bot->setEstado(0);
}

void FrmEmpGenerales::Cancelar() {
    editando = false;
    HabilitarMarco(false, true);
    ReglaOrganizacion();
    Bot->setEstado(0);
    // Reading the stored data last also reruns ReglaTipoAgente, so the field visibility returns to
    // the stored agent type.
    MostrarDatos();
}

void FrmEmpGenerales::Salir() {
    accept();
}

// accept, reject and closing with Esc all end here, so the declaration is reloaded from CodDJ on
// every way out. A reload failure only shows a message; the dialog still closes.
void FrmEmpGenerales::done(int resultado) {
    try {
        ctx.Sistema.CargarDJDesdeCodDJ();
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudo volver a cargar la declaración jurada."), e.Descripcion()));
    }
    QDialog::done(resultado);
}
