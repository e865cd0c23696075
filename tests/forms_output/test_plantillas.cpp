/*
 * Runs the shipped report templates end to end, the way the screens drive them through ClsPrint
 * and its engine. Documentos builds nine payment documents, each with the formulas a screen
 * passes, the barcode digits and texts the page must show, and check codes from ClsMagico. The
 * tests render each document, read the PDF text and decode the barcode from a 300 dpi image of
 * page 1. They also require each template to declare exactly the formulas passed to it.
 * Working-paper templates get a table tmp in a database file and are checked for page breaks,
 * totals, long values printed whole, and an empty table.
 */
#include "support/HerramientasPrueba.h"
#include "support/VistaGrabada.h"

#include "common/clsMsgBoxGrabado.h"
#include "forms_output/ClsMagico.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/CodBarras.h"
#include "forms_output/NumerosFormulario.h"

#include <QDir>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/CarpetaPrueba.h"
#include "support/LiteralImporte.h"

using namespace HerramientasPrueba;
using Formulas = QList<QPair<QString, QString>>;

namespace {

const QString kCuit = QStringLiteral("30-71234567-1");
const QString kRazon = QStringLiteral("D'Amico Hermanos y Compañía S.A.");
const QString kInscripcion = QStringLiteral("901234567");
// A fixed moment keeps every check code from Magico_App the same on each run.
const QDateTime kMomento(QDate(2005, 4, 20), QTime(13, 45, 10));

// A payment document: its formulas, the barcode digits and the texts the page must show.
struct Documento {
    QString plantilla;
    Formulas formulas;
    QString nroBarras; // empty: no barcode
    QStringList textos;
};

// The four agent formulas every document starts with. Only the label changes between forms.
Formulas Agente(const QString& lblAgente = QStringLiteral("Agentes de Retención")) {
    return {{"EmpCuit", kCuit},
            {"LblAgente", lblAgente},
            {"EmpNroIng", kInscripcion},
            {"EmpRazonSocial", kRazon}};
}

// Adds the three barcode formulas the printing screens pass, in their order.
void AgregarBarras(Formulas& f, const QString& control, const QString& sinEspacios,
                   const QString& conEspacios, QString* nroBarras) {
    // CodBarras receives the unspaced digits through ClsPrint::NumeroBarras, and NroBarras the
    // spaced readable form. nroBarras keeps the spaced form, which the barcode must decode to once
    // the spaces are removed.
    f << qMakePair(QStringLiteral("NroVerificador"), control)
      << qMakePair(QStringLiteral("CodBarras"), ClsPrint::NumeroBarras(sinEspacios))
      << qMakePair(QStringLiteral("NroBarras"), conEspacios);
    *nroBarras = conEspacios;
}

// Builds nine documents: the form with and without payment, the interest and fine vouchers, the
// on-account and partial payments, the retention-per-act voucher, and the certificate and its
// annulment.
QList<Documento> Documentos() {
    using NumerosFormulario::Documento;
    QList<::Documento> docs;
    const QDate pago(2005, 4, 20);

    for (bool conPago : {true, false}) {
        ::Documento d;
        const auto tipo = conPago ? Documento::PresentacionYPago : Documento::SoloPresentacion;
        // The form number comes from NumerosFormulario for the type. The same number is passed as
        // NroFormulario and expected on the page.
        const int f = NumerosFormulario::NroFormulario(tipo, false);
        d.plantilla = conPago ? "f_ppago.rpt" : "f_pspago.rpt";
        d.formulas = Agente("Agentes de Percepción");
        d.formulas << qMakePair(QStringLiteral("VersionApp"), QStringLiteral("01.00.02"))
                   << qMakePair(QStringLiteral("NroFormulario"), QString::number(f))
                   << qMakePair(QStringLiteral("TotalRet"), QStringLiteral("Total de Percepciones"))
                   << qMakePair(QStringLiteral("pagosacuenta"), QStringLiteral("Pagos a Cuenta"))
                   << qMakePair(QStringLiteral("EmpAnticipoAno"), QStringLiteral("03-2005"))
                   << qMakePair(QStringLiteral("LblSecuencia"), QStringLiteral("Rectificativa 1"))
                   << qMakePair(QStringLiteral("EmpFechaVto"), QStringLiteral("15/04/2005"))
                   << qMakePair(QStringLiteral("FTotalRet"), QStringLiteral("1.234.567,89"))
                   << qMakePair(QStringLiteral("totpagosacuenta"), QStringLiteral("10.000,00"))
                   << qMakePair(QStringLiteral("FSaldoAnterior"), QStringLiteral("0,00"))
                   << qMakePair(QStringLiteral("FSaldoFavorCont"), QStringLiteral("0,00"))
                   << qMakePair(QStringLiteral("FSaldoRentas"), QStringLiteral("1.224.567,89"));
        // Only the payment version passes interest and totals. The exact-formula test fails if the
        // version without payment receives them.
        if (conPago)
            d.formulas << qMakePair(QStringLiteral("FImpuestoIng"), QStringLiteral("1.224.567,89"))
                       << qMakePair(QStringLiteral("FIntereses"), QStringLiteral("12.345,67"))
                       << qMakePair(QStringLiteral("FTotalPagar"), QStringLiteral("1.236.913,56"))
                       << qMakePair(QStringLiteral("FMonto"), QStringLiteral("1.236.913,56"));
        const QString lbl = conPago ? QStringLiteral("MONTO A INGRESAR AL 20/04/2005")
                                    : QStringLiteral("PRESENTACION SIN PAGO AL 20/04/2005");
        d.formulas << qMakePair(QStringLiteral("LblPresSinPago"), lbl);
        // The check code covers the CUIT, the amount 1.236.913,56, period 200503, the fixed moment
        // and the form's number from FormularioMagico. It is passed in the barcode and expected as
        // page text.
        const QString cc = ClsMagico::Magico_App(kCuit, 1236913.56_p, 200503, 1, kMomento,
                                                 NumerosFormulario::FormularioMagico(tipo, false));
        AgregarBarras(d.formulas, cc, CodBarras::Liquidacion(f, cc, 1, false, true),
                      CodBarras::Liquidacion(f, cc, 1, true, true), &d.nroBarras);
        d.formulas << qMakePair(
            QStringLiteral("ContribNombre"),
            QStringLiteral(
                "El que suscribe, José Núñez,DNI 20123456 en carácter de Socio - Gerente"));
        d.textos = {
            QString::number(f), lbl, "Rectificativa 1", "José Núñez", "Total de Percepciones",
            "1.224.567,89",     cc};
        if (conPago) d.textos << "1.236.913,56";
        docs << d;
    }
    {
        ::Documento d;
        d.plantilla = "v_int.rpt";
        d.formulas = Agente();
        // The interest voucher passes NroVerificador and its barcode formulas separately, because
        // its barcode comes from VolanteInteres rather than through AgregarBarras.
        const QString cc = ClsMagico::Magico_App(kCuit, 123.45_p, 3, 0, kMomento, 5479);
        d.formulas << qMakePair(QStringLiteral("NroFormulario"), QStringLiteral("5479"))
                   << qMakePair(QStringLiteral("EmpAnticipoAno"), QStringLiteral("03-2005"))
                   << qMakePair(QStringLiteral("EmpFechaVto"), QStringLiteral("15/04/2005"))
                   << qMakePair(QStringLiteral("FNroComprobante"), QStringLiteral("000123"))
                   << qMakePair(QStringLiteral("FFechaPago"), QStringLiteral("18/04/2005"))
                   << qMakePair(QStringLiteral("FMontoAbonado"), QStringLiteral("10.000,00"))
                   << qMakePair(QStringLiteral("FInteresCalculado"), QStringLiteral("150,00"))
                   << qMakePair(QStringLiteral("FTipoInteres"),
                                QStringLiteral("Diferencia de Interés"))
                   << qMakePair(QStringLiteral("InteresPagarAbonado"),
                                QStringLiteral("Interés por mora abonado:"))
                   << qMakePair(QStringLiteral("InteresDiferencia"),
                                QStringLiteral("Diferencia de interés a abonar:"))
                   << qMakePair(QStringLiteral("FDifInteres"), QStringLiteral("26,55"))
                   << qMakePair(QStringLiteral("LblPagarCaption"),
                                QStringLiteral(
                                    "Diferencia de interés por mora que se ingresa al 20/04/2005"))
                   << qMakePair(QStringLiteral("LblPagarImporte"), QStringLiteral("26,55"));
        d.formulas << qMakePair(QStringLiteral("NroVerificador"), cc)
                   << qMakePair(QStringLiteral("FInteresPagar"), QStringLiteral("123,45"))
                   << qMakePair(QStringLiteral("FFechaPres"), QStringLiteral("20/04/2005"));
        // Called with false for the digits behind CodBarras and with true for the spaced
        // NroBarras.
        const auto barras = [&](bool esp) {
            return CodBarras::VolanteInteres(true, 5479, kCuit, cc, "200503", kInscripcion, true,
                                             26.55_p, pago, esp, true);
        };
        d.formulas << qMakePair(QStringLiteral("CodBarras"), ClsPrint::NumeroBarras(barras(false)))
                   << qMakePair(QStringLiteral("NroBarras"), barras(true));
        d.nroBarras = barras(true);
        d.textos = {"5479", "Diferencia de Interés", "Diferencia de interés a abonar:", "26,55",
                    cc};
        docs << d;
    }
    {
        ::Documento d;
        d.plantilla = "v_multa.rpt";
        d.formulas = Agente("Agentes de Percepción");
        const QString cc = ClsMagico::Magico_App(kCuit, 1525.5_p, 3, 0, kMomento, 5479);
        d.formulas << qMakePair(QStringLiteral("NroFormulario"), QStringLiteral("5498"))
                   << qMakePair(QStringLiteral("tipomulta"),
                                QStringLiteral("Omisión de presentación"))
                   << qMakePair(QStringLiteral("NroResolucion"), QStringLiteral("1234/2005"))
                   << qMakePair(QStringLiteral("PeriodoResolucion"), QStringLiteral("12-2004"))
                   << qMakePair(QStringLiteral("FechaVencimiento"), QStringLiteral("15/01/2005"))
                   << qMakePair(QStringLiteral("MontoMulta"), QStringLiteral("1.500,00"))
                   << qMakePair(QStringLiteral("FechaPago"), QStringLiteral("20/04/2005"))
                   << qMakePair(QStringLiteral("SaldoFavorR"), QStringLiteral("1.500,00"))
                   << qMakePair(QStringLiteral("MultaIngresa"), QStringLiteral("1.500,00"))
                   << qMakePair(QStringLiteral("InteresesMora"), QStringLiteral("25,50"))
                   << qMakePair(QStringLiteral("TotalPagar"), QStringLiteral("1.525,50"))
                   << qMakePair(QStringLiteral("NroVerificador"), cc)
                   << qMakePair(QStringLiteral("LblPagarCaption"),
                                QStringLiteral("Monto a pagar al 20/04/2005"))
                   << qMakePair(QStringLiteral("LblPagarImporte"), QStringLiteral("1.525,50"));
        // The fine's barcode carries period 200412 for the resolution period 12-2004, and the
        // amounts 1500 and 25.5.
        const auto barras = [&](bool esp) {
            return CodBarras::VolanteMulta(5498, kCuit, cc, "200412", "3", 1500_p, 25.5_p, pago,
                                           esp, true);
        };
        d.formulas << qMakePair(QStringLiteral("CodBarras"), ClsPrint::NumeroBarras(barras(false)))
                   << qMakePair(QStringLiteral("NroBarras"), barras(true));
        d.nroBarras = barras(true);
        d.textos = {"5498", "Omisión de presentación", "1234/2005", "1.525,50", cc};
        docs << d;
    }
    for (bool parcial : {false, true}) {
        ::Documento d;
        d.plantilla = parcial ? "pparcial.rpt" : "pacuenta.rpt";
        d.formulas = Agente();
        // The partial payment's check code uses 5.012,34 and period 3. The on-account one uses
        // 2.500,00 and period 200504.
        const QString cc = parcial
                               ? ClsMagico::Magico_App(kCuit, 5012.34_p, 3, 0, kMomento, 5477)
                               : ClsMagico::Magico_App(kCuit, 2500_p, 200504, 0, kMomento, 5477);
        d.formulas << qMakePair(QStringLiteral("NroFormulario"), QStringLiteral("5477"))
                   << qMakePair(QStringLiteral("Periodo"),
                                parcial ? QStringLiteral("03-2005") : QStringLiteral("04-2005"))
                   << qMakePair(QStringLiteral("EmpFechaVto"), QStringLiteral("16/05/2005"));
        if (parcial)
            d.formulas << qMakePair(QStringLiteral("SaldoAPagar"), QStringLiteral("12.000,00"))
                       << qMakePair(QStringLiteral("MontoCapitalACancelar"),
                                    QStringLiteral("5.000,00"))
                       << qMakePair(QStringLiteral("Intereses"), QStringLiteral("12,34"));
        const QString total = parcial ? QStringLiteral("5.012,34") : QStringLiteral("2.500,00");
        d.formulas << qMakePair(QStringLiteral("TotalImporteIngresar"), total)
                   << qMakePair(QStringLiteral("LblPagarCaption"),
                                QStringLiteral("MONTO A INGRESAR AL 20/04/2005"))
                   << qMakePair(QStringLiteral("LblPagarImporte"), total);
        const auto barras = [&](bool esp) {
            return parcial ? CodBarras::PagoParcial(5477, kCuit, cc, "200503", 5000_p, 12.34_p,
                                                    pago, esp, true)
                           : CodBarras::PagoACuenta(5477, kCuit, cc, "200504", 2500_p,
                                                    QDate(2005, 5, 16), esp, true);
        };
        AgregarBarras(d.formulas, cc, barras(false), barras(true), &d.nroBarras);
        // Besides form number, total and check code, the partial payment must show its balance and
        // the on-account payment its period.
        d.textos = {"5477", total, parcial ? "12.000,00" : "04-2005", cc};
        docs << d;
    }
    // The subject with an empty inscription number. v_ppacto, cons_ret and consreta include it,
    // and CertificatesPrintTheSubjectsFullNameAndAddress picks documents by its sujetoCuit pair.
    const Formulas sujeto{{"sujetoCuit", "20-12345678-6"},
                          {"sujetoNInsc", ""},
                          {"sujetoApeyNom", "Pérez, María Inés"}};
    {
        ::Documento d;
        d.plantilla = "v_ppacto.rpt";
        d.formulas = Agente();
        const QString cc =
            ClsMagico::Magico_App(kCuit, 25_p, 3, 7, QDateTime(QDate(2005, 3, 10), QTime()), 5496);
        d.formulas << qMakePair(QStringLiteral("NroFormulario"), QStringLiteral("5496"))
                   << qMakePair(QStringLiteral("EmpNroConstancia"), QStringLiteral("0001-00001234"))
                   << sujeto
                   << qMakePair(
                          QStringLiteral("sujetoDom"),
                          QStringLiteral(
                              "Domicilio: Calle Ñandú 123 Torre  Piso  Dto:  Sector:  Centro - "))
                   << qMakePair(QStringLiteral("sujetoDom1"),
                                QStringLiteral("Ciudad Capital (5500) Prov: Valdora"))
                   << qMakePair(QStringLiteral("Periodo"), QStringLiteral("200503"))
                   << qMakePair(QStringLiteral("empFechaVto"), QStringLiteral("15/04/2005"))
                   << qMakePair(QStringLiteral("empFechaRet"), QStringLiteral("10/03/2005"))
                   << qMakePair(QStringLiteral("retTipoComp"), QStringLiteral("Factura"))
                   << qMakePair(QStringLiteral("retLetra"), QStringLiteral("A"))
                   << qMakePair(QStringLiteral("retNroComp"), QStringLiteral("0001-00004567"))
                   << qMakePair(QStringLiteral("retConcepto"),
                                QStringLiteral("Compraventa de bienes"))
                   << qMakePair(QStringLiteral("retBase"), QStringLiteral("1.000,00"))
                   << qMakePair(QStringLiteral("retAlicuota"), QStringLiteral("2,50"))
                   << qMakePair(QStringLiteral("retImpRet"), QStringLiteral("25,00"))
                   << qMakePair(QStringLiteral("retFechaAl"), QStringLiteral("Monto a ingresar: "))
                   << qMakePair(QStringLiteral("lblPagarImporte"), QStringLiteral("25,00"));
        AgregarBarras(
            d.formulas, cc,
            CodBarras::RetencionPorActo(kCuit, cc, "200503", "20-12345678-6", 25_p, false, true),
            CodBarras::RetencionPorActo(kCuit, cc, "200503", "20-12345678-6", 25_p, true, true),
            &d.nroBarras);
        // "Calle Ñandú 123" is a part of the address formula, so only that part has to appear.
        d.textos = {"5496",
                    "Pérez, María Inés",
                    "Calle Ñandú 123",
                    "Ciudad Capital (5500) Prov: Valdora",
                    "Compraventa de bienes",
                    "0001-00001234",
                    cc};
        docs << d;
    }
    for (bool anulada : {false, true}) {
        ::Documento d;
        d.plantilla = anulada ? "consreta.rpt" : "cons_ret.rpt";
        d.formulas = Agente();
        // sujetonoinsc is "  X " with blanks. The page is expected to show "X" once the text is
        // simplified.
        d.formulas << qMakePair(QStringLiteral("EmpNroConstancia"), QStringLiteral("0001-00000077"))
                   << sujeto << qMakePair(QStringLiteral("sujetonoinsc"), QStringLiteral("  X "))
                   << qMakePair(QStringLiteral("sujetoDom"),
                                QStringLiteral("Domicilio: Avenida San Martín 1234 "))
                   << qMakePair(QStringLiteral("sujetoDom2"),
                                QStringLiteral("Barrio Güemes - Ciudad (5500) Prov: Valdora"))
                   << qMakePair(QStringLiteral("Periodo"), QStringLiteral("200503"))
                   << qMakePair(QStringLiteral("empFechaVto"), QStringLiteral("10/03/2005"));
        // The annulled certificate passes only retNroComp among the voucher fields and must print
        // "ANULACIÓN" instead of the concept.
        if (!anulada)
            d.formulas << qMakePair(QStringLiteral("retTipoComp"), QStringLiteral("Factura"))
                       << qMakePair(QStringLiteral("retLetra"), QStringLiteral("B"))
                       << qMakePair(QStringLiteral("retNroComp"), QStringLiteral("0001-00004567"))
                       << qMakePair(QStringLiteral("retConcepto"),
                                    QStringLiteral("Locación de obra"))
                       << qMakePair(QStringLiteral("retBase"), QStringLiteral("1.000,00"))
                       << qMakePair(QStringLiteral("retAlicuota"), QStringLiteral("2,50"));
        else
            d.formulas << qMakePair(QStringLiteral("retNroComp"), QStringLiteral("0001-00001234"));
        d.formulas << qMakePair(QStringLiteral("retImpRet"), QStringLiteral("25,00"))
                   << qMakePair(QStringLiteral("retFechaAl"),
                                QStringLiteral("Monto a ingresar al: 15/04/2005"))
                   << qMakePair(QStringLiteral("lblPagarImporte"), QStringLiteral("25,00"));
        d.textos = {"0001-00000077", "Barrio Güemes", "Monto a ingresar al: 15/04/2005", "X"};
        d.textos << (anulada ? "ANULACIÓN" : "Locación de obra");
        docs << d;
    }
    return docs;
}

class Plantillas : public ::testing::Test {
protected:
    QTemporaryDir dir;
    clsMsgBoxGrabado mensajes;
    VistaGrabada vista;
    // ClsPrint reports through the recorded message box and view, so no real dialog appears during
    // the tests.
    ClsPrint impresion{mensajes, vista};

