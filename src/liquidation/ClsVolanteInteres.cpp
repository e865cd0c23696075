/*
 * Handles interest vouchers of two kinds. "Interés por mora" vouchers charge the interest the user
 * enters. "Diferencia de Interés" vouchers charge the calculated interest less what was already
 * paid. Calcular asks the shared ClsIntereses for the interest on the capital paid between the due
 * date and the payment date. ImportePagar, SinImporte, Validar, Control and Documento all reuse
 * that result, so the amount in the control code, the barcodes and the printed labels comes from
 * the same inputs. Rows live in VolIntereses through the TablaVolantes member with register scope.
 */
#include "liquidation/ClsVolanteInteres.h"

#include "common/Reloj.h"
#include "common/a_c_generic.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/CodBarras.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/NumerosFormulario.h"
#include "liquidation/AgenteVolante.h"
#include "liquidation/ClsIntereses.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

using NumerosFormulario::Documento;

ClsVolanteInteres::ClsVolanteInteres(ClsSistema& sistema, ClsIntereses& intereses)
    : sistema(sistema), intereses(intereses),
      tabla(sistema, QStringLiteral("VolIntereses"), QStringLiteral("CodInteres"),
            TablaVolantes::Ambito::Registro) {}

// Both date texts must be exactly 10 characters after trimming. Otherwise the result keeps
// Calculado false and default-valued figures, for example with "5/3/2024". The interest is rounded
// to cents before the subtraction, so Diferencia is whole cents. For example, a raw interest of
// 123.456 becomes 123.46, and with 100.00 already paid Diferencia is 23.46. Dias and Tasa are only
// copied out for the screen.
CalculoVolanteInteres ClsVolanteInteres::Calcular(const DatosVolanteInteres& d) const {
    CalculoVolanteInteres c;
    if (d.FechaVencimiento.trimmed().size() != 10 || d.FechaPago.trimmed().size() != 10) return c;
    const ResultadoInteres r =
        intereses.Calcular(d.ImporteAbonado, DocumentoVolante::Fecha(d.FechaVencimiento),
                           DocumentoVolante::Fecha(d.FechaPago));
    c.Calculado = true;
    c.Dias = r.Dias;
    c.Tasa = r.Coeficiente;
    c.Interes = r.Interes.Redondear(2);
    c.Diferencia = c.Interes - d.InteresAbonado;
    return c;
}

// In difference mode this recomputes through Calcular on every call. With incomplete dates it
// therefore returns the default Importe, not the paid interest.
Importe ClsVolanteInteres::ImportePagar(const DatosVolanteInteres& d) const {
    return d.Diferencia ? Calcular(d).Diferencia : d.InteresAbonado;
}

// Returns empty for mora vouchers, and for difference vouchers whose dates are incomplete, since
// Calculado is false. The comparison is strict, so a difference of exactly 0,00 is reported. For
// example, 50,00 paid against 50,00 calculated gives a difference of 0,00 and a message.
QString ClsVolanteInteres::SinImporte(const DatosVolanteInteres& d) const {
    if (!d.Diferencia) return {};
    const CalculoVolanteInteres c = Calcular(d);
    if (!c.Calculado || c.Diferencia > Importe()) return {};
    return QStringLiteral("No hay diferencia de interés a abonar: el interés por mora abonado "
                          "(%1) no es menor que el interés calculado (%2), la diferencia es %3. "
                          "Un volante de diferencia de interés debe tener un importe a pagar "
                          "mayor que 0,00.")
        .arg(d.InteresAbonado.Formatear(), c.Interes.Formatear(), c.Diferencia.Formatear());
}

