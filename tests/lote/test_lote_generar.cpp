/*
 * Tests the batch "generar" verb, which turns a liquidated declaration into a presentation file: a
 * plain file written into a destination folder, or a package built by the packing library. For
 * each test the fixture copies the agency components into the program folder, fixes the clock,
 * runs "dj lista", seeds the March 2005 declaration and owns an empty temporary destination. Tests
 * that need a file call Liquidar before Generar, since generation is refused while the declaration
 * has no liquidation with a payment date. The checks cover the exact bytes written, the unpacked
 * package, and refusals that leave the destination untouched.
 */
#include "lote/LoteAgente.h"

#include "common/Reloj.h"
#include "db/Consultas.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>

namespace {
// Returns the whole file, or an empty array when it cannot be opened, so a missing file fails the
// comparison instead of aborting the test.
QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// A retention declaration of March 2005 (CodDJ 5) with one line, liquidated through the batch
// command itself; the program folder holds the encryption program, its public key and the
// packing library, as the build assembles them.
class LoteGenerar : public LoteAgente {
protected:
    void SetUp() override {
        // The test is skipped rather than failed when a component is not built; the returned text
        // names that component and is empty when all are present.
        if (const QString falta = CopiarComponentesAgencia(); !falta.isEmpty())
            GTEST_SKIP() << falta.toStdString() << " not built";
        // With the clock fixed on 08/04/2005, every check that depends on the system date gives
        // the same result on every run.
        Reloj::Fijar(QDateTime(QDate(2005, 4, 8), QTime(10, 0)));
        // The first verb run is what creates the local database, so it must come before the
        // seeding on the next line.
        ASSERT_EQ(Correr({"dj", "lista"}).Estado, LoteHecho);
        DeclaracionMarzo2005ConUnaLinea();
        // QTemporaryDir can fail to create its folder, and every test writes into it.
        ASSERT_TRUE(destino.isValid());
    }
    // The due date 15/04/2005 and payment date 08/05/2005 are 23 days apart (15 days to the end of
    // April plus 8). The expected "11" record below depends on that span.
    void Liquidar() {
        const ResultadoLote r = Correr({"liquidar", "--dj", "5", "--vencimiento", "15/04/2005",
                                        "--fecha-pago", "08/05/2005", "--monto", "800"});
        ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    }
    // The medium is "carpeta" for a plain file or "internet" for the package, and the destination
    // is always the fixture's folder.
    ResultadoLote Generar(const QString& medio) {
        return Correr({"generar", "--dj", "5", "--medio", medio, "--destino", destino.path()});
    }

    // Removed with its contents when the fixture is destroyed, so each test starts with an empty
    // destination.
    QTemporaryDir destino;
};

// The folder receives the presentation file in clear: its header line and the records, byte
// for byte as the record layouts give them.
TEST_F(LoteGenerar, CarpetaEntregaElArchivoDePresentacionSinCifrar) {
    Liquidar();
    const ResultadoLote r = Generar("carpeta");
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    // Salida lists the delivered paths one per line, and one declaration must yield exactly one
    // file.
    const QStringList rutas = r.Salida.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rutas.size(), 1);
    // Control code + "F" + the form of presentation and payment.
    const QString nombre = QFileInfo(rutas[0]).fileName();
    EXPECT_TRUE(nombre.endsWith("F5475.dat")) << rutas[0].toStdString();
    // The file must land directly in the destination, not in a subfolder.
    EXPECT_EQ(QFileInfo(rutas[0]).absolutePath(), QDir(destino.path()).absolutePath());
    // The name is the control code followed by "F5475.dat", so its first six characters are the
    // control code that the "01" record repeats. It is read back from the name rather than
    // computed here.
    const QByteArray control = nombre.left(6).toLatin1();

    // Pads a text with spaces to a fixed width; for example, T("1450", 6) gives "1450  ".
    auto T = [](const QByteArray& texto, int ancho) {
        return texto + QByteArray(ancho - texto.size(), ' ');
    };
    // Used three times in a row in the "11" record.
    const QByteArray cero15(15, '0');
    // The declaration has no general data of its own and no creation time: zeros and spaces.
    // 800 × 23 days of 2005 at 0,00073333 = 13,49; coefficient 0,01686659.
    // clang-format off
    const QByteArray esperado =
        "HEAD10 01 01 000009\n"
        "01" "5475" "00101" "30712345671" "5475" "019" "2005" "03" "0" "000" "00" + control + "000000" "002" "20050508" "\n"
        "02" + T("CONSTRUCTORA DEL SUR S.A.", 100) + "00" "0" "000000000" "000000000" "0" "00" "01" "\n"
        "03" + T("", 35) + T("", 35) + "00" "00" "00000000000" "\n"
        "05" "02" "20050310" "00005000000001" "00" " " "000000000000" "20222222223" "000000000300000" "0300" "0300" "000000009000" "000000090000" "\n"
        "09" "00001" + T(QString::fromUtf8("GÓMEZ").toLatin1(), 70) + "20222222223" "00" "0" "0000000000" "\n"
        "11" "0" "000000000090000" + cero15 + cero15 + cero15 + "000000000090000" "000000000080000" "20050415" "20050415" "20050508" "00023" "00000016867" "000000000001349" "000000000081349" "000000000010000" "\n"
        "16" + T("AV. LIBERTAD", 20) + T("1450", 6) + T("", 5) + T("", 5) + T("3", 5) + T("B", 5) + T("", 5) + T("CENTRO", 20) + T("", 1) + T("VILLA SERENA", 15) + T("CAPITAL", 50) + "16" + T("5500", 8) + "\n"
        "98" "5475" "019" "000000000080000" "\n"
        "98" "5476" "019" "000000000001349" "\n";
    // clang-format on
    EXPECT_EQ(Leer(rutas[0]).toStdString(), esperado.toStdString());
}

