/*
 * Shows a declaration's liquidation totals and lets the user edit, save, print and file its
 * payment. The constructor builds two tabs and a button bar, loads the sums and the saved payment
 * row into liquidacion, and starts in browse state (estado 0). Editar moves to estado 2 once the
 * lock check passes. While editing, every change to the dates or the amount goes through
 * Recalcular, which copies the fields into liquidacion and shows its interest and totals. Aceptar
 * hands the fields to liquidacion.Aceptar, and on success Cancelar rereads the row;
 * ImprimirFormulario and Generar read the same liquidacion, so they use what the screen last
 * recalculated.
 */
#include "liquidation/screens/FrmDJLiquidacion.h"

#include "common/ErrorPrograma.h"
#include "common/Regional.h"
#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/NumerosFormulario.h"
#include "forms_output/screens/VistaImpresion.h"
#include "liquidation/FormularioLiquidacion.h"
#include "presentation/ClsGenerarDJ.h"
#include "presentation/screens/frmGenerar.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/ucnXCurrency.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Builds the read-only amount box used for every figure: right-aligned, framed and at least 150
// pixels wide, so the amounts form one column.
QLabel* Valor(QWidget* padre, const char* nombre) {
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(150);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// Gives a date only for a complete entry, since dd/MM/yyyy is ten characters; a half-typed field
// such as "12/0" yields a null QDate.
QDate FechaDe(const TORVFecha* campo) {
    return campo->Text().size() == 10 ? campo->Fecha() : QDate();
}
} // namespace

// Each time the liquidation node opens this screen, a fresh modal dialog is built on the stack and
// run to completion; ctx is captured by reference, so it must outlive the tree's registration.
void FrmDJLiquidacion::Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    arbol.RegistrarPantalla(ClsArbol::NodoLiquidacion, [&ctx, padre] {
        FrmDJLiquidacion pantalla(ctx, padre);
        pantalla.exec();
    });
}

