/*
 * Lists the later partial payments of a declaration's outstanding capital on the shared
 * FrmVolanteDe screen. The constructor adds a header with the due date and the capital owed, a
 * data frame and a balance footer, loads reglas, and declares the grid columns. Editing the date
 * or the amount runs Recalcular, which has reglas compute the interest, total and remaining
 * balance from the current fields. MostrarCodigo fills the fields from a stored row, and Generar
 * files the selected row through ArchivoVolante.
 */
#include "liquidation/screens/FrmPagosParciales.h"

#include "liquidation/AgenteVolante.h"
#include "presentation/ArchivoVolante.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

FrmPagosParciales::FrmPagosParciales(Contexto& ctx, QWidget* parent)
    : FrmVolanteDe(ctx, parent, QStringLiteral("FrmPagosParciales"),
                   QStringLiteral("Detalle de Pagos Pendientes"), QStringLiteral("Datos del Pago"),
                   ContextoAyuda, reglas),
      reglas(ctx.Sistema) {
    auto* fraDJ = new QGroupBox(QStringLiteral("Datos de la Declaración Jurada"), this);
    fraDJ->setObjectName(QStringLiteral("FraDJ"));
    LblVencimiento = new QLabel(fraDJ);
    LblVencimiento->setObjectName(QStringLiteral("LblVencimiento"));
    LblCapitalAdeudado = new QLabel(fraDJ);
    LblCapitalAdeudado->setObjectName(QStringLiteral("LblCapitalAdeudado"));
    LblCapitalAdeudado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* fdj = new QFormLayout(fraDJ);
    fdj->addRow(QStringLiteral("Vencimiento:"), LblVencimiento);
    fdj->addRow(QStringLiteral("Capital Adeudado:"), LblCapitalAdeudado);
    Encabezado = fraDJ;

    TxtFechaPago = new TORVFecha(ctx.Mensaje, FraDatos);
    TxtFechaPago->setObjectName(ClsPagosParciales::TxtFechaPago);
    LblIntereses = new QLabel(FraDatos);
    LblIntereses->setObjectName(QStringLiteral("LblIntereses"));
    TxtMonto = new ucnXCurrency(ctx.Mensaje, FraDatos);
    TxtMonto->setObjectName(ClsPagosParciales::TxtMonto);
    LblTotal = new QLabel(FraDatos);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    for (QLabel* l : {LblIntereses, LblTotal})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* f = new QFormLayout(FraDatos);
    FilaDatos(f, QStringLiteral("Fecha de Pago / Presentación:"), TxtFechaPago);
    f->addRow(QStringLiteral("Intereses:"), LblIntereses);
    FilaDatos(f, QStringLiteral("Monto del capital a cancelar:"), TxtMonto);
    f->addRow(QStringLiteral("Total Importe a Ingresar:"), LblTotal);

    auto* pie = new QWidget(this);
    auto* filaSaldo = new QHBoxLayout(pie);
    filaSaldo->setContentsMargins(0, 0, 0, 0);
    filaSaldo->addWidget(new QLabel(QStringLiteral("Saldo de Capital a Pagar:"), pie));
    LblSaldo = new QLabel(pie);
    LblSaldo->setObjectName(QStringLiteral("LblSaldo"));
    filaSaldo->addWidget(LblSaldo);
    filaSaldo->addStretch();
    Pie = pie;

    BotonesConArchivo([this] { Generar(); });

    // Loads the rules' data once; an invalid due date leaves the label blank instead of showing a
    // formatted date.
    Intentar([this] {
        reglas.Cargar();
        LblVencimiento->setText(reglas.Vencimiento().isValid()
                                    ? reglas.Vencimiento().toString(QStringLiteral("dd/MM/yyyy"))
                                    : QString());
        LblCapitalAdeudado->setText(reglas.CapitalAdeudado().Formatear());
    });
    connect(TxtFechaPago, &TORVFecha::Change, this, &FrmPagosParciales::Recalcular);
    connect(TxtMonto, &ucnXCurrency::Change, this, &FrmPagosParciales::Recalcular);
    // Two grid columns: payment date centred and amount right-aligned, each 1500 wide.
    Armar({{QStringLiteral("Fechapago"), Columna::Fecha, Qt::AlignHCenter, 1500},
           {QStringLiteral("Monto"), Columna::Importe, Qt::AlignRight, 1500}});
}

void FrmPagosParciales::Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    RegistrarEn<FrmPagosParciales>(arbol, ClsArbol::NodoPagosPendientes, ctx, padre);
}

QWidget* FrmPagosParciales::PrimerCampo() const {
    return TxtFechaPago;
}

DatosPagoParcial FrmPagosParciales::Campos() const {
    DatosPagoParcial d;
    // The date goes as raw field text, so reglas does the parsing.
    d.FechaPago = TxtFechaPago->Text();
    d.Monto = TxtMonto->ValorImporte();
    return d;
}

void FrmPagosParciales::Recalcular() {
    Intentar([this] {
        // Interest, total and balance all come from one calculation on the current fields, so the
        // three labels always agree.
        const CalculoPagoParcial c = reglas.Calcular(Datos());
        LblIntereses->setText(c.InteresMostrado().Formatear());
        LblTotal->setText(c.Total.Formatear());
        LblSaldo->setText(c.Saldo.Formatear());
    });
}

// Code 0 means no row: the date is cleared and MostrarImporte is told no row exists; otherwise the
// stored payment is read and shown, and the labels are recomputed.
void FrmPagosParciales::MostrarCodigo(long codigo) {
    std::optional<DatosPagoParcial> d;
    if (codigo != 0) d = reglas.Leer(codigo);
    TxtFechaPago->setText(d ? d->FechaPago : QString());
    MostrarImporte(TxtMonto, d.has_value(), d ? d->Monto : Importe());
    Recalcular();
}

void FrmPagosParciales::Generar() {
    // The filed voucher is built from the row's data, the agent and the system context.
    GenerarDesdeFila([this](const DatosPagoParcial& d, const AgenteVolante& agente) {
        return ArchivoVolante::PagoParcial(reglas, d, agente, ctx.Sistema);
    });
}
