#pragma once

#include <QString>
#include <QVariant>

// Checks identifiers: the CUIT by its prefix category and check digit, and any number protected
// by a weighted modulus-11 digit. Load `Valor`, then run one check.
class ClsGenValid {
public:
    // Prefix categories of a CUIT, combined as a mask.
    enum : long { PersonaFisica = 1, PersonaJuridica = 2 };

    ClsGenValid() = default;
    explicit ClsGenValid(const QVariant& valor) : Valor(valor) {}

    QVariant Valor;

    // True when Valor is an 11-digit CUIT of a category in the mask with a right check digit.
    // Valor is left without its dashes.
    bool ValidarCUIT(long CuitTipo);
    // True when the first two characters of Valor are a prefix of a category in the mask
    // (1: "20", "23", "24", "27"; 2: "30", "33", "34").
    bool EsCUITTipo(long CuitTipo) const;
    // Valor read as a whole number of at least 8 digits (leading zeros added); true when its last
    // digit is the modulus-11 digit of the digits weighted by `NumMultiplicar`. A remainder listed
    // among the digits of `ValoresACero` expects 0, any other remainder r expects 11 - r.
    bool VerifModulo11(const QString& NumMultiplicar, const QString& ValoresACero) const;
};