// Like the other vouchers, this stops at the first failure. The period check only rejects text
// shorter than six characters. InteresAbonado must be non-zero for both kinds of voucher.
// Presentation must fall between today and today plus 30 days, both ends included. With today
// 10/06, 10/07 passes and 11/07 fails.
FallaValidacion ClsVolanteInteres::Validar(const DatosVolanteInteres& d) const {
    const QDate hoy = Reloj::Hoy();
    const QDate vencimiento = DocumentoVolante::Fecha(d.FechaVencimiento);
    const QDate pago = DocumentoVolante::Fecha(d.FechaPago);
    const QDate presentacion = DocumentoVolante::Fecha(d.FechaPresentacion);
    if (!d.TipoAgente) return {QStringLiteral("Debe ingresar el tipo de agente"), CboTipoAgente};
    if (d.Periodo.size() <= 5)
        return {QStringLiteral("Debe ingresar el período de la resolución"), TxtPeriodo};
    if (!vencimiento.isValid())
        return {QStringLiteral("Debe ingresar la fecha de vencimiento"), TxtFechaVencimiento};
    // The due date's period must equal what DarPeriodoDJSig returns for the entered period. This
    // is the same rule as on payment-on-account vouchers.
    if (ClsSistema::DarPeriodo(vencimiento) != sistema.DarPeriodoDJSig(d.Periodo))
        return {QStringLiteral(
                    "La fecha de vencimiento debe pertenecer al mes siguiente al período actual"),
                TxtFechaVencimiento};
    if (vencimiento.dayOfWeek() >= 6)
        return {QStringLiteral("El día del vencimiento no puede ser Sábado ni Domingo"),
                TxtFechaVencimiento};
    if (!pago.isValid()) return {QStringLiteral("Debe ingresar la fecha de pago"), TxtFechaPago};
    if (d.ImporteAbonado.EsCero())
        return {QStringLiteral("Debe ingresar el capital abonado"), TxtImporteAbonado};
    if (d.InteresAbonado.EsCero())
        return {QStringLiteral("Debe ingresar el interés por mora abonado"), TxtInteresAbonado};
    if (!presentacion.isValid())
        return {QStringLiteral("Debe ingresar la fecha de presentación"), TxtFechaPresentacion};
    // These are text comparisons on YYYYMM, so they rely on Periodo being in that form. Types
    // other than 1 or 2 skip both floors.
    if (*d.TipoAgente == 1 && d.Periodo < QLatin1String("200403"))
        return {QStringLiteral("El período no puede ser anterior al 03-2004"), TxtPeriodo};
    if (*d.TipoAgente == 2 && d.Periodo < QLatin1String("200408"))
        return {QStringLiteral("El período no puede ser anterior al 08-2004"), TxtPeriodo};
    // A payment dated today passes.
    if (pago > hoy)
        return {QStringLiteral("La fecha de pago no puede ser posterior a la fecha del sistema"),
                TxtFechaPago};
    if (presentacion < hoy)
        return {
            QStringLiteral("La fecha de presentación no puede ser anterior a la fecha del sistema"),
            TxtFechaPresentacion};
    if (presentacion > hoy.addDays(30))
        return {QStringLiteral("La fecha de presentación no puede ser posterior a la fecha del "
                               "sistema mas 30 días"),
                TxtFechaPresentacion};
    // SinImporte runs last so that the dates and amounts it recomputes from have already passed
    // their checks. Its message is reported against the interest-paid field.
    if (const QString nada = SinImporte(d); !nada.isEmpty()) return {nada, TxtInteresAbonado};
    return {};
}

// Diferencia is stored as TipoInteres 1 or 0, and an absent TipoAgente as 0. The values must
// follow the order of the column names below.
long ClsVolanteInteres::Guardar(const DatosVolanteInteres& d) {
    const QVariantList columnas{d.Diferencia ? 1 : 0,
                                qlonglong(d.TipoAgente.value_or(0)),
                                d.Periodo,
                                d.NroComprobante,
                                DocumentoVolante::FechaBase(d.FechaVencimiento),
                                DocumentoVolante::FechaBase(d.FechaPago),
                                DocumentoVolante::FechaBase(d.FechaPresentacion),
                                d.ImporteAbonado.ABase(),
                                d.InteresAbonado.ABase()};
    return tabla.Guardar(d.CodInteres,
                         {QStringLiteral("TipoInteres"), QStringLiteral("TipoAgente"),
                          QStringLiteral("Periodo"), QStringLiteral("NroComprobante"),
                          QStringLiteral("FechaVencimiento"), QStringLiteral("FechaPago"),
                          QStringLiteral("FechaPresentacion"), QStringLiteral("ImporteAbonado"),
                          QStringLiteral("InteresAbonado")},
                         columnas);
}

// Any non-zero TipoInteres reads back as a difference voucher. The value(n) indexes follow the
// select list, and nullopt means no row.
std::optional<DatosVolanteInteres> ClsVolanteInteres::Leer(long codInteres) const {
    QSqlQuery q = tabla.Fila(QStringLiteral("TipoInteres, TipoAgente, Periodo, NroComprobante, "
                                            "FechaVencimiento, FechaPago, FechaPresentacion, "
                                            "ImporteAbonado, InteresAbonado"),
                             codInteres);
    if (!q.next()) return std::nullopt;
    DatosVolanteInteres d;
    d.CodInteres = codInteres;
    d.Diferencia = q.value(0).toLongLong() != 0;
    if (!q.value(1).isNull()) d.TipoAgente = long(q.value(1).toLongLong());
    d.Periodo = q.value(2).toString();
    d.NroComprobante = q.value(3).toString();
    d.FechaVencimiento = DocumentoVolante::TextoFecha(q.value(4));
    d.FechaPago = DocumentoVolante::TextoFecha(q.value(5));
    d.FechaPresentacion = DocumentoVolante::TextoFecha(q.value(6));
    d.ImporteAbonado = Importe::DesdeBase(q.value(7));
    d.InteresAbonado = Importe::DesdeBase(q.value(8));
    return d;
}

void ClsVolanteInteres::Eliminar(long codInteres) {
    tabla.Eliminar(codInteres);
}

void ClsVolanteInteres::EliminarTodos() {
    tabla.EliminarTodos();
}

SQLCondicion ClsVolanteInteres::Lista() const {
    return tabla.Lista(
        QStringLiteral("CodInteres, FechaVencimiento, ImporteAbonado, FechaPresentacion"));
}

