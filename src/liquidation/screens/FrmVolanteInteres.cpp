/*
 * Runs the late-payment interest voucher screen in two options, interest for late payment and
 * interest difference; the option changes one caption, the difference row and the help context.
 * Any change to the due or payment date, or to either amount, calls Recalcular. Recalcular passes
 * the voucher as typed to `reglas.Calcular` and shows the days, rate, interest and difference in
 * read-only labels. `reglas` is built with `intereses` from the database in the context. Generar
 * files the stored row through GenerarDesdeFila, with the current time.
 */
#include "liquidation/screens/FrmVolanteInteres.h"

#include "common/Reloj.h"
#include "liquidation/AgenteVolante.h"
#include "presentation/ArchivoVolante.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/TextPF.h"
#include "ui_kit/frmAyuda.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

FrmVolanteInteres::FrmVolanteInteres(Contexto& ctx, QWidget* parent)
    : FrmVolanteDe(ctx, parent, QStringLiteral("FrmVolanteInteres"),
                   QStringLiteral("Interes por Mora"),
                   QStringLiteral("Datos del Volante de Interés"), ContextoAyuda, reglas),
      intereses(ctx.Base), reglas(ctx.Sistema, intereses) {
    // Object names let MostrarFalla focus a field named by a validation failure; the returned
    // widget goes unused.
    auto nombrar = [](QWidget* w, const QString& nombre) {
        w->setObjectName(nombre);
        return w;
    };
    OptMora = new QRadioButton(QStringLiteral("Interés por Mora"), FraDatos);
    OptDiferencia = new QRadioButton(QStringLiteral("Diferencia de Interés"), FraDatos);
    nombrar(OptMora, QStringLiteral("OptMora"));
    nombrar(OptDiferencia, QStringLiteral("OptDiferencia"));
    // New screens start in the late-payment option.
    OptMora->setChecked(true);
    CboTipoAgente = new TORVCbo(FraDatos);
    nombrar(CboTipoAgente, ClsVolanteInteres::CboTipoAgente);
    TxtPeriodo = new TextPF(ctx.Mensaje, FraDatos);
    nombrar(TxtPeriodo, ClsVolanteInteres::TxtPeriodo);
    TxtNroComprobante = new ucnXCurrency(ctx.Mensaje, FraDatos);
    nombrar(TxtNroComprobante, QStringLiteral("TxtNroComprobante"));
    // The receipt number uses an amount field with no decimals; Campos turns it back into text.
    TxtNroComprobante->setDecimales(0);
    TxtFechaVencimiento = new TORVFecha(ctx.Mensaje, FraDatos);
    nombrar(TxtFechaVencimiento, ClsVolanteInteres::TxtFechaVencimiento);
    TxtFechaPago = new TORVFecha(ctx.Mensaje, FraDatos);
    nombrar(TxtFechaPago, ClsVolanteInteres::TxtFechaPago);
    LblDias = new QLabel(FraDatos);
    nombrar(LblDias, QStringLiteral("LblDias"));
    TxtImporteAbonado = new ucnXCurrency(ctx.Mensaje, FraDatos);
    nombrar(TxtImporteAbonado, ClsVolanteInteres::TxtImporteAbonado);
    LblTasa = new QLabel(FraDatos);
    nombrar(LblTasa, QStringLiteral("LblTasa"));
    LblInteresCalculado = new QLabel(FraDatos);
    nombrar(LblInteresCalculado, QStringLiteral("LblInteresCalculado"));
    LblInteresAbonado = new QLabel(FraDatos);
    nombrar(LblInteresAbonado, QStringLiteral("LblInteresAbonado"));
    TxtInteresAbonado = new ucnXCurrency(ctx.Mensaje, FraDatos);
    nombrar(TxtInteresAbonado, ClsVolanteInteres::TxtInteresAbonado);
    TxtFechaPresentacion = new TORVFecha(ctx.Mensaje, FraDatos);
    nombrar(TxtFechaPresentacion, ClsVolanteInteres::TxtFechaPresentacion);
    LblDiferenciaTitulo = new QLabel(QStringLiteral("Diferencia de Interés a Abonar:"), FraDatos);
    LblDiferencia = new QLabel(FraDatos);
    nombrar(LblDiferencia, QStringLiteral("LblDiferencia"));
    // The computed labels are right-aligned like the amount fields.
    for (QLabel* l : {LblDias, LblTasa, LblInteresCalculado, LblDiferencia})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* opciones = new QHBoxLayout;
    opciones->addWidget(OptMora);
    opciones->addWidget(OptDiferencia);
    opciones->addStretch();
    auto* f = new QFormLayout(FraDatos);
    f->addRow(opciones);
    FilaDatos(f, QStringLiteral("&Tipo de Agente:"), CboTipoAgente);
    FilaDatos(f, QStringLiteral("&Período:"), TxtPeriodo);
    FilaDatos(f, QStringLiteral("&Nro de Comp. del Imp. abonado:"), TxtNroComprobante);
    FilaDatos(f, QStringLiteral("&Fecha de Vencimiento:"), TxtFechaVencimiento);
    FilaDatos(f, QStringLiteral("Fec&ha de Pago:"), TxtFechaPago);
    FilaDatos(f, QStringLiteral("Días transcurridos:"), LblDias);
    FilaDatos(f, QStringLiteral("&Monto abonado del impuesto:"), TxtImporteAbonado);
    // The rate and the computed interest are only shown: their underlined letters lead to the
    // next field the user can type in, the interest paid.
    FilaDatos(f, QStringLiteral("&Tasa de Interés:"), LblTasa)->setBuddy(TxtInteresAbonado);
    FilaDatos(f, QStringLiteral("&Interés por Mora Calculado:"), LblInteresCalculado)
        ->setBuddy(TxtInteresAbonado);
    // This row is built by hand because ElegirOpcion changes the label's text with the option.
    LblInteresAbonado->setBuddy(TxtInteresAbonado);
    f->addRow(LblInteresAbonado, TxtInteresAbonado);
    FilaDatos(f, QStringLiteral("&Fecha de Presentación:"), TxtFechaPresentacion);
    f->addRow(LblDiferenciaTitulo, LblDiferencia);

    // The bar includes Generar, which files the selected stored voucher.
    BotonesConArchivo([this] { Generar(); });

    // The list is filled before Armar, which shows the first row and selects its agent type.
    LlenarTiposAgente(CboTipoAgente);
    // Only OptMora is connected. The two sibling radio buttons are auto-exclusive, so choosing
    // either one toggles OptMora.
    connect(OptMora, &QRadioButton::toggled, this, &FrmVolanteInteres::ElegirOpcion);
    for (TORVFecha* fecha : {TxtFechaVencimiento, TxtFechaPago})
        connect(fecha, &TORVFecha::Change, this, &FrmVolanteInteres::Recalcular);
    for (ucnXCurrency* monto : {TxtImporteAbonado, TxtInteresAbonado})
        connect(monto, &ucnXCurrency::Change, this, &FrmVolanteInteres::Recalcular);
    AvisarVencimientos(TxtFechaVencimiento);
    // This call is needed once, because the default option was checked before the connection
    // existed.
    ElegirOpcion();
    Armar({{QStringLiteral("Venc"), Columna::Fecha, Qt::AlignRight, 1000},
           {QStringLiteral("Monto"), Columna::Importe, Qt::AlignRight, 1000},
           {QStringLiteral("Pago"), Columna::Fecha, Qt::AlignRight, 1000}});
}

