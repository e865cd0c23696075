#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class clsMsgBox;

// Creates the local database from the schema catalogue, or brings an existing one up to date:
// missing tables, columns (existing rows filled with 0 or '') and indexes. The catalogue itself
// describes every table; no table definition lives in code.
namespace createdb {
// The whole procedure, in one transaction: on any failure the message names the table, the local
// database is left as it was (a new one is not left behind) and the result is false. A local
// database with no table (an empty file left by a first start that was killed) is created anew.
// A catalogue lost by an update killed half-way is first recovered from its backup.
bool CrearMigrarBase(const QString& baseSistema, const QString& baseDatos, clsMsgBox& mensaje);

// The copy of the catalogue the reference-table update keeps while it works, beside it.
QString PathRespaldoCatalogo(const QString& baseSistema); // ".../Sistema1.mdb"
// When the catalogue is missing and its backup exists, the backup becomes the catalogue again (in
// one rename). "" when there was nothing to do or it was done, else the reason it failed.
QString RecuperarCatalogo(const QString& baseSistema);

// Makes the catalogue's reference tables readable through the local connection (attached as
// "sis": an unqualified name finds the local table first, then the catalogue's). Attaching by
// path at every open means a moved catalogue is simply found where it now is.
QString VinculoTodo(QSqlDatabase& local, const QString& baseSistema);

bool existetabla(const QSqlDatabase& db, const QString& tabla);
bool ExisteCampo(const QSqlDatabase& db, const QString& tabla, const QString& campo);
bool ExisteIndice(const QSqlDatabase& db, const QString& tabla, const QString& indice);

// "\"name\"": a table or column name from the catalogue, quoted for the engine.
QString Identificador(const QString& nombre);

// The tables that receive the printing index on (CUIT, CodDJ).
inline const QStringList TablasImpresion{
    QStringLiteral("DedRetenciones"), QStringLiteral("DedPercepciones"),
    QStringLiteral("DedPercepcionesAnuladas"), QStringLiteral("DedRetencionesAnuladas")};
} // namespace createdb
