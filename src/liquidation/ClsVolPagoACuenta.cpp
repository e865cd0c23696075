/*
 * Checks, stores and prints payment-on-account vouchers. Validar walks the screen's fields in a
 * fixed order and returns the first failure together with the name of the control to focus.
 * Guardar, Leer, Eliminar, EliminarTodos and Lista hand PagosACuenta columns to the TablaVolantes
 * member set up in the constructor. Documento turns one DatosPagoACuenta and the agent's data into
 * the printed document: the control code first, then two barcode strings built from it, then the
 * report formulas. Documento does not call Validar itself, so it prints whatever data it is given.
 */
#include "liquidation/ClsVolPagoACuenta.h"

#include "common/Reloj.h"
#include "forms_output/CodBarras.h"
#include "forms_output/NumerosFormulario.h"
#include "liquidation/AgenteVolante.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

using NumerosFormulario::Documento;

namespace {
// 99.999.999,99: the largest amount the voucher's barcode field holds.
const Importe MontoMaximo = Importe::DesdeCentavos(9999999999LL);
} // namespace

// Every row these methods touch goes through tabla, which is bound here to table PagosACuenta, key
// column idpago and register scope.
ClsVolPagoACuenta::ClsVolPagoACuenta(ClsSistema& sistema)
    : sistema(sistema), tabla(sistema, QStringLiteral("PagosACuenta"), QStringLiteral("idpago"),
                              TablaVolantes::Ambito::Registro) {}

// Each check returns at once, so the user sees only the earliest failing field in this sequence.
// The later *d.TipoAgente reads are only reached because the empty-TipoAgente check comes first.
FallaValidacion ClsVolPagoACuenta::Validar(const DatosPagoACuenta& d) const {
    const QDate hoy = Reloj::Hoy();
    const QDate vencimiento = DocumentoVolante::Fecha(d.FechaVencimiento);
    if (!d.TipoAgente) return {QStringLiteral("Debe ingresar el tipo de agente"), CboTipoAgente};
    // Only the length is checked here. With "202405" the year below is 2024. If the first four
    // characters are not digits, toInt gives 0 and the year check rejects it.
    if (d.Periodo.size() != 6)
        return {QStringLiteral("Debe ingresar el período de pago"), TxtPeriodo};
    const int año = d.Periodo.left(4).toInt();
    // The upper bound is the current year from Reloj::Hoy, so a later month of the current year
    // still passes.
    if (año < 2000 || año > hoy.year())
        return {QStringLiteral("El año del periodo debe estar entre 2000 y ") +
                    QString::number(hoy.year()),
                TxtPeriodo};
    // This must stay ahead of the calendar checks below, which compare vencimiento and call
    // dayOfWeek on it.
    if (!vencimiento.isValid())
        return {QStringLiteral("Debe ingresar la fecha de pago"), TxtFechaVencimiento};
    // The due date's period, from ClsSistema::DarPeriodo, must equal what sistema.DarPeriodoDJSig
    // returns for the entered Periodo.
    if (ClsSistema::DarPeriodo(vencimiento) != sistema.DarPeriodoDJSig(d.Periodo))
        return {QStringLiteral(
                    "La fecha de vencimiento debe pertenecer al mes siguiente al período actual"),
                TxtFechaVencimiento};
    // Qt numbers Saturday 6 and Sunday 7, so only weekends fail.
    if (vencimiento.dayOfWeek() >= 6)
        return {QStringLiteral("El día del vencimiento no puede ser Sábado ni Domingo"),
                TxtFechaVencimiento};
    // A due date equal to today passes; only earlier dates fail.
    if (vencimiento < hoy)
        return {QStringLiteral("La fecha de vencimiento no puede ser anterior a la fecha de hoy."),
                TxtFechaVencimiento};
    // These are text comparisons, which order periods correctly only because Periodo is exactly
    // six YYYYMM characters. For example, "200402" sorts before "200403" and fails for type 1. Any
    // TipoAgente other than 1 or 2 skips both floors.
    if (*d.TipoAgente == 1 && d.Periodo < QLatin1String("200403"))
        return {QStringLiteral("El período no puede ser anterior al 03-2004"), TxtPeriodo};
    if (*d.TipoAgente == 2 && d.Periodo < QLatin1String("200408"))
        return {QStringLiteral("El período no puede ser anterior al 08-2004"), TxtPeriodo};
    // MontoMaximo is 9999999999 cents. An amount of exactly 99.999.999,99 passes, and one cent
    // more fails.
    if (d.Monto.EsCero()) return {QStringLiteral("Debe ingresar el importe a abonar"), TxtMonto};
    if (d.Monto > MontoMaximo)
        return {QStringLiteral("Se informa que el monto máximo a pagar es 99.999.999,99"),
                TxtMonto};
    return {};
}

