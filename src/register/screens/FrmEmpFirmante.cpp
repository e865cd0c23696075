/*
 * Builds the signatory dialog: a frame of surname, first name, capacity, document type and number
 * beside a TORVBot bar, filled once from ReglasFirmante::Leer during construction. Editar enables
 * the frame and puts the bar in state 2. Aceptar reads the fields through Valores and stops when
 * MostrarFalla returns true for the result of ReglasFirmante::Validar; otherwise it saves with
 * ReglasFirmante::Guardar and returns to state 0. Cancelar clears the frame and reads the stored
 * data again. The document type decides, through ReglaTipoDocumento, whether the plain number box
 * or the CUIT control is shown, and Valores sends only the shown one.
 */
#include "register/screens/FrmEmpFirmante.h"

#include "db/AccionSegura.h"
#include "register/screens/MostrarFalla.h"

#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "register/screens/FrmEmpGenerales.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVCuit.h"
#include "ui_kit/a_c_graph.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

FrmEmpFirmante::FrmEmpFirmante(Contexto& ctx, QWidget* parent) : QDialog(parent), ctx(ctx) {
    setObjectName(QStringLiteral("FrmEmpFirmante"));
    setWindowTitle(QStringLiteral("Datos del Firmante"));
    setProperty("ContextoAyuda", ContextoAyuda);

    FraDatos = new QGroupBox(this);
    FraDatos->setObjectName(QStringLiteral("FraDatos"));

    TxtApellido = new QLineEdit(FraDatos);
    TxtApellido->setObjectName(ReglasFirmante::TxtApellido);
    TxtApellido->setMaxLength(35);
    TxtNombre = new QLineEdit(FraDatos);
    TxtNombre->setObjectName(ReglasFirmante::TxtNombre);
    TxtNombre->setMaxLength(35);
    CboCaracterDe = new TORVCbo(FraDatos);
    CboCaracterDe->setObjectName(ReglasFirmante::CboCaracterDe);
    CboTipoDocumento = new TORVCbo(FraDatos);
    CboTipoDocumento->setObjectName(ReglasFirmante::CboTipoDocumento);
    TxtNroDocumento = new QLineEdit(FraDatos);
    TxtNroDocumento->setObjectName(ReglasFirmante::TxtNroDocumento);
    TxtNroDocumento->setMaxLength(15);
    // The pattern repeats the 15-character limit, so a non-digit key is rejected as it is typed
    // and the box never holds anything but digits.
    TxtNroDocumento->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,15}")), TxtNroDocumento));
    TxtCUIT = new TORVCuit(FraDatos);
    TxtCUIT->setObjectName(ReglasFirmante::TxtCUIT);

    auto* lblApellido = new QLabel(QStringLiteral("&Apellido:"), FraDatos);
    auto* lblNombre = new QLabel(QStringLiteral("&Nombre:"), FraDatos);
    auto* lblCaracter = new QLabel(QStringLiteral("&En carácter de:"), FraDatos);
    auto* lblTipo = new QLabel(QStringLiteral("&Tipo de documento:"), FraDatos);
    // Kept as a member so that ReglaTipoDocumento can move its buddy between the number box and
    // the CUIT control.
    LblNroDocumento = new QLabel(QStringLiteral("&Nro de Documento:"), FraDatos);
    lblApellido->setBuddy(TxtApellido);
    lblNombre->setBuddy(TxtNombre);
    lblCaracter->setBuddy(CboCaracterDe);
    lblTipo->setBuddy(CboTipoDocumento);
    LblNroDocumento->setBuddy(TxtNroDocumento);

    // The number box and the CUIT-entry control share one place; only one is shown.
    auto* documento = new QHBoxLayout;
    documento->setContentsMargins(0, 0, 0, 0);
    documento->addWidget(TxtNroDocumento);
    documento->addWidget(TxtCUIT);
    documento->addStretch(1);
    TxtNroDocumento->setMaximumWidth(160);

    auto* formulario = new QFormLayout(FraDatos);
    formulario->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    formulario->addRow(lblApellido, TxtApellido);
    formulario->addRow(lblNombre, TxtNombre);
    formulario->addRow(lblCaracter, CboCaracterDe);
    formulario->addRow(lblTipo, CboTipoDocumento);
    formulario->addRow(LblNroDocumento, documento);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(FraDatos);
    izquierda->addStretch(1);

    Bot = new TORVBot(this);
    Bot->setProperty("ContextoAyuda", ContextoAyudaBarra);
    Bot->setBot_Editar(true);
    Bot->setBot_Salir(true);

    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(Bot);

    setTabOrder(TxtApellido, TxtNombre);
    setTabOrder(TxtNombre, CboCaracterDe);
    setTabOrder(CboCaracterDe, CboTipoDocumento);
    setTabOrder(CboTipoDocumento, TxtNroDocumento);
    // Both document controls stay in the Tab order; the hidden one is skipped because hidden
    // widgets take no focus.
    setTabOrder(TxtNroDocumento, TxtCUIT);

    connect(Bot, &TORVBot::BotonEditar, this, &FrmEmpFirmante::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmEmpFirmante::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmEmpFirmante::Cancelar);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmEmpFirmante::Salir);
    connect(CboTipoDocumento, &TORVCbo::Click, this, &FrmEmpFirmante::ReglaTipoDocumento);

    // The lists are filled before MostrarDatos, so it has items to pick the stored codes from.
    FrmEmpGenerales::Llenar(*CboCaracterDe, ReglasFirmante::Caracteres());
    FrmEmpGenerales::Llenar(*CboTipoDocumento, ReglasFirmante::TiposDocumento());
    MostrarDatos();
    // Disabled without clearing, so the values just loaded stay visible; bar state 0 is the
    // showing state.
    HabilitarMarco(false, false);
    Bot->setEstado(0);

    resize(520, 300);
    a_c_graph::CentrarFormulario(this);
}

