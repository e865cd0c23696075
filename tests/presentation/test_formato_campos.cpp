/*
 * Tests the fixed-width formatting behind declaration records. ClsInterface::FI formats a Valor by
 * width, decimals, sign and kind, and ClsInterface::N formats amounts and throws ErrorPresentacion
 * for any that do not fit their field. Windows1252 encodes text into that code page, and
 * GrabadorRegistros writes cleaned records one per line, counting them. Each test builds its
 * inputs and compares the exact strings or bytes produced.
 */
#include "presentation/ClsInterface.h"
#include "presentation/ErrorPresentacion.h"
#include "presentation/GrabadorRegistros.h"
#include "presentation/Windows1252.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// One row of the table: the value, the layout passed to FI and the text it must give; nombre is
// printed when the row fails.
struct CasoCampo {
    const char* nombre;
    QVariant valor;
    long ancho;
    int decimales;
    bool signado;
    long tipo;
    QString esperado;
};

// A fresh ClsInterface for each case, so no Valor carries over from one row to the next.
QString Fi(const CasoCampo& c) {
    ClsInterface i;
    i.Valor = c.valor;
    return i.FI(c.ancho, c.decimales, c.signado, c.tipo);
}
} // namespace

TEST(FormatoCampo, FormateaCadaTipoComoElRegistroLoPide) {
    using I = ClsInterface;
    // Numbers are written without a decimal point, the decimals implied: 1234.5 with 2 decimals is
    // 123450, zero-padded to 15. Rounding is half up on the decimal value, so 1.005 gives 101 and
    // 0.285 gives 29. With Signado the first position is 1 for negative and 0 otherwise, and it
    // counts toward the width. Dates are always 8 digits, even with width 0; a null, unreadable or
    // 1899-12-30 date is all zeros.
    const CasoCampo casos[] = {
        {"importe con decimales", 1234.5, 15, 2, false, I::Numero, "000000000123450"},
        {"alícuota corta", 3.5, 4, 2, false, I::Numero, "0350"},
        {"redondeo sobre el valor decimal", 1.005, 4, 2, false, I::Numero, "0101"},
        {"redondeo de medio hacia arriba", 0.285, 4, 2, false, I::Numero, "0029"},
        {"el signo se pierde sin Signado", -12.5, 4, 2, false, I::Numero, "1250"},
        {"con Signado el primer dígito es el signo", -12.5, 5, 2, true, I::Numero, "11250"},
        {"positivo con Signado", 12.5, 5, 2, true, I::Numero, "01250"},
        {"entero", qlonglong(42), 5, 0, false, I::Numero, "00042"},
        {"entero con decimales implícitos", qlonglong(7), 5, 2, false, I::Numero, "00700"},
        {"texto de dígitos, exacto", QString("20123456786"), 11, 0, false, I::Numero,
         "20123456786"},
        {"texto con separadores de pantalla", QString("1.234,56"), 8, 2, false, I::Numero,
         "00123456"},
        {"texto que no es número", QString("abc"), 3, 0, false, I::Numero, "000"},
        {"nulo como número", QVariant(), 15, 2, false, I::Numero, "000000000000000"},
        {"coeficiente con seis decimales", 0.0200001, 11, 6, false, I::Numero, "00000020000"},
        {"fecha ISO", QString("2005-03-05"), 0, 0, false, I::Fecha, "20050305"},
        {"fecha con hora", QString("2005-03-05 14:10:00"), 8, 0, false, I::Fecha, "20050305"},
        {"fecha nula", QVariant(), 8, 0, false, I::Fecha, "00000000"},
        {"día cero", QDate(1899, 12, 30), 8, 0, false, I::Fecha, "00000000"},
        {"fecha ilegible", QString("mañana"), 8, 0, false, I::Fecha, "00000000"},
        {"texto depurado y en mayúsculas", QString("José's"), 5, 0, false, I::Texto, "JOSÉS"},
        {"tabulación quitada", QString("a\tb"), 3, 0, false, I::Texto, "AB "},
        {"texto cortado a la derecha", QString("abcdef"), 3, 0, false, I::Texto, "ABC"},
        {"texto nulo", QVariant(), 4, 0, false, I::Texto, "    "},
        {"eñe en mayúscula", QString("ñandú"), 6, 0, false, I::Texto, "ÑANDÚ "},
        {"fuera de Windows-1252", QString("Łódź"), 6, 0, false, I::Texto, " ÓD   "},
        {"par sustituto cuenta una vez", QString("A\U0001F600B"), 4, 0, false, I::Texto, "A B "},
        {"acento combinado se une", QString("e\u0301"), 2, 0, false, I::Texto, "É "},
        {"texto sin conversión", QString("a-1"), 10, 0, false, I::Ninguno, "A-1       "},
        {"texto sin conversión conserva el apóstrofo", QString("o'k"), 4, 0, false, I::Ninguno,
         "O'K "},
    };
    // Texto drops tabs and apostrophes, upper-cases, then pads or cuts on the right, while Ninguno
    // keeps the apostrophe. A character outside the code page takes one space, and a surrogate
    // pair counts as one character.
    for (const CasoCampo& c : casos)
        EXPECT_EQ(Fi(c), c.esperado) << c.nombre;
}

