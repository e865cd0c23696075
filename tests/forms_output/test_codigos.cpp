/*
 * Tests the pure functions behind barcodes and control codes on printed forms. These cover the
 * check digit, the pair-per-character barcode font mapping and its reverse reading, CodBarras's
 * fixed-width amount fields and per-document digit layouts, the form-number tables, and the
 * CRC-based CodigoControl with the six-digit ClsMagico code built on it. No fixture or database is
 * used; every test calls static functions and compares strings, numbers or thrown ErrorImpresion
 * values.
 */
#include "forms_output/BarrasI25.h"
#include "forms_output/ClsMagico.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/CodBarras.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/NumerosFormulario.h"
#include "support/LiteralImporte.h"

#include <codigo_control.h>
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <limits>

namespace {

// Weights run 1, 2, 3… but skip multiples of ten, and every case matches the last digit of the
// weighted sum: "123" gives 1 + 4 + 9 = 14, so 4.
TEST(DigitoVerificador, SkipsWeightsDivisibleByTen) {
    const struct {
        const char* digitos;
        int k;
    } casos[] = {
        {"", 0},
        {"0000", 0},
        {"123", 4},
        {"1111111111", 6},           // 1+…+9+11 = 56
        {"0000000001", 1},           // tenth digit weighs 11
        {"00000000000000000001", 2}, // weights 1..9, 11..19, 21, 22: the twentieth weighs 22
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodBarras::DigitoVerificador(QString::fromLatin1(c.digitos)), c.k) << c.digitos;
}

// Each pair of digits becomes one character between braces; an empty input still gives the two
// braces.
TEST(NumeroBarras, MapsPairsToTheInterleavedFontCharacters) {
    EXPECT_EQ(ClsPrint::NumeroBarras(QString()), QStringLiteral("{}"));
    EXPECT_EQ(ClsPrint::NumeroBarras(QStringLiteral("0099")),
              QStringLiteral("{!") + QChar(0xAA) + QStringLiteral("}"));
    EXPECT_EQ(ClsPrint::NumeroBarras(QStringLiteral("8990")),
              QStringLiteral("{z") + QChar(0xA1) + QStringLiteral("}"));
    // "06" and "01" give the apostrophe and the double quote the formula quoting must survive.
    EXPECT_EQ(ClsPrint::NumeroBarras(QStringLiteral("0601")), QStringLiteral("{'\"}"));
}

// An odd length has no final pair and throws error 380 from NumeroBarras; a non-digit also throws.
TEST(NumeroBarras, RaisesErrorForOddLengthAndNonDigits) {
    try {
        ClsPrint::NumeroBarras(QStringLiteral("123"));
        FAIL() << "no error for an odd length";
    } catch (const ErrorImpresion& e) {
        EXPECT_EQ(e.Numero(), 380);
        EXPECT_EQ(e.Origen(), QStringLiteral("NumeroBarras"));
        EXPECT_EQ(e.Descripcion(), QStringLiteral("La longitud de la cadena es impar"));
    }
    EXPECT_THROW(ClsPrint::NumeroBarras(QStringLiteral("12a4")), ErrorImpresion);
}

// All 100 pairs must map back to themselves, and Digitos also reads a spaced human line by keeping
// only its digits.
TEST(NumeroBarras, EveryPairReadsBackToItsDigits) {
    QString todos;
    for (int v = 0; v < 100; ++v)
        todos += QString::number(v).rightJustified(2, QLatin1Char('0'));
    EXPECT_EQ(BarrasI25::Digitos(ClsPrint::NumeroBarras(todos)), todos);
    EXPECT_EQ(BarrasI25::Digitos(QStringLiteral("5475 123456 0 3")),
              QStringLiteral("547512345603"));
    EXPECT_EQ(BarrasI25::Digitos(QStringLiteral("{ab~}")), QString()); // '~' is outside the font
}

// N scales by 100, rounds the magnitude half away from zero and pads with zeros. -12.345 gives
// 1234.5, then 1235 with the sign dropped; 1000000 needs 9 digits in an 8-digit field, so it
// throws.
TEST(CodBarras, AmountFieldsRoundHalfAwayFromZeroAndRefuseWhatDoesNotFit) {
    EXPECT_EQ(CodBarras::N(1234.5_p, 8), QStringLiteral("00123450"));
    EXPECT_EQ(CodBarras::N(-12.345_p, 8), QStringLiteral("00001235"));
    EXPECT_EQ(CodBarras::N(0.285_p, 4), QStringLiteral("0029"));
    EXPECT_EQ(CodBarras::N(1.005_p, 3), QStringLiteral("101"));
    EXPECT_EQ(CodBarras::N(99999999999999.99_p, 16), QStringLiteral("9999999999999999"));
    EXPECT_EQ(CodBarras::N(999999.99_p, 8), QStringLiteral("99999999")); // exactly full
    EXPECT_EQ(CodBarras::NEntero(30712345671, 15), QStringLiteral("003071234567100"));
    // Wider than the field, or past the 64-bit range: refused, never cut or wrapped.
    for (const Importe& i : {123456789.01_p, 1000000_p, -1000000_p}) {
        try {
            CodBarras::N(i, 8);
            ADD_FAILURE() << i.Decimal(2).toStdString();
        } catch (const ErrorImpresion& e) {
            EXPECT_TRUE(e.Descripcion().contains("8 dígitos")) << e.Texto().toStdString();
        }
    }
    // The lowest 64-bit value has no positive counterpart, so its magnitude cannot be taken and it
    // must be refused.
    EXPECT_THROW(CodBarras::N(Importe::DesdeDiezmilesimos(std::numeric_limits<qint64>::min()), 19),
                 ErrorImpresion);
}

// Layouts that print a date throw on a null date instead of writing a blank or zero date.
TEST(CodBarras, AVoucherWithoutItsDateIsRefused) {
    EXPECT_THROW(CodBarras::PagoACuenta(5477, "30-71234567-1", "004211", "200504", 2500_p, QDate(),
                                        false, true),
                 ErrorImpresion);
    EXPECT_THROW(CodBarras::DDMMAA(QDate()), ErrorImpresion);
}

// The digits are form code, then the six-character code, then the sequence, then the check digit
// over all of them. The fourth argument adds spaces between groups, and the fifth decides whether
// the check digit is appended.
TEST(CodBarras, LiquidationLineReadsFormCodeSequenceAndCheckDigit) {
    const QString sinEspacios =
        CodBarras::Liquidacion(5475, QStringLiteral("012345"), 0, false, true);
    const int k = CodBarras::DigitoVerificador(QStringLiteral("54750123450"));
    EXPECT_EQ(sinEspacios, QStringLiteral("54750123450") + QString::number(k));
    EXPECT_EQ(CodBarras::Liquidacion(5475, QStringLiteral("012345"), 0, true, true),
              QStringLiteral("5475 012345 0 ") + QString::number(k));
    EXPECT_EQ(CodBarras::Liquidacion(5475, QStringLiteral("012345"), 0, true, false),
              QStringLiteral("5475 012345 0"));
}

// Each layout must be digits only, with the stated length including the check digit, and its last
// digit must be the check digit of the rest. Sequence 12 adds one digit to the liquidation (12
// against 13).
TEST(CodBarras, EveryLayoutHasItsDigitCount) {
    const QString cuit = QStringLiteral("30-71234567-1"), cc = QStringLiteral("654321");
    const QDate d(2005, 4, 20);
    const QString ins = QStringLiteral("901234567");
    const struct {
        const char* documento;
        QString digitos;
        int esperados; // with K
    } casos[] = {
        {"liquidación S=0", CodBarras::Liquidacion(5475, cc, 0, false, true), 12},
        {"liquidación S=12", CodBarras::Liquidacion(5480, cc, 12, false, true), 13},
        {"interés retención",
         CodBarras::VolanteInteres(true, 5479, cuit, cc, "200503", ins, false, 12.5_p, d, false,
                                   true),
         50},
        {"interés percepción",
         CodBarras::VolanteInteres(false, 5484, cuit, cc, "200503", ins, true, 12.5_p, d, false,
                                   true),
         50},
        {"multa",
         CodBarras::VolanteMulta(5497, cuit, cc, "200412", "3", 1500_p, 25.5_p, d, false, true),
         50},
        {"pago a cuenta", CodBarras::PagoACuenta(5477, cuit, cc, "200504", 2500_p, d, false, true),
         48},
        {"pago parcial",
         CodBarras::PagoParcial(5482, cuit, cc, "200503", 5000_p, 12.34_p, d, false, true), 50},
        {"retención por acto",
         CodBarras::RetencionPorActo(cuit, cc, "200503", "20-1234567-6", 25_p, false, true), 46},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.digitos.size(), c.esperados) << c.documento << ": " << c.digitos.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+$")).match(c.digitos).hasMatch())
            << c.documento;
        const QString sinK = c.digitos.left(c.digitos.size() - 1);
        EXPECT_EQ(c.digitos.right(1).toInt(), CodBarras::DigitoVerificador(sinK)) << c.documento;
    }
}

