/*
 * Tests the batch "liquidar" verb. It computes interest from the due date to the payment date,
 * keeps one DJLiquidacion row per declaration and can print the payment form as a PDF. SetUp fixes
 * the clock, creates the local database, adds general data with a signatory and seeds declarations
 * 5 and 6. The tests cover the printed summary and stored row, refusal texts and usage errors, and
 * a PDF failure that leaves the saved row unchanged. They also cover the locked, stale and
 * tenth-rectification cases; every refusal must leave the table as it was.
 */
#include "lote/LoteAgente.h"

#include "common/Reloj.h"
#include "db/Consultas.h"
#include "support/HerramientasPrueba.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

// A program folder with the agent's general data, a retention declaration of March 2005
// (CodDJ 5) owing 849,50 to the agency and its first rectification (CodDJ 6) without lines; the
// clock on Friday 08/04/2005.
class LoteLiquidar : public LoteAgente {
protected:
    void SetUp() override {
        Reloj::Fijar(QDateTime(QDate(2005, 4, 8), QTime(10, 0)));
        ASSERT_EQ(Correr({"dj", "lista"}).Estado, LoteHecho); // creates the local database
        // The PDF form needs the general data; WritesThePrintedFormAsPdf deletes it to see the
        // refusal.
        DatosGeneralesConFirmante();
        Sql("insert into DJDatos (CUIT, CodDJ, \"Año\", mes, Secuencia, TipoDJ) values "
            "(?, 5, 2005, 3, 0, 1)",
            {Agente});
        Sql("insert into DJDatos (CUIT, CodDJ, \"Año\", mes, Secuencia, TipoDJ) values "
            "(?, 6, 2005, 3, 1, 1)",
            {Agente});
        // Amounts are stored in ten-thousandths: 900,00 retained less the 50,50 in the next row
        // leaves 849,50 owed, the capital a total cancellation pays.
        Sql("insert into DedRetenciones (CUIT, CodDJ, Importe) values (?, 5, 9000000)", {Agente});
        Sql("insert into DedSaldosFavor (CUIT, CodDJ, Importe) values (?, 5, 505000)", {Agente});
    }
    // Counts saved liquidations across all declarations.
    qlonglong Filas() { return Sql("select count(*) from DJLiquidacion").toLongLong(); }
};

TEST_F(LoteLiquidar, SavesTheRowAndPrintsTheInterest) {
    const ResultadoLote r = Correr({"liquidar", "--dj", "5", "--vencimiento", "15/04/2005",
                                    "--fecha-pago", "08/05/2005", "--monto", "800"});
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    // The coefficient is printed with six decimals, so 0,01686659 shows as 0,016867; 800 at that
    // rate gives 13,49 of interest.
    EXPECT_EQ(r.Salida, "Capital: 800,00\nDías: 23\nCoeficiente: 0,016867\nIntereses: 13,49\n"
                        "Total: 813,49\n");
    // CapitalIngresar holds the total 813,49 and MontoIngresar the 800,00 capital, both in
    // ten-thousandths; FechaCreacion is the fixed clock.
    EXPECT_EQ(Sql("select CapitalIngresar || '/' || MontoIngresar || '/' || FechaVencimiento || "
                  "'/' || FechaPago || '/' || EsCancelacionTotal || '/' || FechaCreacion from "
                  "DJLiquidacion where CUIT = ? and CodDJ = 5",
                  {Agente})
                  .toString(),
              "8134900/8000000/2005-04-15/2005-05-08/0/2005-04-08 10:00:00");

    // Liquidating the same declaration again replaces the row, so the count stays 1. Paying on the
    // due date gives 0 days, so the total equals the 849,50 owed.
    const ResultadoLote total = Correr({"liquidar", "--dj", "5", "--vencimiento", "15/04/2005",
                                        "--fecha-pago", "15/04/2005", "--cancelacion-total"});
    ASSERT_EQ(total.Estado, LoteHecho) << total.Errores.toStdString();
    EXPECT_TRUE(total.Salida.startsWith("Capital: 849,50\nDías: 0\n"))
        << total.Salida.toStdString();
    EXPECT_TRUE(total.Salida.endsWith("Total: 849,50\n"));
    EXPECT_EQ(Filas(), 1);
    EXPECT_EQ(Sql("select EsCancelacionTotal from DJLiquidacion").toLongLong(), 1);
}