    // Runs the template through the engine as a screen would and writes page 1 as PDF and PNG.
    bool Renderizar(const QString& plantilla, const Formulas& formulas, const QString& base,
                    InformeMaquetado& informe) {
        // Sets the template, the base passed in and a second database file in the temporary
        // folder. The remaining arguments are fixed values the checks do not look at.
        impresion.Inicializar(Reportes() + "/" + plantilla, " ", base, dir.filePath("Si010002.mdb"),
                              QString(), "Prueba", QIcon(), 0, 0, 0);
        for (const auto& f : formulas)
            impresion.ARFormula(f.first, f.second, f.first == QLatin1String("CodBarras"));
        QString detalle;
        // Preparar returns 0 on success and fills detalle otherwise. The failing template is named
        // in the message, and the caller skips it.
        const int codigo = impresion.Motor().Preparar(informe, &detalle);
        EXPECT_EQ(codigo, 0) << plantilla.toStdString() << ": " << detalle.toStdString();
        // The same ClsPrint serves every document in a loop, so its formulas are cleared before
        // the next template is rendered.
        impresion.Motor().LimpiarFormulas();
        return codigo == 0;
    }
};

// Every payment form prints two pages. The PDF text is simplified so that line breaks and doubled
// blanks do not break the contains checks.
TEST_F(Plantillas, EveryPaymentFormShowsItsDataAndAScannableBarcode) {
    for (const ::Documento& d : Documentos()) {
        SCOPED_TRACE(d.plantilla.toStdString());
        InformeMaquetado informe;
        if (!Renderizar(d.plantilla, d.formulas, dir.filePath("Kestal.mdb"), informe)) continue;
        EXPECT_EQ(informe.paginas.size(), 2); // original and duplicate
        const QString pdf = dir.filePath(d.plantilla + ".pdf");
        ASSERT_TRUE(informe.GuardarPdf(pdf));
        const QString texto = TextoPdf(pdf).simplified();
        for (const QString& t : d.textos + QStringList{"30-71234567-1", "901234567", kRazon})
            EXPECT_TRUE(texto.contains(t.simplified())) << "missing " << t.toStdString();
        if (d.nroBarras.isEmpty()) continue;
        EXPECT_TRUE(texto.contains(d.nroBarras.simplified())) << d.nroBarras.toStdString();
        const QString png = dir.filePath(d.plantilla + ".png");
        ASSERT_TRUE(informe.Imagen(0, 300).save(png));
        // Barras returns the barcodes found on page 1. Exactly one is expected, equal to NroBarras
        // without spaces.
        EXPECT_EQ(Barras(png), QStringList{QString(d.nroBarras).remove(QLatin1Char(' '))});
    }
}

// Both lists are lower-cased and sorted, so case and order do not matter. A missing, extra or
// repeated formula still makes them differ.
TEST_F(Plantillas, TemplatesAcceptExactlyTheFormulasTheScreensPass) {
    for (const ::Documento& d : Documentos()) {
        PlantillaInforme p;
        QString error;
        ASSERT_TRUE(p.Leer(Reportes() + "/" + d.plantilla, &error)) << error.toStdString();
        QStringList pasadas;
        for (const auto& f : d.formulas)
            pasadas << f.first.toLower();
        QStringList declaradas;
        for (const QString& f : p.formulas)
            declaradas << f.toLower();
        pasadas.sort();
        declaradas.sort();
        EXPECT_EQ(declaradas, pasadas) << d.plantilla.toStdString();
    }
}

// 50 rows run to exactly two pages for each of the four working papers. The count and total appear
// only after the last row.
TEST_F(Plantillas, WorkingPapersListEveryRowOverPagesWithTotals) {
    const struct {
        const char* plantilla;
        const char* encabezado;
        QStringList columnas;
    } casos[] = {
        {"djreten.rpt",
         "Detalle de Retenciones correspondientes al período: ",
         {"CuitProv", "NroIB", "ApellidoYNombre", "Fecha", "NroConstancia", "Importe"}},
        {"djret_an.rpt",
         "Detalle de Retenciones Anuladas correspondientes al período: ",
         {"CuitProv", "NroIB", "ApellidoYNombre", "FechaAnulacion", "NroConstaciaAnulacion",
          "MontoAnulado"}},
        {"djpercep.rpt",
         "Detalle de Percepciones correspondientes al período: ",
         {"CuitProv", "NroIB", "ApellidoYNombre", "Fecha", "DescComprobante", "LetraComprobante",
          "NroComprobante", "Importe"}},
        {"djper_an.rpt",
         "Detalle de Percepciones Anuladas correspondientes al período: ",
         {"CuitProv", "NroIB", "ApellidoYNombre", "FechaAnulacion", "DescComprobante",
          "LetraComprobante", "NroComprobante", "MontoAnulado"}},
    };
    const int filas = 50;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.plantilla);
        // The template's data file is found by its name: the scratch table lives in Kestal.mdb.
        QDir(dir.path()).mkdir(c.plantilla);
        const QString base = dir.filePath(QString::fromLatin1(c.plantilla) + "/Kestal.mdb");
        {
            QSqlDatabase db = CarpetaPrueba::Abrir(base);
            QStringList definicion;
            for (const QString& col : c.columnas)
                definicion << col + (col == "Importe" || col == "MontoAnulado" ? " integer"
                                                                               : " text");
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("create table tmp (" + definicion.join(", ") + ")"));
            db.transaction();
            for (int i = 1; i <= filas; ++i) {
                QSqlQuery ins(db);
                ins.prepare("insert into tmp values (" +
                            QStringList(c.columnas.size(), "?").join(",") + ")");
                for (const QString& col : c.columnas) {
                    if (col == "CuitProv")
                        ins.addBindValue(
                            QStringLiteral("2012345%1").arg(i, 4, 10, QLatin1Char('0')));
                    else if (col == "ApellidoYNombre")
                        ins.addBindValue(QStringLiteral("Sujeto Núñez %1").arg(i));
                    else if (col.startsWith("Fecha"))
                        ins.addBindValue("2005-03-15");
                    else if (col == "Importe" || col == "MontoAnulado")
                        ins.addBindValue(12345000); // 1.234,50
                    else
                        ins.addBindValue(QStringLiteral("%1-%2").arg(col.left(3)).arg(i));
                }
                ASSERT_TRUE(ins.exec());
            }
            db.commit();
        }
        const Formulas f{{"Encabezado", QString::fromUtf8(c.encabezado) + "03-2005 Original"},
                         {"Encabezado2", "Agente: " + kRazon},
                         {"Encabezado3", "CUIT: 30712345671    Nro Inscripción: 901234567"}};
        InformeMaquetado informe;
        if (!Renderizar(c.plantilla, f, base, informe)) continue;
        ASSERT_EQ(informe.paginas.size(), 2);
        const QString pdf = dir.filePath(QString::fromLatin1(c.plantilla) + ".pdf");
        ASSERT_TRUE(informe.GuardarPdf(pdf));
        // TextoPdf separates pages with a form feed, so pages 1 and 2 can be checked on their own.
        const QStringList paginas = TextoPdf(pdf).split(QLatin1Char('\f'));
        ASSERT_GE(paginas.size(), 2);
        for (int p = 0; p < 2; ++p) {
            const QString t = paginas[p].simplified();
            EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de 2").arg(p + 1)));
            EXPECT_TRUE(t.contains(QString::fromUtf8(c.encabezado).simplified()))
                << "page " << p + 1;
            EXPECT_TRUE(t.contains("Nro Inscripción: 901234567"));
        }
        const QString todo = (paginas[0] + paginas[1]).simplified();
        for (int i = 1; i <= filas; ++i)
            EXPECT_TRUE(todo.contains(QStringLiteral("Sujeto Núñez %1 ").arg(i))) << "row " << i;
        EXPECT_TRUE(todo.contains("15/03/2005"));
        EXPECT_TRUE(paginas[1].simplified().contains("Cantidad de registros: 50"));
        EXPECT_TRUE(paginas[1].simplified().contains("Total: 61.725,00")); // 50 × 1.234,50
        // "Total:" must not appear on page 1, so the totals are printed only after the last row.
        EXPECT_FALSE(paginas[0].contains("Total:"));
    }
}