FrmDJLiquidacion::FrmDJLiquidacion(Contexto& ctx, QWidget* parent)
    : QDialog(parent), ctx(ctx), liquidacion(ctx.Sistema) {
    setObjectName(QStringLiteral("FrmDJLiquidacion"));
    setWindowTitle(QStringLiteral("Liquidación de DJ"));
    setProperty("ContextoAyuda", ContextoAyuda);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));

    // Determinación
    TabDeterminacion = new QWidget;
    TabDeterminacion->setObjectName(QStringLiteral("TabDeterminacion"));
    auto* fraDebitos = new QGroupBox(QStringLiteral("Débitos"), TabDeterminacion);
    LblCaptionRetPer = new QLabel(fraDebitos);
    LblCaptionRetPer->setObjectName(QStringLiteral("LblCaptionRetPer"));
    LblRetPer = Valor(fraDebitos, "LblRetPer");
    LblTotalDebitos = Valor(fraDebitos, "LblTotalDebitos");
    auto* debitos = new QFormLayout(fraDebitos);
    debitos->addRow(LblCaptionRetPer, LblRetPer);
    debitos->addRow(QStringLiteral("TOTAL DEBITOS"), LblTotalDebitos);

    auto* fraDeducciones = new QGroupBox(QStringLiteral("Deducciones"), TabDeterminacion);
    LblSaldoFavor = Valor(fraDeducciones, "LblSaldoFavor");
    LblPagosACuenta = Valor(fraDeducciones, "LblPagosACuenta");
    LblTotalDeducciones = Valor(fraDeducciones, "LblTotalDeducciones");
    auto* deducciones = new QFormLayout(fraDeducciones);
    deducciones->addRow(QStringLiteral("Total Saldo a Favor de DDJJ anterior:"), LblSaldoFavor);
    deducciones->addRow(QStringLiteral("Total de pagos a cuenta:"), LblPagosACuenta);
    deducciones->addRow(QStringLiteral("TOTAL DEDUCCIONES"), LblTotalDeducciones);

    auto* fraResultado = new QGroupBox(QStringLiteral("Resultado"), TabDeterminacion);
    LblFavorAgente = Valor(fraResultado, "LblFavorAgente");
    LblFavorRentas = Valor(fraResultado, "LblFavorRentas");
    auto* resultado = new QFormLayout(fraResultado);
    resultado->addRow(QStringLiteral("A favor del agente:"), LblFavorAgente);
    resultado->addRow(QStringLiteral("A favor de la Dirección Gral de Rentas:"), LblFavorRentas);

    // One column of captions across the three frames, so the amounts line up under each other.
    QList<QWidget*> captions{LblCaptionRetPer};
    // labelForField returns the label QFormLayout made for each text row; LblCaptionRetPer is
    // listed directly because its row was given a widget, not a string.
    for (auto [formulario, campo] : {std::pair{debitos, LblTotalDebitos},
                                     {deducciones, LblSaldoFavor},
                                     {deducciones, LblPagosACuenta},
                                     {deducciones, LblTotalDeducciones},
                                     {resultado, LblFavorAgente},
                                     {resultado, LblFavorRentas}})
        captions << formulario->labelForField(campo);
    // Every caption gets the widest size hint as its minimum width; hints of 180, 240 and 260
    // pixels leave all seven captions 260 wide.
    int anchoCaption = 0;
    for (QWidget* c : captions)
        anchoCaption = std::max(anchoCaption, c->sizeHint().width());
    for (QWidget* c : captions)
        c->setMinimumWidth(anchoCaption);

    auto* determinacion = new QVBoxLayout(TabDeterminacion);
    determinacion->addWidget(fraDebitos);
    determinacion->addWidget(fraDeducciones);
    determinacion->addWidget(fraResultado);
    determinacion->addStretch(1);

    // Pago DDJJ
    TabPago = new QWidget;
    TabPago->setObjectName(QStringLiteral("TabPago"));
    TxtFechaVencimiento = new TORVFecha(ctx.Mensaje, TabPago);
    TxtFechaVencimiento->setObjectName(QStringLiteral("TxtFechaVencimiento"));
    TxtFechaPago = new TORVFecha(ctx.Mensaje, TabPago);
    TxtFechaPago->setObjectName(QStringLiteral("TxtFechaPago"));
    // The payment date cannot go past ClsLiquidacion::FechaPagoMaxima, passed as text in the same
    // dd/MM/yyyy form the date fields use.
    TxtFechaPago->setFechamax(
        ClsLiquidacion::FechaPagoMaxima.toString(QStringLiteral("dd/MM/yyyy")));
    LblDias = Valor(TabPago, "LblDias");
    LblCoeficiente = Valor(TabPago, "LblCoeficiente");
    LblIntereses = Valor(TabPago, "LblIntereses");
    ChkCancelacionTotal = new QCheckBox(QStringLiteral("Cancelación Total"), TabPago);
    ChkCancelacionTotal->setObjectName(QStringLiteral("ChkCancelacionTotal"));
    TxtMontoCancelar = new ucnXCurrency(ctx.Mensaje, TabPago);
    TxtMontoCancelar->setObjectName(QStringLiteral("TxtMontoCancelar"));
    // CargarPago puts a null QVariant into this field when no row is saved, and Datos reads a
    // blank box as no amount rather than zero.
    TxtMontoCancelar->setSoportaNulos(true);
    LblTotalIngresar = Valor(TabPago, "LblTotalIngresar");
    LblSaldoCapital = Valor(TabPago, "LblSaldoCapital");
    auto* pago = new QFormLayout(TabPago);
    pago->addRow(QStringLiteral("Vencimiento ingresado por contrib:"), TxtFechaVencimiento);
    pago->addRow(QStringLiteral("Fecha de Pago / Presentación:"), TxtFechaPago);
    pago->addRow(QStringLiteral("Tiempo transcurrido entre fechas:"), LblDias);
    pago->addRow(QStringLiteral("Coeficiente de Interes por Mora:"), LblCoeficiente);
    pago->addRow(QStringLiteral("Intereses:"), LblIntereses);
    // The check box row has an empty caption, so the box sits in the input column under the dates.
    pago->addRow(QString(), ChkCancelacionTotal);
    pago->addRow(QStringLiteral("Monto de capital a cancelar:"), TxtMontoCancelar);
    pago->addRow(QStringLiteral("Total Importe a Ingresar:"), LblTotalIngresar);
    pago->addRow(QStringLiteral("Saldo de Capital:"), LblSaldoCapital);

    Tabs->addTab(TabDeterminacion, QStringLiteral("Determinación"));
    Tabs->addTab(TabPago, QStringLiteral("Pago DDJJ"));

    Bot = new TORVBot(this);
    Bot->setProperty("ContextoAyuda", ContextoAyudaBarra);
    Bot->setBot_Editar(true);
    Bot->setBot_ImprimirDecla(true);
    Bot->setBot_Generar(true);
    Bot->setBot_Salir(true);
    Bot->BotonDe(TORVBot::ImprimirDecla)->setObjectName(QStringLiteral("BotonImprimirDecla"));

    auto* principal = new QHBoxLayout(this);
    principal->addWidget(Tabs, 1);
    principal->addWidget(Bot);

    // Accept and cancel come from the bar's own signals; exit only closes the dialog through
    // Salir.
    connect(Bot, &TORVBot::BotonEditar, this, &FrmDJLiquidacion::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmDJLiquidacion::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmDJLiquidacion::Cancelar);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmDJLiquidacion::Salir);
    connect(Bot, &TORVBot::BotonImprimirDecla, this, &FrmDJLiquidacion::ImprimirFormulario);
    connect(Bot, &TORVBot::BotonGenerar, this, &FrmDJLiquidacion::Generar);
    // An edit of either date or of the amount recalculates; the check box goes through
    // ReglaCancelacionTotal instead, and focus on the due date raises the reminder.
    connect(TxtFechaVencimiento, &TORVFecha::Change, this, &FrmDJLiquidacion::Recalcular);
    connect(TxtFechaPago, &TORVFecha::Change, this, &FrmDJLiquidacion::Recalcular);
    connect(TxtMontoCancelar, &ucnXCurrency::Change, this, &FrmDJLiquidacion::Recalcular);
    connect(ChkCancelacionTotal, &QCheckBox::toggled, this,
            &FrmDJLiquidacion::ReglaCancelacionTotal);
    connect(TxtFechaVencimiento, &TORVFecha::GotFocus, this, &FrmDJLiquidacion::AvisarVencimiento);

    // A load failure is reported but does not stop the screen: the totals and payment below show
    // whatever liquidacion holds.
    try {
        liquidacion.CargarDatos();
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
    // Order matters: CargarPago fills the fields under the cargando guard, the inputs are then
    // locked for browsing, and only at the end does Recalcular read the loaded fields into
    // liquidacion.
    MostrarTotales();
    CargarPago();
    HabilitarPago(false);
    Bot->setEstado(0);
    BotonesSegunFecha();
    Recalcular();

    resize(620, 420);
    a_c_graph::CentrarFormulario(this);
}

