/*
 * Tests the printing of retention documents: working papers that fill a scratch table TMP for the
 * report engine, the split of a subject's address, the retention and annulment certificates, and
 * the per-act payment voucher with its bar code. The Impresion fixture, built on detalle's
 * Entorno, writes general data and declaration 1 for March 2005, names the agent with an
 * apostrophe, and copies report templates into the program folder, where the engine reads them.
 * Output goes through ClsPrint into a VistaTmp preview, whose hook runs while the engine still
 * holds TMP.
 */
#include "EntornoDetalle.h"
#include "db/ErrorBase.h"
#include "declarations/ImpresionRetenciones.h"
#include "declarations/PapelesTrabajo.h"
#include "declarations/SujetoDetalle.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/CodBarras.h"
#include "support/VistaGrabada.h"

#include <QFile>
#include <functional>

using namespace detalle;

namespace {

// Used in the database rows and in the expected bar-code digits alike.
const QString CuitSujeto = QStringLiteral("20333333334");

// A preview that looks at the scratch table while the engine has it, then lays the report out.
struct VistaTmp : VistaGrabada {
    // Runs inside Previsualizar before the layout, the only time TMP exists. A test may make it
    // throw to exercise the error path.
    std::function<void()> durante;
    int Previsualizar(MotorInforme& motor) override {
        if (durante) durante();
        return VistaGrabada::Previsualizar(motor);
    }
};

class Impresion : public Entorno {
protected:
    // vista is declared before print, so it is already constructed when print is given it.
    Impresion() : print(mensaje, vista) {
        // Generales(0) writes the general data under CodDJ 0 that DocumentsNeedTheLiveGeneralData
        // later deletes.
        Generales(0);
        Declaracion(1, 2005, 3);
        Generales(1);
        // The certificate prints this name without the apostrophe ("Agente OBrien"), while the
        // annulment certificate keeps it.
        ctx.Zaho.Descripcion = "Agente O'Brien";
        // The first test later removes djreten.rpt from this folder to make the engine fail.
        for (const char* plantilla :
             {"djreten.rpt", "djret_an.rpt", "cons_ret.rpt", "consreta.rpt", "v_ppacto.rpt"})
            QFile::copy(QStringLiteral(KESTAL_FUENTES "/reports/") + plantilla,
                        carpeta.Programa() + "/" + plantilla);
    }

    // Matched without regard to case, so a table named tmp or Tmp also counts.
    bool ExisteTmp() {
        return Valor("select count(*) from sqlite_master where name = 'TMP' collate nocase")
                   .toInt() > 0;
    }

    // A line for retention 3 whose subject has an empty inscription number: base 1.000 at 2,5 %
    // gives 25. In the voucher digits, 25,00 becomes 000002500.
    static DatosImpresionRetencion Linea() {
        DatosImpresionRetencion d;
        d.CodRetencion = 3;
        d.NroConstancia = "0105000000001";
        d.CuitSujeto = CuitSujeto;
        d.NroInscSujeto = "";
        d.NombreSujeto = "Sujeto";
        d.FechaTexto = "10/03/2005";
        d.TipoComprobante = "Factura";
        d.Letra = "B";
        d.Concepto = "Anexo I Locación de servicios";
        d.NroComprobante = "123";
        d.Base = Importe::DesdeUnidades(1000);
        d.Alicuota = 2.5;
        d.Monto = Importe::DesdeUnidades(25);
        return d;
    }

