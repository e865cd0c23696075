/*
 * Runs one SQL statement straight through the SQLite handle behind a Qt connection. The
 * constructor takes the driver's native handle, prepares the statement and binds the values by
 * position; any failure throws ErrorBase with SQLite's message. Siguiente steps to the next row,
 * and the column readers read that row, so they hold only after Siguiente returned true. The
 * destructor finalizes the statement.
 */
#include "presentation/FilasMotor.h"

#include "db/ErrorBase.h"

#include <QSqlDriver>

#include <sqlite3.h>

FilasMotor::FilasMotor(const QSqlDatabase& base, const QString& sql, const QVariantList& valores) {
    const QVariant manija = base.driver() ? base.driver()->handle() : QVariant();
    // A driver that is not SQLite, or a closed connection whose handle is null, is refused here.
    if (!manija.isValid() || qstrcmp(manija.typeName(), "sqlite3*") != 0 ||
        !*static_cast<sqlite3* const*>(manija.constData()))
        throw ErrorBase(QStringLiteral("La base de datos no está abierta."));
    conexion = *static_cast<sqlite3* const*>(manija.constData());
    // The length is in bytes (two per QChar). With no tail pointer, only the first statement in
    // `sql` is compiled.
    if (sqlite3_prepare16_v2(conexion, sql.utf16(), int(sql.size() * sizeof(QChar)), &sentencia,
                             nullptr) != SQLITE_OK) {
        const QString mensaje = QString::fromUtf8(sqlite3_errmsg(conexion));
        sqlite3_finalize(sentencia);
        throw ErrorBase(mensaje);
    }
    // SQLite numbers placeholders from 1, so value i binds to parameter i + 1.
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores.at(i);
        int rc;
        if (v.isNull()) {
            rc = sqlite3_bind_null(sentencia, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(sentencia, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(sentencia, i + 1, v.toDouble());
                break;
            // Any other type, dates included, is bound as its text form. SQLITE_TRANSIENT makes
            // SQLite copy it, since `t` ends with this block.
            default: {
                const QString t = v.toString();
                rc = sqlite3_bind_text16(sentencia, i + 1, t.utf16(), int(t.size() * sizeof(QChar)),
                                         SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) {
            const QString mensaje = QString::fromUtf8(sqlite3_errmsg(conexion));
            // The destructor does not run when the constructor throws, so the statement is
            // finalized here.
            sqlite3_finalize(sentencia);
            throw ErrorBase(mensaje);
        }
    }
}

FilasMotor::~FilasMotor() {
    sqlite3_finalize(sentencia);
}

bool FilasMotor::Siguiente() {
    const int rc = sqlite3_step(sentencia);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Any other step result, such as a busy or failed step, is an error.
    throw ErrorBase(QString::fromUtf8(sqlite3_errmsg(conexion)));
}

bool FilasMotor::EsNulo(int columna) const {
    return sqlite3_column_type(sentencia, columna) == SQLITE_NULL;
}

bool FilasMotor::EsEntero(int columna) const {
    return sqlite3_column_type(sentencia, columna) == SQLITE_INTEGER;
}

bool FilasMotor::EsTexto(int columna) const {
    return sqlite3_column_type(sentencia, columna) == SQLITE_TEXT;
}

bool FilasMotor::EsDoble(int columna) const {
    return sqlite3_column_type(sentencia, columna) == SQLITE_FLOAT;
}

double FilasMotor::Doble(int columna) const {
    return sqlite3_column_double(sentencia, columna);
}

qint64 FilasMotor::Entero(int columna) const {
    return sqlite3_column_int64(sentencia, columna);
}

// UTF-8 bytes, valid only until the next step. The byte count is taken after the text, as SQLite
// requires.
QByteArrayView FilasMotor::Texto(int columna) const {
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(sentencia, columna));
    return QByteArrayView(texto, sqlite3_column_bytes(sentencia, columna));
}

QVariant FilasMotor::Valor(int columna) const {
    switch (sqlite3_column_type(sentencia, columna)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(sentencia, columna)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(sentencia, columna));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(sentencia, columna)),
                       sqlite3_column_bytes(sentencia, columna)));
    case SQLITE_NULL:
        // SQL NULL comes back as a null QString variant rather than an invalid QVariant.
        return QVariant(QMetaType::fromType<QString>());
    default: {
        const auto* t = static_cast<const char16_t*>(sqlite3_column_text16(sentencia, columna));
        // Bytes over two gives the UTF-16 code units.
        return QVariant(QString(reinterpret_cast<const QChar*>(t),
                                sqlite3_column_bytes16(sentencia, columna) / 2));
    }
    }
}
