/*
 * Checks the pieces an import reads a file with: turning field text into amounts, dates, CUITs and
 * text and back into fixed-width fields, choosing between UTF-8 and the Windows code page for a
 * whole file, and cutting the bytes into lines. Most tests walk a table of cases and tag each
 * failure with its input, so one run reports every mismatching case. The amount checks read back
 * through Importe::Decimal with two places and a point, so rounding shows in the expected strings.
 * The line reader tests go through LeerTodo, which also checks that every byte of the input was
 * consumed.
 */
#include "common/ClsGenValid.h"
#include "import_export/ConversionCampo.h"
#include "import_export/TextoArchivo.h"

#include <QBuffer>

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

TEST(ConversionCampo, LeeNumerosConElSimboloDecimalDelFormato) {
    struct Caso {
        const char* texto;
        char simbolo;
        std::optional<const char*> esperado; // as Decimal(2, '.'), nullopt when refused
    };
    // Blank text reads as zero, a sign or symbol alone is refused, thousands separators are
    // refused, and rounding goes away from zero: 1234,567 gives 1234.57 and -0.005 gives -0.01;
    // 922337203685477 × 10000 fits under 2^63 − 1, while 922337203685478 × 10000 does not.
    const Caso casos[] = {
        {"1234,567", ',', "1234.57"},
        {"-12", ',', "-12.00"},
        {"+7,5", ',', "7.50"},
        {"", ',', "0.00"},
        {"   ", ',', "0.00"},
        {" 0001000,00 ", ',', "1000.00"},
        {"1.234,56", ',', std::nullopt},
        {"12,", ',', std::nullopt},
        {"1,2,3", ',', std::nullopt},
        {"-", ',', std::nullopt},
        {"+", ',', std::nullopt},
        {"12a", ',', std::nullopt},
        {"1234.567", '.', "1234.57"},
        {"1,234.5", '.', std::nullopt},
        {"-0.005", '.', "-0.01"},
        {",5", ',', "0.50"},
        {"99999999999999999999", ',', std::nullopt},
        // The largest whole amount ten-thousandths hold, one more, and a run of digits long
        // enough that counting its cents would overflow.
        {"922337203685477", ',', "922337203685477.00"},
        {"922337203685478", ',', std::nullopt},
        {"100123456790550016", ',', std::nullopt},
    };
    for (const Caso& c : casos) {
        const std::optional<Importe> n =
            ConversionCampo::LeerNumero(QString::fromUtf8(c.texto), QChar(c.simbolo));
        // ASSERT stops at the first acceptance mismatch, so *c.esperado is read only when a value
        // was expected.
        ASSERT_EQ(n.has_value(), c.esperado.has_value()) << c.texto;
        if (n) {
            EXPECT_EQ(n->Decimal(2, QLatin1Char('.')), QString::fromUtf8(*c.esperado)) << c.texto;
        }
    }
}