FrmDJLiquidacion::~FrmDJLiquidacion() = default;

// The first debit row and the debit total show the same figure, TotalDebitos; only the caption
// changes between retentions and perceptions.
void FrmDJLiquidacion::MostrarTotales() {
    LblCaptionRetPer->setText(liquidacion.EsRetencion()
                                  ? QStringLiteral("Total Retenciones según detalle:")
                                  : QStringLiteral("Total Percepciones según detalle:"));
    LblRetPer->setText(liquidacion.TotalDebitos().Formatear());
    LblTotalDebitos->setText(liquidacion.TotalDebitos().Formatear());
    LblSaldoFavor->setText(liquidacion.SaldoFavor.Formatear());
    LblPagosACuenta->setText(liquidacion.PagosACuenta.Formatear());
    LblTotalDeducciones->setText(liquidacion.TotalDeducciones().Formatear());
    LblFavorAgente->setText(liquidacion.FavorAgente().Formatear());
    LblFavorRentas->setText(liquidacion.FavorRentas().Formatear());
}

// The payment fields from the saved row; without one, empty with the check box ticked.
void FrmDJLiquidacion::CargarPago() {
    // While cargando is set Recalcular returns at once, so a Change raised by these setters cannot
    // copy a half-loaded form into liquidacion.
    cargando = true;
    if (liquidacion.ExisteFila) {
        TxtMontoCancelar->setImporte(liquidacion.MontoCancelar);
        TxtFechaVencimiento->setFecha(liquidacion.FechaVencimiento);
        TxtFechaPago->setFecha(liquidacion.FechaPago);
        ChkCancelacionTotal->setChecked(liquidacion.EsCancelacionTotal);
    } else {
        TxtMontoCancelar->setText(QVariant());
        TxtFechaVencimiento->setText(QString());
        TxtFechaPago->setText(QString());
        // Ticking the box can fire toggled and run ReglaCancelacionTotal; CargarPago is only
        // reached in estado 0, so that just disables the amount.
        ChkCancelacionTotal->setChecked(true);
    }
    cargando = false;
}

