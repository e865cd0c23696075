/*
 * Compiles an insert for one row, and when more rows per statement are asked for, a second insert
 * with that many value groups, directly on the sqlite3 handle under Qt's connection. Agregar
 * either binds and runs one row at once or queues rows until a full batch can go in one statement,
 * and Vaciar writes what is left one row at a time. Text values are converted into a shared UTF-8
 * buffer that is sized before binding and bound without copying, so the buffer must not grow
 * between binding and the step. Each engine error resets the statement, clears its bindings and is
 * thrown as ErrorBase.
 */
#include "import_export/SentenciaInsercion.h"

#include "db/ErrorBase.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QTime>

#include <sqlite3.h>

#include <cstring>

namespace {
// Qt's driver binds these as NULL when they hold nothing, not as an empty text.
bool esNulo(const QVariant& v) {
    // A non-null empty QString is not null here and binds as an empty text, while QString() binds
    // as NULL.
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime*>(v.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime*>(v.constData())->isNull();
    default:
        return false;
    }
}

// Embedded double quotes are doubled: a"b becomes "a""b".
QString citado(const QString& nombre) {
    QString n = nombre;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}
} // namespace

SentenciaInsercion::SentenciaInsercion(const QSqlDatabase& base, const QString& tabla,
                                       const QStringList& nombres, int filas)
    : columnas(int(nombres.size())), filasPorVez(qMax(1, filas)) {
    const QVariant manija = base.driver() ? base.driver()->handle() : QVariant();
    // Refused unless the driver hands out a non-null handle of type sqlite3*, which rules out any
    // other driver and a closed connection.
    if (!manija.isValid() || qstrcmp(manija.typeName(), "sqlite3*") != 0 ||
        !*static_cast<sqlite3* const*>(manija.constData()))
        throw ErrorBase(QStringLiteral("La base de datos no está abierta."));
    conexion = *static_cast<sqlite3* const*>(manija.constData());
    if (columnas == 0) throw ErrorBase(QStringLiteral("La inserción no tiene columnas."));
    // The one-row statement always exists, because Vaciar uses it for leftovers even when batches
    // are enabled.
    una = preparar(tabla, nombres, 1);
    if (filasPorVez > 1) varias = preparar(tabla, nombres, filasPorVez);
    pendientes.reserve(qsizetype(columnas) * filasPorVez);
}

SentenciaInsercion::~SentenciaInsercion() {
    // varias stays null when filasPorVez is 1, and finalizing a null statement does nothing.
    sqlite3_finalize(varias);
    sqlite3_finalize(una);
}

