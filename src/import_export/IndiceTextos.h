#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Texts mapped to numbers, for lookups done on every line of an import (certificate numbers,
// CUITs). Texts made only of digits, up to 17 of them, are kept as one integer that also holds
// their length, so "0105" and "105" stay apart; hashing and comparing those is far cheaper than
// hashing and comparing the text. Any other text is kept as it is.
class IndiceTextos {
public:
    bool Contiene(const QString& texto) const { return Buscar(texto).has_value(); }
    std::optional<qlonglong> Buscar(const QString& texto) const;
    // Keeps the first value given for a text: true when the text was not there yet.
    bool Agregar(const QString& texto, qlonglong valor = 0);
    void Quitar(const QString& texto);
    void Limpiar();
    // Room for `cantidad` texts of digits.
    void Reservar(qsizetype cantidad) { numericos.reserve(cantidad); }
    qsizetype Cantidad() const { return numericos.size() + otros.size(); }

private:
    static std::optional<qint64> clave(const QString& texto);

    QHash<qint64, qlonglong> numericos;
    QHash<QString, qlonglong> otros;
};
