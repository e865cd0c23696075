/*
 * Fine vouchers: checks them, stores them in VolMultas, lists the fine types from tipomulta and
 * prints them. Calcular adds to the fine amount the interest from the due date to the payment
 * date. Control and Documento both go through Calcular, so the total in the control code, the
 * printed total and the interest in the barcode come from the same inputs. Unlike interest
 * vouchers, nothing here refuses to print a voucher, and Documento does not call Validar.
 */
#include "liquidation/ClsVolanteMulta.h"

#include "common/Reloj.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/CodBarras.h"
#include "forms_output/NumerosFormulario.h"
#include "liquidation/AgenteVolante.h"
#include "liquidation/ClsIntereses.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

using NumerosFormulario::Documento;

ClsVolanteMulta::ClsVolanteMulta(ClsSistema& sistema, ClsIntereses& intereses)
    : sistema(sistema), intereses(intereses),
      tabla(sistema, QStringLiteral("VolMultas"), QStringLiteral("Codmulta"),
            TablaVolantes::Ambito::Registro) {}

// The due-date text must be exactly 10 characters, but the payment date only non-empty. Interest
// is rounded to cents before it is added. For example, 1000.00 with a raw interest of 12.346 gives
// 12.35 and a Total of 1012.35. When either date is not usable, Total stays default-valued, and
// that is what Control receives.
CalculoVolanteMulta ClsVolanteMulta::Calcular(const DatosVolanteMulta& d) const {
    CalculoVolanteMulta c;
    if (d.FechaVencimiento.trimmed().size() != 10 || d.FechaPago.trimmed().isEmpty()) return c;
    const ResultadoInteres r = intereses.Calcular(
        d.Monto, DocumentoVolante::Fecha(d.FechaVencimiento), DocumentoVolante::Fecha(d.FechaPago));
    c.Calculado = true;
    c.Interes = r.Interes.Redondear(2);
    c.Total = c.Interes + d.Monto;
    return c;
}

// Stops at the first failure in screen order. The validity check on pago runs before its
// comparison with today, and the year is parsed only after both date checks. A payment date of
// today passes. The years 2000 and the current year both pass. The due date may be 01/01/2000 or
// today plus 30 days, both ends included. No weekday rule applies here.
FallaValidacion ClsVolanteMulta::Validar(const DatosVolanteMulta& d) const {
    const QDate hoy = Reloj::Hoy();
    const QDate vencimiento = DocumentoVolante::Fecha(d.FechaVencimiento);
    const QDate pago = DocumentoVolante::Fecha(d.FechaPago);
    if (!d.TipoAgente) return {QStringLiteral("Debe ingresar el tipo de agente"), CboTipoAgente};
    if (!d.TipoMulta) return {QStringLiteral("Debe ingresar el tipo de multa"), CboTipoMulta};
    if (d.NroResolucion.trimmed().isEmpty())
        return {QStringLiteral("Debe ingresar el número de resolución"), TxtNroResolucion};
    // The resolution period must be exactly six characters. The year check below parses its first
    // four; if they are not digits, the year is 0 and fails.
    if (d.PeriodoResolucion.size() != 6)
        return {QStringLiteral("Debe ingresar el período de la resolución"), TxtPeriodo};
    if (!vencimiento.isValid())
        return {QStringLiteral("Debe ingresar la fecha de vencimiento"), TxtFechaVencimiento};
    if (d.Monto.EsCero()) return {QStringLiteral("Debe ingresar el monto a abonar"), TxtMonto};
    if (!pago.isValid()) return {QStringLiteral("Debe ingresar la fecha de pago"), TxtFechaPago};
    if (pago < hoy)
        return {QStringLiteral("La fecha de pago debe ser posterior al día de hoy"), TxtFechaPago};
    const int año = d.PeriodoResolucion.left(4).toInt();
    if (año < 2000)
        return {QStringLiteral("El año del período de resolución debe ser superior al 2000"),
                TxtPeriodo};
    if (año > hoy.year())
        return {QStringLiteral("El año del período de resolución debe ser menor al año corriente"),
                TxtPeriodo};
    if (vencimiento < QDate(2000, 1, 1) || vencimiento > hoy.addDays(30))
        return {QStringLiteral("La fecha de vencimiento debe ser posterior al 01/01/2000 y "
                               "anterior a la fecha de hoy mas 30 días"),
                TxtFechaVencimiento};
    return {};
}

// Absent TipoAgente and TipoMulta are written as 0. The values must follow the order of the column
// names passed to tabla.Guardar.
long ClsVolanteMulta::Guardar(const DatosVolanteMulta& d) {
    const QVariantList columnas{qlonglong(d.TipoAgente.value_or(0)),
                                qlonglong(d.TipoMulta.value_or(0)),
                                d.NroResolucion,
                                d.PeriodoResolucion,
                                DocumentoVolante::FechaBase(d.FechaVencimiento),
                                d.Monto.ABase(),
                                DocumentoVolante::FechaBase(d.FechaPago)};
    return tabla.Guardar(d.CodMulta,
                         {QStringLiteral("TipoAgente"), QStringLiteral("Tipomulta"),
                          QStringLiteral("NroResolucion"), QStringLiteral("PeriodoResolucion"),
                          QStringLiteral("FechaVencimiento"), QStringLiteral("MontoMulta"),
                          QStringLiteral("FechaPago")},
                         columnas);
}

