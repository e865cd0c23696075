#pragma once

#include <QMetaType>
#include <QVariant>

// What kind of value a QVariant holds. Values of any type arrive from database columns, fields
// and lists; every place that must tell a number from a text or a date asks here, so they all
// draw the line in the same place.
class TipoValor {
public:
    // Whole numbers of any width, chars included. A Boolean is not a number here: the callers
    // that count it as 0/1 say so themselves.
    static bool EsEntero(QMetaType tipo);
    // Whole numbers and floating point.
    static bool EsNumero(QMetaType tipo);
    static bool EsLogico(QMetaType tipo) { return tipo.id() == QMetaType::Bool; }
    // Unicode text or raw bytes (SQLite may hand back either for a TEXT column).
    static bool EsTexto(QMetaType tipo);
    static bool EsFecha(QMetaType tipo);

    static bool EsEntero(const QVariant& v) { return EsEntero(v.metaType()); }
    static bool EsNumero(const QVariant& v) { return EsNumero(v.metaType()); }
    static bool EsLogico(const QVariant& v) { return EsLogico(v.metaType()); }
    static bool EsTexto(const QVariant& v) { return EsTexto(v.metaType()); }
    static bool EsFecha(const QVariant& v) { return EsFecha(v.metaType()); }
};
