/*
 * Tests Regional, a decimal separator, a thousands separator and a short date format that together
 * format and read numbers and dates. kRequerida holds the settings the program requires. The other
 * Regional values show that output follows whatever separators and date order they hold.
 */
#include "common/Regional.h"

#include <gtest/gtest.h>

namespace {
const Regional kRequerida{QStringLiteral(","), QStringLiteral("."), QStringLiteral("dd/MM/yyyy")};
// Amount pattern: thousands groups, two decimals and at least one integer digit.
const QString kImporte = QStringLiteral("###,###,###,###,##0.00");
} // namespace

TEST(Regional, FormatsNumbersAsTheDesktopRoundsAndGroupsThem) {
    struct Caso {
        double numero;
        QString patron;
        QString esperado;
    };
    // Rounding goes half away from zero on the decimal value, so doubles lying just below a half,
    // like 2.675, still round up.
    const Caso casos[] = {
        {1234.5, "###,##0.00", "1.234,50"},
        {-1234567.891, kImporte, "-1.234.567,89"},
        {0, kImporte, "0,00"},
        {-0.001, kImporte, "0,00"}, // no minus sign on a zero result
        {0.005, kImporte, "0,01"},
        {1234567.285, kImporte, "1.234.567,29"}, // binary 1234567.28499999... still rounds up
        {2.675, kImporte, "2,68"},
        {999999.995, kImporte, "1.000.000,00"}, // the carry crosses a group
        {123456789012.345, kImporte, "123.456.789.012,35"},
        {1500.33, "0,000.00", "1.500,33"},
        {5, "0,000.00", "0.005,00"},
        {1.5, "0.0#", "1,5"},
        {1.25, "0.0#", "1,25"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(kRequerida.Formatear(c.numero, c.patron), c.esperado) << c.numero;

    // Patterns keep ',' for groups and '.' for decimals whatever the output separators are.
    const Regional inglesa{QStringLiteral("."), QStringLiteral(","), QStringLiteral("MM/dd/yyyy")};
    EXPECT_EQ(inglesa.Formatear(1500.33, "0,000.00"), "1,500.33");
}

TEST(Regional, ReadsNumbersWrittenWithTheSettingsAndRefusesOthers) {
    struct Caso {
        QString texto;
        bool ok;
        double valor;
    };
    const Caso casos[] = {
        {"12,5", true, 12.5}, {" 1.234,50 ", true, 1234.5},
        {"-3", true, -3},     {"abc", false, 0},
        {"", false, 0},       {"inf", false, 0},
        {"nan", false, 0},
    };
    for (const Caso& c : casos) {
        // ok starts as the opposite of the expected result, so the test fails unless LeerNumero
        // sets it.
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(kRequerida.LeerNumero(c.texto, &ok), c.valor) << c.texto.toStdString();
        EXPECT_EQ(ok, c.ok) << c.texto.toStdString();
    }
}

TEST(Regional, ReadsDatesInTheOrderOfTheShortFormat) {
    struct Caso {
        QString formato;
        QString texto;
        QDate esperada;
    };
    // Day and month order follows the format, but the separator need not. Two-digit years up to 29
    // go to the 2000s, and 30 and up go to the 1900s. Impossible dates and missing parts give an
    // invalid QDate.
    const Caso casos[] = {
        {"dd/MM/yyyy", "10/12/90", QDate(1990, 12, 10)}, // two-digit year under a four-digit format
        {"dd/MM/yyyy", "05/03/2005", QDate(2005, 3, 5)},
        {"dd/MM/yyyy", "5-3-05", QDate(2005, 3, 5)},
        {"dd/MM/yyyy", "1/1/29", QDate(2029, 1, 1)},
        {"dd/MM/yyyy", "1/1/30", QDate(1930, 1, 1)},
        {"MM/dd/yyyy", "10/12/1990", QDate(1990, 10, 12)},
        {"yyyy-MM-dd", "2005-03-05", QDate(2005, 3, 5)},
        {"dd/MM/yyyy", "31/02/2005", QDate()},
        {"dd/MM/yyyy", "10/12", QDate()},
        {"dd/MM/yyyy", "", QDate()},
    };
    for (const Caso& c : casos) {
        const Regional r{QStringLiteral(","), QStringLiteral("."), c.formato};
        EXPECT_EQ(r.LeerFecha(c.texto), c.esperada)
            << c.formato.toStdString() << " " << c.texto.toStdString();
    }
    EXPECT_EQ(kRequerida.FormatearFecha(QDate(2005, 3, 5)), "05/03/2005");
    // An invalid date formats as empty text.
    EXPECT_EQ(kRequerida.FormatearFecha(QDate()), "");
}
