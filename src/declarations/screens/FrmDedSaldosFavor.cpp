/*
 * Edits the single balance in favour carried over from the previous declaration, through a dialog
 * driven by its toolbar. The constructor builds the form, fills the sequence list, loads the
 * stored values with MostrarSaldo and leaves everything read-only. Editar unlocks every field
 * except the period. Aceptar saves through ReglasSaldosFavor::Guardar and locks the form again
 * only if the save succeeds; Cancelar locks it and reloads, dropping any edits. The field estado
 * and the bar state move together between 0 and 2, and Permitir answers the bar's
 * PermitePresionarBoton request.
 */
#include "declarations/screens/FrmDedSaldosFavor.h"

#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "declarations/SecuenciasDJ.h"
#include "register/screens/MostrarFalla.h"
#include "shell/Contexto.h"
#include "shell/Inicial.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TextPF.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

FrmDedSaldosFavor::FrmDedSaldosFavor(Contexto& ctx, QWidget* parent) : QDialog(parent), ctx(ctx) {
    setObjectName(QStringLiteral("FrmDedSaldosFavor"));
    setWindowTitle(QStringLiteral("Saldos a favor del período anterior"));
    setProperty("ContextoAyuda", ContextoAyuda);

    FraDatos = new QGroupBox(QStringLiteral("Datos del Saldo a Favor"), this);
    FraDatos->setObjectName(QStringLiteral("FraDatos"));

    TxtPeriodo = new TextPF(ctx.Mensaje, FraDatos);
    TxtPeriodo->setObjectName(ReglasSaldosFavor::TxtPeriodo);
    CboSecuencia = new TORVCbo(FraDatos);
    CboSecuencia->setObjectName(ReglasSaldosFavor::CboSecuencia);
    TxtSecuencia = new QLineEdit(FraDatos);
    TxtSecuencia->setObjectName(ReglasSaldosFavor::TxtSecuencia);
    // At most four characters; the validator also keeps out anything but digits, and an empty
    // field is allowed.
    TxtSecuencia->setMaxLength(4);
    TxtSecuencia->setMaximumWidth(60);
    TxtSecuencia->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}")), TxtSecuencia));
    TxtImporte = new ucnXCurrency(ctx.Mensaje, FraDatos);
    TxtImporte->setObjectName(ReglasSaldosFavor::TxtImporte);
    // Nullable, so MostrarSaldo can leave the box empty when there is no readable amount instead
    // of showing 0.
    TxtImporte->setSoportaNulos(true);

    auto* lblPeriodo = new QLabel(QStringLiteral("&Período DJ anterior:"), FraDatos);
    auto* lblSecuencia = new QLabel(QStringLiteral("&Secuencia DJ Anterior:"), FraDatos);
    auto* lblImporte = new QLabel(QStringLiteral("Saldo a &Favor:"), FraDatos);
    lblPeriodo->setBuddy(TxtPeriodo);
    lblSecuencia->setBuddy(CboSecuencia);
    lblImporte->setBuddy(TxtImporte);

    auto* secuencia = new QHBoxLayout;
    secuencia->setContentsMargins(0, 0, 0, 0);
    secuencia->addWidget(CboSecuencia, 1);
    secuencia->addWidget(TxtSecuencia);

    auto* formulario = new QFormLayout(FraDatos);
    formulario->addRow(lblPeriodo, TxtPeriodo);
    formulario->addRow(lblSecuencia, secuencia);
    formulario->addRow(lblImporte, TxtImporte);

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

    setTabOrder(CboSecuencia, TxtSecuencia);
    setTabOrder(TxtSecuencia, TxtImporte);

    connect(Bot, &TORVBot::BotonEditar, this, &FrmDedSaldosFavor::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmDedSaldosFavor::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmDedSaldosFavor::Cancelar);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmDedSaldosFavor::Salir);
    // With a direct connection Permitir runs inside the emit, so the flag it sets is already in
    // place when the bar's emit returns.
    connect(Bot, &TORVBot::PermitePresionarBoton, this, &FrmDedSaldosFavor::Permitir,
            Qt::DirectConnection);
    connect(CboSecuencia, &TORVCbo::Click, this, &FrmDedSaldosFavor::ReglaSecuencia);

    // The list is filled before MostrarSaldo, which selects the stored sequence by its code and
    // would find nothing in an empty list.
    for (const SecuenciasDJ::Entrada& e : SecuenciasDJ::Entradas())
        CboSecuencia->AgregarItem(e.codigo, e.texto);
    MostrarSaldo();
    FraDatos->setEnabled(false);
    Bot->setEstado(0);

    resize(460, 200);
    a_c_graph::CentrarFormulario(this);
}

