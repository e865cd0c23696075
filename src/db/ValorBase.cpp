/*
 * Converts program values to and from column values. Valid dates become ISO text and invalid ones
 * a string-typed null. Text is written as '' rather than NULL, and Booleans are written as 1 or 0.
 * Readers accept null, native date types and stored text.
 */
#include "db/ValorBase.h"

QVariant ValorBase::Fecha(const QDate& fecha) {
    return fecha.isValid() ? QVariant(fecha.toString(Qt::ISODate))
                           : QVariant(QMetaType(QMetaType::QString));
}

QVariant ValorBase::FechaHora(const QDateTime& momento) {
    return momento.isValid() ? QVariant(momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                             : QVariant(QMetaType(QMetaType::QString));
}

QDate ValorBase::LeerFecha(const QVariant& valor) {
    if (valor.isNull()) return {};
    if (valor.typeId() == QMetaType::QDate) return valor.toDate();
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().date();
    // Only the first ten characters are parsed, so text shaped "YYYY-MM-DD HH:MM:SS" yields just
    // its date part.
    return QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

QDateTime ValorBase::LeerFechaHora(const QVariant& valor) {
    if (valor.isNull()) return {};
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime();
    const QString texto = valor.toString();
    // Text of ten characters or fewer is taken as a bare date and read as that day at midnight.
    if (texto.size() <= 10) return QDateTime(LeerFecha(valor), QTime(0, 0));
    return QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant ValorBase::Texto(const QString& texto) {
    return QVariant(texto.isNull() ? QStringLiteral("") : texto);
}

QString ValorBase::LeerTexto(const QVariant& valor) {
    return valor.isNull() ? QStringLiteral("") : valor.toString();
}

QVariant ValorBase::Logico(bool valor) {
    return valor ? 1 : 0;
}

bool ValorBase::LeerLogico(const QVariant& valor) {
    return !valor.isNull() && valor.toInt() != 0;
}
