#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// One insert prepared once on the connection and run for every row of a bulk load. Values are
// bound straight to the engine, as Qt's own driver would bind them (a null text or date is
// NULL), without the per-value work of the generic binding layer: on a large import that layer
// costs as much as the engine's own writing. The statement runs inside whatever transaction the
// connection has open; it is finalized on destruction, so it must not outlive the connection.
class SentenciaInsercion {
public:
    // Throws ErrorBase when the connection is not an SQLite one or the statement does not compile.
    SentenciaInsercion(const QSqlDatabase& base, const QString& sql);
    ~SentenciaInsercion();
    SentenciaInsercion(const SentenciaInsercion&) = delete;
    SentenciaInsercion& operator=(const SentenciaInsercion&) = delete;

    // Binds one value per placeholder, in order, and runs the insert. Throws ErrorBase with the
    // engine's message (a wrong number of values is refused before anything runs).
    void Ejecutar(const QVariantList& valores);

private:
    [[noreturn]] void fallar() const;

    sqlite3* conexion = nullptr;
    sqlite3_stmt* sentencia = nullptr;
    int parametros = 0;
};
