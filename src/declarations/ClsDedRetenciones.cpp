/*
 * Checks, writes and reads the retention lines of the current declaration in DedRetenciones, and
 * reads and sets the declaration's no-movement mark in DJDatos. Validar runs the screen's checks
 * in order and returns the first failure, ending with number lookups in this declaration, in other
 * declarations and among the agent's annulments. Guardar wraps Escribir in LineasDJ's transaction.
 * Escribir and Leer share the column order of Columnas, so a value's position in one matches its
 * index in the other.
 */
#include "declarations/ClsDedRetenciones.h"

#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "db/ValorBase.h"
#include "declarations/Declaraciones.h"
#include "declarations/ImportesLinea.h"
#include "declarations/LineasDJ.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

#include <limits>

namespace {
// Every LineasDJ call and duplicate query in this file names this table; the code column
// identifies one line for Leer, Eliminar and the edited-line exclusion.
const QString Tabla = QStringLiteral("DedRetenciones");
const QString Codigo = QStringLiteral("CodRetencion");

// Escribir's value list and Leer's indexes 0 to 9 follow this order exactly, so adding or moving a
// column means changing both.
QStringList Columnas() {
    return {QStringLiteral("Concepto"),       QStringLiteral("Fecha"),
            QStringLiteral("NroConstancia"),  QStringLiteral("TipoComprobante"),
            QStringLiteral("Letra"),          QStringLiteral("NroComprobante"),
            QStringLiteral("CodClienteProv"), QStringLiteral("BaseRetencion"),
            QStringLiteral("Alicuota"),       QStringLiteral("Importe")};
}

FallaValidacion falla(const QString& mensaje, const QString& campo) {
    return {mensaje, campo};
}

} // namespace

Importe ClsDedRetenciones::ImportePropuesto(Importe base, double alicuota) {
    try {
        // The aliquot is a percentage: a base of 1000 at 3 gives factor 0.03 and 30. When the
        // product leaves the money range, PorFactor throws ErrorImporte and the line gets
        // FueraDeRango, which exceeds MaximoPropuesto, instead of the exception escaping.
        return base.PorFactor(alicuota / 100.0);
    } catch (const ErrorImporte&) {
        return FueraDeRango();
    }
}

const QList<ItemCodigo>& ClsDedRetenciones::Comprobantes() {
    // Codes are stored as they are, so the list has gaps: 6 is absent although LlevaLetra gives it
    // a letter, and "Otros" is 7.
    static const QList<ItemCodigo> lista{
        {1, QStringLiteral("Factura")},        {2, QStringLiteral("Orden de Pago")},
        {3, QStringLiteral("Liquidación")},    {4, QStringLiteral("Recibo")},
        {5, QStringLiteral("Nota de Débito")}, {7, QStringLiteral("Otros")},
    };
    return lista;
}

const QStringList& ClsDedRetenciones::Letras() {
    static const QStringList lista{"A", "B", "C", "M", "O"};
    return lista;
}

bool ClsDedRetenciones::LlevaLetra(std::optional<long> tipo) {
    // An empty optional compares unequal to both codes, so a line without a type never shows the
    // letter.
    return tipo == 1 || tipo == 6;
}

