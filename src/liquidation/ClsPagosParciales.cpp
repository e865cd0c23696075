/*
 * Handles the partial payments recorded after a saved liquidation. Cargar loads the liquidation
 * and keeps the capital it left owed; Calcular reuses that liquidation object to price one
 * payment, overwriting its payment date and amount and refreshing the partial-payment total.
 * Validar, Guardar, Control and Documento all go through Calcular, so Cargar must run first for
 * the balance to mean anything. Rows live in DJPagosParciales, scoped to the declaration.
 */
#include "liquidation/ClsPagosParciales.h"

#include "common/Reloj.h"
#include "forms_output/CodBarras.h"
#include "forms_output/NumerosFormulario.h"
#include "liquidation/AgenteVolante.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

using NumerosFormulario::Documento;

ClsPagosParciales::ClsPagosParciales(ClsSistema& sistema)
    : sistema(sistema), liquidacion(sistema),
      tabla(sistema, QStringLiteral("DJPagosParciales"), QStringLiteral("CodPagoParcial"),
            TablaVolantes::Ambito::Declaracion) {}

void ClsPagosParciales::Cargar() {
    liquidacion.CargarDatos();
    // Taken once here with the floor-at-zero rule; Calcular's later changes to the liquidation's
    // MontoCancelar do not move it.
    const Importe resto = liquidacion.FavorRentas() - liquidacion.MontoCancelar;
    capitalAdeudado = resto.EsNegativo() ? Importe() : resto;
}

bool ClsPagosParciales::Retencion() const {
    return sistema.TipoDJ == 1;
}

CalculoPagoParcial ClsPagosParciales::Calcular(const DatosPagoParcial& d) {
    // The due date stays the saved one, so interest runs from it to this payment's date, and
    // Recalcular gives 0 when the payment is not after it.
    liquidacion.FechaPago = DocumentoVolante::Fecha(d.FechaPago);
    liquidacion.MontoCancelar = d.Monto;
    liquidacion.Recalcular();
    CalculoPagoParcial c;
    c.Interes = liquidacion.Interes;
    // Only the total is rounded to cents; Interes keeps ten-thousandths.
    c.Total = (d.Monto + liquidacion.Interes).Redondear(2);
    liquidacion.RefrescarPagosParciales();
    // Example: capital owed 650 and saved partial payments of 200 give a balance of 450, which
    // does not count the payment being calculated.
    c.Saldo = capitalAdeudado - liquidacion.TotalPagosParciales;
    return c;
}

FallaValidacion ClsPagosParciales::Validar(const DatosPagoParcial& d) {
    const QDate pago = DocumentoVolante::Fecha(d.FechaPago);
    if (!pago.isValid())
        return {QStringLiteral("Debe ingresar la fecha de presentación / pago"), TxtFechaPago};
    if (pago < Reloj::Hoy())
        return {QStringLiteral("La fecha de pago no puede ser anterior a la fecha de hoy."),
                TxtFechaPago};
    if (d.Monto.EsCero())
        return {QStringLiteral("Debe ingresar el monto del capital a cancelar"), TxtMonto};
    // A payment dated in a period before the declaration's fails.
    if (ClsSistema::DarPeriodo(pago) < sistema.DarPeriodoDJ())
        return {QStringLiteral(
                    "La fecha de pago no puede ser anterior al período de la declaración jurada"),
                TxtFechaPago};
    const Importe saldo = Calcular(d).Saldo;
    // When editing, this payment's saved amount is already inside TotalPagosParciales, so it is
    // added back to the limit. Example: balance 450 with this payment saved at 100 allows up to
    // 550.
    if (d.CodPagoParcial != 0) {
        const std::optional<DatosPagoParcial> guardado = Leer(d.CodPagoParcial);
        const Importe propio = guardado ? guardado->Monto : Importe();
        if (d.Monto > saldo + propio)
            return {QStringLiteral("El monto del pago no puede ser superior al saldo a pagar "
                                   "menos los pagos parciales"),
                    TxtMonto};
    } else if (d.Monto > saldo) {
        return {QStringLiteral("El monto a pagar no puede ser superior al saldo."), TxtMonto};
    }
    return {};
}

