#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Copies and deletes whole declarations. A declaration owns one row set in every local table
// that has a CodDJ column; those tables are found at run time from the database's own table
// list, so a table added to the catalogue later is carried without touching this code. Each
// table is copied or emptied by one set statement, and the whole operation runs in one
// transaction: an error leaves every table as it was.
class ClsOperDJ {
public:
    // The local tables (main schema only, not the attached catalogue) with a CodDJ column, in
    // the order the database lists them. Throws ErrorBase.
    static QStringList TablasConCodDJ(const QSqlDatabase& db);

    // The quoted names of every column of `tabla` in their defined order, comma separated,
    // leaving out those equal to an entry of `excepto` ignoring case. Throws ErrorBase.
    static QString TraerTodosCampos(const QSqlDatabase& db, const QString& tabla,
                                    const QStringList& excepto);
    // Whether `tabla` has the column `campo` (ignoring case); an error looking it up is false.
    static bool TieneCampo(const QSqlDatabase& db, const QString& tabla, const QString& campo);

    // Copies every row of declaration `desde` into declaration `hasta`, then stamps the
    // DJDatos row of `hasta` with the current moment and `secuencia`. Partial payments are not
    // copied as such (they would lock the copy's lines): each becomes a payment on account of
    // `hasta` for the capital it paid, so what was paid still counts. One transaction.
    // Throws ErrorBase.
    static void CopiarDJ(long desde, long hasta, const QString& cuit, const QSqlDatabase& db,
                         long secuencia);
    // Deletes every row of the declaration, its DJDatos row included. One transaction.
    // Throws ErrorBase.
    static void EliminarDJTablas(const QSqlDatabase& db, long codDJ, const QString& cuit);

    // The copy of CopiarDJ without the stamp and without a transaction of its own: for a caller
    // that already holds one. Throws ErrorBase.
    static void CopiarFilas(const QSqlDatabase& db, long desde, long hasta, const QString& cuit);
};
