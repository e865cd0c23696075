/*
 * Manages the fines an agent owes on the shared FrmVolanteDe screen: agent type, fine type,
 * resolution, period, due date, amount and payment date, with the late-payment interest and the
 * total shown beside them. The constructor loads the declaration from its code, builds the fields,
 * fills both combos and declares three grid columns. A change to either date or to the amount runs
 * Recalcular, which asks reglas for the interest and the total. MostrarCodigo shows a stored fine,
 * and Generar files the selected one, passing the current time.
 */
#include "liquidation/screens/FrmVolMultas.h"

#include "common/Reloj.h"
#include "liquidation/AgenteVolante.h"
#include "presentation/ArchivoVolante.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/TextPF.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

FrmVolMultas::FrmVolMultas(Contexto& ctx, QWidget* parent)
    : FrmVolanteDe(ctx, parent, QStringLiteral("FrmVolMultas"), QStringLiteral("Volantes de Multa"),
                   QStringLiteral("Datos de la Multa"), ContextoAyuda, reglas),
      intereses(ctx.Base), reglas(ctx.Sistema, intereses) {
    // Runs before the combos are filled and before reglas is asked for the fine types.
    Intentar([&ctx] { ctx.Sistema.CargarDJDesdeCodDJ(); });
    CboTipoAgente = new TORVCbo(FraDatos);
    CboTipoAgente->setObjectName(ClsVolanteMulta::CboTipoAgente);
    CboTipoMulta = new TORVCbo(FraDatos);
    CboTipoMulta->setObjectName(ClsVolanteMulta::CboTipoMulta);
    TxtNroResolucion = new QLineEdit(FraDatos);
    TxtNroResolucion->setObjectName(ClsVolanteMulta::TxtNroResolucion);
    // Length is capped at ClsVolanteMulta::LargoResolucion, and the validator separately allows at
    // most seven digits.
    TxtNroResolucion->setMaxLength(ClsVolanteMulta::LargoResolucion);
    // Digits only: the resolution number is filed and printed as typed.
    TxtNroResolucion->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,7}")), TxtNroResolucion));
    TxtPeriodo = new TextPF(ctx.Mensaje, FraDatos);
    TxtPeriodo->setObjectName(ClsVolanteMulta::TxtPeriodo);
    TxtFechaVencimiento = new TORVFecha(ctx.Mensaje, FraDatos);
    TxtFechaVencimiento->setObjectName(ClsVolanteMulta::TxtFechaVencimiento);
    TxtMonto = new ucnXCurrency(ctx.Mensaje, FraDatos);
    TxtMonto->setObjectName(ClsVolanteMulta::TxtMonto);
    TxtFechaPago = new TORVFecha(ctx.Mensaje, FraDatos);
    TxtFechaPago->setObjectName(ClsVolanteMulta::TxtFechaPago);
    LblInteres = new QLabel(FraDatos);
    LblInteres->setObjectName(QStringLiteral("LblInteres"));
    LblTotal = new QLabel(FraDatos);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    for (QLabel* l : {LblInteres, LblTotal})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* f = new QFormLayout(FraDatos);
    FilaDatos(f, QStringLiteral("&Tipo de Agente:"), CboTipoAgente);
    FilaDatos(f, QStringLiteral("Tipo de Multa:"), CboTipoMulta);
    FilaDatos(f, QStringLiteral("Nro de &Resolución:"), TxtNroResolucion);
    FilaDatos(f, QStringLiteral("&Período de Resolución:"), TxtPeriodo);
    FilaDatos(f, QStringLiteral("F&echa de Vencimiento:"), TxtFechaVencimiento);
    FilaDatos(f, QStringLiteral("Monto de la multa a &abonar:"), TxtMonto);
    FilaDatos(f, QStringLiteral("Fecha de Pago:"), TxtFechaPago);
    FilaDatos(f, QStringLiteral("Interes por Mora:"), LblInteres);
    FilaDatos(f, QStringLiteral("Total a abonar:"), LblTotal);

    BotonesConArchivo([this] { Generar(); });

    LlenarTiposAgente(CboTipoAgente);
    // Each fine type is listed under its numeric code written as text, which Campos parses back
    // with toLong.
    Intentar([this] {
        for (const ItemCodigo& item : reglas.TiposMulta())
            CboTipoMulta->AgregarItem(QString::number(item.codigo), item.texto);
    });
    // Only the two dates and the amount trigger a recalculation; changing a combo, the resolution
    // or the period does not.
    for (TORVFecha* fecha : {TxtFechaVencimiento, TxtFechaPago})
        connect(fecha, &TORVFecha::Change, this, &FrmVolMultas::Recalcular);
    connect(TxtMonto, &ucnXCurrency::Change, this, &FrmVolMultas::Recalcular);
    // Grid columns: due date, amount and payment date, each 1000 wide.
    Armar({{QStringLiteral("Venc."), Columna::Fecha, Qt::AlignLeft, 1000},
           {QStringLiteral("Monto"), Columna::Importe, Qt::AlignRight, 1000},
           {QStringLiteral("Pago"), Columna::Fecha, Qt::AlignRight, 1000}});
}

