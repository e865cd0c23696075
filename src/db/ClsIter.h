#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

// A read-once, in-memory copy of a query's rows with a binary search over columns the query
// sorted ascending. Lookups done once per imported or liquidated line must not go back to the
// database, so the rows are copied once and searched here.
class ClsIter {
public:
    // Runs the query (values bound in order) and copies every row. Throws ErrorBase on an engine
    // error, leaving the set empty.
    void Cargar(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {});
    // An empty set of text fields; AgregarFijo appends one row (values in field order).
    void CargarFijo(const QStringList& columnas);
    void AgregarFijo(const QVariantList& valores);

    void MoveFirst();
    void MoveNext();
    void MoveLast();
    // Past the last row (named Eof because EOF is a C macro).
    bool Eof() const { return Pos > RecordCount; }

    // The value of the field in row Pos while the last search found a row; after a failed search
    // the field type's default (0 for numbers, null for dates, "" for text). An unknown field
    // gives an invalid QVariant.
    QVariant Fields(const QString& nombreCampo) const;
    // Stores a value in row Pos (nothing happens outside the rows or for an unknown field).
    void setFields(const QString& nombreCampo, const QVariant& valor);
    bool ExisteCampo(const QString& nombreCampo) const;

    // Datos is operator, value, operator, value, …; pair k applies to field k. Operators "=",
    // ">", "<", ">=", "<="; a pair whose value is "" is skipped, except with "=", which fails the
    // search. Each pair narrows the window left by the previous pairs, so every field searched
    // must be sorted ascending inside that window. Found: Pos is the first row of the window.
    // A set of a single field is searched like any other (it is not refused for its width).
    bool BuscarDatos(const QVariantList& datos);
    // The widening step: from `inicio` (0-based), the run of rows of the window around the
    // nearest row satisfying `operador`/`valor` on `campo` becomes the window.
    bool BuscarRango(int campo, const QString& operador, const QVariant& valor, int inicio);

    // -1 less than, 0 equal, 1 greater; nothing when the two cannot be compared (a null on either
    // side), which is never a match.
    static std::optional<int> Comparar(const QVariant& celda, const QVariant& valor);
    static bool Cumple(const QVariant& celda, const QString& operador, const QVariant& valor);

    QHash<QString, int> ColecCampos; // lower-case field name → field index
    QStringList ColecCamposMostrar;  // field names in query order
    long RecordCount = 0;
    long Pos = -1; // 1-based current row; -1 when empty
    long Desde = 0;
    long Hasta = -1; // window of rows, 0-based
    bool EncontradoTabla = true;

private:
    int Indice(const QString& nombreCampo) const;
    QVariant Defecto(int campo) const;
    int Paso(int campo, const QVariant& valor) const;

    QList<QMetaType> tipos;
    QList<QVariantList> filas;
};
