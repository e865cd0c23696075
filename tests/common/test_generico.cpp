/*
 * Tests the value wrapper returned by DarGenerico and the ClsCompar helpers. DarGenerico wraps a
 * QVariant from a query or a field text, and each method reads it as a number, text, date or list
 * member. Anything a method cannot read gives zero, an empty string or an invalid date. Number and
 * date texts follow the default settings: ',' for decimals and '.' for thousands. The tests check
 * round trips, where what Str_NVL writes reads back through Num_NVL or Fch_Fecha.
 */
#include "common/ClsCompar.h"
#include "common/ClsGenFunciones.h"

#include <QDateTime>
#include <gtest/gtest.h>

using ClsGenFunciones::DarGenerico;

// The program requires the default regional settings (thousands ".", decimals ","); the test
// runner does not set the environment variables, so these tests run under them.

TEST(Generico, NumNvlReadsNumbersAndGivesZeroForAnythingElse) {
    struct Caso {
        QVariant valor;
        double esperado;
    };
    // Texts are read with the regional separators, so "12,5" is 12.5 and " 1.234,50 " is 1234.5
    // after trimming. A date or a non-numeric text gives 0 rather than failing.
    const Caso casos[] = {
        {QVariant(), 0},          {QVariant(QString()), 0},
        {QVariant(""), 0},        {QVariant("abc"), 0},
        {QVariant("12,5"), 12.5}, {QVariant(" 1.234,50 "), 1234.5},
        {QVariant(7), 7},         {QVariant(qlonglong(12345678901)), 12345678901.0},
        {QVariant(2.5), 2.5},     {QVariant(QDate(2005, 3, 5)), 0},
    };
    // The value is printed because one assertion serves every case.
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(DarGenerico(c.valor).Num_NVL(), c.esperado)
            << c.valor.toString().toStdString();
}

TEST(Generico, TextsOfValuesFollowTheRegionalSettings) {
    EXPECT_EQ(DarGenerico(QVariant()).Str_NVL(), "");
    EXPECT_EQ(DarGenerico("Pérez").Str_NVL(), "Pérez");
    EXPECT_EQ(DarGenerico(3).Str_NVL(), "3");
    // A number written to a field must read back as the same number.
    EXPECT_EQ(DarGenerico(12.5).Str_NVL(), "12,5");
    // Str_NVL writes the comma decimal, so its text parses back through Num_NVL to the same value.
    EXPECT_DOUBLE_EQ(DarGenerico(DarGenerico(12.5).Str_NVL()).Num_NVL(), 12.5);

    // A text is read first, so "1234,5" shows as "1.234,50", with point groups and two decimals.
    EXPECT_EQ(DarGenerico("1234,5").Str_NumMostrar(), "1.234,50");
    EXPECT_EQ(DarGenerico(QVariant()).Str_NumMostrar(), "0,00");
    EXPECT_EQ(DarGenerico(-1234567.891).Str_NumMostrar(), "-1.234.567,89");
    // The largest amount and a halfway value show exactly, not as a double rounds them.
    EXPECT_EQ(DarGenerico(12345678901234.56).Str_NumMostrar(), "12.345.678.901.234,56");
    // Fourteen integer digits and two decimals still show every digit.
    EXPECT_EQ(DarGenerico("99999999999999,99").Str_NumMostrar(), "99.999.999.999.999,99");
    // 0.285 as a double lies just below 0,285 yet shows 0,29. Halves round away from zero, so
    // -1.005 shows as -1,01.
    EXPECT_EQ(DarGenerico(0.285).Str_NumMostrar(), "0,29");
    EXPECT_EQ(DarGenerico(-1.005).Str_NumMostrar(), "-1,01");
    EXPECT_EQ(DarGenerico(qint64(12)).Str_NumMostrar(), "12,00");
}

