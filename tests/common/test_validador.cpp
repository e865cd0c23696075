/*
 * Tests the checks of DarValidador. ValidarCUIT needs eleven digits, a two-character prefix the
 * mask accepts and a matching check digit. EsCUITTipo judges the prefix alone. VerifModulo11
 * weights the digits by a given string of weights and takes the last digit as the check.
 * ValidarCUIT also strips dashes from the stored value.
 */
#include "common/ClsGenFunciones.h"

#include <gtest/gtest.h>

using ClsGenFunciones::DarValidador;

TEST(Validador, CuitNeedsACategoryOfTheMaskAndItsCheckDigit) {
    struct Caso {
        QVariant cuit;
        long mascara;
        bool valido;
    };
    // In these cases mask 1 accepts prefixes 20 and 27, mask 2 accepts 30, mask 3 accepts both,
    // and mask 0 accepts none. A number from a query, whether qlonglong or double, validates like
    // its text.
    const Caso casos[] = {
        {"20123456786", 1, true},
        {"20123456786", 2, false},
        {"20123456786", 3, true},
        {"30712345671", 1, false}, // a legal person under the natural-person mask
        {"30712345671", 2, true},
        {"30712345671", 3, true},
        {"30712345672", 3, false}, // wrong check digit
        {"50123456782", 3, false}, // right digit, prefix in no category
        {"20100000130", 1, true},  // remainder 0 wants digit 0
        {"20100000131", 1, false},
        {"27100000070", 1, true},
        {"30100000020", 2, true},
        {"2012345678", 3, false}, // ten digits
        {"2012345678a", 3, false},
        {"", 3, false},
        {QVariant(), 3, false},
        {QVariant(qlonglong(20123456786)), 1, true}, // as a number column returns it
        {QVariant(20123456786.0), 1, true},
        {"20123456786", 0, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DarValidador(c.cuit).ValidarCUIT(c.mascara), c.valido)
            << c.cuit.toString().toStdString() << " mask " << c.mascara;
}

TEST(Validador, CuitWithRemainderOneIsInvalidWhateverItsLastDigit) {
    // Each start leaves a remainder of 1, which no check digit fits, so all ten endings fail.
    for (const char* inicio : {"2010000005", "3010000008", "2710000002"})
        for (int d = 0; d <= 9; ++d)
            EXPECT_FALSE(DarValidador(QString(inicio) + QString::number(d)).ValidarCUIT(3))
                << inicio << d;
}

TEST(Validador, CuitWithDashesValidatesAsWithoutAndIsLeftWithout) {
    // ValidarCUIT writes the dash-free text back into Valor, whether or not the number passes.
    ClsGenValid v(QVariant("20-12345678-6"));
    EXPECT_TRUE(v.ValidarCUIT(1));
    EXPECT_EQ(v.Valor.toString(), "20123456786");
    ClsGenValid mal(QVariant("30-71234567-2"));
    EXPECT_FALSE(mal.ValidarCUIT(3));
    EXPECT_EQ(mal.Valor.toString(), "30712345672");
}

TEST(Validador, CuitTypeLooksAtTheFirstTwoCharactersOnly) {
    struct Caso {
        QString valor;
        long mascara;
        bool esTipo;
    };
    // Only the first two characters count, so "24999" is judged by 24. "0;" and "32" fit no mask.
    const Caso casos[] = {
        {"27", 1, true}, {"24999", 1, true}, {"23", 2, false}, {"33", 2, true},  {"34", 3, true},
        {"2", 3, false}, {"", 3, false},     {"0;", 3, false}, {"32", 3, false}, {"20", 0, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DarValidador(c.valor).EsCUITTipo(c.mascara), c.esTipo)
            << c.valor.toStdString() << " mask " << c.mascara;
}

TEST(Validador, Modulo11WeightsDigitsAndMapsListedRemaindersToZero) {
    struct Caso {
        QString valor, pesos, ceros;
        bool valido;
    };
    // Each weight multiplies the digit in its place, and the check digit is 11 minus the sum mod
    // 11; listed remainders expect 0. For "201000008": 2×9 + 1×7 = 25, remainder 3, so the check
    // digit is 8. A value one digit short is read with a leading zero.
    const Caso casos[] = {
        {"201000040", "98765432", "01", true}, // remainder 0
        {"201000130", "98765432", "01", true}, // remainder 1 also expects 0
        {"201000131", "98765432", "01", false},
        {"201000130", "98765432", "0", false}, // remainder 1 not listed: no digit fits
        {"201000040", "98765432", "", false},  // nothing listed: remainder 0 expects 11
        {"201000008", "98765432", "01", true},
        {"201000009", "98765432", "01", false},
        {"12345679", "8765432", "01", true},
        {"1234579", "8765432", "01", true}, // seven digits read with a leading zero
        {"01234579", "8765432", "01", true},
        {"1234578", "8765432", "01", false},
        {"12a45679", "8765432", "01", false},
        {"", "8765432", "01", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DarValidador(c.valor).VerifModulo11(c.pesos, c.ceros), c.valido)
            << c.valor.toStdString() << " " << c.pesos.toStdString() << " "
            << c.ceros.toStdString();
}
