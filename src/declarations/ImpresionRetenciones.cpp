/*
 * Builds the DocumentoDetalle of three printouts of a retention line: the certificate, its
 * annulment certificate and the per-act payment voucher. They take the data the screen passes plus
 * lookups in the declaration's tables, and nothing is printed here. Each builder first reads the
 * inscription number with the SQLFiltroDJCero filter. When no general data row exists it returns
 * none and writes MsgSinGenerales through `error`, if one is given. The subject's code is found
 * from the line that carries the certificate number and is used to fetch the address. The voucher
 * also carries a control code and two barcode texts.
 */
#include "declarations/ImpresionRetenciones.h"

#include "common/a_c_generic.h"
#include "db/Consultas.h"
#include "db/ValorBase.h"
#include "declarations/SujetoDetalle.h"
#include "forms_output/ClsMagico.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/CodBarras.h"
#include "shell/ClsSistema.h"
#include "shell/ClsZaho.h"
#include "shell/Inicial.h"

namespace {
// The live register's retention inscription number; none when the general data are missing.
std::optional<QString> inscripcionViva(const ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltroDJCero();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select NroInscripcionRetencion from EmpGenerales where ") + filtro.texto,
        filtro.valores);
    // Only the first row counts; a row whose value is null gives an empty text, not none.
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// The subject's code of the line that carries the certificate number.
long sujetoDeLinea(const ClsSistema& sistema, const QString& tabla, const QString& columna,
                   const QString& numero) {
    // The filter values come before the number, in placeholder order; with no matching line, the
    // null value reads as code 0.
    const SQLCondicion filtro = sistema.SQLFiltro();
    // Table and column come from the two fixed pairs of this file.
    return static_cast<long>(
        Consultas::Valor(sistema.Base(),
                         QStringLiteral("select CodClienteProv from %1 where ").arg(tabla) +
                             filtro.texto + QStringLiteral(" and %1 = ? limit 1").arg(columna),
                         filtro.valores + QVariantList{numero})
            .toLongLong());
}

QString vencimiento(const ClsSistema& sistema) {
    // The due date of the declared year and month, written day/month/year for the template.
    return Inicial::FechaVencimientoDJ(sistema.AñoDJ, sistema.MesDJ)
        .toString(QStringLiteral("dd/MM/yyyy"));
}

// The subject's lines of a certificate: who is withheld from and, when not inscribed, where.
void sujeto(DocumentoDetalle& doc, const ClsSistema& sistema, const QString& cuit,
            const QString& inscripcion, const QString& nombre, long codigo) {
    // These three formulas are added for every subject; the rest depend on the inscription.
    doc.Agregar(QStringLiteral("sujetoCuit"), cuit);
    doc.Agregar(QStringLiteral("sujetoNInsc"), inscripcion);
    doc.Agregar(QStringLiteral("sujetoApeyNom"), nombre);
    const QString insc = inscripcion.trimmed();
    // A blank inscription or "0" counts as not inscribed; " 0 " is trimmed to "0" first.
    if (insc.isEmpty() || insc == QLatin1String("0")) {
        doc.Agregar(QStringLiteral("sujetonoinsc"), QStringLiteral("  X "));
        const SujetoDetalle::Partido dom =
            SujetoDetalle::PartirDomicilio(SujetoDetalle::Domicilio(sistema, codigo));
        doc.Agregar(QStringLiteral("sujetoDom"), QStringLiteral("Domicilio: ") + dom.primera);
        // The address comes split over two lines, and the second formula is added only when the
        // address was cut, so otherwise the template gets no sujetoDom2.
        if (dom.cortado) doc.Agregar(QStringLiteral("sujetoDom2"), dom.segunda);
    } else {
        // Inscribed subjects get single spaces, so the mark and address fields print blank.
        doc.Agregar(QStringLiteral("sujetonoinsc"), QStringLiteral(" "));
        doc.Agregar(QStringLiteral("sujetoDom"), QStringLiteral(" "));
    }
}

QString numero(double valor) {
    // The aliquot goes through a_c_generic's display form as a double rather than as an Importe.
    return a_c_generic(valor).Str_NumMostrar();
}
} // namespace

