/*
 * Maps annulled perception lines to DedPercepcionesAnuladas in the same way as the perception
 * lines. Columnas fixes the positions shared by Escribir and Leer, and Guardar wraps Escribir in
 * LineasDJ's save. The voucher list is the retention list with a credit note added. Validar runs
 * fewer checks. A missing voucher type is stored as 0 instead of NULL. Papeles starts from the
 * perceptions' report and replaces its template, columns and fill.
 */
#include "declarations/ClsDedPercepcionesAnuladas.h"

#include "db/ValorBase.h"
#include "declarations/ClsDedPercepciones.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/Declaraciones.h"
#include "declarations/LineasDJ.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

namespace {
const QString Tabla = QStringLiteral("DedPercepcionesAnuladas");
const QString Codigo = QStringLiteral("CodPercepcion");

// Escribir's value list and Leer's value(i) indices both follow this order.
QStringList Columnas() {
    return {QStringLiteral("FechaAnulacion"), QStringLiteral("MontoAnulado"),
            QStringLiteral("FechaPer"),       QStringLiteral("TipoComprobante"),
            QStringLiteral("Letra"),          QStringLiteral("NroComprobante"),
            QStringLiteral("CodClienteProv")};
}
} // namespace

const QList<ItemCodigo>& ClsDedPercepcionesAnuladas::Comprobantes() {
    // Built once, on the first call. It inserts code 6 just before the item coded 7, or at the end
    // when there is none; if several items carry 7, it goes before the last. For example, codes 1,
    // 7, 9 become 1, 6, 7, 9.
    static const QList<ItemCodigo> lista = [] {
        QList<ItemCodigo> l = ClsDedRetenciones::Comprobantes();
        qsizetype otros = l.size();
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i].codigo == 7) otros = i;
        l.insert(otros, {6, QStringLiteral("Nota de Crédito")});
        return l;
    }();
    return lista;
}

// Neither the period nor the voucher type is checked here. An empty number goes to
// ValidarNroComprobante rather than being rejected first.
FallaValidacion ClsDedPercepcionesAnuladas::Validar(const DatosPercepcionAnulada& d) {
    if (!d.FechaAnulacion.isValid())
        return {QStringLiteral("Debe ingresar la fecha de la anulación"), TxtFechaAnulacion};
    // Only a zero amount fails here; a negative amount passes this check.
    if (d.MontoAnulado.EsCero())
        return {QStringLiteral("Debe ingresar el monto anulado"), TxtMontoAnulado};
    if (d.CodClieProv == 0) return {ClsDedPercepciones::MsgSinSujeto, TxtNroCUIT};
    const QString comprobante = Declaraciones::ValidarNroComprobante(d.NroComprobante);
    if (!comprobante.isEmpty()) return {comprobante, TxtNroComprobante};
    return {};
}

long ClsDedPercepcionesAnuladas::Escribir(const ClsSistema& sistema,
                                          const DatosPercepcionAnulada& d,
                                          std::optional<long> codigo) {
    // As for perceptions, the letter is stored only while its list applies; otherwise a single
    // blank is stored.
    const QString letra = d.LetraVisible && !d.Letra.isEmpty() ? d.Letra : QStringLiteral(" ");
    return LineasDJ::Escribir(sistema, Tabla, Codigo, Columnas(),
                              {ValorBase::Fecha(d.FechaAnulacion), d.MontoAnulado.ABase(),
                               ValorBase::Fecha(d.FechaPer),
                               qlonglong(d.TipoComprobante.value_or(0)), letra, d.NroComprobante,
                               qlonglong(d.CodClieProv)},
                              codigo);
}

long ClsDedPercepcionesAnuladas::Guardar(const ClsSistema& sistema,
                                         const DatosPercepcionAnulada& datos,
                                         std::optional<long> codigo) {
    return LineasDJ::Guardar(sistema, false, [&] { return Escribir(sistema, datos, codigo); });
}

std::optional<DatosPercepcionAnulada> ClsDedPercepcionesAnuladas::Leer(const ClsSistema& sistema,
                                                                       long codigo) {
    std::optional<QSqlQuery> q = LineasDJ::Leer(sistema, Tabla, Codigo, Columnas(), codigo);
    if (!q) return std::nullopt;
    DatosPercepcionAnulada d;
    d.FechaAnulacion = ValorBase::LeerFecha(q->value(0));
    d.MontoAnulado = Importe::DesdeBase(q->value(1));
    d.FechaPer = ValorBase::LeerFecha(q->value(2));
    // Zero stands for no voucher type, matching how Escribir stores it.
    const long tipo = static_cast<long>(q->value(3).toLongLong());
    if (tipo != 0) d.TipoComprobante = tipo;
    // Trimming turns the stored single blank back into an empty letter.
    d.Letra = q->value(4).toString().trimmed();
    d.LetraVisible = ClsDedRetenciones::LlevaLetra(d.TipoComprobante);
    d.NroComprobante = q->value(5).toString();
    d.CodClieProv = static_cast<long>(q->value(6).toLongLong());
    return d;
}

void ClsDedPercepcionesAnuladas::Eliminar(const ClsSistema& sistema, long codigo) {
    LineasDJ::Eliminar(sistema, Tabla, Codigo, qlonglong(codigo));
}

void ClsDedPercepcionesAnuladas::EliminarTodos(const ClsSistema& sistema) {
    LineasDJ::EliminarTodas(sistema, Tabla);
}

PapelesTrabajo ClsDedPercepcionesAnuladas::Papeles(const ClsSistema& sistema) {
    // Keeps the perceptions' title, selection, Valores and inscription number, and replaces the
    // template, detail, columns and fill.
    PapelesTrabajo p = ClsDedPercepciones::Papeles(sistema);
    p.Plantilla = QStringLiteral("djper_an.rpt");
    p.Detalle = QStringLiteral("Detalle de Percepciones Anuladas");
    p.Columnas = QStringLiteral("CuitProv TEXT, NroIB TEXT, ApellidoYNombre TEXT, "
                                "FechaAnulacion TEXT, DescComprobante TEXT, "
                                "LetraComprobante TEXT, NroComprobante TEXT, "
                                "MontoAnulado INTEGER");
    // Unlike perceptions, the letter is copied as stored, a single blank when absent, and rows are
    // ordered by annulment date and then the subject's CUIT. The '?' placeholders reuse the
    // inherited Valores in the same order.
    p.Relleno = QStringLiteral(
        "insert into TMP select PC.CuitProv, "
        "case when PC.NroIB = '' then '  ' else PC.NroIB end as NroIB, PC.ApellidoYNombre, "
        "RA.FechaAnulacion, "
        "(select Descripcion from EmpComprobante where Codigo = RA.TipoComprobante) "
        "as DescComprobante, "
        "RA.Letra as LetraComprobante, RA.NroComprobante, RA.MontoAnulado "
        "from DedPercepcionesAnuladas RA, EmpProClie PC "
        "where RA.CUIT = ? and RA.CodDJ = ? and PC.CUIT = ? and PC.CodDJ = 0 "
        "and PC.CodClieProv = RA.CodClienteProv order by RA.FechaAnulacion, PC.CuitProv");
    return p;
}
