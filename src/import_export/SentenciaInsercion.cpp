#include "import_export/SentenciaInsercion.h"

#include "db/ErrorBase.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QTime>

#include <sqlite3.h>

namespace {
// Qt's driver binds these as NULL when they hold nothing, not as an empty text.
bool esNulo(const QVariant& v) {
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
} // namespace

SentenciaInsercion::SentenciaInsercion(const QSqlDatabase& base, const QString& sql) {
    const QVariant manija = base.driver() ? base.driver()->handle() : QVariant();
    if (!manija.isValid() || qstrcmp(manija.typeName(), "sqlite3*") != 0 ||
        !*static_cast<sqlite3* const*>(manija.constData()))
        throw ErrorBase(QStringLiteral("La base de datos no está abierta."));
    conexion = *static_cast<sqlite3* const*>(manija.constData());
    if (sqlite3_prepare16_v2(conexion, sql.utf16(), int(sql.size() * sizeof(QChar)), &sentencia,
                             nullptr) != SQLITE_OK) {
        const QString mensaje = QString::fromUtf8(sqlite3_errmsg(conexion));
        sqlite3_finalize(sentencia);
        sentencia = nullptr;
        throw ErrorBase(mensaje);
    }
    parametros = sqlite3_bind_parameter_count(sentencia);
}

SentenciaInsercion::~SentenciaInsercion() {
    sqlite3_finalize(sentencia);
}

void SentenciaInsercion::fallar() const {
    const QString motivo = QString::fromUtf8(sqlite3_errmsg(conexion));
    sqlite3_reset(sentencia);
    sqlite3_clear_bindings(sentencia);
    throw ErrorBase(motivo);
}

void SentenciaInsercion::Ejecutar(const QVariantList& valores) {
    if (valores.size() != parametros)
        throw ErrorBase(QStringLiteral("La inserción espera %1 valores y recibió %2.")
                            .arg(parametros)
                            .arg(valores.size()));
    for (int i = 0; i < parametros; ++i) {
        const QVariant& v = valores.at(i);
        const int n = i + 1;
        int rc;
        if (esNulo(v)) {
            rc = sqlite3_bind_null(sentencia, n);
        } else {
            switch (v.typeId()) {
            case QMetaType::QString: {
                const QString* s = static_cast<const QString*>(v.constData());
                rc = sqlite3_bind_text16(sentencia, n, s->utf16(), int(s->size() * sizeof(QChar)),
                                         SQLITE_STATIC);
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
                rc = sqlite3_bind_blob(sentencia, n, b->constData(), int(b->size()), SQLITE_STATIC);
                break;
            }
            default: {
                // Anything else goes in as its text, as the generic layer would write it.
                const QString texto = v.toString();
                rc = sqlite3_bind_text16(sentencia, n, texto.utf16(),
                                         int(texto.size() * sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) fallar();
    }
    if (sqlite3_step(sentencia) != SQLITE_DONE) fallar();
    // Reset at once: a statement left active would block the commit or rollback.
    sqlite3_reset(sentencia);
}