std::optional<DocumentoDetalle> ImpresionRetenciones::Constancia(const ClsSistema& sistema,
                                                                 const ClsZaho& zaho,
                                                                 const DatosImpresionRetencion& d,
                                                                 QString* error) {
    const std::optional<QString> insc = inscripcionViva(sistema);
    if (!insc) {
        // The message is written only when the caller passed a place for it.
        if (error) *error = MsgSinGenerales;
        return std::nullopt;
    }
    DocumentoDetalle doc;
    doc.Plantilla = QStringLiteral("cons_ret.rpt");
    doc.Titulo = QStringLiteral("Intereses");
    doc.Agregar(QStringLiteral("EmpCuit"), sistema.Cuit());
    doc.Agregar(QStringLiteral("LblAgente"), QStringLiteral("Agentes de Retención"));
    doc.Agregar(QStringLiteral("EmpNroIng"), *insc);
    // The agent's name goes through Str_Depurar before printing.
    doc.Agregar(QStringLiteral("EmpRazonSocial"), a_c_generic(zaho.Descripcion).Str_Depurar());
    doc.Agregar(QStringLiteral("EmpNroConstancia"), d.NroConstancia);
    // The subject's code comes from the DedRetenciones line with this certificate number, not from
    // the data passed in.
    sujeto(doc, sistema, d.CuitSujeto, d.NroInscSujeto, d.NombreSujeto,
           sujetoDeLinea(sistema, QStringLiteral("DedRetenciones"), QStringLiteral("NroConstancia"),
                         d.NroConstancia));
    doc.Agregar(QStringLiteral("Periodo"), sistema.DarPeriodoDJ());
    doc.Agregar(QStringLiteral("empFechaVto"), d.FechaTexto);
    doc.Agregar(QStringLiteral("retTipoComp"), d.TipoComprobante);
    doc.Agregar(QStringLiteral("retLetra"), d.Letra);
    doc.Agregar(QStringLiteral("retConcepto"), d.Concepto);
    doc.Agregar(QStringLiteral("retNroComp"), d.NroComprobante);
    doc.Agregar(QStringLiteral("retBase"), d.Base.Formatear());
    doc.Agregar(QStringLiteral("retAlicuota"), numero(d.Alicuota));
    doc.Agregar(QStringLiteral("retImpRet"), d.Monto.Formatear());
    // This line gives the declaration's due date as the date by which the amount is to be paid in.
    doc.Agregar(QStringLiteral("retFechaAl"),
                QStringLiteral("Monto a ingresar al: ") + vencimiento(sistema));
    // The amount to pay repeats the withheld amount, formatted like the other money fields.
    doc.Agregar(QStringLiteral("lblPagarImporte"), d.Monto.Formatear());
    return doc;
}

std::optional<DocumentoDetalle>
ImpresionRetenciones::ConstanciaAnulacion(const ClsSistema& sistema, const ClsZaho& zaho,
                                          const DatosImpresionAnulacion& d, QString* error) {
    const std::optional<QString> insc = inscripcionViva(sistema);
    if (!insc) {
        if (error) *error = MsgSinGenerales;
        return std::nullopt;
    }
    DocumentoDetalle doc;
    doc.Plantilla = QStringLiteral("consreta.rpt");
    doc.Titulo = QStringLiteral("RetencionesAnuladas");
    doc.Agregar(QStringLiteral("EmpCuit"), sistema.Cuit());
    doc.Agregar(QStringLiteral("LblAgente"), QStringLiteral("Agentes de Retención"));
    doc.Agregar(QStringLiteral("EmpNroIng"), *insc);
    doc.Agregar(QStringLiteral("EmpRazonSocial"), zaho.Descripcion);
    // The annulment number fills EmpNroConstancia, and the subject is found in
    // DedRetencionesAnuladas by that same number.
    doc.Agregar(QStringLiteral("EmpNroConstancia"), d.NroConstaciaAnulacion);
    sujeto(doc, sistema, d.CuitSujeto, d.NroInscSujeto, d.NombreSujeto,
           sujetoDeLinea(sistema, QStringLiteral("DedRetencionesAnuladas"),
                         QStringLiteral("NroConstaciaAnulacion"), d.NroConstaciaAnulacion));
    doc.Agregar(QStringLiteral("Periodo"), sistema.DarPeriodoDJ());
    // Here empFechaVto carries the annulment date text, while the due date goes into retFechaAl.
    doc.Agregar(QStringLiteral("empFechaVto"), d.FechaAnulacionTexto);
    doc.Agregar(QStringLiteral("retNroComp"), d.NroConstanciaRet);
    doc.Agregar(QStringLiteral("retImpRet"), d.MontoAnulado.Formatear());
    doc.Agregar(QStringLiteral("retFechaAl"),
                QStringLiteral("Monto a ingresar al: ") + vencimiento(sistema));
    doc.Agregar(QStringLiteral("lblPagarImporte"), d.MontoAnulado.Formatear());
    return doc;
}