// Returns nullopt when no row has that code. NULL type columns leave their optionals empty. The
// value(n) indexes follow the select list.
std::optional<DatosVolanteMulta> ClsVolanteMulta::Leer(long codMulta) const {
    QSqlQuery q = tabla.Fila(QStringLiteral("TipoAgente, Tipomulta, NroResolucion, "
                                            "PeriodoResolucion, FechaVencimiento, MontoMulta, "
                                            "FechaPago"),
                             codMulta);
    if (!q.next()) return std::nullopt;
    DatosVolanteMulta d;
    d.CodMulta = codMulta;
    if (!q.value(0).isNull()) d.TipoAgente = long(q.value(0).toLongLong());
    if (!q.value(1).isNull()) d.TipoMulta = long(q.value(1).toLongLong());
    d.NroResolucion = q.value(2).toString();
    d.PeriodoResolucion = q.value(3).toString();
    d.FechaVencimiento = DocumentoVolante::TextoFecha(q.value(4));
    d.Monto = Importe::DesdeBase(q.value(5));
    d.FechaPago = DocumentoVolante::TextoFecha(q.value(6));
    return d;
}

void ClsVolanteMulta::Eliminar(long codMulta) {
    tabla.Eliminar(codMulta);
}

void ClsVolanteMulta::EliminarTodos() {
    tabla.EliminarTodos();
}

SQLCondicion ClsVolanteMulta::Lista() const {
    return tabla.Lista(QStringLiteral("Codmulta, FechaVencimiento, MontoMulta, FechaPago"));
}

// Every tipomulta row, ordered by code, for the fine-type list. The list is empty when the table
// has no rows.
QList<ItemCodigo> ClsVolanteMulta::TiposMulta() const {
    QList<ItemCodigo> lista;
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select CodMulta, Descripcion from tipomulta order by CodMulta"));
    while (q.next())
        lista.append({long(q.value(0).toLongLong()), q.value(1).toString()});
    return lista;
}

// One query per call, using the code as a bound parameter.
QString ClsVolanteMulta::DescripcionMulta(long codigo) const {
    return Consultas::Valor(sistema.Base(),
                            QStringLiteral("select Descripcion from tipomulta where CodMulta = ?"),
                            {qlonglong(codigo)})
        .toString();
}

// The amount is Calcular(d).Total, fine plus rounded interest. The date is the payment date, not
// the due date.
QString ClsVolanteMulta::Control(const DatosVolanteMulta& d, const AgenteVolante& agente) const {
    return DocumentoVolante::Magico(
        agente.Cuit, Calcular(d).Total, DocumentoVolante::MesRegistro,
        DocumentoVolante::SecRegistro, DocumentoVolante::Fecha(d.FechaPago),
        NumerosFormulario::FormularioMagico(Documento::VolanteMulta, d.Retencion()));
}

// codigoMulta is empty when no fine type is chosen. The barcode receives the fine and the interest
// separately, not the total. Both barcode strings embed doc.Control, so Control runs first.
DocumentoVolante ClsVolanteMulta::Documento(const DatosVolanteMulta& d,
                                            const AgenteVolante& agente) const {
    const bool retencion = d.Retencion();
    const int formulario = NumerosFormulario::NroFormulario(Documento::VolanteMulta, retencion);
    const CalculoVolanteMulta c = Calcular(d);
    const QDate pago = DocumentoVolante::Fecha(d.FechaPago);
    const QString codigoMulta = d.TipoMulta ? QString::number(*d.TipoMulta) : QString();
    // The paper shows every amount in the display format, as the fine's own amount next to it;
    // the screen's "0.00" labels are the screen's.
    const QString total = c.Calculado ? c.Total.Formatear() : QString();

    DocumentoVolante doc;
    doc.Plantilla = QStringLiteral("v_multa.rpt");
    doc.Titulo = QStringLiteral("Intereses");
    doc.Control = Control(d, agente);
    doc.Barras = CodBarras::VolanteMulta(formulario, agente.Cuit, doc.Control, d.PeriodoResolucion,
                                         codigoMulta, d.Monto, c.Interes, pago, false, true);
    doc.BarrasLegible =
        CodBarras::VolanteMulta(formulario, agente.Cuit, doc.Control, d.PeriodoResolucion,
                                codigoMulta, d.Monto, c.Interes, pago, true, true);

    doc.FormulasAgente(agente, formulario, retencion);
    // Looks up the description in tipomulta at print time. Only the code is stored with the
    // voucher.
    doc.Formula(QStringLiteral("tipomulta"),
                d.TipoMulta ? DescripcionMulta(*d.TipoMulta) : QString());
    doc.Formula(QStringLiteral("NroResolucion"), d.NroResolucion);
    doc.Formula(QStringLiteral("PeriodoResolucion"),
                DocumentoVolante::PeriodoMostrar(d.PeriodoResolucion));
    doc.Formula(QStringLiteral("FechaVencimiento"), d.FechaVencimiento);
    doc.Formula(QStringLiteral("MontoMulta"), d.Monto.Formatear());
    doc.Formula(QStringLiteral("FechaPago"), d.FechaPago);
    // SaldoFavorR and MultaIngresa both show the fine amount itself.
    doc.Formula(QStringLiteral("SaldoFavorR"), d.Monto.Formatear());
    doc.Formula(QStringLiteral("MultaIngresa"), d.Monto.Formatear());
    doc.Formula(QStringLiteral("InteresesMora"), c.Calculado ? c.Interes.Formatear() : QString());
    doc.Formula(QStringLiteral("TotalPagar"), total);
    doc.Formula(QStringLiteral("NroVerificador"), doc.Control);
    doc.Formula(QStringLiteral("LblPagarCaption"),
                QStringLiteral("Monto a pagar al ") + d.FechaPago);
    // The same total text as TotalPagar, blank when the dates were incomplete.
    doc.Formula(QStringLiteral("LblPagarImporte"), total);
    doc.Formula(QStringLiteral("CodBarras"), ClsPrint::NumeroBarras(doc.Barras));
    doc.Formula(QStringLiteral("NroBarras"), doc.BarrasLegible);
    return doc;
}
