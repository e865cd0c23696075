/*
 * Checks the voucher files that ArchivoVolante builds for interest and fine vouchers, alongside
 * the printed documents of the same rules. It compares records byte for byte and checks the
 * control code shared by file name, records and printout. It also covers writing to disk, the
 * media writer, the unsaved-edits prompt of FrmVolanteInteres and the inscription-number field.
 * The fixture builds one ClsIntereses and passes it to both the interest and the fine rules. It
 * fixes the generation time at 09:30:15 today, which every header carries as 093015.
 */
#include "EntornoVolantes.h"

#include "forms_output/ClsMagico.h"
#include "forms_output/ErrorImpresion.h"
#include "liquidation/ClsVolanteInteres.h"
#include "liquidation/ClsVolanteMulta.h"
#include "liquidation/screens/FrmVolanteInteres.h"
#include "presentation/ArchivoVolante.h"
#include "presentation/ClsFileDisk.h"
#include "presentation/ErrorPresentacion.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"

#include <QFile>

namespace {

class ArchivoVolantes : public EntornoVolantes {
protected:
    ArchivoVolantes()
        : intereses(ctx.Base), interes(ctx.Sistema, intereses), multa(ctx.Sistema, intereses) {}

    const QDateTime ahora{Hoy, QTime(9, 30, 15)};