TEST(ConversionCampo, LeeFechasSegunElPatron) {
    struct Caso {
        const char* texto;
        const char* patron;
        QDate esperada; // invalid when refused
    };
    // Pattern letters match in either case and aa works like yy; separators, spaces included, must
    // match literally; 05 reads as 2005 and 29 as 2029, while 90, 1990 and 31 February are refused
    // and 1991 is accepted.
    const Caso casos[] = {
        {"05/03/05", "dd/mm/aa", QDate(2005, 3, 5)},
        {"05/03/05", "dd/mm/yy", QDate(2005, 3, 5)},
        {"31/02/05", "dd/mm/aa", QDate()},
        {"05/03/90", "dd/mm/aa", QDate()},
        {"05/03/29", "dd/mm/aa", QDate(2029, 3, 5)},
        {"05/03/1990", "dd/mm/yyyy", QDate()},
        {"03/15/2005", "mm/dd/yyyy", QDate(2005, 3, 15)},
        {"15 -03 - 2005", "dd -mm - yyyy", QDate(2005, 3, 15)},
        {"15-03-2005", "dd/mm/yyyy", QDate()},
        {"1a/03/2005", "dd/mm/yyyy", QDate()},
        {"15/03/2005", "dd/mm/yy", QDate()},
        {"", "dd/mm/yyyy", QDate()},
        {"01/01/1991", "DD/MM/YYYY", QDate(1991, 1, 1)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(
            ConversionCampo::LeerFecha(QString::fromUtf8(c.texto), QString::fromUtf8(c.patron)),
            c.esperada)
            << c.texto << " " << c.patron;
    // Formatting follows the same pattern letters and keeps the spaced separators as written.
    EXPECT_EQ(ConversionCampo::FormatearFecha(QDate(2005, 3, 5), "dd -mm - yy"), "05 -03 - 05");
    EXPECT_EQ(ConversionCampo::FormatearFecha(QDate(2005, 3, 5), "mm/dd/yyyy"), "03/05/2005");
}

// Hyphens and surrounding spaces are dropped, then exactly eleven digits with a valid check digit
// are required; a letter O in place of a zero is refused.
TEST(ConversionCampo, LeeCuitConYSinGuiones) {
    EXPECT_EQ(ConversionCampo::LeerCuit("20-33333333-4"), std::optional<QString>("20333333334"));
    EXPECT_EQ(ConversionCampo::LeerCuit(" 20333333334 "), std::optional<QString>("20333333334"));
    EXPECT_EQ(ConversionCampo::LeerCuit("20333333335"), std::nullopt); // check digit
    EXPECT_EQ(ConversionCampo::LeerCuit("2033333333"), std::nullopt);
    EXPECT_EQ(ConversionCampo::LeerCuit("2O333333334"), std::nullopt);
}

TEST(ConversionCampo, LeeLaCuitConLaMismaReglaQueElRegistro) {
    // Every two-digit prefix, with bodies at random and every last digit: the import's reading
    // and the register's validator accept exactly the same numbers.
    QRandomGenerator azar(20050301);
    int aceptadas = 0;
    for (int prefijo = 0; prefijo < 100; ++prefijo)
        for (int cuerpo = 0; cuerpo < 30; ++cuerpo) {
            const QString base = QString("%1%2")
                                     .arg(prefijo, 2, 10, QChar('0'))
                                     .arg(azar.bounded(100000000), 8, 10, QChar('0'));
            for (int ultimo = 0; ultimo <= 9; ++ultimo) {
                const QString cuit = base + QString::number(ultimo);
                ClsGenValid registro(cuit);
                const bool valida =
                    registro.ValidarCUIT(ClsGenValid::PersonaFisica | ClsGenValid::PersonaJuridica);
                EXPECT_EQ(ConversionCampo::LeerCuit(cuit).has_value(), valida)
                    << cuit.toStdString();
                aceptadas += valida;
            }
        }
    // Guards against both readers refusing everything, which would make every comparison above
    // pass trivially.
    EXPECT_GT(aceptadas, 100);
}

TEST(ConversionCampo, CadaFallaNombraElCampo) {
    CampoFormato c;
    c.Concepto = "Importe";
    QVariant v;
    // The \x01 in the input makes every type fail, and each message starts with "El campo " and
    // the field's Concepto.
    const std::pair<int, QString> casos[] = {{CampoNumero, " debería ser Numérico."},
                                             {CampoFecha, " tiene una fecha inválida."},
                                             {CampoCuit, " tiene una CUIT inválido."},
                                             {CampoTexto, " tiene caracteres inválidos."}};
    for (const auto& [tipo, fin] : casos) {
        c.Tipo = tipo;
        EXPECT_EQ(ConversionCampo::Convertir(c, QString("x\x01y"), ',', "dd/mm/yyyy", v),
                  "El campo Importe" + fin);
    }
    c.Tipo = CampoTexto;
    // Accented letters are valid text and the value comes back unchanged in v.
    EXPECT_EQ(ConversionCampo::Convertir(c, "Nuñez", ',', "dd/mm/yyyy", v), "");
    EXPECT_EQ(v.toString(), "Nuñez");
}

TEST(ConversionCampo, EscribeCamposPlanosDelAnchoExactoSinPerderElSigno) {
    CampoFormato c;
    c.Concepto = "Base";
    c.Tipo = CampoNumero;
    c.Decimales = 2;
    c.Desde = 1;
    c.Hasta = 10;
    QString error;
    // The error is cleared on each write so the check after the overflow case sees only that
    // write.
    const auto escribir = [&](const char* valor, QChar simbolo = ',') {
        error.clear();
        return ConversionCampo::Escribir(c, QVariant::fromValue(*Importe::LeerDecimal(valor, '.')),
                                         simbolo, "", true, &error);
    };
    // Desde 1 to Hasta 10 makes ten characters, zero-padded, using the symbol passed in.
    EXPECT_EQ(escribir("1234.5"), "0001234,50");
    EXPECT_EQ(escribir("1234.5", '.'), "0001234.50");
    // The sign takes the first of the ten characters and the zeros fill the rest.
    EXPECT_EQ(escribir("-12.25"), "-000012,25");
    // 12345678,90 needs eleven characters, so the field comes out blank and the error is set.
    EXPECT_EQ(escribir("12345678.9"), "          ");
    EXPECT_FALSE(error.isEmpty());
    c.Tipo = CampoFecha;
    // A null date is written as zeros across the width, while a real date is right-aligned with
    // spaces.
    EXPECT_EQ(ConversionCampo::Escribir(c, QVariant(), ',', "dd/mm/yy", true, nullptr),
              "0000000000");
    EXPECT_EQ(ConversionCampo::Escribir(c, QDate(2005, 3, 5), ',', "dd/mm/yy", true, nullptr),
              "  05/03/05");
    c.Tipo = CampoTexto;
    // The CR LF pair becomes one space and the text is then cut to the ten-character width.
    EXPECT_EQ(ConversionCampo::Escribir(c, "dos\r\nlíneas y más", ',', "", true, nullptr),
              "dos líneas");
    error.clear();
    // With the fifth argument false, a semicolon in the value is reported as an error.
    ConversionCampo::Escribir(c, "a;b", ',', "", false, &error);
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextoArchivo, LeeUtf8OLaPaginaDeCodigosYEscribeLaPaginaDeCodigos) {
    using C = TextoArchivo::Codificacion;
    EXPECT_EQ(TextoArchivo::Decodificar(QString("Peña €").toUtf8(), C::Utf8), "Peña €");
    EXPECT_EQ(TextoArchivo::Decodificar(QByteArray("Pe\xF1"
                                                   "a \x80"),
                                        C::Windows1252),
              "Peña €");
    // Writing always uses the code page: ñ is 0xF1, € is 0x80, and a character the code page lacks
    // is written as a space.
    EXPECT_EQ(TextoArchivo::Codificar("Peña € 漢"), QByteArray("Pe\xF1"
                                                               "a \x80  "));
}

TEST(TextoArchivo, LaCodificacionEsLaDelArchivoEntero) {
    using C = TextoArchivo::Codificacion;
    // A two-byte character cut by the end of the first 64 KiB block read.
    const QByteArray relleno(64 * 1024 - 1, 'a');
    struct Caso {
        const char* nombre;
        QByteArray datos;
        C esperada;
    };
    // UTF-8 is chosen only when the whole file decodes as UTF-8 or starts with a byte-order mark;
    // one bad byte anywhere, even past the first block or after valid lines, selects the code
    // page.
    const QList<Caso> casos{
        {"ASCII", "abc\r\n", C::Utf8},
        {"UTF-8",
         "Pe\xC3\xB1"
         "a\r\n",
         C::Utf8},
        {"UTF-8 across blocks", relleno + "\xC3\xB1" + relleno, C::Utf8},
        {"byte-order mark before code-page bytes",
         "\xEF\xBB\xBFPe\xF1"
         "a",
         C::Utf8},
        {"code page after UTF-8-looking lines",
         "Pe\xC3\xB1"
         "a\r\nPe\xF1"
         "a\r\n",
         C::Windows1252},
        {"code page far past the first block", relleno + relleno + "\xF1", C::Windows1252},
        {"a sequence cut by the end of the file", "abc\xC3", C::Windows1252},
        {"a lone continuation byte",
         "abc\xB1"
         "d",
         C::Windows1252},
    };
    for (const Caso& k : casos) {
        QByteArray copia = k.datos;
        QBuffer buffer(&copia);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        EXPECT_EQ(TextoArchivo::Detectar(buffer), k.esperada) << k.nombre;
        // The file is then read from its start.
        EXPECT_EQ(buffer.pos(), 0) << k.nombre;
    }
}

} // namespace

#include "import_export/LectorLineas.h"

namespace {

// copia is declared before the buffer that reads it, so it lives as long as the buffer; when
// largas is given, it collects each line's Larga flag in step with the lines.
QList<QByteArray> LeerTodo(const QByteArray& datos, QList<bool>* largas = nullptr) {
    QByteArray copia = datos;
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    LectorLineas lector(buffer);
    QList<QByteArray> lineas;
    QByteArray linea;
    while (lector.Siguiente(linea)) {
        lineas << linea;
        if (largas) *largas << lector.Larga();
    }
    // Leidos must count every byte, terminators and the byte-order mark included.
    EXPECT_EQ(lector.Leidos(), datos.size());
    return lineas;
}

TEST(LectorLineas, CortaEnCrLfCrOLfAunqueElFinCaigaEntreBloques) {
    // A trailing terminator adds no empty line, a blank line in the middle is kept, the byte-order
    // mark is dropped, and a last line without a terminator is still returned.
    EXPECT_EQ(LeerTodo("a\r\nb\nc\rd"), (QList<QByteArray>{"a", "b", "c", "d"}));
    EXPECT_EQ(LeerTodo("a\r\n\r\nb\r\n"), (QList<QByteArray>{"a", "", "b"}));
    EXPECT_EQ(LeerTodo("\xEF\xBB\xBFx\r\n"), QList<QByteArray>{"x"});
    EXPECT_TRUE(LeerTodo("").isEmpty());
    // CR as the last byte of a 64 KiB block and its LF as the first of the next.
    QByteArray datos;
    for (int i = 0; i < 655; ++i)
        datos += QByteArray(98, 'y') + "\r\n";
    datos += QByteArray(35, 'x');
    // 655 lines of 100 bytes plus 35 bytes make 65535, so the CR appended next is the 65536th byte
    // and its LF starts the next block.
    ASSERT_EQ(datos.size(), 64 * 1024 - 1);
    const QList<QByteArray> lineas = LeerTodo(datos + "\r\nsegunda");
    // The split CR LF counts as one break: 655 lines of y, the x line and "segunda".
    ASSERT_EQ(lineas.size(), 657);
    EXPECT_EQ(lineas.at(655), QByteArray(35, 'x'));
    EXPECT_EQ(lineas.at(656), "segunda");
}

TEST(LectorLineas, UnaLineaLargaSeCortaYSeMarca) {
    QList<bool> largas;
    // A 200000-byte line followed by a short one.
    const QList<QByteArray> lineas = LeerTodo(QByteArray(200000, 'z') + "\nfin", &largas);
    // The rest of the overlong line is dropped rather than returned as more lines, and only the
    // cut line is flagged Larga.
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas.at(0).size(), LectorLineas::LargoMaximo);
    EXPECT_EQ(largas, (QList<bool>{true, false}));
    EXPECT_EQ(lineas.at(1), "fin");
}

} // namespace
