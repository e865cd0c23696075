/*
 * Classifies by the QMetaType id alone, and EsNumero builds on EsEntero. Every type left out of
 * these lists, Bool included, gives false from each test here.
 */
#include "common/TipoValor.h"

bool TipoValor::EsEntero(QMetaType tipo) {
    switch (tipo.id()) {
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool TipoValor::EsNumero(QMetaType tipo) {
    return EsEntero(tipo) || tipo.id() == QMetaType::Double || tipo.id() == QMetaType::Float;
}

bool TipoValor::EsTexto(QMetaType tipo) {
    return tipo.id() == QMetaType::QString || tipo.id() == QMetaType::QByteArray;
}

bool TipoValor::EsFecha(QMetaType tipo) {
    // A QDateTime counts as a date, whatever its time of day.
    return tipo.id() == QMetaType::QDate || tipo.id() == QMetaType::QDateTime;
}