// Fills the form from the stored balance. If the read throws, the error is shown and only the
// period is set, to the one before the declaration's year and month; the other fields keep
// DatosSaldoFavor's defaults.
void FrmDedSaldosFavor::MostrarSaldo() {
    DatosSaldoFavor d;
    try {
        d = ReglasSaldosFavor::Mostrar(ctx.Sistema);
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
        d.Periodo = ReglasSaldosFavor::PeriodoAnterior(ctx.Sistema.AñoDJ, ctx.Sistema.MesDJ);
    }
    TxtPeriodo->setText(d.Periodo);
    CboSecuencia->SeleccionarPorCodigo(d.CodigoSecuencia);
    TxtSecuencia->setText(d.NroSecuencia);
    // Amount text that Importe::Leer cannot read leaves the box null rather than showing 0.
    if (const std::optional<Importe> monto = Importe::Leer(d.ImporteTexto))
        TxtImporte->setImporte(*monto);
    else
        TxtImporte->setText(QVariant());
    // Runs after the sequence is selected, so the number field's visibility matches the loaded
    // code.
    ReglaSecuencia();
}

// Shows the free sequence number only for the 'other' code and clears it otherwise, so a number
// typed for 'other' is dropped after switching to a listed sequence.
void FrmDedSaldosFavor::ReglaSecuencia() {
    const bool otra = CboSecuencia->GetCodigoSeleccionado() == SecuenciasDJ::CodigoOtra;
    TxtSecuencia->setVisible(otra);
    if (!otra) TxtSecuencia->clear();
}

// Allows a press only when the declaration has no partial payments; if that check throws, the
// error is shown and the press is refused.
void FrmDedSaldosFavor::Permitir() {
    try {
        Bot->setPuedePresionarBoton(!Inicial::TienePagosParciales(ctx.Sistema));
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
        Bot->setPuedePresionarBoton(false);
    }
}

// isHidden reads the field's own hide flag, so a hidden number saves as empty even while the
// dialog is not on screen. The amount goes out as the raw text of the box's edit.
DatosSaldoFavor FrmDedSaldosFavor::Valores() const {
    DatosSaldoFavor d;
    d.Periodo = TxtPeriodo->Text();
    d.CodigoSecuencia = CboSecuencia->GetCodigoSeleccionado();
    d.NroSecuencia = TxtSecuencia->isHidden() ? QString() : TxtSecuencia->text();
    d.ImporteTexto = TxtImporte->Caja()->text();
    return d;
}

void FrmDedSaldosFavor::Editar() {
    estado = 2;
    FraDatos->setEnabled(true);
    // The period stays locked; only the sequence and the amount can change.
    TxtPeriodo->setEnabled(false);
    Bot->setEstado(2);
    CboSecuencia->setFocus();
}

// Saves only in the editing state. A failure returned by Guardar and shown by MostrarFalla, or a
// thrown ErrorBase, keeps the form in editing so the user can correct it.
void FrmDedSaldosFavor::Aceptar() {
    if (estado != 2) return;
    try {
        if (MostrarFalla(this, ctx.Mensaje, ReglasSaldosFavor::Guardar(ctx.Sistema, Valores())))
            return;
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
        return;
    }
    estado = 0;
    FraDatos->setEnabled(false);
    Bot->setEstado(0);
}

void FrmDedSaldosFavor::Cancelar() {
    estado = 0;
    FraDatos->setEnabled(false);
    Bot->setEstado(0);
    // Reloads after locking, so unsaved edits are replaced by the stored values.
    MostrarSaldo();
}

void FrmDedSaldosFavor::Salir() {
    accept();
}
