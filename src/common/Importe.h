#pragma once

#include "common/ErrorPrograma.h"

#include <QChar>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <compare>
#include <optional>
#include <stdexcept>

// Raised when an amount would leave the range of the money type; never wrapped.
class ErrorImporte : public ErrorPrograma {
public:
    ErrorImporte();
};

// An amount of money held exactly as a whole number of ten-thousandths (the database's own
// representation), so sums never drift. Every rounding of money in the program goes through
// Redondear: half away from zero on the decimal value, so 0,285 → 0,29 and 1,005 → 1,01.
// Arithmetic that would pass the 64-bit range raises ErrorImporte.
class Importe {
public:
    static constexpr qint64 Escala = 10000; // ten-thousandths per unit
    static constexpr int DecimalesInternos = 4;
    static const QString PatronPantalla; // "###,###,###,###,##0.00"

    constexpr Importe() = default;
    static constexpr Importe DesdeDiezmilesimos(qint64 valor) { return Importe(valor); }
    // Whole units, or whole hundredths: checked against the range.
    static Importe DesdeUnidades(qint64 unidades);
    static Importe DesdeCentavos(qint64 centavos);
    constexpr qint64 Diezmilesimos() const { return valor; }

    // A number computed in floating point (a rate times days, a parsed double): taken to 15
    // significant digits, as typed, then rounded half away from zero to ten-thousandths.
    // Raises ErrorImporte when not finite or out of range.
    static Importe DesdeDouble(double numero);
    // A double that stands for an amount written with up to four decimals (a value handed over
    // through an old double interface): read from its shortest round-trip text, so even the
    // 16-digit 99999999999999.99 comes back exact. Any other double goes through DesdeDouble.
    static Importe DesdeDoubleEscrito(double numero);
    double ADouble() const { return double(valor) / double(Escala); }

    // Text typed on a screen, with the regional separators ("1.234,56", "-12,5", "1234").
    // Empty text and text that is not an amount give nullopt with `error` set to a message;
    // more than four decimals or a value past the range are refused too.
    static std::optional<Importe> Leer(const QString& texto, QString* error = nullptr);
    // A field of a file: digits with an optional sign and the given decimal separator, no
    // grouping ("-1234.5" with '.'). Blanks around it are ignored; empty is refused.
    static std::optional<Importe> LeerDecimal(const QString& texto, QChar separadorDecimal,
                                              QString* error = nullptr);

    // The database column (ten-thousandths); null reads as 0.
    static Importe DesdeBase(const QVariant& valor);
    QVariant ABase() const { return QVariant(valor); }

    // Rounded half away from zero to `decimales` places (0 to 4).
    Importe Redondear(int decimales) const;
    // The rounded value as a whole number of 10^-decimales units (centavos for 2): what a
    // fixed-width numeric field or a barcode prints, before padding.
    qint64 Unidades(int decimales) const;

    // Times a factor given in floating point (an interest coefficient): the factor is taken to 15
    // significant digits and the product rounded half away from zero to ten-thousandths.
    Importe PorFactor(double factor) const;
    // The same product rounded once, straight to `decimales` places (0 to 4): never through
    // ten-thousandths first, where 7,334986 would become 7,3350 and then 7,34.
    Importe PorFactor(double factor, int decimales) const;
    Importe Por(qint64 multiplicador) const;

    Importe operator+(Importe otro) const;
    Importe operator-(Importe otro) const;
    Importe operator-() const;
    Importe& operator+=(Importe otro) { return *this = *this + otro; }
    Importe& operator-=(Importe otro) { return *this = *this - otro; }
    constexpr auto operator<=>(const Importe&) const = default;

    bool EsCero() const { return valor == 0; }
    bool EsNegativo() const { return valor < 0; }
    Importe Abs() const { return valor < 0 ? -*this : *this; }

    // With the regional separators and a pattern of '#', '0', ',' and '.': "1.234,50" for the
    // screen pattern. Rounded to the pattern's decimals by Redondear.
    QString Formatear(const QString& patron = PatronPantalla) const;
    // Plain decimal text for files and SQL-free exchange: optional '-', digits, the separator and
    // exactly `decimales` digits ("-1234.50"). Rounded by Redondear.
    QString Decimal(int decimales, QChar separador = QLatin1Char('.')) const;

private:
    constexpr explicit Importe(qint64 v) : valor(v) {}
    qint64 valor = 0;
};
