/*
 * Generic storage for one voucher table, building update, insert, select and delete statements
 * from the table and key names given at construction. Every statement is restricted by Filtro: the
 * register filter (CodDJ 0) or the current declaration's filter, chosen by the scope. Each call
 * therefore sees only the rows that filter selects. An insert takes its code from the system and
 * writes CUIT, CodDJ and the code before the caller's columns.
 */
#include "liquidation/TablaVolantes.h"

#include "shell/ClsSistema.h"

TablaVolantes::TablaVolantes(ClsSistema& sistema, QString tabla, QString clave, Ambito ambito)
    : sistema(sistema), tabla(std::move(tabla)), clave(std::move(clave)), ambito(ambito) {}

// The scope is fixed at construction, but the declaration filter is built on each call, so it
// follows whatever declaration the system stands on at that moment.
SQLCondicion TablaVolantes::Filtro() const {
    return ambito == Ambito::Registro ? sistema.SQLFiltroDJCero() : sistema.SQLFiltro();
}

long TablaVolantes::Guardar(long codigo, const QStringList& columnas,
                            const QVariantList& valores) const {
    // A non-zero code updates, and the update is also restricted by the filter; a code outside the
    // scope changes no row yet is still returned.
    if (codigo != 0) {
        const SQLCondicion filtro = Filtro();
        // With columns {"A","B"} the set clause is "A = ?, B = ?". The parameters go in statement
        // order: the values, then the filter's values, then the code.
        Consultas::Ejecutar(sistema.Base(),
                            QStringLiteral("update ") + tabla + QStringLiteral(" set ") +
                                columnas.join(QStringLiteral(" = ?, ")) +
                                QStringLiteral(" = ? where ") + filtro.texto +
                                QStringLiteral(" and ") + clave + QStringLiteral(" = ?"),
                            valores + filtro.valores + QVariantList{qlonglong(codigo)});
        return codigo;
    }
    // The new code comes from sistema.DevolverMaximo on this table's key column.
    codigo = sistema.DevolverMaximo(tabla, clave);
    // Register rows always get CodDJ 0; declaration rows get the system's current CodDJ.
    const qlonglong codDJ = ambito == Ambito::Registro ? 0 : qlonglong(sistema.CodDJ);
    QStringList marcas;
    // Three extra placeholders cover CUIT, CodDJ and the key, e.g. two columns give five "?".
    for (int i = 0; i < columnas.size() + 3; ++i)
        marcas << QStringLiteral("?");
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("insert into ") + tabla + QStringLiteral(" (CUIT, CodDJ, ") +
                            clave + QStringLiteral(", ") + columnas.join(QStringLiteral(", ")) +
                            QStringLiteral(") values (") + marcas.join(QStringLiteral(", ")) +
                            QLatin1Char(')'),
                        QVariantList{sistema.Cuit(), codDJ, qlonglong(codigo)} + valores);
    return codigo;
}

// The query is returned unpositioned; the caller's first next() moves to the row, or returns false
// when no row in scope has that code.
QSqlQuery TablaVolantes::Fila(const QString& columnas, long codigo) const {
    const SQLCondicion filtro = Filtro();
    return Consultas::Ejecutar(sistema.Base(),
                               QStringLiteral("select ") + columnas + QStringLiteral(" from ") +
                                   tabla + QStringLiteral(" where ") + filtro.texto +
                                   QStringLiteral(" and ") + clave + QStringLiteral(" = ?"),
                               filtro.valores + QVariantList{qlonglong(codigo)});
}

void TablaVolantes::Eliminar(long codigo) const {
    const SQLCondicion filtro = Filtro();
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from ") + tabla + QStringLiteral(" where ") +
                            filtro.texto + QStringLiteral(" and ") + clave + QStringLiteral(" = ?"),
                        filtro.valores + QVariantList{qlonglong(codigo)});
}

// Removes every row of the table within the scope: all register rows of the agent, or all rows of
// the current declaration.
void TablaVolantes::EliminarTodos() const {
    const SQLCondicion filtro = Filtro();
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from ") + tabla + QStringLiteral(" where ") +
                            filtro.texto,
                        filtro.valores);
}

// Only builds the statement and its parameters without running it, and adds no ordering.
SQLCondicion TablaVolantes::Lista(const QString& columnas) const {
    const SQLCondicion filtro = Filtro();
    return {QStringLiteral("select ") + columnas + QStringLiteral(" from ") + tabla +
                QStringLiteral(" where ") + filtro.texto,
            filtro.valores};
}
