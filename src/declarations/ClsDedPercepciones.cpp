/*
 * Maps the current declaration's perception lines to the DedPercepciones table. Validar checks the
 * screen's data in order and names the control to focus when a check fails. Escribir turns the
 * data into column values in Columnas' order and hands them to LineasDJ, and Leer reads them back
 * by the same positions. Guardar wraps Escribir in LineasDJ's save. Papeles describes the
 * working-paper report: the columns of a temporary table and the insert that fills it from this
 * table joined with the subjects.
 */
#include "declarations/ClsDedPercepciones.h"

#include "db/Consultas.h"
#include "db/ValorBase.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/Declaraciones.h"
#include "declarations/ImportesLinea.h"
#include "declarations/LineasDJ.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

namespace {
const QString Tabla = QStringLiteral("DedPercepciones");
const QString Codigo = QStringLiteral("CodPercepcion");

// This order ties Escribir's value list to Leer's value(i) indices, so adding or moving a column
// means changing both.
QStringList Columnas() {
    return {QStringLiteral("Concepto"),        QStringLiteral("Fecha"),
            QStringLiteral("TipoComprobante"), QStringLiteral("Letra"),
            QStringLiteral("NroComprobante"),  QStringLiteral("CodClienteProv"),
            QStringLiteral("BasePercepcion"),  QStringLiteral("Alicuota"),
            QStringLiteral("Importe")};
}
} // namespace

// Each check returns as soon as it fails, so only the first failure is reported. The period check
// relies on the earlier check that the date is valid.
FallaValidacion ClsDedPercepciones::Validar(const ClsSistema& sistema, const DatosPercepcion& d) {
    if (!d.Concepto) return {QStringLiteral("Debe ingresar el concepto"), CboConcepto};
    if (!d.Fecha.isValid())
        return {QStringLiteral("Debe ingresar la fecha de la retención/recaudación"), TxtFecha};
    if (!d.TipoComprobante)
        return {QStringLiteral("Debe ingresar el tipo de comprobante"), CboComprobante};
    if (d.LetraVisible && d.Letra.isEmpty())
        return {QStringLiteral("Debe ingresar la letra del comprobante"), CboLetra};
    if (d.NroComprobante.isEmpty())
        return {QStringLiteral("Debe ingresar el número de comprobante"), TxtNroComprobante};
    // An empty text from ValidarNroComprobante means the number is acceptable.
    const QString comprobante = Declaraciones::ValidarNroComprobante(d.NroComprobante);
    if (!comprobante.isEmpty()) return {comprobante, TxtNroComprobante};
    if (d.CodClieProv == 0) return {MsgSinSujeto, TxtNroCUIT};
    // A failure from the shared amount checks carries a field, which Control maps to the control
    // that receives the focus.
    if (const auto f =
            ImportesLinea::Validar(d, QStringLiteral("Debe ingresar la base sujeta a percepción")))
        return {f->mensaje, ImportesLinea::Control(f->campo)};
    // The date is turned into a moment at midnight for the period test.
    if (!sistema.EstaEnPeriodo(QDateTime(d.Fecha, QTime(0, 0))))
        return {QStringLiteral("La fecha de la percepción debe estar comprendida en el período "
                               "que declara"),
                TxtFecha};
    if (const auto f = ImportesLinea::ValidarPropuesto(d))
        return {f->mensaje, ImportesLinea::Control(f->campo)};
    return {};
}

long ClsDedPercepciones::Escribir(const ClsSistema& sistema, const DatosPercepcion& d,
                                  std::optional<long> codigo) {
    // The letter is stored only while its list applies; otherwise one blank.
    const QString letra = d.LetraVisible && !d.Letra.isEmpty() ? d.Letra : QStringLiteral(" ");
    return LineasDJ::Escribir(
        sistema, Tabla, Codigo, Columnas(),
        {d.Concepto ? QVariant(qlonglong(*d.Concepto)) : QVariant(), ValorBase::Fecha(d.Fecha),
         d.TipoComprobante ? QVariant(qlonglong(*d.TipoComprobante)) : QVariant(), letra,
         d.NroComprobante, qlonglong(d.CodClieProv), d.Base.ABase(), d.Alicuota, d.Monto.ABase()},
        codigo);
}

