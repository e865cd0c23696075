#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// A condition to place after "where", with '?' placeholders and the values bound to them in order.
struct SQLCondicion {
    QString texto;
    QVariantList valores;

    // "a and b" with both value lists, in order.
    SQLCondicion Y(const SQLCondicion& otra) const {
        return {texto + QStringLiteral(" and ") + otra.texto, valores + otra.valores};
    }
};

// Every statement of the program is prepared and its values bound; nothing is spliced into SQL.
namespace Consultas {
// Prepares and runs `sql` with `valores` bound in order. Throws ErrorBase on an engine error.
QSqlQuery Ejecutar(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {});
// The first column of the first row, or a null QVariant when there is no row.
QVariant Valor(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {});
// Runs a script of statements separated by ';' (quotes and comments respected), throws on error.
void EjecutarScript(const QSqlDatabase& db, const QString& script);
// Splits a script into its statements.
QStringList Sentencias(const QString& script);
} // namespace Consultas
