/*
 * Runs SQL through Qt's prepared queries. Ejecutar prepares the statement, binds the values by
 * position and executes it, turning any engine failure into ErrorBase. Valor reads a single scalar
 * on top of Ejecutar. Sentencias splits a script into statements, and EjecutarScript runs them one
 * at a time, unprepared, stopping at the first that fails.
 */
#include "db/Consultas.h"

#include "db/ErrorBase.h"

#include <QSqlError>

QSqlQuery Consultas::Ejecutar(const QSqlDatabase& db, const QString& sql,
                              const QVariantList& valores) {
    QSqlQuery q(db);
    // Forward-only lets the driver drop rows once they are passed, so callers may only step ahead
    // with next().
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw ErrorBase(q.lastError().text());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec()) throw ErrorBase(q.lastError().text());
    return q;
}

QVariant Consultas::Valor(const QSqlDatabase& db, const QString& sql, const QVariantList& valores) {
    QSqlQuery q = Ejecutar(db, sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

QStringList Consultas::Sentencias(const QString& script) {
    QStringList resultado;
    QString actual;
    bool enCadena = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // A '--' outside quotes drops the rest of the line but adds a newline, so the words on
        // either side of the comment stay apart.
        if (!enCadena && c == QLatin1Char('-') && i + 1 < script.size() &&
            script.at(i + 1) == QLatin1Char('-')) {
            while (i < script.size() && script.at(i) != QLatin1Char('\n'))
                ++i;
            actual += QLatin1Char('\n');
            continue;
        }
        // Each quote flips the in-string state, so a ';' or '--' inside quotes stays text. For
        // example, "select 'x;y'; select 2" yields "select 'x;y'" and "select 2".
        if (c == QLatin1Char('\'')) enCadena = !enCadena;
        if (!enCadena && c == QLatin1Char(';')) {
            if (!actual.trimmed().isEmpty()) resultado << actual.trimmed();
            actual.clear();
            continue;
        }
        actual += c;
    }
    if (!actual.trimmed().isEmpty()) resultado << actual.trimmed();
    return resultado;
}

void Consultas::EjecutarScript(const QSqlDatabase& db, const QString& script) {
    for (const QString& sentencia : Sentencias(script)) {
        QSqlQuery q(db);
        if (!q.exec(sentencia))
            throw ErrorBase(q.lastError().text() + QStringLiteral(" [") + sentencia.left(200) +
                            QStringLiteral("]"));
    }
}