    // Builds the control code the records are expected to carry: CUIT, amount, month, sequence,
    // the date at midnight and the form number. The voucher tests leave month and sequence at 0.
    static QString Codigo(const char* monto, const QDate& fecha, long mes = 0, long sec = 0,
                          int formulario = 5479) {
        return ClsMagico::Magico_App(Cuit, Monto(monto), mes, sec, QDateTime(fecha, QTime(0, 0)),
                                     formulario);
    }
    // A retention interest voucher of period 202601, due on 16/02/2026, 1.000,00 of tax paid ten
    // days late with 10,00 of interest, presented on `presentacion`.
    static DatosVolanteInteres InteresPagado(const QString& presentacion) {
        DatosVolanteInteres d;
        d.TipoAgente = 1;
        d.Periodo = QStringLiteral("202601");
        d.FechaVencimiento = QStringLiteral("16/02/2026");
        d.FechaPago = QStringLiteral("26/02/2026");
        d.FechaPresentacion = presentacion;
        d.ImporteAbonado = Monto("1.000,00");
        d.InteresAbonado = Monto("10,00");
        return d;
    }
    // Reads a whole file as raw bytes and fails the test when it cannot be opened.
    QByteArray Leer(const QString& ruta) {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Declared before the two rules that take it, so member order constructs it first.
    ClsIntereses intereses;
    ClsVolanteInteres interes;
    ClsVolanteMulta multa;
};

TEST_F(ArchivoVolantes, InterestVoucherRecordsByteForByte) {
    DatosVolanteInteres d = InteresPagado(QStringLiteral("10/03/2026"));
    // The code is built from the 10,00 of interest, not the tax paid, and from today's date, which
    // is also the presentation date.
    const QString cc = Codigo("10,00", Hoy);

    ArchivoVolante a = ArchivoVolante::Interes(interes, d, Agente(), ahora);
    // The single amount line carries the 10,00 of interest as 1000 hundredths.
    EXPECT_EQ(a.Registros, QStringList({"01"
                                        "5479"
                                        "00200"
                                        "30712345671"
                                        "5476"
                                        "019"
                                        "202601"
                                        "0"
                                        "000"
                                        "901234567"
                                        "00" +
                                            cc +
                                            "093015"
                                            "002"
                                            "20260310"
                                            "0",
                                        "98"
                                        "5476"
                                        "019"
                                        "000000000001000"}));
    EXPECT_EQ(a.Registros.first().size(), 74);
    EXPECT_EQ(a.NombreArchivo(), cc + QStringLiteral("F5479.dat"));

    // Perception "Diferencia de Interés": its own form and tax numbers, type 001, and the
    // difference (10,00 calculated less 3,50 paid) as the amount.
    d.TipoAgente = 2;
    d.Diferencia = true;
    d.InteresAbonado = Monto("3,50");
    a = ArchivoVolante::Interes(interes, d, Agente(), ahora);
    EXPECT_EQ(a.Registros, QStringList({"01"
                                        "5484"
                                        "00200"
                                        "30712345671"
                                        "5479"
                                        "019"
                                        "202601"
                                        "0"
                                        "001"
                                        "000012345"
                                        "00" +
                                            Codigo("6,50", Hoy, 0, 0, 5479) +
                                            "093015"
                                            "002"
                                            "20260310"
                                            "0",
                                        "98"
                                        "5479"
                                        "019"
                                        "000000000000650"}));

    // Interest overpaid leaves nothing to pay: no file that tells the agency otherwise.
    // Nor when it leaves exactly nothing.
    for (const char* abonado : {"12,00", "10,00"}) {
        d.InteresAbonado = Monto(abonado);
        // 12,00 paid leaves −2,00 and 10,00 leaves 0,00. Both throw ErrorPresentacion instead of
        // producing records.
        EXPECT_THROW(ArchivoVolante::Interes(interes, d, Agente(), ahora), ErrorPresentacion)
            << abonado;
    }
}

TEST_F(ArchivoVolantes, FineRecordsCarryTheInterestLineOnlyWhenThereIsInterest) {
    DatosVolanteMulta d;
    d.TipoAgente = 2;
    d.TipoMulta = 3;
    d.NroResolucion = QStringLiteral("77");
    d.PeriodoResolucion = QStringLiteral("202512");
    d.FechaVencimiento = QStringLiteral("02/03/2026");
    d.Monto = Monto("500,00");
    d.FechaPago = QStringLiteral("12/03/2026");

    // Paid 10 days late, the 500,00 fine carries 5,00 of interest. The code is built on 505,00 and
    // the payment date. The fine and the interest get separate lines, and the header ends with the
    // fine type 3.
    ArchivoVolante a = ArchivoVolante::Multa(multa, d, Agente(), ahora);
    EXPECT_EQ(a.Registros, QStringList({"01"
                                        "5498"
                                        "00200"
                                        "30712345671"
                                        "5480"
                                        "019"
                                        "202512"
                                        "0"
                                        "   "
                                        "000012345"
                                        "00" +
                                            Codigo("505,00", QDate(2026, 3, 12)) +
                                            "093015"
                                            "002"
                                            "20260312"
                                            "3",
                                        "98"
                                        "5480"
                                        "019"
                                        "000000000050000",
                                        "98"
                                        "5479"
                                        "019"
                                        "000000000000500"}));

    d.TipoAgente = 1;
    // Paid on time, only the fine line follows the header. The checks look at the leading 29
    // characters and the nine from position 39.
    d.FechaPago = d.FechaVencimiento; // paid on time: no interest
    a = ArchivoVolante::Multa(multa, d, Agente(), ahora);
    ASSERT_EQ(a.Registros.size(), 2);
    EXPECT_EQ(a.Registros[0].left(29), QStringLiteral("01549700200307123456715477019"));
    EXPECT_EQ(a.Registros[0].mid(39, 9), QStringLiteral("901234567"));
    EXPECT_EQ(a.Registros[1], QStringLiteral("98"
                                             "5477"
                                             "019"
                                             "000000000050000"));
}

TEST_F(ArchivoVolantes, TwoDigitFineTypeIsReportedButWrittenAndCannotBePrinted) {
    DatosVolanteMulta d;
    d.TipoAgente = 1;
    // A two-digit fine type makes the header 75 characters, one more than the 74 expected.
    d.TipoMulta = 12;
    d.PeriodoResolucion = QStringLiteral("202512");
    d.FechaVencimiento = QStringLiteral("02/03/2026");
    d.Monto = Monto("500,00");
    d.FechaPago = QStringLiteral("02/03/2026");

    const ArchivoVolante a = ArchivoVolante::Multa(multa, d, Agente(), ahora);
    EXPECT_EQ(a.Registros.first().size(), 75);
    EXPECT_FALSE(a.LargoCorrecto());
    const QString ruta = carpeta.Raiz() + QStringLiteral("/cuerpo.txt");
    int contados = 0;
    // Grabar still writes the file and returns true, reporting the length mismatch in the message
    // box. Its callback ran twice here, for the two records.
    EXPECT_TRUE(a.Grabar(ruta, mensaje, [&] { ++contados; }));
    EXPECT_EQ(mensaje.Ultimo(), QStringLiteral("No coincide el largo del reg 1"));
    EXPECT_EQ(contados, 2);
    // The file holds the records joined by newlines, plus a trailing newline, encoded as Latin-1.
    EXPECT_EQ(Leer(ruta), (a.Registros.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());

    // Its barcode has an odd number of digits: the printout stops with the engine's error.
    try {
        multa.Documento(d, Agente());
        ADD_FAILURE() << "an odd barcode was printed";
    } catch (const ErrorImpresion& e) {
        EXPECT_EQ(e.Numero(), 380);
    }
    d.TipoMulta = 1;
    // With a one-digit type the same fine prints without an exception.
    EXPECT_NO_THROW(multa.Documento(d, Agente()));
}

TEST_F(ArchivoVolantes, AFailedWriteIsReportedAsAGenerationError) {
    ArchivoVolante a;
    a.Registros << QString(74, QLatin1Char('0'));
    // The missing directory makes the write fail: Grabar returns false and reports it with the
    // generation-error prefix.
    EXPECT_FALSE(a.Grabar(carpeta.Raiz() + QStringLiteral("/no/existe/cuerpo.txt"), mensaje));
    EXPECT_TRUE(
        mensaje.Ultimo().startsWith(QStringLiteral("Ha ocurrido un error en la generación: ")))
        << mensaje.Ultimo().toStdString();
}

TEST_F(ArchivoVolantes, FileAndPrintoutCarryTheSameCodeBeforeAndAfterVisitingADeclaration) {
    const DatosVolanteInteres i = InteresPagado(QStringLiteral("12/03/2026"));
    DatosVolanteMulta m;
    m.TipoAgente = 1;
    m.TipoMulta = 2;
    m.PeriodoResolucion = QStringLiteral("202512");
    m.FechaVencimiento = QStringLiteral("02/03/2026");
    m.Monto = Monto("500,00");
    m.FechaPago = QStringLiteral("12/03/2026");

    const auto codigos = [&] {
        // Takes the codes of the printout and of the file, first for an interest voucher and then
        // for a fine.
        return QStringList{interes.Documento(i, Agente()).Control,
                           ArchivoVolante::Interes(interes, i, Agente(), ahora).Control,
                           multa.Documento(m, Agente()).Control,
                           ArchivoVolante::Multa(multa, m, Agente(), ahora).Control};
    };
    const QStringList antes = codigos();
    EXPECT_EQ(antes[0], antes[1]);
    EXPECT_EQ(antes[2], antes[3]);
    EXPECT_TRUE(
        ArchivoVolante::Interes(interes, i, Agente(), ahora).Registros.first().contains(antes[0]));

    CrearDJ(2025, 7, 3, 2);
    Visitar(0);
    // Creating and switching declarations must leave every code unchanged.
    EXPECT_EQ(codigos(), antes);
}

TEST_F(ArchivoVolantes, MediaWriterGetsTheBodyForInternetDeliveryOnly) {
    ArchivoVolante a;
    a.Formulario = 5479;
    a.Control = QStringLiteral("012345");
    a.Registros << QString(74, QLatin1Char('1')) << QStringLiteral("98547601900000000000100");
    ClsFileDisk disco(mensaje, carpeta.Programa());
    // Preparar hands the records to ClsFileDisk under the code-plus-form name. After
    // GenerarDiskette, only the Internet tab is offered and the temporary file holds the body.
    a.Preparar(disco, mensaje);
    disco.GenerarDiskette();
    EXPECT_EQ(disco.ColecNombreArchCorto, QStringList{QStringLiteral("012345F5479.dat")});
    EXPECT_EQ(disco.DarCantRegistros(1), 2);
    EXPECT_TRUE(disco.HayPestaña(ClsFileDisk::Medio::Internet));
    EXPECT_FALSE(disco.HayPestaña(ClsFileDisk::Medio::Diskette));
    EXPECT_FALSE(disco.HayPestaña(ClsFileDisk::Medio::CD));
    EXPECT_EQ(Leer(disco.ColecTemp1.value(0)), (a.Registros.join('\n') + '\n').toLatin1());

    // The unencrypted file of the batch command: header line, then the same body.
    const QString ruta = a.GrabarEnCarpeta(carpeta.Raiz(), mensaje);
    EXPECT_EQ(ruta, carpeta.Raiz() + QStringLiteral("/012345F5479.dat"));
    EXPECT_EQ(Leer(ruta), "HEAD10 01 01 000002\n" + (a.Registros.join('\n') + '\n').toLatin1());
}

TEST_F(ArchivoVolantes, GeneratingWithUnsavedEditsAsksToSaveFirst) {
    FrmVolanteInteres pantalla(ctx);
    pantalla.show();
    pantalla.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Nuevo);
    pantalla.findChild<TORVCbo*>(ClsVolanteInteres::CboTipoAgente)->SeleccionarPorCodigo("1");
    mensaje.Limpiar();
    // Answers are queued before Generar so its question is answered without a dialog. No keeps the
    // screen in Agregando and nothing is generated.
    mensaje.respuestas.enqueue(clsMsgBox::No);
    pantalla.Generar();
    ASSERT_EQ(mensaje.mensajes.size(), 1);
    EXPECT_TRUE(mensaje.Ultimo().contains(QStringLiteral("cambios sin guardar")));
    EXPECT_EQ(pantalla.ModoActual(), FrmVolanteBase::Modo::Agregando);

    // Yes runs Aceptar: its first failed check is shown and nothing is generated or saved.
    mensaje.Limpiar();
    mensaje.respuestas.enqueue(clsMsgBox::Si);
    pantalla.Generar();
    EXPECT_EQ(mensaje.Ultimo(), QStringLiteral("Debe ingresar el período de la resolución"));
    EXPECT_EQ(pantalla.ModoActual(), FrmVolanteBase::Modo::Agregando);
    // The refused Aceptar left no VolIntereses row behind.
    EXPECT_EQ(Valor("select count(*) from VolIntereses"), 0);
}

TEST_F(ArchivoVolantes, InscriptionNumberField) {
    // 12345 is left-padded with zeros to nine characters, an empty value gives nine zeros, and
    // 12-3 comes back as it is.
    EXPECT_EQ(ArchivoVolante::Inscripcion(QString()), QStringLiteral("000000000"));
    EXPECT_EQ(ArchivoVolante::Inscripcion(QStringLiteral("12345")), QStringLiteral("000012345"));
    EXPECT_EQ(ArchivoVolante::Inscripcion(QStringLiteral("12-3")), QStringLiteral("12-3"));
}

} // namespace