void FrmEmpFirmante::MostrarDatos() {
    std::optional<DatosFirmante> datos;
    // A failed read shows a message but does not stop the screen; the fields then fall back to a
    // default DatosFirmante, the same as when Leer returns none.
    try {
        datos = ReglasFirmante::Leer(ctx.Sistema);
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudieron leer los datos del firmante."), e.Descripcion()));
    }
    const DatosFirmante d = datos.value_or(DatosFirmante{});
    TxtApellido->setText(d.Apellido);
    TxtNombre->setText(d.Nombre);
    FrmEmpGenerales::Seleccionar(*CboCaracterDe, d.CaracterDe);
    FrmEmpGenerales::Seleccionar(*CboTipoDocumento, d.TipoDocumento);
    TxtNroDocumento->setText(d.NroDocumento);
    TxtCUIT->setText(d.CUIT);
    // Run last, so the visible control matches the loaded document type.
    ReglaTipoDocumento();
}

void FrmEmpFirmante::ReglaTipoDocumento() {
    // Codigo gives none when nothing is selected, and UsaCUIT decides from that value too.
    const bool cuit = ReglasFirmante::UsaCUIT(FrmEmpGenerales::Codigo(*CboTipoDocumento));
    TxtCUIT->setVisible(cuit);
    TxtNroDocumento->setVisible(!cuit);
    // The cast gives both branches of the conditional the same pointer type, since TORVCuit and
    // QLineEdit are different classes.
    LblNroDocumento->setBuddy(cuit ? static_cast<QWidget*>(TxtCUIT) : TxtNroDocumento);
    // The control being hidden is emptied, so switching the type discards what was typed in the
    // other one.
    if (cuit)
        TxtNroDocumento->clear();
    else
        TxtCUIT->setText(QString());
}

void FrmEmpFirmante::HabilitarMarco(bool habilitar, bool limpiar) {
    FraDatos->setEnabled(habilitar);
    // Only disabling with limpiar clears the fields; enabling, or disabling without limpiar, keeps
    // their contents. Cancelar is the caller that passes (false, true).
    if (habilitar || !limpiar) return;
    TxtApellido->clear();
    TxtNombre->clear();
    FrmEmpGenerales::Seleccionar(*CboCaracterDe, std::nullopt);
    FrmEmpGenerales::Seleccionar(*CboTipoDocumento, std::nullopt);
    TxtNroDocumento->clear();
    TxtCUIT->setText(QString());
}

DatosFirmante FrmEmpFirmante::Valores() const {
    DatosFirmante d;
    d.Apellido = TxtApellido->text();
    d.Nombre = TxtNombre->text();
    d.CaracterDe = FrmEmpGenerales::Codigo(*CboCaracterDe);
    d.TipoDocumento = FrmEmpGenerales::Codigo(*CboTipoDocumento);
    // isHidden is used instead of isVisible because isVisible is false for every child while the
    // dialog itself is not shown; isHidden reflects only the setVisible call made by
    // ReglaTipoDocumento.
    d.NroDocumento = TxtNroDocumento->isHidden() ? QString() : TxtNroDocumento->text();
    d.CUIT = TxtCUIT->isHidden() ? QString() : TxtCUIT->Text();
    return d;
}

void FrmEmpFirmante::Editar() {
    editando = true;
    HabilitarMarco(true, false);
    Bot->setEstado(2);
    TxtApellido->setFocus();
}

void FrmEmpFirmante::Aceptar() {
    // A bar event in the showing state is ignored.
    if (!editando) return;
    try {
        const DatosFirmante d = Valores();
        // On a validation failure the method returns before the state changes, so the screen stays
        // in editing with the fields as typed.
        if (MostrarFalla(this, ctx.Mensaje, ReglasFirmante::Validar(d))) return;
        ReglasFirmante::Guardar(ctx.Sistema, d);
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudieron guardar los datos del firmante."), e.Descripcion()));
        // A failed save also keeps the editing state, so Aceptar can be tried again without losing
        // the input.
        return;
    }
    editando = false;
    HabilitarMarco(false, false);
    Bot->setEstado(0);
}

void FrmEmpFirmante::Cancelar() {
    editando = false;
    HabilitarMarco(false, true);
    // The frame is cleared first and then filled from the stored data, so nothing typed during the
    // edit survives.
    MostrarDatos();
    Bot->setEstado(0);
}

void FrmEmpFirmante::Salir() {
    accept();
}
