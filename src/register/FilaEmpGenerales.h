#pragma once

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

class ClsSistema;

// The agent's one EmpGenerales row of the current declaration filter, shared by the general data
// and the signatory: both read some of its columns and write theirs, adding the row when the
// filter has none yet.
class FilaEmpGenerales {
public:
    // "select <columnas> from EmpGenerales where <filter>", positioned before the first row.
    static QSqlQuery Leer(const ClsSistema& sistema, const QString& columnas);
    // Sets each column to its value in the filter's row, in one transaction; a missing row is
    // added with the agent's CUIT and the current CodDJ. Column names come from the callers'
    // fixed lists only.
    static void Escribir(ClsSistema& sistema, const QStringList& columnas,
                         const QVariantList& valores);
};