// A subject's name fills its 70 characters and a voucher number its screen width: the
// working papers must print them whole (no ellipsis), for every kind of line.
TEST_F(Plantillas, WorkingPapersPrintLongNamesAndVoucherNumbersWhole) {
    const QString nombre =
        QStringLiteral("Cooperativa Agropecuaria y Ganadera del Nordeste Valdorense Número 123");
    // The name is exactly 70 characters, the full width the checks require to be printed.
    ASSERT_EQ(nombre.size(), 70);
    const struct {
        const char* plantilla;
        QStringList columnas;
    } casos[] = {
        {"djreten.rpt",
         {"CuitProv", "NroIB", "ApellidoYNombre", "Fecha", "NroConstancia", "Importe"}},
        {"djret_an.rpt",
         {"CuitProv", "NroIB", "ApellidoYNombre", "FechaAnulacion", "NroConstaciaAnulacion",
          "MontoAnulado"}},
        {"djpercep.rpt",
         {"CuitProv", "NroIB", "ApellidoYNombre", "Fecha", "DescComprobante", "LetraComprobante",
          "NroComprobante", "Importe"}},
        {"djper_an.rpt",
         {"CuitProv", "NroIB", "ApellidoYNombre", "FechaAnulacion", "DescComprobante",
          "LetraComprobante", "NroComprobante", "MontoAnulado"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.plantilla);
        QDir(dir.path()).mkdir(QString::fromLatin1(c.plantilla) + "-largo");
        const QString base = dir.filePath(QString::fromLatin1(c.plantilla) + "-largo/Kestal.mdb");
        {
            QSqlDatabase db = CarpetaPrueba::Abrir(base);
            QSqlQuery q(db);
            // Columns are declared without types here, and the single row binds the longest value
            // each one takes.
            ASSERT_TRUE(q.exec("create table tmp (" + c.columnas.join(", ") + ")"));
            QSqlQuery ins(db);
            ins.prepare("insert into tmp values (" + QStringList(c.columnas.size(), "?").join(",") +
                        ")");
            for (const QString& col : c.columnas) {
                if (col == "CuitProv")
                    ins.addBindValue("20123456786");
                else if (col == "NroIB")
                    ins.addBindValue("9012345678");
                else if (col == "ApellidoYNombre")
                    ins.addBindValue(nombre);
                else if (col.startsWith("Fecha"))
                    ins.addBindValue("2005-03-15");
                else if (col == "DescComprobante")
                    ins.addBindValue("Nota de Crédito");
                else if (col == "LetraComprobante")
                    ins.addBindValue("A");
                else if (col.startsWith("Nro"))
                    ins.addBindValue("0001-00004567");
                else
                    ins.addBindValue(99999999990000LL); // 9.999.999.999,00
            }
            ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();
        }
        InformeMaquetado informe;
        if (!Renderizar(c.plantilla, {{"Encabezado", "x"}}, base, informe)) continue;
        const QString pdf = dir.filePath(QString::fromLatin1(c.plantilla) + "-largo.pdf");
        ASSERT_TRUE(informe.GuardarPdf(pdf));
        const QString texto = TextoPdf(pdf).simplified();
        // U+2026 is the ellipsis character. Its absence shows that no cell was shortened.
        EXPECT_FALSE(texto.contains(QChar(0x2026))) << texto.toStdString();
        // The name is checked word by word, so a line break inside a wrapped cell still passes.
        for (const QString& palabra :
             nombre.split(' ') + QStringList{"20123456786", "9012345678", "15/03/2005",
                                             "0001-00004567", "9.999.999.999,00"})
            EXPECT_TRUE(texto.contains(palabra)) << palabra.toStdString();
    }
}

// The certificates and the retention voucher print the subject's 70-character name and both
// address lines (the first holds up to 95 characters after "Domicilio: ") whole.
TEST_F(Plantillas, CertificatesPrintTheSubjectsFullNameAndAddress) {
    const QString nombre =
        QStringLiteral("Cooperativa Agropecuaria y Ganadera del Nordeste Valdorense Número 123");
    const QString calle = QStringLiteral("Avenida Presidente Doctor Hipólito Yrigoyen Bis 12345 "
                                         "Torre 12 Piso 14 Dto: 1403 Sector: Surte ");
    ASSERT_EQ(nombre.size(), 70);
    // The street part is exactly 95 characters, the most the first address line holds after
    // "Domicilio: ".
    ASSERT_EQ(calle.size(), 95);
    const QString resto = QStringLiteral("Barrio Güemes - Ciudad Capital (5500) Prov: Valdora");
    // Only the documents carrying the sujeto pair are kept here: v_ppacto, cons_ret and consreta.
    for (const ::Documento& d : Documentos()) {
        if (!d.formulas.contains(
                qMakePair(QStringLiteral("sujetoCuit"), QStringLiteral("20-12345678-6"))))
            continue;
        SCOPED_TRACE(d.plantilla.toStdString());
        Formulas f;
        // Each pair is copied by value, so replacing the name and address leaves Documentos' data
        // untouched.
        for (auto v : d.formulas) {
            if (v.first == "sujetoApeyNom") v.second = nombre;
            if (v.first == "sujetoDom") v.second = "Domicilio: " + calle;
            // v_ppacto uses sujetoDom1 and the certificates use sujetoDom2. Both get the same
            // second line.
            if (v.first == "sujetoDom1" || v.first == "sujetoDom2") v.second = resto;
            f << v;
        }
        InformeMaquetado informe;
        if (!Renderizar(d.plantilla, f, dir.filePath("Kestal.mdb"), informe)) continue;
        const QString pdf = dir.filePath(d.plantilla + "-sujeto.pdf");
        ASSERT_TRUE(informe.GuardarPdf(pdf));
        const QString texto = TextoPdf(pdf).simplified();
        EXPECT_FALSE(texto.contains(QChar(0x2026))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(nombre)) << texto.toStdString();
        // The long address is simplified before comparing, the same way the PDF text was.
        EXPECT_TRUE(texto.contains(("Domicilio: " + calle).simplified()));
        EXPECT_TRUE(texto.contains(resto));
    }
}

// A table with no rows still gives one page, with count 0, total 0,00 and "Página 1 de 1".
TEST_F(Plantillas, EmptyWorkingPaperPrintsOnePageWithZeroTotal) {
    QDir(dir.path()).mkdir("vacia");
    const QString base = dir.filePath("vacia/Kestal.mdb");
    {
        QSqlDatabase db = CarpetaPrueba::Abrir(base);
        QSqlQuery(db).exec("create table tmp (CuitProv text, NroIB text, ApellidoYNombre text, "
                           "Fecha text, NroConstancia text, Importe integer)");
    }
    InformeMaquetado informe;
    ASSERT_TRUE(Renderizar("djreten.rpt", {{"Encabezado", "x"}}, base, informe));
    ASSERT_EQ(informe.paginas.size(), 1);
    const QString t = informe.Textos(0).join(' ');
    EXPECT_TRUE(t.contains("Cantidad de registros: 0"));
    EXPECT_TRUE(t.contains("Total: 0,00"));
    EXPECT_TRUE(t.contains("Página 1 de 1"));
}

} // namespace
