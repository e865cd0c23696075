#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// A select run straight on the engine under Qt's connection, for the record groups that scale
// with the declaration's lines: each row's columns are read in their stored types (integers,
// doubles, UTF-8 text as it lies in the engine's page) without a QVariant or QString per field.
// Must not outlive the connection.
class FilasMotor {
public:
    // Prepares `sql` with `valores` bound (texts, integers, doubles, nulls). Throws ErrorBase
    // when the connection is not an SQLite one or the statement does not compile.
    FilasMotor(const QSqlDatabase& base, const QString& sql, const QVariantList& valores = {});
    ~FilasMotor();
    FilasMotor(const FilasMotor&) = delete;
    FilasMotor& operator=(const FilasMotor&) = delete;

    // Moves to the next row; false past the last. Throws ErrorBase on an engine error.
    bool Siguiente();

    bool EsNulo(int columna) const;
    bool EsEntero(int columna) const;
    bool EsTexto(int columna) const;
    bool EsDoble(int columna) const;
    qint64 Entero(int columna) const;
    double Doble(int columna) const;
    // The column's text in UTF-8; valid until the next call on this row's column or Siguiente.
    QByteArrayView Texto(int columna) const;
    // The column as Qt's driver gives it to QSqlQuery::value, for the rare value the fast
    // formatting leaves to the general one.
    QVariant Valor(int columna) const;

private:
    sqlite3* conexion = nullptr;
    sqlite3_stmt* sentencia = nullptr;
};
