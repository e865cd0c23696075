/*
 * Builds the screen for payments on account: four fields in the frame, a grid of agent type,
 * period, payment date and amount, and a bar with no Generar button. Reads and writes go through
 * the `reglas` member, which is handed to FrmVolanteDe. `Campos` turns the fields into a
 * DatosPagoACuenta, and `MostrarCodigo` fills the fields back from a stored row or clears them.
 */
#include "liquidation/screens/FrmVolPagosACuenta.h"

#include "shell/ClsArbol.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/TextPF.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

FrmVolPagosACuenta::FrmVolPagosACuenta(Contexto& ctx, QWidget* parent)
    : FrmVolanteDe(ctx, parent, QStringLiteral("FrmVolPagosACuenta"),
                   QStringLiteral("Pagos a cuenta"), QStringLiteral("Datos del Pago a cuenta"),
                   ContextoAyuda, reglas),
      reglas(ctx.Sistema) {
    // Intentar shows a failure to load the DJ, and the screen is still built.
    Intentar([&ctx] { ctx.Sistema.CargarDJDesdeCodDJ(); });
    CboTipoAgente = new TORVCbo(FraDatos);
    // Object names come from the rules class, so a validation failure naming a field can focus it
    // through MostrarFalla.
    CboTipoAgente->setObjectName(ClsVolPagoACuenta::CboTipoAgente);
    TxtPeriodo = new TextPF(ctx.Mensaje, FraDatos);
    TxtPeriodo->setObjectName(ClsVolPagoACuenta::TxtPeriodo);
    TxtFechaVencimiento = new TORVFecha(ctx.Mensaje, FraDatos);
    TxtFechaVencimiento->setObjectName(ClsVolPagoACuenta::TxtFechaVencimiento);
    TxtMonto = new ucnXCurrency(ctx.Mensaje, FraDatos);
    TxtMonto->setObjectName(ClsVolPagoACuenta::TxtMonto);

    auto* f = new QFormLayout(FraDatos);
    FilaDatos(f, QStringLiteral("Tipo de Agente"), CboTipoAgente);
    FilaDatos(f, QStringLiteral("Período"), TxtPeriodo);
    FilaDatos(f, QStringLiteral("Fecha de vencimiento:"), TxtFechaVencimiento);
    FilaDatos(f, QStringLiteral("Monto a pagar:"), TxtMonto);

    // Item deletion uses EliminarItem, not EliminarDato; Armar connects both to the same handler.
    Bot->setBot_Nuevo(true);
    Bot->setBot_Editar(true);
    Bot->setBot_EliminarItem(true);
    Bot->setBot_EliminarTodos(true);
    Bot->setBot_ImprimirDecla(true);
    Bot->setBot_Salir(true);

    // The list is filled before Armar, because Armar shows the first row, which selects a code in
    // this list.
    LlenarTiposAgente(CboTipoAgente);
    AvisarVencimientos(TxtFechaVencimiento);
    // Armar comes last, once every field is in FraDatos; these columns follow the hidden code
    // column.
    Armar({{QStringLiteral("Tipo Agente"), Columna::Texto, Qt::AlignLeft, 1000},
           {QStringLiteral("Período"), Columna::Texto, Qt::AlignLeft, 1000},
           {QStringLiteral("Fecha Pago"), Columna::Fecha, Qt::AlignRight, 1000},
           {QStringLiteral("Importe"), Columna::Importe, Qt::AlignRight, 1000}});
}

void FrmVolPagosACuenta::Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    RegistrarEn<FrmVolPagosACuenta>(arbol, ClsArbol::NodoPagosACuenta, ctx, padre);
}

QWidget* FrmVolPagosACuenta::PrimerCampo() const {
    return CboTipoAgente;
}

DatosPagoACuenta FrmVolPagosACuenta::Campos() const {
    DatosPagoACuenta d;
    const QString agente = CboTipoAgente->GetCodigoSeleccionado();
    // An empty selection leaves TipoAgente at its default, so the voucher carries no agent; a code
    // of "3" gives 3.
    if (!agente.isEmpty()) d.TipoAgente = agente.toLong();
    d.Periodo = TxtPeriodo->Text();
    d.FechaVencimiento = TxtFechaVencimiento->Text();
    d.Monto = TxtMonto->ValorImporte();
    return d;
}

void FrmVolPagosACuenta::MostrarCodigo(long codigo) {
    std::optional<DatosPagoACuenta> d;
    // Code 0, as Nuevo passes, reads nothing. The defaults then clear the fields, and
    // MostrarImporte blanks the amount instead of showing zero.
    if (codigo != 0) d = reglas.Leer(codigo);
    const DatosPagoACuenta v = d.value_or(DatosPagoACuenta{});
    SeleccionarCodigo(CboTipoAgente, v.TipoAgente);
    TxtPeriodo->setText(v.Periodo);
    TxtFechaVencimiento->setText(v.FechaVencimiento);
    MostrarImporte(TxtMonto, d.has_value(), v.Monto);
}