void FrmVolMultas::Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    RegistrarEn<FrmVolMultas>(arbol, ClsArbol::NodoMultas, ctx, padre);
}

QWidget* FrmVolMultas::PrimerCampo() const {
    return CboTipoAgente;
}

// An empty combo selection leaves TipoAgente or TipoMulta at the struct's default instead of
// parsing an empty string; the text fields are copied raw.
DatosVolanteMulta FrmVolMultas::Campos() const {
    DatosVolanteMulta d;
    const QString agente = CboTipoAgente->GetCodigoSeleccionado();
    if (!agente.isEmpty()) d.TipoAgente = agente.toLong();
    const QString tipo = CboTipoMulta->GetCodigoSeleccionado();
    if (!tipo.isEmpty()) d.TipoMulta = tipo.toLong();
    d.NroResolucion = TxtNroResolucion->text();
    d.PeriodoResolucion = TxtPeriodo->Text();
    d.FechaVencimiento = TxtFechaVencimiento->Text();
    d.Monto = TxtMonto->ValorImporte();
    d.FechaPago = TxtFechaPago->Text();
    return d;
}

void FrmVolMultas::Recalcular() {
    Intentar([this] {
        const CalculoVolanteMulta c = reglas.Calcular(Datos());
        // When reglas reports nothing calculated, both labels go blank; otherwise the amounts use
        // the "0.00" format.
        LblInteres->setText(c.Calculado ? c.Interes.Formatear(QStringLiteral("0.00")) : QString());
        LblTotal->setText(c.Calculado ? c.Total.Formatear(QStringLiteral("0.00")) : QString());
    });
}

void FrmVolMultas::MostrarCodigo(long codigo) {
    std::optional<DatosVolanteMulta> d;
    if (codigo != 0) d = reglas.Leer(codigo);
    // A missing row or code 0 falls back to a default DatosVolanteMulta, so every field is cleared
    // the same way; only the amount is told whether a row exists.
    const DatosVolanteMulta v = d.value_or(DatosVolanteMulta{});
    SeleccionarCodigo(CboTipoAgente, v.TipoAgente);
    SeleccionarCodigo(CboTipoMulta, v.TipoMulta);
    TxtNroResolucion->setText(v.NroResolucion);
    TxtPeriodo->setText(v.PeriodoResolucion);
    TxtFechaVencimiento->setText(v.FechaVencimiento);
    MostrarImporte(TxtMonto, d.has_value(), v.Monto);
    TxtFechaPago->setText(v.FechaPago);
    Recalcular();
}

void FrmVolMultas::Generar() {
    GenerarDesdeFila([this](const DatosVolanteMulta& d, const AgenteVolante& agente) {
        // The filed voucher receives the current time from Reloj along with the row and the agent.
        return ArchivoVolante::Multa(reglas, d, agente, Reloj::Ahora());
    });
}