void FrmVolanteInteres::Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    RegistrarEn<FrmVolanteInteres>(arbol, ClsArbol::NodoIntereses, ctx, padre);
}

QWidget* FrmVolanteInteres::PrimerCampo() const {
    return CboTipoAgente;
}

void FrmVolanteInteres::ElegirOpcion() {
    const bool diferencia = OptDiferencia->isChecked();
    LblDiferenciaTitulo->setVisible(diferencia);
    LblDiferencia->setVisible(diferencia);
    LblInteresAbonado->setText(diferencia ? QStringLiteral("Interés por mora abonado:")
                                          : QStringLiteral("Interés por mora a pagar:"));
    // The help topic follows the chosen option.
    setProperty(frmAyuda::Propiedad, diferencia ? ContextoAyudaDiferencia : ContextoAyudaMora);
}

DatosVolanteInteres FrmVolanteInteres::Campos() const {
    DatosVolanteInteres d;
    d.Diferencia = OptDiferencia->isChecked();
    const QString codigo = CboTipoAgente->GetCodigoSeleccionado();
    if (!codigo.isEmpty()) d.TipoAgente = codigo.toLong();
    d.Periodo = TxtPeriodo->Text();
    const Importe comprobante = TxtNroComprobante->ValorImporte();
    // A zero field gives an empty number; any other value is stored as the text of Unidades(0).
    d.NroComprobante = comprobante.EsCero() ? QString() : QString::number(comprobante.Unidades(0));
    d.FechaVencimiento = TxtFechaVencimiento->Text();
    d.FechaPago = TxtFechaPago->Text();
    d.FechaPresentacion = TxtFechaPresentacion->Text();
    d.ImporteAbonado = TxtImporteAbonado->ValorImporte();
    d.InteresAbonado = TxtInteresAbonado->ValorImporte();
    return d;
}

void FrmVolanteInteres::Recalcular() {
    Intentar([this] {
        // When Calcular throws, Intentar shows the error and the labels keep their previous text.
        const CalculoVolanteInteres c = reglas.Calcular(Datos());
        // When the rules report nothing calculated, every result label is emptied instead of
        // showing zeros.
        LblDias->setText(c.Calculado ? QString::number(c.Dias) : QString());
        LblTasa->setText(c.Calculado
                             ? Importe::DesdeDouble(c.Tasa).Formatear(QStringLiteral("0.00"))
                             : QString());
        LblInteresCalculado->setText(c.Calculado ? c.Interes.Formatear() : QString());
        LblDiferencia->setText(c.Calculado ? c.Diferencia.Formatear() : QString());
    });
}

void FrmVolanteInteres::MostrarCodigo(long codigo) {
    std::optional<DatosVolanteInteres> d;
    if (codigo != 0) d = reglas.Leer(codigo);
    const DatosVolanteInteres v = d.value_or(DatosVolanteInteres{});
    (v.Diferencia ? OptDiferencia : OptMora)->setChecked(true);
    SeleccionarCodigo(CboTipoAgente, v.TipoAgente);
    TxtPeriodo->setText(v.Periodo);
    TxtNroComprobante->setText(v.NroComprobante);
    TxtFechaVencimiento->setText(v.FechaVencimiento);
    TxtFechaPago->setText(v.FechaPago);
    TxtFechaPresentacion->setText(v.FechaPresentacion);
    MostrarImporte(TxtImporteAbonado, d.has_value(), v.ImporteAbonado);
    MostrarImporte(TxtInteresAbonado, d.has_value(), v.InteresAbonado);
    // Once every field is filled, the labels are recomputed; with code 0 the blank voucher is
    // computed.
    Recalcular();
}

void FrmVolanteInteres::Generar() {
    GenerarDesdeFila([this](const DatosVolanteInteres& d, const AgenteVolante& agente) {
        // `d` is the stored row, not the fields, and the current time is passed to the file
        // builder.
        return ArchivoVolante::Interes(reglas, d, agente, Reloj::Ahora());
    });
}