// An absent TipoAgente is written as 0. The values must stay in the same order as the column names
// passed to tabla.Guardar. An IdPago of 0 marks a voucher not yet stored.
long ClsVolPagoACuenta::Guardar(const DatosPagoACuenta& d) {
    const QVariantList columnas{qlonglong(d.TipoAgente.value_or(0)), d.Periodo, d.Monto.ABase(),
                                DocumentoVolante::FechaBase(d.FechaVencimiento)};
    return tabla.Guardar(d.IdPago,
                         {QStringLiteral("TipoAgente"), QStringLiteral("Periodo"),
                          QStringLiteral("Importe"), QStringLiteral("FechaPago")},
                         columnas);
}

// Returns nullopt when no row has that id. The value(n) indexes follow the order of the select
// list. A NULL TipoAgente leaves the optional empty.
std::optional<DatosPagoACuenta> ClsVolPagoACuenta::Leer(long idPago) const {
    QSqlQuery q = tabla.Fila(QStringLiteral("TipoAgente, Periodo, Importe, FechaPago"), idPago);
    if (!q.next()) return std::nullopt;
    DatosPagoACuenta d;
    d.IdPago = idPago;
    if (!q.value(0).isNull()) d.TipoAgente = long(q.value(0).toLongLong());
    d.Periodo = q.value(1).toString();
    d.Monto = Importe::DesdeBase(q.value(2));
    d.FechaVencimiento = DocumentoVolante::TextoFecha(q.value(3));
    return d;
}

void ClsVolPagoACuenta::Eliminar(long idPago) {
    tabla.Eliminar(idPago);
}

void ClsVolPagoACuenta::EliminarTodos() {
    tabla.EliminarTodos();
}

// In the tipoAg column, 1 shows as Retención and any other value, including 0 or NULL, as
// Percepción.
SQLCondicion ClsVolPagoACuenta::Lista() const {
    return tabla.Lista(QStringLiteral("idpago, case when TipoAgente = 1 then 'Retención' else "
                                      "'Percepción' end as tipoAg, Periodo, FechaPago, Importe"));
}

// The period goes into the control code as a number ("202405" becomes 202405). The control code is
// computed before the barcodes because both barcode calls take it. The two CodBarras calls differ
// only in the seventh argument; the second result is kept as BarrasLegible.
DocumentoVolante ClsVolPagoACuenta::Documento(const DatosPagoACuenta& d,
                                              const AgenteVolante& agente) const {
    const bool retencion = d.Retencion();
    const int formulario = NumerosFormulario::NroFormulario(Documento::PagoACuenta, retencion);
    const QDate vencimiento = DocumentoVolante::Fecha(d.FechaVencimiento);

    DocumentoVolante doc;
    doc.Plantilla = QStringLiteral("pacuenta.rpt");
    doc.Titulo = QStringLiteral("Pago Pendiente");
    doc.Control = DocumentoVolante::Magico(
        agente.Cuit, d.Monto, d.Periodo.toLongLong(), DocumentoVolante::SecRegistro, vencimiento,
        NumerosFormulario::FormularioMagico(Documento::PagoACuenta, retencion));
    doc.Barras = CodBarras::PagoACuenta(formulario, agente.Cuit, doc.Control, d.Periodo, d.Monto,
                                        vencimiento, false, true);
    doc.BarrasLegible = CodBarras::PagoACuenta(formulario, agente.Cuit, doc.Control, d.Periodo,
                                               d.Monto, vencimiento, true, true);

    // FormulasCodigo is called after Control, Barras and BarrasLegible are filled.
    doc.FormulasAgente(agente, formulario, retencion);
    doc.Formula(QStringLiteral("Periodo"), DocumentoVolante::PeriodoMostrar(d.Periodo));
    doc.Formula(QStringLiteral("EmpFechaVto"), d.FechaVencimiento);
    doc.Formula(QStringLiteral("TotalImporteIngresar"), d.Monto.Formatear());
    doc.Formula(QStringLiteral("LblPagarCaption"),
                QStringLiteral("MONTO A INGRESAR AL ") + d.FechaVencimiento);
    doc.Formula(QStringLiteral("LblPagarImporte"), d.Monto.Formatear());
    doc.FormulasCodigo();
    return doc;
}