TEST(Generico, DatesAreReadFromDatabaseAndFieldTextsAndShownDayFirst) {
    struct Caso {
        QVariant valor;
        QString mostrada;
    };
    // Empty values, the day-zero date and unreadable texts all show as empty. A bare number is not
    // read as a day count.
    const Caso casos[] = {
        {QVariant(), ""},
        {QVariant(""), ""},
        {QVariant(QDate(1899, 12, 30)), ""}, // the desktop's day zero
        {QVariant("abc"), ""},
        {QVariant(38416), ""}, // a number is not a date
        {QVariant(QDate(2005, 3, 5)), "05/03/2005"},
        {QVariant(QDateTime(QDate(2005, 3, 5), QTime(10, 20))), "05/03/2005"},
        {QVariant("2005-03-05"), "05/03/2005"},
        {QVariant("2005-03-05 10:20:30"), "05/03/2005"},
        {QVariant("05/03/2005"), "05/03/2005"},
        {QVariant("5/3/2005"), "05/03/2005"},
        {QVariant("05/03/2005 10:20:30"), "05/03/2005"}, // as Str_NVL writes a date-time
        {QVariant("05/03/2005 10:20"), "05/03/2005"},
        {QVariant("05/03/2005 10:20:30 x"), ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DarGenerico(c.valor).Str_FechaMostrar(), c.mostrada)
            << c.valor.toString().toStdString();
    EXPECT_EQ(DarGenerico("31/12/2004").Fch_Fecha(), QDate(2004, 12, 31));
    EXPECT_FALSE(DarGenerico("").Fch_Fecha().isValid());
    // What Str_NVL writes of a date-time reads back as its date.
    const QDateTime momento(QDate(2005, 3, 5), QTime(10, 20, 30));
    // Str_NVL writes a date-time with its time after the date, and Fch_Fecha drops that time.
    EXPECT_EQ(DarGenerico(DarGenerico(momento).Str_NVL()).Fch_Fecha(), QDate(2005, 3, 5));
}

TEST(Generico, WeekendsAreSaturdayAndSundayOnly) {
    EXPECT_TRUE(DarGenerico(QDate(2005, 1, 15)).Fch_SabDom());  // Saturday
    EXPECT_TRUE(DarGenerico("15/05/2005").Fch_SabDom());        // Sunday
    EXPECT_FALSE(DarGenerico(QDate(2005, 4, 15)).Fch_SabDom()); // Friday
    EXPECT_FALSE(DarGenerico(QDate(2005, 1, 17)).Fch_SabDom()); // Monday
    EXPECT_FALSE(DarGenerico("").Fch_SabDom());
    // 1899-12-30 falls on a Saturday but counts as empty, so it is no weekend.
    EXPECT_FALSE(DarGenerico(QVariant(QDate(1899, 12, 30))).Fch_SabDom()); // empty, a Saturday
}

TEST(Generico, ReplaceNeverSearchesTheTextItInserted) {
    struct Caso {
        QString texto, buscar, reemplazo, esperado;
    };
    // Scanning resumes after each inserted text, so replacing "a" with "aa" in "aa" gives "aaaa"
    // and does not loop.
    const Caso casos[] = {
        {"aa", "a", "aa", "aaaa"},
        {"abcabc", "bc", "X", "aXaX"},
        {"20-12345678-6", "-", "", "20123456786"},
        {"abc", "B", "X", "abc"}, // case matters
        {"abc", "", "X", "abc"},  // an empty search text changes nothing
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DarGenerico(c.texto).Str_Replace(c.buscar, c.reemplazo), c.esperado)
            << c.texto.toStdString();
}

TEST(Generico, DepurarRemovesControlCharactersAndApostrophes) {
    // Tab, CR, LF, char 31 and the apostrophe are dropped; spaces, dots and accented letters stay.
    EXPECT_EQ(DarGenerico("D'Amico\tS.A.\r\n").Str_Depurar(), "DAmicoS.A.");
    EXPECT_EQ(DarGenerico(QString("Los Álamos") + QChar(31)).Str_Depurar(), "Los Álamos");
    EXPECT_EQ(DarGenerico(QVariant()).Str_Depurar(), "");
}

TEST(Generico, InListComparesNumbersByValue) {
    const QVariantList codigos{1, 2, 3};
    // A qlonglong 3 matches the int 3 and 2.0 matches 2, so numbers compare by value, not by type.
    // Texts compare with case.
    EXPECT_TRUE(DarGenerico(QVariant(qlonglong(3))).InList(codigos)); // as a query returns it
    EXPECT_TRUE(DarGenerico(2.0).InList(codigos));
    EXPECT_FALSE(DarGenerico(4).InList(codigos));
    EXPECT_TRUE(DarGenerico("Provincias").InList({"Intereses", "Provincias"}));
    EXPECT_FALSE(DarGenerico("provincias").InList({"Intereses", "Provincias"}));
    // An empty value matches nothing, not even an empty entry in the list.
    EXPECT_FALSE(DarGenerico(QVariant()).InList({QVariant(), 1}));
}

TEST(Compar, KeepsTheLargerOrSmallerAndClampsNegatives) {
    EXPECT_EQ(ClsCompar::Mayor(2.5, -1), 2.5);
    EXPECT_EQ(ClsCompar::Mayor(-1, 2.5), 2.5);
    EXPECT_EQ(ClsCompar::Menor(2.5, -1), -1);
    EXPECT_EQ(ClsCompar::Menor(-1, 2.5), -1);
    // NoNegativo turns negatives into zero and keeps other values.
    EXPECT_EQ(ClsCompar::NoNegativo(-3), 0);
    EXPECT_EQ(ClsCompar::NoNegativo(3), 3);
}