std::optional<DocumentoDetalle>
ImpresionRetenciones::VolantePorActo(const ClsSistema& sistema, const ClsZaho& zaho,
                                     const DatosImpresionRetencion& d, QString* error) {
    const std::optional<QString> insc = inscripcionViva(sistema);
    if (!insc) {
        if (error) *error = MsgSinGenerales;
        return std::nullopt;
    }
    DocumentoDetalle doc;
    doc.Plantilla = QStringLiteral("v_ppacto.rpt");
    doc.Titulo = QStringLiteral("Intereses");
    doc.Agregar(QStringLiteral("EmpCuit"), sistema.Cuit());
    // Only the voucher prints the form number, the same FormularioPorActo that is passed to the
    // control code.
    doc.Agregar(QStringLiteral("NroFormulario"), QString::number(FormularioPorActo));
    doc.Agregar(QStringLiteral("LblAgente"), QStringLiteral("Agentes de Retención"));
    doc.Agregar(QStringLiteral("EmpNroIng"), *insc);
    doc.Agregar(QStringLiteral("EmpRazonSocial"), zaho.Descripcion);
    doc.Agregar(QStringLiteral("EmpNroConstancia"), d.NroConstancia);
    // Unlike the certificates, the voucher prints the address whether or not the subject is
    // inscribed, and its second line is sujetoDom1.
    doc.Agregar(QStringLiteral("sujetoCuit"), d.CuitSujeto);
    doc.Agregar(QStringLiteral("sujetoNInsc"), d.NroInscSujeto);
    doc.Agregar(QStringLiteral("sujetoApeyNom"), d.NombreSujeto);
    const SujetoDetalle::Partido dom = SujetoDetalle::PartirDomicilio(SujetoDetalle::Domicilio(
        sistema, sujetoDeLinea(sistema, QStringLiteral("DedRetenciones"),
                               QStringLiteral("NroConstancia"), d.NroConstancia)));
    doc.Agregar(QStringLiteral("sujetoDom"), QStringLiteral("Domicilio: ") + dom.primera);
    if (dom.cortado) doc.Agregar(QStringLiteral("sujetoDom1"), dom.segunda);
    doc.Agregar(QStringLiteral("Periodo"), sistema.DarPeriodoDJ());
    // The due date fills empFechaVto, and the line's date text goes to empFechaRet.
    doc.Agregar(QStringLiteral("empFechaVto"), vencimiento(sistema));
    doc.Agregar(QStringLiteral("empFechaRet"), d.FechaTexto);
    doc.Agregar(QStringLiteral("retTipoComp"), d.TipoComprobante);
    doc.Agregar(QStringLiteral("retLetra"), d.Letra);
    doc.Agregar(QStringLiteral("retNroComp"), d.NroComprobante);
    doc.Agregar(QStringLiteral("retConcepto"), d.Concepto);
    doc.Agregar(QStringLiteral("retBase"), d.Base.Formatear());
    doc.Agregar(QStringLiteral("retAlicuota"), numero(d.Alicuota));
    doc.Agregar(QStringLiteral("retImpRet"), d.Monto.Formatear());
    doc.Agregar(QStringLiteral("retFechaAl"), QStringLiteral("Monto a ingresar: "));
    doc.Agregar(QStringLiteral("lblPagarImporte"), d.Monto.Formatear());

    // The control code binds the voucher to this line: its stored date, and its code together
    // with the declaration's code and sequence.
    const SQLCondicion filtro = sistema.SQLFiltro();
    // The date comes from the stored DedRetenciones row, not from d.FechaTexto, and is passed at
    // midnight.
    const QDate fecha = ValorBase::LeerFecha(
        Consultas::Valor(sistema.Base(),
                         QStringLiteral("select Fecha from DedRetenciones where ") + filtro.texto +
                             QStringLiteral(" and CodRetencion = ?"),
                         filtro.valores + QVariantList{qlonglong(d.CodRetencion)}));
    // The three codes are summed into one argument: retention 12, declaration 5 and sequence 1
    // give 18.
    const QString control = ClsMagico::Magico_App(sistema.Cuit(), d.Monto, sistema.MesDJ,
                                                  d.CodRetencion + sistema.CodDJ + sistema.SecDJ,
                                                  QDateTime(fecha, QTime(0, 0)), FormularioPorActo);
    doc.Agregar(QStringLiteral("NroVerificador"), control);
    const QString periodo = sistema.DarPeriodoDJ();
    // The barcode text is built twice, differing only in the sixth argument. The first text goes
    // through NumeroBarras and is marked for quote rewriting; the second is printed as is.
    const QString barras = CodBarras::RetencionPorActo(sistema.Cuit(), control, periodo,
                                                       d.CuitSujeto, d.Monto, false, true);
    doc.Agregar(QStringLiteral("CodBarras"), ClsPrint::NumeroBarras(barras), true);
    doc.Agregar(QStringLiteral("NroBarras"),
                CodBarras::RetencionPorActo(sistema.Cuit(), control, periodo, d.CuitSujeto, d.Monto,
                                            true, true));
    return doc;
}
