/*
 * Builds and runs the parameterised SQL that writes, reads, deletes and counts detail lines. Every
 * statement except the insert and the free-text Contar narrows rows with sistema.SQLFiltro(). Its
 * text is pasted into the statement, and its values are bound after the caller's values and before
 * any code, which matches the placeholder order. New lines get the code DevolverMaximo returns,
 * plus the agent's CUIT and CodDJ. Guardar wraps a writer in one transaction after the liquidation
 * stamp and the optional sequencer step.
 */
#include "declarations/LineasDJ.h"

#include "db/Consultas.h"
#include "db/Transaccion.h"
#include "declarations/Declaraciones.h"
#include "shell/ClsSistema.h"

long LineasDJ::Escribir(const ClsSistema& sistema, const QString& tabla,
                        const QString& columnaCodigo, const QStringList& columnas,
                        const QVariantList& valores, std::optional<long> codigo) {
    // Update path: columnas {Fecha, Importe} give "update T set Fecha = ?, Importe = ? where
    // <filter> and Cod = ?". These are bound as the two values, then the filter values, then the
    // code. The given code is returned as is, and the update's row count is not read.
    if (codigo) {
        const SQLCondicion filtro = sistema.SQLFiltro();
        Consultas::Ejecutar(sistema.Base(),
                            QStringLiteral("update %1 set %2 = ? where ")
                                    .arg(tabla, columnas.join(QStringLiteral(" = ?, "))) +
                                filtro.texto + QStringLiteral(" and %1 = ?").arg(columnaCodigo),
                            valores + filtro.valores + QVariantList{qlonglong(*codigo)});
        return *codigo;
    }
    // Insert path: the code from DevolverMaximo becomes the new line's code. CUIT, CodDJ and that
    // code follow the caller's columns, so they line up with the three values appended below; two
    // columns give five placeholders.
    const long nuevo = sistema.DevolverMaximo(tabla, columnaCodigo);
    const QStringList todas =
        columnas + QStringList{QStringLiteral("CUIT"), QStringLiteral("CodDJ"), columnaCodigo};
    QStringList marcas;
    for (qsizetype i = 0; i < todas.size(); ++i)
        marcas << QStringLiteral("?");
    Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(tabla, todas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        valores + QVariantList{sistema.Cuit(), qlonglong(sistema.CodDJ), qlonglong(nuevo)});
    return nuevo;
}

long LineasDJ::Guardar(const ClsSistema& sistema, bool avanzarSecuenciador,
                       const std::function<long()>& escribir) {
    Transaccion t(sistema.Base());
    // The stale-liquidation stamp and the sequencer step run before the write and inside the same
    // transaction. An exception from any of them, or from escribir, skips Confirmar.
    if (Declaraciones::TieneLiquidacion(sistema)) Declaraciones::SellarFechaLiquidacion(sistema);
    if (avanzarSecuenciador) Declaraciones::AvanzarSecuenciador(sistema);
    const long escrito = escribir();
    t.Confirmar();
    return escrito;
}

std::optional<QSqlQuery> LineasDJ::Leer(const ClsSistema& sistema, const QString& tabla,
                                        const QString& columnaCodigo, const QStringList& columnas,
                                        long codigo) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select %1 from %2 where ").arg(columnas.join(QStringLiteral(", ")), tabla) +
            filtro.texto + QStringLiteral(" and %1 = ? limit 1").arg(columnaCodigo),
        filtro.valores + QVariantList{qlonglong(codigo)});
    // The query is handed back already standing on its single row, so callers read values without
    // calling next().
    if (!q.next()) return std::nullopt;
    return q;
}

void LineasDJ::Eliminar(const ClsSistema& sistema, const QString& tabla, const QString& columna,
                        const QVariant& valor) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from %1 where ").arg(tabla) + filtro.texto +
                            QStringLiteral(" and %1 = ?").arg(columna),
                        filtro.valores + QVariantList{valor});
}

SQLCondicion LineasDJ::Excepto(const QString& columnaCodigo, std::optional<long> editado) {
    if (!editado) return {QStringLiteral("1 = 1"), {}};
    return {QStringLiteral("%1 <> ?").arg(columnaCodigo), {qlonglong(*editado)}};
}

long LineasDJ::Contar(const ClsSistema& sistema, const QString& sql, const QVariantList& valores) {
    // An empty or null result converts to 0.
    return static_cast<long>(Consultas::Valor(sistema.Base(), sql, valores).toLongLong());
}

void LineasDJ::EliminarTodas(const ClsSistema& sistema, const QString& tabla) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from %1 where ").arg(tabla) + filtro.texto,
                        filtro.valores);
}

long LineasDJ::Contar(const ClsSistema& sistema, const QString& tabla) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    return static_cast<long>(
        Consultas::Valor(sistema.Base(),
                         QStringLiteral("select count(*) from %1 where ").arg(tabla) + filtro.texto,
                         filtro.valores)
            .toLongLong());
}
