#pragma once

#include "db/Consultas.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class ClsSistema;

// The storage every kind of detail line of a declaration shares: one table per kind, rows keyed
// by the agent, the declaration and a row code. Table and column names come from the callers'
// fixed lists; every value is a bound parameter. Each call throws ErrorBase.
class LineasDJ {
public:
    // Writes `columnas` = `valores` into the line `codigo`, or into a new line when there is none;
    // returns the line's code.
    static long Escribir(const ClsSistema& sistema, const QString& tabla,
                         const QString& columnaCodigo, const QStringList& columnas,
                         const QVariantList& valores, std::optional<long> codigo);
    // Runs `escribir` in one transaction with the stamp of a liquidation the change makes stale
    // and, when asked, the step of the certificate sequencer; returns what `escribir` returns.
    static long Guardar(const ClsSistema& sistema, bool avanzarSecuenciador,
                        const std::function<long()>& escribir);
    // The query standing on the line `codigo` with `columnas`, none when there is no such line.
    static std::optional<QSqlQuery> Leer(const ClsSistema& sistema, const QString& tabla,
                                         const QString& columnaCodigo, const QStringList& columnas,
                                         long codigo);
    // Deletes the declaration's lines whose `columna` holds `valor`.
    static void Eliminar(const ClsSistema& sistema, const QString& tabla, const QString& columna,
                         const QVariant& valor);
    // "1 = 1", or the condition that leaves the edited line out of a lookup, so a line never
    // collides with itself.
    static SQLCondicion Excepto(const QString& columnaCodigo, std::optional<long> editado);
    // The number a "select count(*)" returns.
    static long Contar(const ClsSistema& sistema, const QString& sql, const QVariantList& valores);
    static void EliminarTodas(const ClsSistema& sistema, const QString& tabla);
    static long Contar(const ClsSistema& sistema, const QString& tabla);
};