// Retentions put the period (as yymm, "0503") before the inscription and perceptions put it after;
// the amount 123.45 is N(8) "00012345", and the date 2004-05-20 ends the line as "200504",
// day-month-year.
TEST(CodBarras, InterestVoucherOrdersPeriodAndInscriptionByAgentType) {
    const QDate d(2004, 5, 20);
    EXPECT_EQ(CodBarras::VolanteInteres(true, 5479, "30-71234567-1", "004211", "200503",
                                        "901234567", false, 123.45_p, d, true, false),
              QStringLiteral("5479 30712345671 004211 0503 901234567 0 00012345 200504"));
    EXPECT_EQ(CodBarras::VolanteInteres(false, 5484, "30-71234567-1", "004211", "200503",
                                        "901234567", true, 123.45_p, d, true, false),
              QStringLiteral("5484 30712345671 004211 901234567 0503 1 00012345 200504"));
}

// The subject's CUIT "2012345678" has 10 digits and is padded to "02012345678"; 25 as N(9) is
// "000002500".
TEST(CodBarras, RetentionVoucherLinePutsTwoBlanksBeforeTheCheckDigit) {
    const QString linea = CodBarras::RetencionPorActo("30-71234567-1", "135790", "200503",
                                                      "2012345678", 25_p, true, true);
    // The subject's CUIT is padded to 11 digits; the amount is N(9).
    const QString digitos =
        QStringLiteral("5496") + "30712345671" + "135790" + "0503" + "02012345678" + "000002500";
    EXPECT_EQ(linea, QStringLiteral("5496 30712345671 135790 0503 02012345678 000002500  ") +
                         QString::number(CodBarras::DigitoVerificador(digitos)));
    EXPECT_EQ(CodBarras::RetencionPorActo("30-71234567-1", "135790", "200503", "2012345678", 25_p,
                                          false, true),
              digitos + QString::number(CodBarras::DigitoVerificador(digitos)));
}