    VistaTmp vista;
    ClsPrint print;
};

TEST_F(Impresion, WorkingPapersFillTheScratchTableAndDropItOnEveryWayOut) {
    Sujeto(1, CuitSujeto, 0, "");
    Retencion(1, 1, "2005-03-10", "0105000000001");
    Retencion(1, 2, "2005-03-11", "0105000000002");
    Declaracion(2, 2005, 4, 0, false);
    Retencion(2, 3, "2005-04-11", "0105000000003"); // another declaration: not printed

    // Built for the declaration current in ctx.Sistema; the line of declaration 2 has to stay out
    // of TMP.
    const PapelesTrabajo papeles = PapelesTrabajo::Retenciones(ctx.Sistema);
    QStringList filas;
    // The hook copies TMP out while the preview runs, because the table is gone once Imprimir
    // returns.
    vista.durante = [&] {
        QSqlQuery q = Consultas::Ejecutar(ctx.Base, "select * from TMP");
        while (q.next())
            filas << q.value("NroConstancia").toString() + "|" + q.value("NroIB").toString() + "|" +
                         q.value("Importe").toString();
    };
    EXPECT_EQ(papeles.Imprimir(ctx.Sistema, ctx.Zaho, print, carpeta.Programa()),
              MotorInforme::Correcto)
        << vista.detalle.toStdString();
    // Only declaration 1's two lines reach TMP.
    EXPECT_EQ(filas, QStringList({"0105000000001|  |100000", "0105000000002|  |100000"}));
    // TMP is dropped after a successful print.
    EXPECT_FALSE(ExisteTmp());
    EXPECT_EQ(papeles.Encabezado(ctx.Sistema),
              "Detalle de Retenciones correspondientes al período: 03-2005 Original");

    // The engine fails: a missing template, then a preview that throws.
    QFile::remove(carpeta.Programa() + "/djreten.rpt");
    // A missing template gives a result other than Correcto, and TMP is still dropped.
    EXPECT_NE(papeles.Imprimir(ctx.Sistema, ctx.Zaho, print, carpeta.Programa()),
              MotorInforme::Correcto);
    EXPECT_FALSE(ExisteTmp());
    vista.durante = [] { throw ErrorBase("sin impresora"); };
    // A throwing preview lets ErrorBase leave Imprimir, and TMP is dropped all the same.
    EXPECT_THROW(papeles.Imprimir(ctx.Sistema, ctx.Zaho, print, carpeta.Programa()), ErrorBase);
    EXPECT_FALSE(ExisteTmp());

    // A table left behind by a crash does not stop the next print.
    Sql("create table TMP (x)");
    // Declaration 3, created here, is the one whose heading reads Rectificativa 2 below.
    Declaracion(3, 2005, 3, 2);
    const PapelesTrabajo anuladas = PapelesTrabajo::RetencionesAnuladas(ctx.Sistema);
    // With the hook cleared the preview only lays the report out.
    vista.durante = {};
    EXPECT_EQ(anuladas.Imprimir(ctx.Sistema, ctx.Zaho, print, carpeta.Programa()),
              MotorInforme::Correcto)
        << vista.detalle.toStdString();
    EXPECT_FALSE(ExisteTmp());
    EXPECT_EQ(anuladas.Encabezado(ctx.Sistema), "Detalle de Retenciones Anuladas correspondientes "
                                                "al período: 03-2005 Rectificativa 2");
}

TEST(PartirDomicilio, CutsAtTheLastBlankWithinTheFirst95) {
    const QString corto(95, QLatin1Char('a'));
    // A 95-character address fits on the first line and is not marked as cut.
    EXPECT_EQ(SujetoDetalle::PartirDomicilio(corto).primera, corto);
    EXPECT_FALSE(SujetoDetalle::PartirDomicilio(corto).cortado);

    // 120 characters with the last blank of the first 95 at position 90.
    const QString largo = QString(89, QLatin1Char('a')) + " " + QString(30, QLatin1Char('b'));
    ASSERT_EQ(largo.size(), 120);
    const auto partes = SujetoDetalle::PartirDomicilio(largo);
    // The blank is at index 89, so the first part is 90 characters and keeps the blank. The second
    // part is the 30 'b's: 89 + 1 + 30 = 120.
    EXPECT_EQ(partes.primera, largo.left(90));
    EXPECT_EQ(partes.segunda, QString(30, QLatin1Char('b')));

    const QString sinBlanco(100, QLatin1Char('c'));
    // With no blank in the first 95 characters, the first part is empty and the whole text goes to
    // the second.
    EXPECT_EQ(SujetoDetalle::PartirDomicilio(sinBlanco).primera, QString());
    EXPECT_EQ(SujetoDetalle::PartirDomicilio(sinBlanco).segunda, sinBlanco);
}

TEST_F(Impresion, CertificateCarriesTheAddressOfAnUninscribedSubject) {
    // The subject is not inscribed; the address row below belongs to it and gives it a street,
    // number, town, postcode and province 16.
    Sujeto(1, CuitSujeto, 1, "");
    Retencion(1, 3, "2005-03-10", "0105000000001");
    Sql("insert into Domicilios (CUIT, CodDJ, \"CodDueño\", CodReferencia, CodDomicilio, Calle, "
        "Numero, Localidad, CodPostal, CodProvincia) values (?, 0, 3, 1, 1, 'San Martín', 123, "
        "'Villa Serena', '5500', 16)",
        {Agente});

    QString error;
    auto doc = ImpresionRetenciones::Constancia(ctx.Sistema, ctx.Zaho, Linea(), &error);
    ASSERT_TRUE(doc) << error.toStdString();
    // "  X " marks a subject that is not inscribed; an inscribed one gets a single blank.
    EXPECT_EQ(doc->Valor("sujetonoinsc"), "  X ");
    // The empty tower and floor fields still leave their labels in the address, and the province
    // is printed by name.
    EXPECT_TRUE(doc->Valor("sujetoDom").startsWith("Domicilio: San Martín 123 Torre  Piso"));
    EXPECT_TRUE(doc->Valor("sujetoDom").endsWith("- Villa Serena (5500) Prov: Valdora"))
        << doc->Valor("sujetoDom").toStdString();
    EXPECT_EQ(doc->Valor("EmpRazonSocial"), "Agente OBrien");
    EXPECT_EQ(doc->Valor("retBase"), "1.000,00");
    EXPECT_EQ(doc->Valor("retAlicuota"), "2,50");
    // The voucher test expects the same date, 15/04/2005, for this March 2005 line.
    EXPECT_EQ(doc->Valor("retFechaAl"), "Monto a ingresar al: 15/04/2005");
    EXPECT_EQ(doc->Imprimir(print, carpeta.Programa()), MotorInforme::Correcto)
        << vista.detalle.toStdString();

    // An inscribed subject prints no address.
    DatosImpresionRetencion inscripto = Linea();
    // A non-empty inscription number is enough to blank both the mark and the address.
    inscripto.NroInscSujeto = "12345678";
    doc = ImpresionRetenciones::Constancia(ctx.Sistema, ctx.Zaho, inscripto, &error);
    EXPECT_EQ(doc->Valor("sujetonoinsc"), " ");
    EXPECT_EQ(doc->Valor("sujetoDom"), " ");

    // In order: annulment number, original certificate number, subject CUIT, inscription "0",
    // name, date and amount 40.
    DatosImpresionAnulacion anulacion{
        "0105000000009", "0105000000001",           CuitSujeto, "0", "Sujeto",
        "15/03/2005",    Importe::DesdeUnidades(40)};
    // A stored annulment that carries the same annulment number as the document.
    Sql("insert into DedRetencionesAnuladas (CUIT, CodDJ, CodRetencion, NroConstaciaAnulacion, "
        "CodClienteProv) values (?, 1, 1, '0105000000009', 1)",
        {Agente});
    doc = ImpresionRetenciones::ConstanciaAnulacion(ctx.Sistema, ctx.Zaho, anulacion, &error);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Valor("sujetonoinsc"), "  X ");
    EXPECT_TRUE(doc->Valor("sujetoDom").contains("San Martín"));
    EXPECT_EQ(doc->Valor("EmpRazonSocial"), "Agente O'Brien");
    EXPECT_EQ(doc->Valor("lblPagarImporte"), "40,00");
    EXPECT_EQ(doc->Imprimir(print, carpeta.Programa()), MotorInforme::Correcto)
        << vista.detalle.toStdString();
}