TEST_F(LoteLiquidar, RefusalsUseTheScreenTextsAndChangeNothing) {
    // 31/04 does not exist and reads as missing, 849,51 is one cent over what is owed, 16/04/2005
    // is a Saturday, and 09/05/2005 is 31 days after the clock.
    struct Caso {
        QStringList args;
        const char* mensaje;
    } casos[] = {
        {{"--dj", "5", "--vencimiento", "31/04/2005", "--fecha-pago", "08/04/2005", "--monto", "1"},
         "Debe ingresar la fecha de vencimiento"},
        {{"--dj", "5", "--vencimiento", "15/04/2005", "--fecha-pago", "08/04/2005", "--monto",
          "849,51"},
         "El monto a cancelar no puede ser superior al monto a favor de rentas"},
        {{"--dj", "5", "--vencimiento", "16/04/2005", "--fecha-pago", "01/04/2005", "--monto", "1"},
         "El día del vencimiento no puede ser Sábado ni Domingo"},
        {{"--dj", "5", "--vencimiento", "15/04/2005", "--fecha-pago", "09/05/2005", "--monto", "1"},
         "La fecha de pago debe ser anterior a la fecha de sistema mas 30 días"},
        {{"--dj", "9", "--vencimiento", "15/04/2005", "--fecha-pago", "09/05/2005", "--monto", "1"},
         "No existe la declaración jurada 9"},
        // A declaration without detail lines cannot be liquidated, as in the tree.
        {{"--dj", "6", "--vencimiento", "15/04/2005", "--fecha-pago", "08/04/2005", "--monto", "0"},
         "Debe ingresar los datos de Retenciones"},
    };
    for (const Caso& c : casos) {
        const ResultadoLote r = Correr(QStringList{"liquidar"} + c.args);
        EXPECT_EQ(r.Estado, LoteRechazado) << c.mensaje;
        EXPECT_TRUE(r.Errores.contains(QString::fromUtf8(c.mensaje))) << r.Errores.toStdString();
        // A refusal prints no summary on standard output.
        EXPECT_TRUE(r.Salida.isEmpty());
    }
    // Checked once after the loop: no refused case may save a row.
    EXPECT_EQ(Filas(), 0);
}

TEST_F(LoteLiquidar, WrongUsageIsStatusTwo) {
    const QStringList fechas{"--dj",         "5",         "--vencimiento", "15/04/2005",
                             "--fecha-pago", "20/04/2005"};
    // The cases are no amount, both an amount and a total cancellation, a negative amount, a
    // non-numeric amount, three decimals, and an ISO date. Each gets the usage status and the
    // verb's usage line.
    const QStringList casos[] = {
        fechas,
        fechas + QStringList{"--monto", "1", "--cancelacion-total"},
        fechas + QStringList{"--monto", "-1"},
        fechas + QStringList{"--monto", "uno"},
        fechas + QStringList{"--monto", "1,005"},
        {"--dj", "5", "--vencimiento", "2005-04-15", "--fecha-pago", "20/04/2005", "--monto", "1"},
    };
    for (const QStringList& args : casos) {
        const ResultadoLote r = Correr(QStringList{"liquidar"} + args);
        EXPECT_EQ(r.Estado, LoteUsoIncorrecto) << args.join(' ').toStdString();
        EXPECT_TRUE(r.Errores.contains("liquidar --dj N")) << r.Errores.toStdString();
    }
    EXPECT_EQ(Filas(), 0);
}