long ClsDedPercepciones::Guardar(const ClsSistema& sistema, const DatosPercepcion& datos,
                                 std::optional<long> codigo) {
    // The lambda defers the write so that it runs inside LineasDJ::Guardar, which returns the
    // line's code.
    return LineasDJ::Guardar(sistema, false, [&] { return Escribir(sistema, datos, codigo); });
}

std::optional<DatosPercepcion> ClsDedPercepciones::Leer(const ClsSistema& sistema, long codigo) {
    std::optional<QSqlQuery> q = LineasDJ::Leer(sistema, Tabla, Codigo, Columnas(), codigo);
    if (!q) return std::nullopt;
    DatosPercepcion d;
    // A NULL column leaves the optional empty rather than setting it to 0.
    if (!q->value(0).isNull()) d.Concepto = static_cast<long>(q->value(0).toLongLong());
    d.Fecha = ValorBase::LeerFecha(q->value(1));
    if (!q->value(2).isNull()) d.TipoComprobante = static_cast<long>(q->value(2).toLongLong());
    // Trimming turns the stored single blank back into an empty letter.
    d.Letra = q->value(3).toString().trimmed();
    // Whether the letter applies is not stored; it is recomputed from the voucher type.
    d.LetraVisible = ClsDedRetenciones::LlevaLetra(d.TipoComprobante);
    d.NroComprobante = q->value(4).toString();
    d.CodClieProv = static_cast<long>(q->value(5).toLongLong());
    d.Base = Importe::DesdeBase(q->value(6));
    d.Alicuota = q->value(7).toDouble();
    d.Monto = Importe::DesdeBase(q->value(8));
    return d;
}

void ClsDedPercepciones::Eliminar(const ClsSistema& sistema, long codigo) {
    LineasDJ::Eliminar(sistema, Tabla, Codigo, qlonglong(codigo));
}

void ClsDedPercepciones::EliminarTodos(const ClsSistema& sistema) {
    LineasDJ::EliminarTodas(sistema, Tabla);
}

long ClsDedPercepciones::Cantidad(const ClsSistema& sistema) {
    return LineasDJ::Contar(sistema, Tabla);
}

PapelesTrabajo ClsDedPercepciones::Papeles(const ClsSistema& sistema) {
    PapelesTrabajo p;
    p.Plantilla = QStringLiteral("djpercep.rpt");
    p.Seleccion = QStringLiteral(" ");
    p.Titulo = QStringLiteral("Percepciones");
    p.Detalle = QStringLiteral("Detalle de Percepciones");
    p.Columnas = QStringLiteral("CuitProv TEXT, NroIB TEXT, ApellidoYNombre TEXT, Fecha TEXT, "
                                "DescComprobante TEXT, LetraComprobante TEXT, "
                                "NroComprobante TEXT, Importe INTEGER");
    // The three '?' take, in the order of Valores, the CUIT, the declaration code and the CUIT
    // again. Subjects are read from declaration 0. An empty NroIB prints as two blanks and an
    // empty or null letter as one.
    p.Relleno = QStringLiteral(
        "insert into TMP select PC.CuitProv, "
        "case when PC.NroIB = '' then '  ' else PC.NroIB end as NroIB, PC.ApellidoYNombre, "
        "RA.Fecha, "
        "(select Descripcion from EmpComprobante where Codigo = RA.TipoComprobante) "
        "as DescComprobante, "
        "case when RA.Letra is null or RA.Letra = '' then ' ' else RA.Letra end "
        "as LetraComprobante, "
        "RA.NroComprobante, RA.Importe "
        "from DedPercepciones RA, EmpProClie PC "
        "where RA.CUIT = ? and RA.CodDJ = ? and PC.CUIT = ? and PC.CodDJ = 0 "
        "and PC.CodClieProv = RA.CodClienteProv order by RA.Fecha, RA.CUIT");
    // The order here must match the order of the '?' placeholders in Relleno.
    p.Valores = {sistema.Cuit(), qlonglong(sistema.CodDJ), sistema.Cuit()};
    p.NroInscripcion = sistema.NroInscPer;
    return p;
}
