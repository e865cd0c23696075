#include "import_export/IndiceTextos.h"

std::optional<qint64> IndiceTextos::clave(const QString& texto) {
    const qsizetype largo = texto.size();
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

void IndiceTextos::Agregar(const QString& texto, qlonglong valor) {
    if (const std::optional<qint64> k = clave(texto)) {
        if (!numericos.contains(*k)) numericos.insert(*k, valor);
    } else if (!otros.contains(texto)) {
        otros.insert(texto, valor);
    }
}

void IndiceTextos::Limpiar() {
    numericos.clear();
    otros.clear();
}
