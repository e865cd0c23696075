/*
 * Checks, writes and reads the retention annulments of the current declaration in
 * DedRetencionesAnuladas. Validar returns the first failed check in the screen's order. It reuses
 * the subject rule and duplicate messages of ClsDedRetenciones and looks the annulment number up
 * among the agent's retentions and annulments. Guardar runs Escribir inside LineasDJ's
 * transaction, and Escribir and Leer share the column order of Columnas. Unlike the retentions,
 * Eliminar deletes by annulment number, not by row code.
 */
#include "declarations/ClsDedRetencionesAnuladas.h"

#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "db/ValorBase.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/Declaraciones.h"
#include "declarations/LineasDJ.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

namespace {
using C = ClsDedRetencionesAnuladas;

// The code column has the same name as in DedRetenciones, but these rows are numbered on their
// own.
const QString Tabla = QStringLiteral("DedRetencionesAnuladas");
const QString Codigo = QStringLiteral("CodRetencion");

// Escribir's values and Leer's indexes 0 to 6 follow this order.
QStringList Columnas() {
    return {QStringLiteral("FechaAnulacion"), QStringLiteral("NroConstaciaAnulacion"),
            QStringLiteral("MontoAnulado"),   QStringLiteral("NroConstanciaRet"),
            QStringLiteral("FechaRet"),       QStringLiteral("MontoRetencion"),
            QStringLiteral("CodClienteProv")};
}

} // namespace

FallaValidacion ClsDedRetencionesAnuladas::Validar(const ClsSistema& sistema,
                                                   const DatosRetencionAnulada& d,
                                                   std::optional<long> editado) {
    if (!d.FechaAnulacion.isValid())
        return {QStringLiteral("Debe ingresar la fecha de la anulación"), TxtFechaAnulacion};
    if (d.NroConstaciaAnulacion.isEmpty())
        return {QStringLiteral("Debe ingresar el número de constancia de anulación"),
                TxtNroConstanciaAnulacion};
    // This runs after the annulment number is known to be non-empty, so an empty retention number
    // never matches here; the failure names no control to focus.
    if (d.NroConstaciaAnulacion == d.NroConstanciaRet)
        return {QStringLiteral("Los números de constancia no pueden ser iguales"), QString()};
    if (d.MontoAnulado.EsCero())
        return {QStringLiteral("Debe ingresar el monto anulado"), TxtMontoAnulado};
    if (d.NroConstanciaRet.isEmpty())
        return {QStringLiteral("Debe ingresar el Nro de Constancia"), TxtNroConstanciaRet};
    if (d.MontoRetencion.EsCero())
        return {QStringLiteral("Debe ingresar el monto de la retención que se anula"),
                TxtMontoRetencion};
    if (d.CodClieProv == 0) return {ClsDedRetenciones::MsgSinSujeto, TxtNroCUIT};
    // The annulment date must fall in the declared period; the retention date is asked for only
    // after this.
    if (!sistema.EstaEnPeriodo(QDateTime(d.FechaAnulacion, QTime(0, 0))))
        return {QStringLiteral("La fecha de la anulación debe estar comprendida en el período que "
                               "declara"),
                TxtFechaAnulacion};
    if (!d.FechaRet.isValid())
        return {QStringLiteral("Debe ingresar la fecha de la retención"), TxtFechaRet};
    // Both bounds compare QString values returned by DarPeriodo: the retention's period may not
    // pass the declaration's.
    const QString periodoRet = ClsSistema::DarPeriodo(d.FechaRet);
    if (periodoRet > sistema.DarPeriodoDJ())
        return {QStringLiteral("El período de la retención no puede ser superior al período de "
                               "la declaración"),
                TxtFechaRet};
    // primerDia is the first day of the declared month, and four months earlier is the oldest
    // period allowed: a declaration of month 6 accepts a retention of month 2 of that year and
    // rejects month 1.
    const QDate primerDia(int(sistema.AñoDJ), int(sistema.MesDJ), 1);
    if (periodoRet < ClsSistema::DarPeriodo(primerDia.addMonths(-4)))
        return {MsgCuatroMeses, TxtFechaRet};
    // Equal amounts pass, so the whole retention may be annulled, but never more than it.
    if (d.MontoRetencion < d.MontoAnulado)
        return {QStringLiteral("El monto de la retención anulada debe ser mayor o igual al monto "
                               "que se está anulando"),
                TxtMontoRetencion};
    // The retention's own number carries the year of its own date.
    const QString error =
        Declaraciones::ValidarNroConstancia(sistema, d.NroConstanciaRet, d.FechaRet.year());
    if (!error.isEmpty()) return {error, TxtNroConstanciaRet};
    // The annulment number is checked with 0 as the year, and its format error is replaced by a
    // fixed message.
    if (!Declaraciones::ValidarNroConstancia(sistema, d.NroConstaciaAnulacion, 0).isEmpty())
        return {QStringLiteral("El número de constancia de anulación no es válido"),
                TxtNroConstanciaAnulacion};

    // The edited line is an annulment: its code leaves it out of the annulments only, never a
    // retention that happens to have the same row number.
    const SQLCondicion fuera = LineasDJ::Excepto(Codigo, editado);
    // This lookup spans all the agent's declarations and leaves fuera out, since the edited code
    // belongs to the annulments table.
    if (LineasDJ::Contar(sistema,
                         QStringLiteral("select count(*) from DedRetenciones where +CUIT = ? and "
                                        "NroConstancia = ?"),
                         QVariantList{sistema.Cuit(), d.NroConstaciaAnulacion}) > 0) {
        // With SecDJ zero a match fails outright; otherwise the user may accept it and the checks
        // go on.
        if (sistema.SecDJ == 0) return {MsgExisteRetencion, TxtNroConstanciaAnulacion};
        if (!sistema.Mensaje().Acepta(MsgPreguntaRetencion))
            return {MsgExisteRetencion, TxtNroConstanciaAnulacion};
    }
    // Number lookups go through the annulment-number index (the unary plus keeps the engine off
    // the declaration index, which would walk every line of the declaration).
    if (LineasDJ::Contar(
            sistema,
            QStringLiteral("select count(*) from DedRetencionesAnuladas where +CUIT = ? and "
                           "+CodDJ = ? and ") +
                fuera.texto + QStringLiteral(" and NroConstaciaAnulacion = ?"),
            QVariantList{sistema.Cuit(), qlonglong(sistema.CodDJ)} + fuera.valores +
                QVariantList{d.NroConstaciaAnulacion}) > 0)
        return {ClsDedRetenciones::MsgExisteEnPeriodo, TxtNroConstanciaAnulacion};
    // A number used in another declaration fails only when that annulment's date is set and its
    // year and month, taken from characters 1-4 and 6-7 of the stored text, differ from the
    // declared period.
    if (LineasDJ::Contar(
            sistema,
            QStringLiteral("select count(*) from DedRetencionesAnuladas where +CUIT = ? and "
                           "+CodDJ <> ? and ") +
                fuera.texto +
                QStringLiteral(" and NroConstaciaAnulacion = ? and FechaAnulacion is not null "
                               "and substr(FechaAnulacion, 1, 4) || "
                               "substr(FechaAnulacion, 6, 2) <> ?"),
            QVariantList{sistema.Cuit(), qlonglong(sistema.CodDJ)} + fuera.valores +
                QVariantList{d.NroConstaciaAnulacion, sistema.DarPeriodoDJ()}) > 0)
        return {ClsDedRetenciones::MsgExisteEnOtroPeriodo, TxtNroConstanciaAnulacion};
    return {};
}

