/*
 * Finds a client or provider of the register by CUIT or by code, builds its address as one line
 * and splits that line for printing. Both lookups share one query: the caller's condition comes
 * first, then the system's filter, and the caller's value is bound ahead of the filter's values.
 */
#include "declarations/SujetoDetalle.h"

#include "db/Consultas.h"
#include "db/ValorBase.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

namespace {
std::optional<SujetoDetalle> leer(const ClsSistema& sistema, const QString& condicion,
                                  const QVariant& valor) {
    // The condition holds one placeholder that precedes the filter's placeholders, which is why
    // valor leads the bound list.
    const SQLCondicion filtro = sistema.SQLFiltroDJCero();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select CodClieProv, CuitProv, ApellidoYNombre, NroIB, SituacionIB, "
                       "EsConvenio from EmpProClie where ") +
            condicion + QStringLiteral(" and ") + filtro.texto + QStringLiteral(" limit 1"),
        QVariantList{valor} + filtro.valores);
    // When several rows match, only the first one returned is used; when none match, the result is
    // nothing.
    if (!q.next()) return std::nullopt;
    SujetoDetalle s;
    s.CodClieProv = static_cast<long>(q.value(0).toLongLong());
    s.CuitProv = q.value(1).toString();
    s.ApellidoYNombre = q.value(2).toString();
    s.NroIB = q.value(3).toString();
    s.SituacionIB = static_cast<long>(q.value(4).toLongLong());
    s.EsConvenio = ValorBase::LeerLogico(q.value(5));
    return s;
}
} // namespace

std::optional<SujetoDetalle> SujetoDetalle::PorCuit(const ClsSistema& sistema,
                                                    const QString& cuit) {
    return leer(sistema, QStringLiteral("CuitProv = ?"), cuit);
}

std::optional<SujetoDetalle> SujetoDetalle::PorCodigo(const ClsSistema& sistema, long codigo) {
    return leer(sistema, QStringLiteral("CodClieProv = ?"), qlonglong(codigo));
}

// Takes the first address row with CodDueño 3 and CodDJ 0 for this CUIT and code, joined to its
// province. A missing row, or a province code with no match, gives no value.
QString SujetoDetalle::Domicilio(const ClsSistema& sistema, long codigo) {
    // A missing part reads as empty, so one empty column does not blank the whole line.
    const QVariant texto = Consultas::Valor(
        sistema.Base(),
        QStringLiteral(
            "select coalesce(d.Calle, '') || ' ' || coalesce(d.Numero, '') || ' Torre ' || "
            "coalesce(d.Torre, '') || ' Piso ' || coalesce(d.Piso, '') || ' Dto: ' || "
            "coalesce(d.DeptoOficina, '') || ' Sector: ' || coalesce(d.Sector, '') || ' ' || "
            "coalesce(d.Barrio, '') || ' - ' || coalesce(d.Localidad, '') || ' (' || "
            "coalesce(d.CodPostal, '') || ')' || ' Prov: ' || coalesce(p.Descripcion, '') "
            "from Domicilios d, Provincias p where d.CUIT = ? and d.\"CodDueño\" = 3 and "
            "d.CodDJ = 0 and d.CodReferencia = ? and d.CodProvincia = p.Codigo limit 1"),
        {sistema.Cuit(), qlonglong(codigo)});
    // When nothing matched, a single blank is returned instead of an empty string.
    return texto.isNull() ? QStringLiteral(" ") : texto.toString();
}

SujetoDetalle::Partido SujetoDetalle::PartirDomicilio(const QString& domicilio) {
    // Example: a 95-character address stays whole on the first line and is not marked as cut.
    if (domicilio.size() < 96) return {domicilio, QString(), false};
    // Only the first 95 characters are searched, and the blank stays on the first line. A blank at
    // index 40 gives 41 characters, then the rest of the address.
    const qsizetype blanco = domicilio.left(95).lastIndexOf(QLatin1Char(' '));
    // With no blank in the first 95 characters, the first line is empty, the whole text goes to
    // the second, and the address is still marked as cut.
    if (blanco < 0) return {QString(), domicilio, true};
    return {domicilio.left(blanco + 1), domicilio.mid(blanco + 1), true};
}