sqlite3_stmt* SentenciaInsercion::preparar(const QString& tabla, const QStringList& nombres,
                                           int filas) {
    QStringList citadas;
    for (const QString& c : nombres)
        citadas << citado(c);
    const QString fila = QLatin1Char('(') +
                         QStringList(nombres.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                         QLatin1Char(')');
    // For table T, columns a and b and two rows this gives: insert into "T" ("a","b") values
    // (?,?),(?,?).
    const QString sql = QStringLiteral("insert into %1 (%2) values ")
                            .arg(citado(tabla), citadas.join(QLatin1Char(','))) +
                        QStringList(filas, fila).join(QLatin1Char(','));
    sqlite3_stmt* sentencia = nullptr;
    // The length is in bytes, two per UTF-16 unit.
    if (sqlite3_prepare16_v2(conexion, sql.utf16(), int(sql.size() * sizeof(QChar)), &sentencia,
                             nullptr) != SQLITE_OK) {
        const QString mensaje = QString::fromUtf8(sqlite3_errmsg(conexion));
        sqlite3_finalize(sentencia);
        // When the constructor throws, the destructor never runs, so a statement compiled earlier
        // is released here.
        sqlite3_finalize(una);
        una = nullptr;
        throw ErrorBase(mensaje);
    }
    return sentencia;
}

void SentenciaInsercion::fallar(sqlite3_stmt* sentencia) const {
    const QString motivo = QString::fromUtf8(sqlite3_errmsg(conexion));
    // The reset and clear leave the statement reusable by a later call after the error.
    sqlite3_reset(sentencia);
    sqlite3_clear_bindings(sentencia);
    throw ErrorBase(motivo);
}

void SentenciaInsercion::prepararTextos(const QVariantList& valores, qsizetype primero, int filas) {
    // A UTF-16 unit never takes more than three bytes in UTF-8: with this much room reserved,
    // appending never moves the buffer, so every text bound from it stays where it was bound.
    qsizetype bytes = 0;
    // With primero 0, three rows and four columns, values 0 to 11 are scanned.
    const qsizetype fin = primero + qsizetype(filas) * columnas;
    for (qsizetype i = primero; i < fin; ++i) {
        const QVariant& v = valores.at(i);
        if (v.typeId() == QMetaType::QString)
            bytes += static_cast<const QString*>(v.constData())->size() * 3;
    }
    // The buffer only grows, and usados starts again from its beginning for every statement run.
    if (utf8.size() < bytes) utf8.resize(bytes);
    usados = 0;
}

void SentenciaInsercion::ligar(sqlite3_stmt* sentencia, int desde, const QVariantList& valores,
                               qsizetype primero) {
    for (int i = 0; i < columnas; ++i) {
        const QVariant& v = valores.at(primero + i);
        // Parameters are numbered from 1, and row f of a batch starts at f times columnas: with
        // four columns, row 2 binds parameters 9 to 12.
        const int n = desde + i + 1;
        int rc;
        if (esNulo(v)) {
            rc = sqlite3_bind_null(sentencia, n);
        } else {
            switch (v.typeId()) {
            case QMetaType::QString: {
                const QString* s = static_cast<const QString*>(v.constData());
                char* const destino = utf8.data() + usados;
                const char16_t* origen = reinterpret_cast<const char16_t*>(s->constData());
                qsizetype largo = 0;
                // ASCII units are copied as bytes; at the first other unit the whole string is
                // encoded with toUtf8 and overwrites that prefix.
                while (largo < s->size() && origen[largo] < 0x80) {
                    destino[largo] = char(origen[largo]);
                    ++largo;
                }
                if (largo < s->size()) {
                    const QByteArray codificado = s->toUtf8();
                    largo = codificado.size();
                    std::memcpy(destino, codificado.constData(), size_t(largo));
                }
                usados += largo;
                // SQLITE_STATIC makes the engine read the bytes in place, so they must stay
                // untouched until ejecutar has reset the statement.
                rc = sqlite3_bind_text(sentencia, n, destino, int(largo), SQLITE_STATIC);
                break;
            }
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(sentencia, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(sentencia, n, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray* b = static_cast<const QByteArray*>(v.constData());
                // The blob is read in place from the QByteArray inside the row list, which stays
                // alive until the statement has run.
                rc = sqlite3_bind_blob(sentencia, n, b->constData(), int(b->size()), SQLITE_STATIC);
                break;
            }
            default: {
                // Anything else goes in as its text, as the generic layer would write it.
                const QString texto = v.toString();
                // This text is a temporary, so SQLITE_TRANSIENT makes the engine take its own
                // copy.
                rc = sqlite3_bind_text16(sentencia, n, texto.constData(),
                                         int(texto.size() * sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) fallar(sentencia);
    }
}

void SentenciaInsercion::ejecutar(sqlite3_stmt* sentencia) {
    // Any result other than SQLITE_DONE, a returned row included, is treated as a failure.
    if (sqlite3_step(sentencia) != SQLITE_DONE) fallar(sentencia);
    // Reset at once: a statement left active would block the commit or rollback.
    sqlite3_reset(sentencia);
}

void SentenciaInsercion::Agregar(QVariantList fila) {
    if (fila.size() != columnas)
        throw ErrorBase(QStringLiteral("La inserción espera %1 valores y recibió %2.")
                            .arg(columnas)
                            .arg(fila.size()));
    if (filasPorVez == 1) {
        prepararTextos(fila, 0, 1);
        ligar(una, 0, fila, 0);
        ejecutar(una);
        return;
    }
    pendientes.append(std::move(fila));
    // With four columns and 50 rows per statement the batch is written once 200 values are queued.
    if (pendientes.size() < qsizetype(columnas) * filasPorVez) return;
    // The queue is emptied whatever happens: a failed write is reported once, not again.
    const QVariantList lote = std::exchange(pendientes, {});
    // The exchange leaves pendientes empty without capacity, so room for a full batch is reserved
    // again.
    pendientes.reserve(qsizetype(columnas) * filasPorVez);
    prepararTextos(lote, 0, filasPorVez);
    for (int f = 0; f < filasPorVez; ++f)
        ligar(varias, f * columnas, lote, qsizetype(f) * columnas);
    ejecutar(varias);
}

void SentenciaInsercion::Vaciar() {
    const QVariantList resto = std::exchange(pendientes, {});
    // Leftover rows go one by one through the single-row statement: three rows of four columns
    // start at values 0, 4 and 8.
    for (qsizetype desde = 0; desde < resto.size(); desde += columnas) {
        prepararTextos(resto, desde, 1);
        ligar(una, 0, resto, desde);
        ejecutar(una);
    }
}
