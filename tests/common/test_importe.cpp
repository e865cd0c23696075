/*
 * Tests Importe, an exact money amount held as a 64-bit count of ten-thousandths, so D(2850) is
 * 0,285. Amounts are built from that count, whole units, doubles, screen text, file fields or
 * database values. They are then rounded, added, multiplied and formatted with the regional
 * separators. Rounding goes half away from zero on the decimal value. Any result outside the
 * qint64 range throws ErrorImporte instead of wrapping.
 */
#include "common/Importe.h"
#include "common/Regional.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// Lets each case give the raw ten-thousandths count.
Importe D(qint64 diezmilesimos) {
    return Importe::DesdeDiezmilesimos(diezmilesimos);
}
} // namespace

TEST(Importe, RedondeaMitadAlejandoseDeCeroSobreElValorDecimal) {
    struct Caso {
        qint64 valor;
        int decimales;
        qint64 esperado;
    };
    // Redondear(n) keeps n decimals. 12345 (1,2345) at 3 decimals has its last digit 5 rounded up
    // to 12350; at 4 decimals nothing changes.
    const Caso casos[] = {
        {2850, 2, 2900},   // 0,285 → 0,29 (a double would say 0,28)
        {10050, 2, 10100}, // 1,005 → 1,01
        {-2850, 2, -2900}, // negatives mirror positives
        {2849, 2, 2800},   {-2849, 2, -2800},
        {5000, 0, 10000},  {-5000, 0, -10000},
        {4999, 0, 0},      {12345, 3, 12350},
        {12345, 4, 12345}, {999999999999999950, 2, 1000000000000000000}, // carries into a new digit
    };
    for (const Caso& c : casos)
        EXPECT_EQ(D(c.valor).Redondear(c.decimales).Diezmilesimos(), c.esperado)
            << c.valor << " a " << c.decimales;
    // Unidades(n) gives the rounded amount as a whole count of 10^-n units, so 0,285 at 2 decimals
    // is 29.
    EXPECT_EQ(D(2850).Unidades(2), 29);
    EXPECT_EQ(D(-10050).Unidades(2), -101);
}

TEST(Importe, LeeElTextoDePantallaExactamente) {
    struct Caso {
        const char* texto;
        qint64 esperado;
    };
    // Leer takes the screen form, with point thousands and comma decimals. A sign, a bare fraction
    // and trailing zeros past four decimals are accepted.
    const Caso casos[] = {
        {"1.234,56", 12345600}, {"-12,5", -125000},
        {"0,285", 2850},        {"99.999.999.999.999,99", 999999999999999900},
        {"1234", 12340000},     {",5", 5000},
        {"+3", 30000},          {"1,50000", 15000},
    };
    for (const Caso& c : casos) {
        const auto v = Importe::Leer(QString::fromUtf8(c.texto));
        ASSERT_TRUE(v.has_value()) << c.texto;
        EXPECT_EQ(v->Diezmilesimos(), c.esperado) << c.texto;
    }
    // Rejected: empty, letters, two commas, a nonzero fifth decimal, an exponent, a lone sign, and
    // 922.337.203.685.478. That last one times 10000 passes the qint64 maximum of about 9,22e18.
    // Each sets the error text.
    for (const char* malo : {"", "abc", "1,2,3", "1,23456", "1e5", "-", "922.337.203.685.478"}) {
        QString error;
        EXPECT_FALSE(Importe::Leer(QString::fromUtf8(malo), &error).has_value()) << malo;
        EXPECT_FALSE(error.isEmpty()) << malo;
    }
}

TEST(Importe, LeeCamposDeArchivoConSuSeparador) {
    // LeerDecimal trims spaces and uses only the given decimal separator. With ',' the '.' of
    // "1.234,5" is not a thousands mark, so the text fails.
    EXPECT_EQ(Importe::LeerDecimal(QStringLiteral(" -1234.5 "), QLatin1Char('.'))->Diezmilesimos(),
              -12345000);
    EXPECT_FALSE(Importe::LeerDecimal(QStringLiteral("1.234,5"), QLatin1Char(',')).has_value());
}