TEST(FormatoCampo, ImporteExactoDesdeElValorGuardado) {
    // DesdeDiezmilesimos(12345) is 1.2345, written 123 at two decimals. 2850 is 0.285, rounded up
    // to 29, and its sign is written only when Signado is passed.
    EXPECT_EQ(ClsInterface::N(Importe::DesdeDiezmilesimos(12345), 15, 2), "000000000000123");
    EXPECT_EQ(ClsInterface::N(Importe::DesdeDiezmilesimos(2850), 4, 2), "0029");
    EXPECT_EQ(ClsInterface::N(Importe::DesdeDiezmilesimos(-2850), 4, 2), "0029");
    EXPECT_EQ(ClsInterface::N(Importe::DesdeDiezmilesimos(-2850), 5, 2, true), "10029");
    // 99.999.999.999,99 fits N(15,2) exactly; one cent more does not.
    EXPECT_EQ(ClsInterface::N(Importe::DesdeCentavos(999999999999999), 15, 2), "999999999999999");
}

TEST(FormatoCampo, RechazaUnNumeroMasLargoQueSuCampo) {
    // Cutting would write a different amount (1e13 would become 1 followed by zeros).
    EXPECT_THROW(ClsInterface::N(Importe::DesdeUnidades(10000000000000LL), 15, 2),
                 ErrorPresentacion);
    // 1e13 at two decimals needs 16 digits against 15. The plain-number overloads refuse the same
    // way, even with no decimals.
    EXPECT_THROW(ClsInterface::N(1e13, 15, 2), ErrorPresentacion);
    EXPECT_THROW(ClsInterface::N(QString("123456"), 5), ErrorPresentacion);
    EXPECT_THROW(ClsInterface::N(qlonglong(100), 2), ErrorPresentacion);
    try {
        ClsInterface::N(qlonglong(123456), 5);
        FAIL() << "no refusal";
    } catch (const ErrorPresentacion& e) {
        EXPECT_EQ(e.Descripcion(), "El valor 123456 no cabe en un campo de 5 posiciones.");
    }
}

TEST(Windows1252, CodificaConLaTablaExacta) {
    // € goes to 0x80, ñ to 0xF1, Š to 0x8A and Ÿ to 0x9F, so characters beyond Latin-1 reach bytes
    // in 0x80–0x9F.
    EXPECT_EQ(Windows1252::Codificar(QString("Añ€Š\u0178z")), QByteArray("A\xF1\x80\x8A\x9F"
                                                                         "z"));
    // Control characters and characters outside the code page become one space each.
    EXPECT_EQ(Windows1252::Codificar(QString("a\tb\u0085c\u4E2D\U0001F600d")),
              QByteArray("a b c  d"));
    // Printable ASCII and 0xA0–0xFF map to themselves; Byte returns 0 for a character with no
    // place in the code page.
    for (char32_t c = 0x20; c < 0x7F; ++c)
        EXPECT_EQ(Windows1252::Byte(c), c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        EXPECT_EQ(Windows1252::Byte(c), c);
    EXPECT_EQ(Windows1252::Byte(0x2122), 0x99);
    EXPECT_EQ(Windows1252::Byte(0x0152), 0x8C);
    EXPECT_EQ(Windows1252::Byte(0x0141), 0); // Ł
}

TEST(GrabadorRegistros, LimpiaCodificaYTerminaConUnSaltoDeLinea) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("cuerpo");
    long contados = 0;
    {
        GrabadorRegistros g(ruta, [&] { ++contados; });
        g.GrabarRegistro("01ab\tc");
        // € encodes to 0x80, which lies in 128–159, so it becomes a space like U+0090 and the
        // carriage return, while ñ stays 0xF1.
        g.GrabarRegistro(QString("€x\u0090ñ\r"));
        // An empty record still gets its line feed and is counted.
        g.GrabarRegistro("");
        EXPECT_EQ(g.Cantidad(), 3);
        g.Cerrar();
    }
    // The callback ran once per record, matching Cantidad.
    EXPECT_EQ(contados, 3);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // No byte below 32 but the line feeds, none from 128 to 159; every record keeps its length.
    EXPECT_EQ(f.readAll(), QByteArray("01ab c\n x \xF1 \n\n"));
}

TEST(GrabadorRegistros, ReemplazaElContenidoYVuelcaEnBloques) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("cuerpo");
    {
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        // If these old bytes were kept, the final size would exceed 200,000.
        viejo.write("contenido anterior mucho más largo que lo nuevo\n");
    }
    const QString registro(99, QLatin1Char('x'));
    {
        GrabadorRegistros g(ruta);
        for (int i = 0; i < 2000; ++i)
            g.GrabarRegistro(registro);
        g.Cerrar();
    }
    // 2,000 records of 99 bytes plus a line feed each make exactly 200,000 bytes.
    EXPECT_EQ(QFileInfo(ruta).size(), 2000 * 100);
}

TEST(GrabadorRegistros, UnArchivoQueNoSePuedeAbrirEsUnError) {
    // The constructor itself throws when the file cannot be opened, before any record is written.
    EXPECT_THROW(GrabadorRegistros("/no/existe/la/carpeta/cuerpo"), ErrorPresentacion);
}