long ClsPagosParciales::Guardar(const DatosPagoParcial& d) {
    // Capital plus interest at cents, recomputed from the payment date and amount; Capitalpagado
    // receives this total.
    const Importe total = Calcular(d).Total;
    const QVariantList columnas{DocumentoVolante::FechaBase(d.FechaPago), d.Monto.ABase(),
                                total.ABase()};
    return tabla.Guardar(d.CodPagoParcial,
                         {QStringLiteral("FechaPago"), QStringLiteral("MontoPagado"),
                          QStringLiteral("Capitalpagado")},
                         columnas);
}

std::optional<DatosPagoParcial> ClsPagosParciales::Leer(long codPagoParcial) const {
    QSqlQuery q = tabla.Fila(QStringLiteral("FechaPago, MontoPagado"), codPagoParcial);
    if (!q.next()) return std::nullopt;
    DatosPagoParcial d;
    d.CodPagoParcial = codPagoParcial;
    d.FechaPago = DocumentoVolante::TextoFecha(q.value(0));
    d.Monto = Importe::DesdeBase(q.value(1));
    return d;
}

void ClsPagosParciales::Eliminar(long codPagoParcial) {
    tabla.Eliminar(codPagoParcial);
}

void ClsPagosParciales::EliminarTodos() {
    tabla.EliminarTodos();
}

SQLCondicion ClsPagosParciales::Lista() const {
    return tabla.Lista(QStringLiteral("CodPagoParcial, FechaPago, MontoPagado"));
}

QString ClsPagosParciales::Control(const DatosPagoParcial& d, const AgenteVolante& agente) {
    // The control code depends on the total, so it changes with the payment date through the
    // interest.
    return DocumentoVolante::Magico(
        agente.Cuit, Calcular(d).Total, sistema.MesDJ, sistema.SecDJ,
        DocumentoVolante::Fecha(d.FechaPago),
        NumerosFormulario::FormularioMagico(Documento::PagoParcial, Retencion()));
}

DocumentoVolante ClsPagosParciales::Documento(const DatosPagoParcial& d,
                                              const AgenteVolante& agente) {
    const bool retencion = Retencion();
    const int formulario = NumerosFormulario::NroFormulario(Documento::PagoParcial, retencion);
    const CalculoPagoParcial c = Calcular(d);
    const QDate pago = DocumentoVolante::Fecha(d.FechaPago);
    const QString periodo = sistema.DarPeriodoDJ();

    DocumentoVolante doc;
    doc.Plantilla = QStringLiteral("pparcial.rpt");
    doc.Titulo = QStringLiteral("Pago Pendiente");
    doc.Control = Control(d, agente);
    // Two renderings from the same data, differing only in the first flag; both embed the control
    // code computed just above.
    doc.Barras = CodBarras::PagoParcial(formulario, agente.Cuit, doc.Control, periodo, d.Monto,
                                        c.InteresMostrado(), pago, false, true);
    doc.BarrasLegible = CodBarras::PagoParcial(formulario, agente.Cuit, doc.Control, periodo,
                                               d.Monto, c.InteresMostrado(), pago, true, true);

    doc.FormulasAgente(agente, formulario, retencion);
    doc.Formula(QStringLiteral("Periodo"), DocumentoVolante::PeriodoMostrar(periodo));
    // An invalid due date prints an empty field.
    doc.Formula(QStringLiteral("EmpFechaVto"),
                Vencimiento().isValid() ? Vencimiento().toString(QStringLiteral("dd/MM/yyyy"))
                                        : QString());
    doc.Formula(QStringLiteral("SaldoAPagar"), c.Saldo.Formatear());
    doc.Formula(QStringLiteral("MontoCapitalACancelar"), d.Monto.Formatear());
    doc.Formula(QStringLiteral("Intereses"), c.InteresMostrado().Formatear());
    doc.Formula(QStringLiteral("TotalImporteIngresar"), c.Total.Formatear());
    // The caption joins the payment date text exactly as entered.
    doc.Formula(QStringLiteral("LblPagarCaption"),
                QStringLiteral("MONTO A INGRESAR AL ") + d.FechaPago);
    doc.Formula(QStringLiteral("LblPagarImporte"), c.Total.Formatear());
    doc.FormulasCodigo();
    return doc;
}