// PagoACuenta and RetencionPorActo have no file number (0), and a third argument of 2 makes
// PresentacionYPago take the SoloPresentacion numbers.
TEST(NumerosFormulario, PrintedControlAndFileNumbers) {
    using namespace NumerosFormulario;
    const struct {
        Documento d;
        int ret, per, magRet, magPer, archRet, archPer;
    } casos[] = {
        {Documento::PresentacionYPago, 5475, 5480, 5479, 5479, 5475, 5480},
        {Documento::SoloPresentacion, 5476, 5481, 5479, 5479, 5475, 5480},
        {Documento::VolanteInteres, 5479, 5484, 5479, 5479, 5479, 5484},
        {Documento::VolanteMulta, 5497, 5498, 5479, 5479, 5497, 5498},
        {Documento::PagoACuenta, 5477, 5482, 5477, 5482, 0, 0},
        {Documento::PagoParcial, 5477, 5482, 5477, 5482, 5477, 5482},
        {Documento::RetencionPorActo, 5496, 5496, 5496, 5496, 0, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(NroFormulario(c.d, true), c.ret);
        EXPECT_EQ(NroFormulario(c.d, false), c.per);
        EXPECT_EQ(FormularioMagico(c.d, true), c.magRet);
        EXPECT_EQ(FormularioMagico(c.d, false), c.magPer);
        EXPECT_EQ(DarNroFormulario(c.d, true), c.archRet);
        EXPECT_EQ(DarNroFormulario(c.d, false), c.archPer);
    }
    // The liquidation's file goes by its presentation type.
    EXPECT_EQ(DarNroFormulario(Documento::PresentacionYPago, true, 2), 5476);
    EXPECT_EQ(DarNroFormulario(Documento::PresentacionYPago, false, 2), 5481);
    EXPECT_EQ(DarNroImpuesto(Capital, true), 5475);
    EXPECT_EQ(DarNroImpuesto(Capital, false), 5478);
    EXPECT_EQ(DarNroImpuesto(Interes, true), 5476);
    EXPECT_EQ(DarNroImpuestoInt(false), 5479);
    EXPECT_EQ(DarNroImpuesto(Multa, true), 5477);
    EXPECT_EQ(DarNroImpuesto(Multa, false), 5480);
}

// Expected values come from an independent CRC-32 (zlib.crc32) of the joined texts, as the
// library's README documents the function.
TEST(CodigoControl, IsTheDocumentedCrcOfTheJoinedTexts) {
    EXPECT_EQ(CodigoControl("1", "2", "3", "4"), 0x78a0cc1bu);
    // The same four texts in reverse order give a different code, so the argument order is part of
    // the result.
    EXPECT_EQ(CodigoControl("4", "3", "2", "1"), 0x665054b4u);
    EXPECT_EQ(CodigoControl(nullptr, "", nullptr, ""), 0xa8693e34u);
}

TEST(ClsMagico, CombinesBothOrdersWithModulusAndFactor) {
    // 0xcc1b + (0x54b4 mod 15) × 65536 = 52251 + 9 × 65536
    EXPECT_EQ(ClsMagico::Magico_Basico("1", "2", "3", "4"), QStringLiteral("642075"));
    // With the last argument false the factor term is left out, leaving 0xcc1b = 52251 padded to
    // six digits.
    EXPECT_EQ(ClsMagico::Magico_Basico("1", "2", "3", "4", false), QStringLiteral("052251"));
}

// Period and form join as 2005035479; ×100 + sequence 1 gives 200503547901, padded to 15. The
// moment 20042005134510 ×100 has 16 digits, and its leftmost 15 are 200420051345100.
TEST(ClsMagico, BuildsTheFourFifteenDigitTexts) {
    const QDateTime creacion(QDate(2005, 4, 20), QTime(13, 45, 10));
    // CUIT × 100; amount × 100; (period digits, form digits) × 100 + sequence; the moment as
    // ddmmyyyyhhmmss × 100 with only its leftmost 15 digits.
    EXPECT_EQ(ClsMagico::Magico_App("30-71234567-1", 1234.56_p, 200503, 1, creacion, 5479),
              ClsMagico::Magico_Basico("003071234567100", "000000000123456", "000200503547901",
                                       "200420051345100"));
    // A month number as period (vouchers).
    EXPECT_EQ(ClsMagico::Magico_App("30712345671", 10_p, 3, 0, creacion, 5479),
              ClsMagico::Magico_Basico("003071234567100", "000000000001000", "000000003547900",
                                       "200420051345100"));
}

// The code is always six characters and depends only on its inputs, so one second more on the save
// time or a different sequence gives another code.
TEST(ClsMagico, SameInputsSameCodeAndANewSaveChangesIt) {
    const QDateTime creacion(QDate(2005, 4, 20), QTime(13, 45, 10));
    const QString a = ClsMagico::Magico_App("30-71234567-1", 1500.25_p, 200503, 0, creacion, 5479);
    EXPECT_EQ(a.size(), 6);
    EXPECT_EQ(a, ClsMagico::Magico_App("30-71234567-1", 1500.25_p, 200503, 0, creacion, 5479));
    EXPECT_NE(
        a, ClsMagico::Magico_App("30-71234567-1", 1500.25_p, 200503, 0, creacion.addSecs(1), 5479));
    EXPECT_NE(a, ClsMagico::Magico_App("30-71234567-1", 1500.25_p, 200503, 1, creacion, 5479));
}

} // namespace