FallaValidacion ClsDedRetenciones::Validar(const ClsSistema& sistema, const DatosRetencion& d,
                                           std::optional<long> editado, bool secuenciadorVisible) {
    // Each check returns at once with the control to focus; required fields come first, then the
    // number format, the subject and the amounts.
    if (!d.Concepto) return falla(QStringLiteral("Debe ingresar el concepto"), CboConcepto);
    if (!d.Fecha.isValid())
        return falla(QStringLiteral("Debe ingresar la fecha de la retención"), TxtFecha);
    if (d.NroConstancia.isEmpty())
        return falla(QStringLiteral("Debe ingresar el número de constancia"), TxtNroConstancia);
    if (!d.TipoComprobante)
        return falla(QStringLiteral("Debe ingresar el tipo de comprobante"), CboComprobante);
    if (d.LetraVisible && d.Letra.isEmpty())
        return falla(QStringLiteral("Debe ingresar la letra del comprobante"), CboLetra);
    if (d.NroComprobante.isEmpty())
        return falla(QStringLiteral("Debe ingresar el número de comprobante"), TxtNroComprobante);
    // A non-empty result is the format error itself, shown as is on the voucher number.
    const QString comprobante = Declaraciones::ValidarNroComprobante(d.NroComprobante);
    if (!comprobante.isEmpty()) return falla(comprobante, TxtNroComprobante);
    if (d.CodClieProv == 0) return falla(MsgSinSujeto, TxtNroCUIT);
    if (const auto f = ImportesLinea::Validar(
            d, QStringLiteral("Debe ingresar la base sujeta a retención/recaudación")))
        return falla(f->mensaje, ImportesLinea::Control(f->campo));
    // The date gets midnight because EstaEnPeriodo takes a date-time; the period runs after the
    // amount checks and before the proposed amount.
    if (!sistema.EstaEnPeriodo(QDateTime(d.Fecha, QTime(0, 0))))
        return falla(QStringLiteral("La fecha de la retención debe estar comprendida en el "
                                    "período que declara"),
                     TxtFecha);
    if (const auto f = ImportesLinea::ValidarPropuesto(d))
        return falla(f->mensaje, ImportesLinea::Control(f->campo));
    // The third argument is the year, which the annulment screen fills with the retention's own
    // year; here it is 0.
    const QString error = Declaraciones::ValidarNroConstancia(sistema, d.NroConstancia, 0);
    if (!error.isEmpty()) return falla(error, TxtNroConstancia);

    // Every number lookup goes through the certificate-number index: the unary plus keeps the
    // engine from walking the whole declaration by its (CUIT, CodDJ) index instead.
    const QVariantList agente{sistema.Cuit(), qlonglong(sistema.CodDJ)};
    // The condition keeps the edited line from counting as its own duplicate; its text is spliced
    // in and its values bound between CodDJ and the number, matching the placeholders' order.
    const SQLCondicion fuera = LineasDJ::Excepto(Codigo, editado);
    // A match in this declaration fails at once. A match in another declaration fails only when
    // that line's date is set and its year and month, taken from characters 1-4 and 6-7 of the
    // stored text, differ from DarPeriodoDJ. A match among the agent's annulments fails only if
    // the user declines.
    if (LineasDJ::Contar(sistema,
                         QStringLiteral("select count(*) from DedRetenciones where +CUIT = ? and "
                                        "+CodDJ = ? and ") +
                             fuera.texto + QStringLiteral(" and NroConstancia = ?"),
                         agente + fuera.valores + QVariantList{d.NroConstancia}) > 0)
        return falla(MsgExisteEnPeriodo, TxtNroConstancia);
    // The same number may appear again only in another declaration of the same period (an
    // original and its rectifications); every line carrying it elsewhere is checked, not just
    // whichever the engine returns first.
    if (LineasDJ::Contar(sistema,
                         QStringLiteral("select count(*) from DedRetenciones where +CUIT = ? and "
                                        "+CodDJ <> ? and ") +
                             fuera.texto +
                             QStringLiteral(" and NroConstancia = ? and Fecha is not null and "
                                            "substr(Fecha, 1, 4) || substr(Fecha, 6, 2) <> ?"),
                         QVariantList{sistema.Cuit(), qlonglong(sistema.CodDJ)} + fuera.valores +
                             QVariantList{d.NroConstancia, sistema.DarPeriodoDJ()}) > 0)
        return falla(MsgExisteEnOtroPeriodo, TxtNroConstancia);
    // The edited line is a retention: its code means nothing among the annulments, which number
    // their own rows.
    if (LineasDJ::Contar(sistema,
                         QStringLiteral("select count(*) from DedRetencionesAnuladas where +CUIT = "
                                        "? and NroConstaciaAnulacion = ?"),
                         QVariantList{sistema.Cuit(), d.NroConstancia}) > 0 &&
        !sistema.Mensaje().Acepta(MsgPreguntaAnulada))
        return falla(MsgExisteAnulada, secuenciadorVisible ? BotModifSecuen : TxtNroConstancia);
    return {};
}