TEST(Importe, FormateaConLosSeparadoresRegionalesSinPerderDigitos) {
    // Formatear takes its separators from the settings Recargar loads.
    Regional::Recargar();
    EXPECT_EQ(D(999999999999999900).Formatear(), QStringLiteral("99.999.999.999.999,99"));
    EXPECT_EQ(D(12345000).Formatear(), QStringLiteral("1.234,50"));
    EXPECT_EQ(D(2850).Formatear(), QStringLiteral("0,29"));
    // -0,0049 rounds to zero and shows without a sign.
    EXPECT_EQ(D(-49).Formatear(), QStringLiteral("0,00")); // no "-0,00"
    EXPECT_EQ(D(-12345000).Formatear(), QStringLiteral("-1.234,50"));
    // A pattern sets the decimals shown, here four without grouping.
    EXPECT_EQ(D(12345678).Formatear(QStringLiteral("0.0000")), QStringLiteral("1234,5678"));
    // Decimal(n) writes with '.' unless another separator is given, and without thousands groups.
    EXPECT_EQ(D(-10050).Decimal(2), QStringLiteral("-1.01"));
    EXPECT_EQ(D(7).Decimal(4, QLatin1Char(',')), QStringLiteral("0,0007"));
}

TEST(Importe, SumasYProductosExactos) {
    Importe total;
    for (int i = 0; i < 10; ++i)
        total += D(1000); // ten times 0,10
    // Ten 0,10 add to exactly one unit.
    EXPECT_EQ(total, Importe::DesdeUnidades(1));
    // 1.000,00 × 0,000285 = 0,285 exactly, which then rounds to 0,29.
    EXPECT_EQ(Importe::DesdeUnidades(1000).PorFactor(0.000285).Diezmilesimos(), 2850);
    EXPECT_EQ(Importe::DesdeUnidades(1000).PorFactor(0.000285).Redondear(2).Diezmilesimos(), 2900);
    // PorFactor rounds the product half away from zero to a whole ten-thousandth, so -7,5 of them
    // becomes -8.
    EXPECT_EQ(D(-15).PorFactor(0.5).Diezmilesimos(), -8); // -7,5 → -8
    EXPECT_EQ(Importe::DesdeDouble(1.005).Diezmilesimos(), 10050);
    // DesdeDouble washes out binary noise, so 0.1 + 0.2 gives exactly 0,3.
    EXPECT_EQ(Importe::DesdeDouble(0.1 + 0.2).Diezmilesimos(), 3000);
    // A double standing for a written amount keeps all its digits; noise still washes out.
    EXPECT_EQ(Importe::DesdeDouble(12345678901234.56).Diezmilesimos(),
              Q_INT64_C(123456789012346000));
    // DesdeDoubleEscrito keeps every written digit of the double; DesdeDouble above lost the last
    // one.
    EXPECT_EQ(Importe::DesdeDoubleEscrito(12345678901234.56).Diezmilesimos(),
              Q_INT64_C(123456789012345600));
    EXPECT_EQ(Importe::DesdeDoubleEscrito(-0.285).Diezmilesimos(), -2850);
    EXPECT_EQ(Importe::DesdeDoubleEscrito(0.1 + 0.2).Diezmilesimos(), 3000);
    EXPECT_THROW(Importe::DesdeDoubleEscrito(1e17), ErrorImporte);
    // A null database value reads as zero, and ABase followed by DesdeBase gives back the same
    // amount.
    EXPECT_EQ(Importe::DesdeBase(QVariant()).Diezmilesimos(), 0);
    EXPECT_EQ(Importe::DesdeBase(D(42).ABase()), D(42));
}

TEST(Importe, FueraDeRangoSeRechazaNuncaSeEnvuelve) {
    // Each case goes one step past the qint64 range: adding to the maximum, negating the minimum,
    // doubling, scaling, or converting a value too large or NaN.
    const Importe maximo = D(std::numeric_limits<qint64>::max());
    EXPECT_THROW(maximo + D(1), ErrorImporte);
    EXPECT_THROW(-D(std::numeric_limits<qint64>::min()), ErrorImporte);
    EXPECT_THROW(maximo.Por(2), ErrorImporte);
    EXPECT_THROW(maximo.PorFactor(1.5), ErrorImporte);
    EXPECT_THROW(Importe::DesdeDouble(1e17), ErrorImporte);
    EXPECT_THROW(Importe::DesdeDouble(std::numeric_limits<double>::quiet_NaN()), ErrorImporte);
    // qint64 max / 1000 units must still be multiplied by 10000, which overflows.
    EXPECT_THROW(Importe::DesdeUnidades(std::numeric_limits<qint64>::max() / 1000), ErrorImporte);
}
