/*
 * Keeps texts mapped to numbers in two hash tables: clave turns a text of 1 to 17 digits into one
 * integer, the digits' value shifted left five bits with the length in the low bits. Every lookup,
 * insert and removal goes to the integer table when clave gives a key, and to the text table
 * otherwise.
 */
#include "import_export/IndiceTextos.h"

std::optional<qint64> IndiceTextos::clave(const QString& texto) {
    const qsizetype largo = texto.size();
    // Empty text, or text longer than 17 characters, goes to the text table; "0105" gives 105·32+4
    // = 3364 and "105" gives 3363.
    if (largo == 0 || largo > 17) return std::nullopt;
    qint64 numero = 0;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9') return std::nullopt;
        numero = numero * 10 + (u - u'0');
    }
    // Below 10^17, so shifting five bits for the length stays in range.
    return (numero << 5) | largo;
}

std::optional<qlonglong> IndiceTextos::Buscar(const QString& texto) const {
    if (const std::optional<qint64> k = clave(texto)) {
        const auto it = numericos.constFind(*k);
        if (it != numericos.constEnd()) return *it;
        return std::nullopt;
    }
    const auto it = otros.constFind(texto);
    if (it != otros.constEnd()) return *it;
    return std::nullopt;
}

bool IndiceTextos::Agregar(const QString& texto, qlonglong valor) {
    // One probe: the entry is made if missing, and takes the value only when it was new.
    const auto poner = [valor](auto& tabla, const auto& k) {
        const qsizetype antes = tabla.size();
        qlonglong& lugar = tabla[k];
        // An unchanged size means the key was already there, so its first value stays and false is
        // returned.
        if (tabla.size() == antes) return false;
        lugar = valor;
        return true;
    };
    if (const std::optional<qint64> k = clave(texto)) return poner(numericos, *k);
    return poner(otros, texto);
}

void IndiceTextos::Quitar(const QString& texto) {
    if (const std::optional<qint64> k = clave(texto))
        numericos.remove(*k);
    else
        otros.remove(texto);
}

void IndiceTextos::Limpiar() {
    numericos.clear();
    otros.clear();
}