long ClsDedRetenciones::Escribir(const ClsSistema& sistema, const DatosRetencion& d,
                                 std::optional<long> codigo) {
    // Values go in Columnas' order; an empty concept or voucher type is written as 0.
    return LineasDJ::Escribir(sistema, Tabla, Codigo, Columnas(),
                              {qlonglong(d.Concepto.value_or(0)), ValorBase::Fecha(d.Fecha),
                               d.NroConstancia, qlonglong(d.TipoComprobante.value_or(0)), d.Letra,
                               d.NroComprobante, qlonglong(d.CodClieProv), d.Base.ABase(),
                               d.Alicuota, d.Monto.ABase()},
                              codigo);
}

long ClsDedRetenciones::Guardar(const ClsSistema& sistema, const DatosRetencion& datos,
                                std::optional<long> codigo, bool avanzarSecuenciador) {
    // The lambda captures by reference and runs inside LineasDJ::Guardar, so the write, the stamp
    // and the sequencer step commit together.
    return LineasDJ::Guardar(sistema, avanzarSecuenciador,
                             [&] { return Escribir(sistema, datos, codigo); });
}

std::optional<DatosRetencion> ClsDedRetenciones::Leer(const ClsSistema& sistema, long codigo) {
    // No row for the code gives none; otherwise the columns are indexed as in Columnas.
    std::optional<QSqlQuery> q = LineasDJ::Leer(sistema, Tabla, Codigo, Columnas(), codigo);
    if (!q) return std::nullopt;
    DatosRetencion d;
    // Only a null column leaves Concepto empty; a stored 0 comes back as 0, and the same holds for
    // TipoComprobante.
    if (!q->value(0).isNull()) d.Concepto = static_cast<long>(q->value(0).toLongLong());
    d.Fecha = ValorBase::LeerFecha(q->value(1));
    d.NroConstancia = q->value(2).toString();
    if (!q->value(3).isNull()) d.TipoComprobante = static_cast<long>(q->value(3).toLongLong());
    d.Letra = q->value(4).toString();
    // Whether the letter shows is not stored; it is derived again from the voucher type on every
    // read.
    d.LetraVisible = LlevaLetra(d.TipoComprobante);
    d.NroComprobante = q->value(5).toString();
    d.CodClieProv = static_cast<long>(q->value(6).toLongLong());
    d.Base = Importe::DesdeBase(q->value(7));
    d.Alicuota = q->value(8).toDouble();
    d.Monto = Importe::DesdeBase(q->value(9));
    return d;
}

void ClsDedRetenciones::Eliminar(const ClsSistema& sistema, long codigo) {
    LineasDJ::Eliminar(sistema, Tabla, Codigo, qlonglong(codigo));
}

void ClsDedRetenciones::EliminarTodos(const ClsSistema& sistema) {
    LineasDJ::EliminarTodas(sistema, Tabla);
}

long ClsDedRetenciones::Cantidad(const ClsSistema& sistema) {
    return LineasDJ::Contar(sistema, Tabla);
}

bool ClsDedRetenciones::SinMovimiento(const ClsSistema& sistema) {
    // SQLFiltro supplies the condition text and bound values that select the current declaration's
    // DJDatos row; the text is appended as is.
    const SQLCondicion filtro = sistema.SQLFiltro();
    return ValorBase::LeerLogico(Consultas::Valor(
        sistema.Base(), QStringLiteral("select SinMovimiento from DJDatos where ") + filtro.texto,
        filtro.valores));
}

void ClsDedRetenciones::GrabarSinMovimiento(const ClsSistema& sistema, bool marca) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    // The mark is bound before the filter's values because its placeholder comes first in the
    // statement.
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("update DJDatos set SinMovimiento = ? where ") +
                            filtro.texto,
                        QVariantList{ValorBase::Logico(marca)} + filtro.valores);
}