TEST_F(Impresion, DocumentsNeedTheLiveGeneralData) {
    // Only the rows under CodDJ 0 are removed; the declaration's own general data stays, yet both
    // documents still return null with MsgSinGenerales.
    Sql("delete from EmpGenerales where CodDJ = 0");
    QString error;
    EXPECT_FALSE(ImpresionRetenciones::Constancia(ctx.Sistema, ctx.Zaho, Linea(), &error));
    EXPECT_EQ(error, ImpresionRetenciones::MsgSinGenerales);
    error.clear();
    EXPECT_FALSE(ImpresionRetenciones::VolantePorActo(ctx.Sistema, ctx.Zaho, Linea(), &error));
    EXPECT_EQ(error, ImpresionRetenciones::MsgSinGenerales);
}

TEST_F(Impresion, PerActVoucherCodesTheLine) {
    Sujeto(1, CuitSujeto);
    Retencion(1, 3, "2005-03-10", "0105000000001");
    Retencion(1, 4, "2005-03-10", "0105000000002");
    QString error;
    auto doc = ImpresionRetenciones::VolantePorActo(ctx.Sistema, ctx.Zaho, Linea(), &error);
    ASSERT_TRUE(doc) << error.toStdString();
    const QString control = doc->Valor("NroVerificador");
    EXPECT_EQ(control.size(), 6);
    const QString legible = doc->Valor("NroBarras");
    // The digits are the form 5496, the agent, the six-character control, 0503, the subject and
    // the amount 25,00 as nine digits.
    const QString digitos = "5496" + Agente + control + "0503" + CuitSujeto + "000002500";
    // The readable form puts single blanks between the groups and two blanks before the check
    // digit.
    EXPECT_EQ(legible, "5496 " + Agente + " " + control + " 0503 " + CuitSujeto + " 000002500  " +
                           QString::number(CodBarras::DigitoVerificador(digitos)));
    // The bar code is ClsPrint::NumeroBarras of the same digits with the check digit appended.
    EXPECT_EQ(
        doc->Valor("CodBarras"),
        ClsPrint::NumeroBarras(digitos + QString::number(CodBarras::DigitoVerificador(digitos))));
    EXPECT_EQ(doc->Valor("empFechaVto"), "15/04/2005");
    EXPECT_EQ(doc->Valor("NroFormulario"), "5496");
    EXPECT_EQ(doc->Imprimir(print, carpeta.Programa()), MotorInforme::Correcto)
        << vista.detalle.toStdString();

    // Another line of the same amount gets another code.
    DatosImpresionRetencion otra = Linea();
    otra.CodRetencion = 4;
    otra.NroConstancia = "0105000000002";
    EXPECT_NE(ImpresionRetenciones::VolantePorActo(ctx.Sistema, ctx.Zaho, otra, &error)
                  ->Valor("NroVerificador"),
              control);
}

} // namespace