// The package is unpacked with the same library the program ships, and the result must start like
// the file the folder medium writes.
TEST_F(LoteGenerar, InternetEntregaElPaqueteDeLaBiblioteca) {
    Liquidar();
    const ResultadoLote r = Generar("internet");
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    // Salida carries the package path; trimmed drops its final newline.
    const QString paquete = r.Salida.trimmed();
    ASSERT_TRUE(QFileInfo::exists(paquete)) << paquete.toStdString();

    // The agency unpacks the header and body the program wrote.
    QLibrary biblioteca(QDir(carpeta.Programa()).filePath("libempaquetador.so"));
    using Desempaquetar = int16_t (*)(const char*, const char*, char*, int32_t);
    // The pointer type must match the exported function. A failed resolve yields null, and
    // errorString says why.
    auto desempaquetar =
        reinterpret_cast<Desempaquetar>(biblioteca.resolve("DesempaquetarArchivo"));
    ASSERT_NE(desempaquetar, nullptr) << biblioteca.errorString().toStdString();
    // The buffer is one byte larger than the 2000 handed to the library, and it starts zeroed. The
    // message printed on failure therefore ends within the buffer.
    QByteArray detalle(2001, '\0');
    const QByteArray salida = destino.filePath("original").toLocal8Bit();
    // Zero is taken as success; any other result fails the test and prints the library's detail
    // text.
    ASSERT_EQ(
        desempaquetar(paquete.toLocal8Bit().constData(), salida.constData(), detalle.data(), 2000),
        0)
        << detalle.constData();
    const QByteArray original = Leer(destino.filePath("original"));
    // Only the header line and the first fields of record "01" are checked, which is enough to
    // show that the package holds the same file.
    EXPECT_TRUE(original.startsWith("HEAD10 01 01 000009\n01547500101"))
        << original.left(40).constData();
}

// Every refusal runs against the same destination and must leave it as it was.
TEST_F(LoteGenerar, RechazosConSusTextosSinEntregarNada) {
    // Before Liquidar runs, the declaration has no liquidation at all.
    const ResultadoLote sinLiquidar = Generar("carpeta");
    EXPECT_EQ(sinLiquidar.Estado, LoteRechazado);
    EXPECT_TRUE(sinLiquidar.Errores.contains(
        "La declaración jurada no tiene una liquidación con fecha de pago."))
        << sinLiquidar.Errores.toStdString();

    Liquidar();
    // Declaration 9 was never created by SetUp.
    const ResultadoLote otra =
        Correr({"generar", "--dj", "9", "--medio", "carpeta", "--destino", destino.path()});
    EXPECT_EQ(otra.Estado, LoteRechazado);
    EXPECT_TRUE(otra.Errores.contains("No existe la declaración jurada 9"));

    // A destination that does not exist is refused rather than created, and nothing is written
    // into the parent folder either.
    const ResultadoLote sinCarpeta = Correr(
        {"generar", "--dj", "5", "--medio", "carpeta", "--destino", destino.filePath("no_existe")});
    EXPECT_EQ(sinCarpeta.Estado, LoteRechazado);
    EXPECT_TRUE(sinCarpeta.Errores.contains("No existe la carpeta "));
    EXPECT_TRUE(QDir(destino.path()).isEmpty());

    // An existing file is not replaced without a user to say so.
    ASSERT_EQ(Generar("carpeta").Estado, LoteHecho);
    // The single delivered file is read back so the refused second run can be shown to leave its
    // bytes unchanged.
    const QString entregado = QDir(destino.path()).entryInfoList(QDir::Files).value(0).filePath();
    const QByteArray antes = Leer(entregado);
    // A second run into the same folder meets the file the first run left.
    const ResultadoLote repetido = Generar("carpeta");
    EXPECT_EQ(repetido.Estado, LoteRechazado);
    EXPECT_TRUE(repetido.Errores.contains("Generación cancelada por el usuario"));
    EXPECT_EQ(Leer(entregado), antes);
}

TEST_F(LoteGenerar, UsoIncorrecto) {
    // Each case breaks one rule: an unknown medium, no destination, no declaration, or a
    // declaration that is not a number. All of them give the usage status rather than a refusal.
    for (const QStringList& args :
         {QStringList{"generar", "--dj", "5", "--medio", "diskette", "--destino", "/tmp"},
          QStringList{"generar", "--dj", "5", "--medio", "carpeta"},
          QStringList{"generar", "--medio", "carpeta", "--destino", "/tmp"},
          QStringList{"generar", "--dj", "x", "--medio", "carpeta", "--destino", "/tmp"}}) {
        const ResultadoLote r = Correr(args);
        EXPECT_EQ(r.Estado, LoteUsoIncorrecto) << args.join(' ').toStdString();
        // The usage says what each medium delivers.
        EXPECT_TRUE(r.Errores.contains("carpeta: el archivo de presentación sin cifrar"))
            << r.Errores.toStdString();
    }
}