TEST_F(LoteLiquidar, WritesThePrintedFormAsPdf) {
    // The program folder starts without the template; the next test relies on that absence.
    ASSERT_TRUE(QFile::copy(HerramientasPrueba::Reportes() + "/f_ppago.rpt",
                            carpeta.Programa() + "/f_ppago.rpt"));
    const QString pdf = carpeta.Raiz() + "/liquidacion.pdf";
    const ResultadoLote r =
        Correr({"liquidar", "--dj", "5", "--vencimiento", "15/04/2005", "--fecha-pago",
                "08/05/2005", "--cancelacion-total", "--pdf", pdf});
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    // The PDF path is the last line of the output.
    EXPECT_TRUE(r.Salida.endsWith(pdf + "\n"));
    const QString texto = HerramientasPrueba::TextoPdf(pdf);
    EXPECT_TRUE(texto.contains("MONTO A INGRESAR AL 08/05/2005")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("5475")) << texto.toStdString();

    // Without general data the form cannot be printed: refused before saving anything.
    Sql("delete from DJLiquidacion");
    Sql("delete from EmpGenerales");
    const ResultadoLote sin =
        Correr({"liquidar", "--dj", "5", "--vencimiento", "15/04/2005", "--fecha-pago",
                "08/05/2005", "--cancelacion-total", "--pdf", pdf});
    EXPECT_EQ(sin.Estado, LoteRechazado);
    EXPECT_TRUE(sin.Errores.contains("Debe completar los datos generales"));
    EXPECT_EQ(Filas(), 0);
}

TEST_F(LoteLiquidar, AFormThatCannotBeWrittenLeavesTheSavedLiquidationAsItWas) {
    ASSERT_EQ(Correr({"liquidar", "--dj", "5", "--vencimiento", "15/04/2005", "--fecha-pago",
                      "15/04/2005", "--monto", "100"})
                  .Estado,
              LoteHecho);
    const QString guardada = "select MontoIngresar || '/' || FechaCreacion from DJLiquidacion";
    // Snapshot of the row saved with 100,00 at 10:00, compared after the failing run.
    const QString antes = Sql(guardada).toString();
    const QString pdf = carpeta.Raiz() + "/liquidacion.pdf";
    // The pattern also catches any leftover file whose name starts with liquidacion.pdf.
    const auto archivos = [this] {
        return QDir(carpeta.Raiz()).entryList({"liquidacion.pdf*"}, QDir::Files);
    };

    // No template in the program folder: the form cannot be drawn, so nothing is saved.
    Reloj::Fijar(QDateTime(QDate(2005, 4, 8), QTime(11, 30)));
    const ResultadoLote falla =
        Correr({"liquidar", "--dj", "5", "--vencimiento", "15/04/2005", "--fecha-pago",
                "08/05/2005", "--cancelacion-total", "--pdf", pdf});
    EXPECT_EQ(falla.Estado, LoteRechazado);
    EXPECT_TRUE(falla.Errores.contains("No se pudo escribir " + pdf))
        << falla.Errores.toStdString();
    EXPECT_TRUE(falla.Salida.isEmpty());
    EXPECT_EQ(Sql(guardada).toString(), antes);
    EXPECT_EQ(archivos(), QStringList());

    // With the template both go through, an older file at the destination replaced.
    ASSERT_TRUE(QFile::copy(HerramientasPrueba::Reportes() + "/f_ppago.rpt",
                            carpeta.Programa() + "/f_ppago.rpt"));
    {
        // A stale file that the successful run must replace.
        QFile viejo(pdf);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
    }
    const ResultadoLote bien =
        Correr({"liquidar", "--dj", "5", "--vencimiento", "15/04/2005", "--fecha-pago",
                "08/05/2005", "--cancelacion-total", "--pdf", pdf});
    ASSERT_EQ(bien.Estado, LoteHecho) << bien.Errores.toStdString();
    // The total cancellation of 849,50 is saved with the new time, replacing the 100,00 row.
    EXPECT_EQ(Sql(guardada).toString(), "8495000/2005-04-08 11:30:00");
    EXPECT_EQ(archivos(), QStringList{"liquidacion.pdf"});
    EXPECT_TRUE(HerramientasPrueba::TextoPdf(pdf).contains("MONTO A INGRESAR AL 08/05/2005"));
}