// Copies both dates and the amount into liquidacion, then asks it to recompute; the interest, days
// and coefficient show only when it returns true.
void FrmDJLiquidacion::Recalcular() {
    if (cargando) return;
    liquidacion.FechaVencimiento = FechaDe(TxtFechaVencimiento);
    liquidacion.FechaPago = FechaDe(TxtFechaPago);
    liquidacion.MontoCancelar = TxtMontoCancelar->ValorImporte();
    // aplica stays false when Recalcular throws, so a failed calculation clears the interest
    // labels instead of leaving the previous figures.
    bool aplica = false;
    try {
        aplica = liquidacion.Recalcular();
    } catch (const ErrorPrograma& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
    if (aplica) {
        LblIntereses->setText(liquidacion.Interes.Formatear());
        LblDias->setText(QString::number(liquidacion.InteresDias));
        // Six decimals with the regional separator: 0.125 becomes "0.125000", and "0,125000" where
        // the separator is a comma.
        LblCoeficiente->setText(
            QString::number(liquidacion.InteresPorcent, 'f', 6)
                .replace(QLatin1Char('.'), Regional::Actual().separadorDecimal));
    } else {
        LblIntereses->clear();
        LblDias->clear();
        LblCoeficiente->clear();
    }
    // The amount to pay and the remaining capital are refreshed even when no interest applies; if
    // either throws, the message is shown and the labels not yet reached keep their previous text.
    try {
        LblTotalIngresar->setText(liquidacion.Ingresar().Formatear());
        LblSaldoCapital->setText(liquidacion.CapitalAdeudado().Formatear());
    } catch (const ErrorImporte& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
}

// With total cancellation ticked, the amount is locked, and while editing it is first set to
// FavorRentas rounded to two decimals; unticked, it is editable only in estado 2.
void FrmDJLiquidacion::ReglaCancelacionTotal() {
    if (ChkCancelacionTotal->isChecked()) {
        if (estado == 2) TxtMontoCancelar->setImporte(liquidacion.FavorRentas().Redondear(2));
        TxtMontoCancelar->SetEnabled(false);
    } else {
        TxtMontoCancelar->SetEnabled(estado == 2);
    }
}

// Switches the four payment inputs together; Editar follows it with ReglaCancelacionTotal, which
// locks the amount again when total cancellation is ticked.
void FrmDJLiquidacion::HabilitarPago(bool habilitar) {
    TxtFechaVencimiento->setEnabled(habilitar);
    TxtFechaPago->setEnabled(habilitar);
    ChkCancelacionTotal->setEnabled(habilitar);
    TxtMontoCancelar->SetEnabled(habilitar);
}

// Print and generate are shown only when the payment date has all ten characters; this runs on
// opening and after Cancelar, so it follows the loaded row, not text typed during an edit.
void FrmDJLiquidacion::BotonesSegunFecha() {
    const bool completa = TxtFechaPago->Text().size() == 10;
    Bot->HacerOperacion(TORVBot::Mostrar, TORVBot::ImprimirDecla, completa);
    Bot->HacerOperacion(TORVBot::Mostrar, TORVBot::Generar, completa);
}

// Shows the due-date reminder when the due-date field takes focus during an edit.
void FrmDJLiquidacion::AvisarVencimiento() {
    // Once per edit: the box itself gives the focus back to the field when it closes.
    if (estado != 2 || avisado) return;
    avisado = true;
    ctx.Mensaje.Informacion(MsgVerificarVencimientos);
}

void FrmDJLiquidacion::Editar() {
    // The same lock the accept checks apply, told before anything can be typed.
    QString bloqueo;
    // Bloqueo returns an empty string when editing is allowed; a database error counts as a lock,
    // and its description is shown instead.
    try {
        bloqueo = liquidacion.Bloqueo();
    } catch (const ErrorBase& e) {
        bloqueo = e.Descripcion();
    }
    if (!bloqueo.isEmpty()) {
        ctx.Mensaje.Error(bloqueo);
        return;
    }
    // Resetting avisado lets the reminder appear again in this edit; the determination tab is
    // disabled so only the payment tab is usable until Aceptar or Cancelar.
    estado = 2;
    avisado = false;
    Bot->setEstado(2);
    Tabs->setTabEnabled(Tabs->indexOf(TabDeterminacion), false);
    Tabs->setTabEnabled(Tabs->indexOf(TabPago), true);
    Tabs->setCurrentWidget(TabPago);
    HabilitarPago(true);
    ReglaCancelacionTotal();
    // Focus goes to the amount only when it is editable, which is when total cancellation is
    // unticked.
    if (TxtMontoCancelar->Enabled()) TxtMontoCancelar->Caja()->setFocus();
}

// Monto is set only when the amount box holds text, so a blank box and a typed zero reach
// liquidacion.Aceptar differently; the dates are null unless complete.
DatosPagoLiquidacion FrmDJLiquidacion::Datos() const {
    DatosPagoLiquidacion d;
    if (!TxtMontoCancelar->Caja()->text().trimmed().isEmpty())
        d.Monto = TxtMontoCancelar->ValorImporte();
    d.FechaVencimiento = FechaDe(TxtFechaVencimiento);
    d.FechaPago = FechaDe(TxtFechaPago);
    d.EsCancelacionTotal = ChkCancelacionTotal->isChecked();
    return d;
}

void FrmDJLiquidacion::Aceptar() {
    // Ignored outside estado 2, so an accept signal in browse state does nothing.
    if (estado != 2) return;
    FallaLiquidacion falla;
    try {
        falla = liquidacion.Aceptar(Datos());
    } catch (const ErrorPrograma& e) {
        ctx.Mensaje.Simple(e.Descripcion());
        return;
    }
    // A failed check names its field: the message is shown and focus goes to the amount's inner
    // box, the due date, or, for any other field, the payment date.
    if (!falla.Valida()) {
        ctx.Mensaje.Simple(falla.mensaje);
        QWidget* foco = falla.campo == FallaLiquidacion::Monto ? TxtMontoCancelar->Caja()
                        : falla.campo == FallaLiquidacion::FechaVencimiento
                            ? static_cast<QWidget*>(TxtFechaVencimiento)
                            : static_cast<QWidget*>(TxtFechaPago);
        foco->setFocus();
        return;
    }
    // On success Cancelar is reused to return to browse state and reread the saved row.
    Cancelar();
}

void FrmDJLiquidacion::Cancelar() {
    // Both tabs are re-enabled, undoing Editar's lock on the determination tab.
    estado = 0;
    Tabs->setTabEnabled(Tabs->indexOf(TabDeterminacion), true);
    Tabs->setTabEnabled(Tabs->indexOf(TabPago), true);
    Bot->setEstado(0);
    HabilitarPago(false);
    // The sums do not change while the screen is open; only the saved payment is read again.
    try {
        liquidacion.CargarFila();
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
    // CargarPago runs before Recalcular so the recalculation reads the reloaded fields, not the
    // ones left from the edit.
    CargarPago();
    BotonesSegunFecha();
    Recalcular();
}

void FrmDJLiquidacion::Salir() {
    // Closes the dialog with an accepted result, which ends the exec started in Registrar.
    accept();
}

void FrmDJLiquidacion::ImprimirFormulario() {
    try {
        // Armar gives no form when general data is missing; that case shows
        // MsgFaltanDatosGenerales and nothing prints.
        const std::optional<FormularioLiquidacion> f =
            FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, liquidacion);
        if (!f) {
            ctx.Mensaje.Simple(MsgFaltanDatosGenerales);
            return;
        }
        VistaImpresion vista(ctx.Mensaje, this);
        // Output goes to the view set by FijarVista when there is one, otherwise to the local
        // preview.
        ClsPrint print(ctx.Mensaje, vistaPrueba ? *vistaPrueba : vista);
        f->Imprimir(print, ctx.Zaho.CarpetaPrograma());
    } catch (const ErrorPrograma& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
}

// Uses TipoPresentacionDato, which keeps its default 1 until DatosGeneracion sets it.
int FrmDJLiquidacion::DarNroFormulario() const {
    return FormularioLiquidacion::DarNroFormulario(liquidacion.EsRetencion(), TipoPresentacionDato);
}

int FrmDJLiquidacion::DarNroImpuesto(int impuesto) const {
    return NumerosFormulario::DarNroImpuesto(impuesto, liquidacion.EsRetencion());
}

QString FrmDJLiquidacion::DevolverMagico() const {
    return FormularioLiquidacion::DevolverMagico(ctx.Sistema, liquidacion);
}

// Returns the amount Recalcular last copied into liquidacion, not the field's current text.
Importe FrmDJLiquidacion::MontoCancelarMostrado() const {
    return liquidacion.MontoCancelar;
}

// Interest rounded to two decimals, so 12.3456 becomes 12.35.
Importe FrmDJLiquidacion::InteresMostrado() const {
    return liquidacion.Interes.Redondear(2);
}

DatosGeneracionDJ FrmDJLiquidacion::DatosGeneracion() {
    // A zero amount to cancel means presentation only (2), any other amount presentation and
    // payment (1); the public fields and the returned struct both carry the result, so
    // DarNroFormulario agrees with it afterwards.
    TipoPresentacionDato = liquidacion.MontoCancelar.EsCero() ? 2 : 1;
    NMagico = DevolverMagico();
    DatosGeneracionDJ d;
    d.NMagico = NMagico;
    d.MontoCancelar = MontoCancelarMostrado();
    d.Intereses = InteresMostrado();
    d.TipoPresentacion = TipoPresentacionDato;
    return d;
}

void FrmDJLiquidacion::Generar() {
    // A row left behind by a changed line would file amounts that contradict each other.
    if (const QString vieja = liquidacion.Desactualizada(); !vieja.isEmpty()) {
        ctx.Mensaje.Simple(vieja);
        return;
    }
    // A writer error is shown and the screen stays as it was.
    try {
        frmGenerar::GenerarDJ(ctx, DatosGeneracion(), this);
    } catch (const ErrorPrograma& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
}