// The amount is ImportePagar, recomputed on each call for difference vouchers. The date is the
// presentation date. DocumentoVolante::MesRegistro goes where the payment-on-account voucher
// passes its period.
QString ClsVolanteInteres::Control(const DatosVolanteInteres& d,
                                   const AgenteVolante& agente) const {
    return DocumentoVolante::Magico(
        agente.Cuit, ImportePagar(d), DocumentoVolante::MesRegistro, DocumentoVolante::SecRegistro,
        DocumentoVolante::Fecha(d.FechaPresentacion),
        NumerosFormulario::FormularioMagico(Documento::VolanteInteres, d.Retencion()));
}

// This refuses first, through ErrorImpresion with code 0, a difference voucher with nothing to
// collect. pagar repeats ImportePagar's choice using this method's own Calcular result. The
// Inscripcion passed to the barcode depends on retention.
DocumentoVolante ClsVolanteInteres::Documento(const DatosVolanteInteres& d,
                                              const AgenteVolante& agente) const {
    if (const QString nada = SinImporte(d); !nada.isEmpty())
        throw ErrorImpresion(0, QStringLiteral("Volante"), nada);
    const bool retencion = d.Retencion();
    const int formulario = NumerosFormulario::NroFormulario(Documento::VolanteInteres, retencion);
    const CalculoVolanteInteres c = Calcular(d);
    const Importe pagar = d.Diferencia ? c.Diferencia : d.InteresAbonado;
    const QDate presentacion = DocumentoVolante::Fecha(d.FechaPresentacion);
    const QString inscripcion = agente.Inscripcion(retencion);

    DocumentoVolante doc;
    doc.Plantilla = QStringLiteral("v_int.rpt");
    doc.Titulo = QStringLiteral("Intereses");
    // Control recomputes from the same d, so it matches pagar. Both barcode strings embed it, so
    // it must be set before them.
    doc.Control = Control(d, agente);
    doc.Barras =
        CodBarras::VolanteInteres(retencion, formulario, agente.Cuit, doc.Control, d.Periodo,
                                  inscripcion, d.Diferencia, pagar, presentacion, false, true);
    doc.BarrasLegible =
        CodBarras::VolanteInteres(retencion, formulario, agente.Cuit, doc.Control, d.Periodo,
                                  inscripcion, d.Diferencia, pagar, presentacion, true, true);

    doc.FormulasAgente(agente, formulario, retencion);
    doc.Formula(QStringLiteral("EmpAnticipoAno"), DocumentoVolante::PeriodoMostrar(d.Periodo));
    doc.Formula(QStringLiteral("EmpFechaVto"), d.FechaVencimiento);
    doc.Formula(QStringLiteral("FNroComprobante"), d.NroComprobante);
    doc.Formula(QStringLiteral("FFechaPago"), d.FechaPago);
    doc.Formula(QStringLiteral("FMontoAbonado"), d.ImporteAbonado.Formatear());
    // Left blank when either date text is incomplete.
    doc.Formula(QStringLiteral("FInteresCalculado"),
                c.Calculado ? c.Interes.Formatear() : QString());
    // The mora branch blanks the two difference formulas so that the template shows no leftover
    // labels. The difference branch fills them with c.Diferencia.
    if (!d.Diferencia) {
        doc.Formula(QStringLiteral("FTipoInteres"), QStringLiteral("Interés por mora"));
        doc.Formula(QStringLiteral("InteresPagarAbonado"),
                    QStringLiteral("Interés por mora a pagar:"));
        doc.Formula(QStringLiteral("InteresDiferencia"), QString());
        doc.Formula(QStringLiteral("FDifInteres"), QString());
        doc.Formula(QStringLiteral("LblPagarCaption"),
                    QStringLiteral("Interés por mora que se ingresa al ") + d.FechaPresentacion);
    } else {
        doc.Formula(QStringLiteral("FTipoInteres"), QStringLiteral("Diferencia de Interés"));
        doc.Formula(QStringLiteral("InteresPagarAbonado"),
                    QStringLiteral("Interés por mora abonado:"));
        doc.Formula(QStringLiteral("InteresDiferencia"),
                    QStringLiteral("Diferencia de interés a abonar:"));
        doc.Formula(QStringLiteral("FDifInteres"), c.Diferencia.Formatear());
        doc.Formula(QStringLiteral("LblPagarCaption"),
                    QStringLiteral("Diferencia de interés por mora que se ingresa al ") +
                        d.FechaPresentacion);
    }
    // LblPagarImporte shows the amount actually charged. FInteresPagar always shows the interest
    // already entered, in both kinds of voucher.
    doc.Formula(QStringLiteral("LblPagarImporte"), pagar.Formatear());
    doc.Formula(QStringLiteral("NroVerificador"), doc.Control);
    doc.Formula(QStringLiteral("FInteresPagar"), d.InteresAbonado.Formatear());
    doc.Formula(QStringLiteral("FFechaPres"), d.FechaPresentacion);
    // CodBarras gets the Barras string passed through ClsPrint::NumeroBarras, and NroBarras gets
    // the readable string unchanged.
    doc.Formula(QStringLiteral("CodBarras"), ClsPrint::NumeroBarras(doc.Barras));
    doc.Formula(QStringLiteral("NroBarras"), doc.BarrasLegible);
    return doc;
}