long ClsDedRetencionesAnuladas::Escribir(const ClsSistema& sistema, const DatosRetencionAnulada& d,
                                         std::optional<long> codigo) {
    // Dates go through ValorBase::Fecha and amounts through ABase, in Columnas' order.
    return LineasDJ::Escribir(sistema, Tabla, Codigo, Columnas(),
                              {ValorBase::Fecha(d.FechaAnulacion), d.NroConstaciaAnulacion,
                               d.MontoAnulado.ABase(), d.NroConstanciaRet,
                               ValorBase::Fecha(d.FechaRet), d.MontoRetencion.ABase(),
                               qlonglong(d.CodClieProv)},
                              codigo);
}

long ClsDedRetencionesAnuladas::Guardar(const ClsSistema& sistema,
                                        const DatosRetencionAnulada& datos,
                                        std::optional<long> codigo, bool avanzarSecuenciador) {
    // The write runs inside LineasDJ::Guardar, so the line, the liquidation stamp and any
    // sequencer step are stored together.
    return LineasDJ::Guardar(sistema, avanzarSecuenciador,
                             [&] { return Escribir(sistema, datos, codigo); });
}

std::optional<DatosRetencionAnulada> ClsDedRetencionesAnuladas::Leer(const ClsSistema& sistema,
                                                                     long codigo) {
    std::optional<QSqlQuery> q = LineasDJ::Leer(sistema, Tabla, Codigo, Columnas(), codigo);
    if (!q) return std::nullopt;
    DatosRetencionAnulada d;
    // Columns are read back by position, as listed in Columnas.
    d.FechaAnulacion = ValorBase::LeerFecha(q->value(0));
    d.NroConstaciaAnulacion = q->value(1).toString();
    d.MontoAnulado = Importe::DesdeBase(q->value(2));
    d.NroConstanciaRet = q->value(3).toString();
    d.FechaRet = ValorBase::LeerFecha(q->value(4));
    d.MontoRetencion = Importe::DesdeBase(q->value(5));
    d.CodClieProv = static_cast<long>(q->value(6).toLongLong());
    return d;
}

void ClsDedRetencionesAnuladas::Eliminar(const ClsSistema& sistema, const QString& numero) {
    // Keyed on the annulment number instead of the row code, so every row carrying that number is
    // removed.
    LineasDJ::Eliminar(sistema, Tabla, QStringLiteral("NroConstaciaAnulacion"), numero);
}

void ClsDedRetencionesAnuladas::EliminarTodos(const ClsSistema& sistema) {
    LineasDJ::EliminarTodas(sistema, Tabla);
}