// The verb applies the liquidation's own rules, with the screen's texts: a liquidation with
// partial payments is not changed, one a changed line left behind is not filed, and a tenth
// rectification is told its form cannot be printed while its liquidation still saves.
TEST_F(LoteLiquidar, RefusesToChangeALockedLiquidationFileAStaleOneOrPrintATenthRectification) {
    // Payment on the due date, so no run in this test accrues interest.
    const QStringList fechas{"--vencimiento", "15/04/2005", "--fecha-pago", "15/04/2005"};
    ASSERT_EQ(Correr(QStringList{"liquidar", "--dj", "5", "--monto", "400"} + fechas).Estado,
              LoteHecho);
    // A partial payment after the liquidation locks it.
    Sql("insert into DJPagosParciales (CUIT, CodDJ, CodPagoParcial, FechaPago, MontoPagado, "
        "Capitalpagado) values (?, 5, 1, '2005-04-20', 3000000, 3000000)",
        {Agente});
    // The lock is checked with and without --pdf. It applies first in both cases, so no PDF
    // appears.
    for (const char* pdf : {"", "--pdf"}) {
        QStringList args = QStringList{"liquidar", "--dj", "5", "--cancelacion-total"} + fechas;
        if (*pdf) args << pdf << carpeta.Raiz() + "/dj.pdf";
        const ResultadoLote r = Correr(args);
        EXPECT_EQ(r.Estado, LoteRechazado) << pdf;
        EXPECT_TRUE(r.Errores.contains("No puede modificar la liquidación de esta Declaración ya "
                                       "que la misma posee pagos posteriores a la Liquidación."))
            << r.Errores.toStdString();
        // The row still holds the 400,00 first saved.
        EXPECT_EQ(Sql("select MontoIngresar from DJLiquidacion").toLongLong(), 4000000);
    }
    EXPECT_FALSE(QFile::exists(carpeta.Raiz() + "/dj.pdf"));

    // Freed, a total cancellation of 849,50; then a line raised by 5,00 outside the liquidation.
    Sql("delete from DJPagosParciales");
    ASSERT_EQ(Correr(QStringList{"liquidar", "--dj", "5", "--cancelacion-total"} + fechas).Estado,
              LoteHecho);
    // This adds 5,00, so the declaration now owes 854,50 while the saved total cancellation still
    // covers 849,50.
    Sql("insert into DedRetenciones (CUIT, CodDJ, Importe) values (?, 5, 50000)", {Agente});
    // Generation compares the saved liquidation with what the declaration owes and refuses when
    // they differ.
    const ResultadoLote generar =
        Correr({"generar", "--dj", "5", "--medio", "carpeta", "--destino", carpeta.Raiz()});
    EXPECT_EQ(generar.Estado, LoteRechazado);
    EXPECT_TRUE(generar.Errores.contains("La liquidación guardada no corresponde a la declaración "
                                         "jurada: el monto a favor de la Dirección Gral de Rentas "
                                         "es 854,50 y la liquidación cancela 849,50 como "
                                         "Cancelación Total."))
        << generar.Errores.toStdString();
    EXPECT_TRUE(generar.Salida.isEmpty());
    // Liquidating again is how it is brought up to date.
    const ResultadoLote otra =
        Correr(QStringList{"liquidar", "--dj", "5", "--cancelacion-total"} + fechas);
    ASSERT_EQ(otra.Estado, LoteHecho) << otra.Errores.toStdString();
    EXPECT_TRUE(otra.Salida.startsWith("Capital: 854,50\n")) << otra.Salida.toStdString();

    // The tenth rectification: its form is refused before anything is saved, its liquidation
    // saves without the form.
    Sql("update DJDatos set Secuencia = 10 where CodDJ = 6");
    Sql("insert into DedRetenciones (CUIT, CodDJ, Importe) values (?, 6, 1000000)", {Agente});
    const QString pdf = carpeta.Raiz() + "/rect10.pdf";
    // The form check runs before saving, so the refusal leaves neither a PDF nor a row.
    const ResultadoLote conPdf = Correr(QStringList{"liquidar", "--dj", "6", "--monto", "100"} +
                                        fechas + QStringList{"--pdf", pdf});
    EXPECT_EQ(conPdf.Estado, LoteRechazado);
    EXPECT_TRUE(conPdf.Errores.contains("No se puede imprimir el formulario de la Rectificativa "
                                        "10: su código de barras lleva un solo dígito"))
        << conPdf.Errores.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(Sql("select count(*) from DJLiquidacion where CodDJ = 6").toLongLong(), 0);
    // The same liquidation without --pdf is accepted and saved.
    const ResultadoLote sinPdf =
        Correr(QStringList{"liquidar", "--dj", "6", "--monto", "100"} + fechas);
    EXPECT_EQ(sinPdf.Estado, LoteHecho) << sinPdf.Errores.toStdString();
    EXPECT_EQ(Sql("select count(*) from DJLiquidacion where CodDJ = 6").toLongLong(), 1);
}
