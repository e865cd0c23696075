/*
 * Tests the batch "volante" commands: lista, generar (a delivery file) and imprimir (a PDF). They
 * run over a folder seeded with one voucher of each kind. Expected control codes are computed
 * apart with ClsMagico::Magico_App from the same amount, month, sequence, date and number. These
 * codes are compared with the generated file name and contents and with the PDF text. The clock
 * fixed in SetUp makes the generated file predictable to the byte. Refusals must name their cause
 * and must write no file.
 */
#include "lote/LoteAgente.h"

#include "common/Reloj.h"
#include "db/Consultas.h"
#include "forms_output/ClsMagico.h"
#include "support/HerramientasPrueba.h"

#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace {

// Midnight of a payment date: what the vouchers' control codes are computed over.
QDateTime Dia(int año, int mes, int dia) {
    return QDateTime(QDate(año, mes, dia), QTime(0, 0));
}
} // namespace

// A program folder with one voucher of each kind: an interest voucher, a fine and a payment on
// account in the register, and a partial payment of the retention declaration of January 2026
// (CodDJ 5, sequence 1). The clock on Tuesday 10/03/2026 at 09:30:15.
class LoteVolantes : public LoteAgente {
protected:
    void SetUp() override {
        // The time 09:30:15 and date 2026-03-10 of this clock both appear in the expected voucher
        // record, so the file can be compared exactly.
        Reloj::Fijar(QDateTime(QDate(2026, 3, 10), QTime(9, 30, 15)));
        // The database is created first; every insert below depends on it.
        ASSERT_EQ(Correr({"dj", "lista"}).Estado, LoteHecho); // creates the local database
        // General data under CodDJ 0 only. The retention inscription 901234567 shows up inside the
        // generated record, and deleting this row is what makes generar refuse at the end of
        // RefusalsAndWrongUsage.
        Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, NroInscripcionRetencion, "
            "NroInscripcionPercepcion) values (?, 0, 3, '901234567', '12345')",
            {Agente});
        // Amounts are stored with four implied decimals: InteresAbonado 100000 is listed as 10,00.
        Sql("insert into VolIntereses (CUIT, CodDJ, CodInteres, TipoInteres, TipoAgente, Periodo, "
            "NroComprobante, FechaVencimiento, FechaPago, FechaPresentacion, ImporteAbonado, "
            "InteresAbonado) values (?, 0, 1, 0, 1, '202601', '4567', '2026-02-16', "
            "'2026-02-26', '2026-03-10', 10000000, 100000)",
            {Agente});
        // The fine stores 5000000 (500,00), yet the listing expects 505,00. The listed figure
        // therefore is not just MontoMulta scaled.
        Sql("insert into VolMultas (CUIT, CodDJ, Codmulta, TipoAgente, Tipomulta, NroResolucion, "
            "PeriodoResolucion, FechaVencimiento, MontoMulta, FechaPago) values (?, 0, 1, 2, 3, "
            "'77', '202512', '2026-03-02', 5000000, '2026-03-12')",
            {Agente});
        // 25000000 with four implied decimals is listed as 2.500,00.
        Sql("insert into PagosACuenta (CUIT, CodDJ, idpago, TipoAgente, Periodo, Importe, "
            "FechaPago) values (?, 0, 1, 1, '202603', 25000000, '2026-04-15')",
            {Agente});
        // Declaration 5, January 2026, sequence 1. Its month and sequence are what the partial
        // payment's control code is computed over.
        Sql("insert into DJDatos (CUIT, CodDJ, \"Año\", mes, Secuencia, TipoDJ, FCreacion, "
            "SinMovimiento) values (?, 5, 2026, 1, 1, 1, '2026-02-03 14:05:09', 0)",
            {Agente});
        Sql("insert into DedRetenciones (CUIT, CodDJ, Importe) values (?, 5, 12000000)", {Agente});
        Sql("insert into DJLiquidacion (CUIT, CodDJ, MontoIngresar, CapitalIngresar, "
            "FechaVencimiento, FechaPago, EsCancelacionTotal, FechaCreacion) values (?, 5, 0, 0, "
            "'2026-02-16', '2026-02-16', 0, '2026-02-16 10:00:00')",
            {Agente});
        // The partial payment is listed by Capitalpagado: 1022000 gives 102,20, not the 100,00 of
        // MontoPagado.
        Sql("insert into DJPagosParciales (CUIT, CodDJ, CodPagoParcial, FechaPago, MontoPagado, "
            "Capitalpagado) values (?, 5, 1, '2026-03-10', 1000000, 1022000)",
            {Agente});
    }
    // An unreadable file yields an empty array, so a missing file fails the comparison instead of
    // throwing.
    static QByteArray Leer(const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(LoteVolantes, ListsEveryStoredVoucher) {
    const ResultadoLote r = Correr({"volante", "lista"});
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    // One tab-separated line per voucher: kind, code, declaration code (0 outside a declaration),
    // period and amount in local format.
    EXPECT_EQ(r.Salida, "interes\t1\t0\t202601\t10,00\n"
                        "multa\t1\t0\t202512\t505,00\n"
                        "pago-a-cuenta\t1\t0\t202603\t2.500,00\n"
                        "pago-parcial\t1\t5\t202601\t102,20\n");
}

TEST_F(LoteVolantes, GeneratesTheFileTheScreenDelivers) {
    // Computed apart with the same amount, month and sequence 0, payment date and number the file
    // uses. The test therefore checks generar against ClsMagico instead of against a fixed string.
    const QString cc =
        ClsMagico::Magico_App(Agente, *Importe::Leer("10,00"), 0, 0, Dia(2026, 3, 10), 5479);
    ResultadoLote r = Correr(
        {"volante", "generar", "--tipo", "interes", "--codigo", "1", "--destino", carpeta.Raiz()});
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    // The file is named by the control code, then F, then the number passed to Magico_App, and it
    // is written into --destino.
    const QString ruta = carpeta.Raiz() + "/" + cc + "F5479.dat";
    EXPECT_EQ(r.Salida, ruta + "\n");
    EXPECT_EQ(Leer(ruta), ("HEAD10 01 01 000002\n"
                           "01547900200307123456715476019202601000090123456700" +
                           cc + "09301500220260310" + "0\n" + "985476019000000000001000\n")
                              .toLatin1());

    // A partial payment is named with its declaration and uses its month and sequence.
    const QString ccParcial =
        ClsMagico::Magico_App(Agente, *Importe::Leer("102,20"), 1, 1, Dia(2026, 3, 10), 5477);
    r = Correr({"volante", "generar", "--tipo", "pago-parcial", "--codigo", "1", "--dj", "5",
                "--destino", carpeta.Raiz()});
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    const QByteArray parcial = Leer(carpeta.Raiz() + "/" + ccParcial + "F5477.dat");
    // The header count reads 000003 here against 000002 for the interest file, and the record
    // carries the declaration's period 202601.
    EXPECT_TRUE(parcial.startsWith("HEAD10 01 01 000003\n01547700200307123456715475019202601"))
        << parcial.constData();
    EXPECT_TRUE(parcial.endsWith("\n985475019000000000010000\n985476019000000000000220\n"));
}

TEST_F(LoteVolantes, RefusalsAndWrongUsage) {
    const struct {
        QStringList args;
        int estado;
        const char* texto;
    } casos[] = {
        {{"volante", "generar", "--tipo", "pago-a-cuenta", "--codigo", "1", "--destino", "."},
         LoteUsoIncorrecto,
         "no genera archivo"},
        {{"volante", "generar", "--tipo", "pago-parcial", "--codigo", "1", "--destino", "."},
         LoteUsoIncorrecto,
         "--dj N"},
        {{"volante", "imprimir", "--tipo", "cheque", "--codigo", "1", "--pdf", "x.pdf"},
         LoteUsoIncorrecto,
         "--tipo"},
        {{"volante", "generar", "--tipo", "multa", "--codigo", "9", "--destino", "."},
         LoteRechazado,
         "No existe el volante multa con código 9"},
        {{"volante", "generar", "--tipo", "pago-parcial", "--codigo", "1", "--dj", "8", "--destino",
          "."},
         LoteRechazado,
         "No existe la declaración jurada 8"},
        {{"volante", "generar", "--tipo", "multa", "--codigo", "1", "--destino", "/no/existe"},
         LoteRechazado,
         "No existe la carpeta /no/existe"},
        // A difference voucher whose interest paid (20,00) exceeds the calculated (10,00).
        {{"volante", "imprimir", "--tipo", "interes", "--codigo", "2", "--pdf",
          carpeta.Raiz() + "/dif.pdf"},
         LoteRechazado,
         "No hay diferencia de interés a abonar: el interés por mora abonado (20,00) no es menor "
         "que el interés calculado (10,00)"},
        {{"volante", "generar", "--tipo", "interes", "--codigo", "2", "--destino", carpeta.Raiz()},
         LoteRechazado,
         "No hay diferencia de interés a abonar"},
    };
    // A second interest voucher (code 2, TipoInteres 1) whose interest paid, 200000 = 20,00,
    // exceeds the calculated 10,00. It is inserted before the loop so the last two cases find it.
    Sql("insert into VolIntereses (CUIT, CodDJ, CodInteres, TipoInteres, TipoAgente, Periodo, "
        "NroComprobante, FechaVencimiento, FechaPago, FechaPresentacion, ImporteAbonado, "
        "InteresAbonado) values (?, 0, 2, 1, 1, '202601', '4567', '2026-02-16', '2026-02-26', "
        "'2026-03-10', 10000000, 200000)",
        {Agente});
    // Each case must end with its listed status and contain its text, whether it is a usage error
    // or a refusal.
    for (const auto& caso : casos) {
        const ResultadoLote r = Correr(caso.args);
        EXPECT_EQ(r.Estado, caso.estado) << caso.args.join(' ').toStdString();
        EXPECT_TRUE(r.Errores.contains(QString::fromUtf8(caso.texto))) << r.Errores.toStdString();
    }
    // The refused imprimir must not leave a PDF behind.
    EXPECT_FALSE(QFile::exists(carpeta.Raiz() + "/dif.pdf"));
    Sql("delete from EmpGenerales");
    const ResultadoLote sin = Correr(
        {"volante", "generar", "--tipo", "interes", "--codigo", "1", "--destino", carpeta.Raiz()});
    EXPECT_EQ(sin.Estado, LoteRechazado);
    EXPECT_TRUE(sin.Errores.contains("Debe completar los datos generales"));
}

TEST_F(LoteVolantes, PrintsThePdfWithTheFilesControlCode) {
    // The two report templates are copied into the program folder before either imprimir runs.
    for (const char* plantilla : {"v_int.rpt", "pparcial.rpt"})
        ASSERT_TRUE(QFile::copy(HerramientasPrueba::Reportes() + "/" + plantilla,
                                carpeta.Programa() + "/" + plantilla));
    const QString pdf = carpeta.Raiz() + "/interes.pdf";
    ResultadoLote r =
        Correr({"volante", "imprimir", "--tipo", "interes", "--codigo", "1", "--pdf", pdf});
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    EXPECT_EQ(r.Salida, pdf + "\n");
    QString texto = HerramientasPrueba::TextoPdf(pdf);
    EXPECT_TRUE(texto.contains("Interés por mora que se ingresa al 10/03/2026"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(
        ClsMagico::Magico_App(Agente, *Importe::Leer("10,00"), 0, 0, Dia(2026, 3, 10), 5479)));

    // The same PDF path is reused, so the second run replaces the first file and its text is read
    // again.
    r = Correr({"volante", "imprimir", "--tipo", "pago-parcial", "--codigo", "1", "--dj", "5",
                "--pdf", pdf});
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    texto = HerramientasPrueba::TextoPdf(pdf);
    EXPECT_TRUE(texto.contains("MONTO A INGRESAR AL 10/03/2026")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(
        ClsMagico::Magico_App(Agente, *Importe::Leer("102,20"), 1, 1, Dia(2026, 3, 10), 5477)));
}
