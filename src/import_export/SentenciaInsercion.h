#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// The insert of a bulk load into one table, prepared once on the connection. Values are bound
// straight to the engine, as Qt's own driver would bind them (a null text or date is NULL),
// without the per-value work of the generic binding layer; and rows may be written several to a
// statement, which spares the engine most of its per-statement work. On a large import both cost
// as much as the writing itself. Statements run inside whatever transaction the connection has
// open and are finalized on destruction, so this must not outlive the connection.
class SentenciaInsercion {
public:
    // `tabla` and `columnas` come from the caller's fixed lists. With `filasPorVez` above 1, rows
    // wait in memory until that many are queued: whoever reads the table in between, or commits,
    // calls Vaciar first. Throws ErrorBase when the connection is not an SQLite one or the
    // statement does not compile.
    SentenciaInsercion(const QSqlDatabase& base, const QString& tabla, const QStringList& columnas,
                       int filasPorVez = 1);
    ~SentenciaInsercion();
    SentenciaInsercion(const SentenciaInsercion&) = delete;
    SentenciaInsercion& operator=(const SentenciaInsercion&) = delete;

    // Queues one row (one value per column, in order) and writes the queue when it is full.
    // Throws ErrorBase with the engine's message; a wrong number of values is refused before
    // anything is queued.
    void Agregar(QVariantList fila);
    // Writes every queued row. Throws ErrorBase.
    void Vaciar();
    qsizetype Pendientes() const { return pendientes.size() / columnas; }

private:
    sqlite3_stmt* preparar(const QString& tabla, const QStringList& nombres, int filas);
    // Makes room in `utf8` for the texts of `filas` rows of `valores` from `primero` on.
    void prepararTextos(const QVariantList& valores, qsizetype primero, int filas);
    void ligar(sqlite3_stmt* sentencia, int desde, const QVariantList& valores, qsizetype primero);
    void ejecutar(sqlite3_stmt* sentencia);
    [[noreturn]] void fallar(sqlite3_stmt* sentencia) const;

    sqlite3* conexion = nullptr;
    sqlite3_stmt* una = nullptr;    // one row
    sqlite3_stmt* varias = nullptr; // filasPorVez rows, when above 1
    int columnas = 0;
    int filasPorVez = 1;
    QVariantList pendientes; // queued rows, one after another
    // The texts of the rows being written, in the database's own encoding: bound in place, so the
    // engine neither converts nor copies them. Sized before binding (see prepararTextos), never
    // while texts are bound from it.
    QByteArray utf8;
    qsizetype usados = 0;
};
