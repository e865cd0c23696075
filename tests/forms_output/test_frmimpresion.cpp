/*
 * Checks the print preview window frmImpresion with an engine set to pacuenta.rpt and two
 * formulas. A subclass answers the printer dialog, the PDF file dialog and the request to open a
 * file. clsMsgBoxGrabado records every message and supplies the queued answers. The tests cover
 * the shown pages and buttons, printing through the dialog (cancelled and completed), saving a PDF
 * with the prompt to open it, and a failing engine that leaves the window open with printing
 * disabled.
 */
#include "support/HerramientasPrueba.h"

#include "common/clsMsgBoxGrabado.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/MotorInforme.h"
#include "forms_output/screens/frmImpresion.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace HerramientasPrueba;

namespace {

// The system's dialogs answered by the test: the printer writes a PDF file.
class frmImpresionPrueba : public frmImpresion {
public:
    using frmImpresion::frmImpresion;
    // An empty salidaImpresora makes the printer dialog report a cancel. Otherwise the printer
    // writes a PDF there, so its text can be read back.
    QString salidaImpresora;
    QString archivoPdf;
    // Counts how often the printer dialog was asked for, so a cancelled print can still be seen to
    // have reached it.
    int dialogos = 0;

protected:
    bool ElegirImpresora(QPrinter& impresora) override {
        ++dialogos;
        if (salidaImpresora.isEmpty()) return false; // the user cancels
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(salidaImpresora);
        return true;
    }
    QString ElegirArchivoPdf() override { return archivoPdf; }
    // Records each path the window asks to open and returns abre. Setting abre to false simulates
    // a machine with no program for PDF files.
    bool AbrirArchivo(const QString& ruta) override {
        abiertos << ruta;
        return abre;
    }

public:
    QStringList abiertos;
    bool abre = true;
};

class frmImpresionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    clsMsgBoxGrabado mensajes;
    MotorInforme motor;

    // Each test gets a fresh engine on pacuenta.rpt, with formulas in slots 0 and 1. A test that
    // needs the engine to fail changes the file before it builds the window.
    void SetUp() override {
        motor.FijarArchivoInforme(Reportes() + "/pacuenta.rpt");
        motor.FijarFormula(
            0, ClsPrint::TextoFormula("EmpRazonSocial", "Compañía del Sur S.A.", false));
        motor.FijarFormula(1, ClsPrint::TextoFormula("NroBarras", "5477 30712345671", false));
    }
};

// Resultado 0 means the engine prepared the report. The preview shows 2 pages, and label Pagina1
// holds a rendered pixmap. No message was shown.
TEST_F(frmImpresionTest, ShowsEveryPageAndTheButtons) {
    frmImpresionPrueba ventana(motor, mensajes);
    ventana.show();
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Impresión"));
    EXPECT_EQ(ventana.Resultado(), 0);
    EXPECT_EQ(ventana.PaginasMostradas(), 2);
    auto* pagina = ventana.findChild<QLabel*>("Pagina1");
    ASSERT_NE(pagina, nullptr);
    EXPECT_FALSE(pagina->pixmap().isNull());
    EXPECT_EQ(ventana.findChild<QPushButton*>("cmdImprimir")->text(), QStringLiteral("Im&primir"));
    EXPECT_EQ(ventana.findChild<QPushButton*>("cmdSalir")->text(), QStringLiteral("&Salir"));
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
}

// The first click runs with no output set, so the dialog is asked once and nothing is printed or
// said. The second click prints to the PDF. The engine's Destino then reads 1, and the title
// appears once per page, twice in all.
TEST_F(frmImpresionTest, PrintsThroughTheDialogAndSaysItFinished) {
    frmImpresionPrueba ventana(motor, mensajes);
    ventana.show();
    QTest::mouseClick(ventana.findChild<QPushButton*>("cmdImprimir"), Qt::LeftButton);
    EXPECT_EQ(ventana.dialogos, 1);
    EXPECT_TRUE(mensajes.mensajes.isEmpty()); // cancelled: nothing printed, nothing said

    ventana.salidaImpresora = dir.filePath("impresora.pdf");
    QTest::mouseClick(ventana.findChild<QPushButton*>("cmdImprimir"), Qt::LeftButton);
    EXPECT_EQ(mensajes.Ultimo(), QStringLiteral("La impresión finalizó correctamente"));
    EXPECT_EQ(motor.Destino, 1);
    const QString texto = TextoPdf(ventana.salidaImpresora);
    EXPECT_TRUE(texto.contains("Compañía del Sur S.A.")) << texto.toStdString();
    EXPECT_EQ(texto.count("VOLANTE DE PAGO A CUENTA"), 2);
}

// One window serves all three cases. Each case deletes the previous PDF so that the text check
// reads a newly written file, clears the recorded messages, and queues the answer to the "open
// it?" prompt.
TEST_F(frmImpresionTest, SavesThePreviewAsPdfSaysWhereAndOpensItOnRequest) {
    frmImpresionPrueba ventana(motor, mensajes);
    ventana.archivoPdf = dir.filePath("copia.pdf");
    ventana.show();
    const QString dondeQuedo = "El archivo PDF se guardó en:\n" +
                               QDir::toNativeSeparators(ventana.archivoPdf) + "\n\n¿Desea abrirlo?";
    struct Caso {
        const char* nombre;
        int respuesta;
        bool abre;
        QStringList abiertos;
        QString ultimo;
    };
    for (const Caso& c : {
             Caso{"No lo abre", clsMsgBox::No, true, {}, dondeQuedo},
             Caso{"Lo abre", clsMsgBox::Si, true, {ventana.archivoPdf}, dondeQuedo},
             Caso{"Sin programa para abrirlo",
                  clsMsgBox::Si,
                  false,
                  {ventana.archivoPdf},
                  "No hay un programa instalado para abrir archivos PDF. El archivo quedó en:\n" +
                      QDir::toNativeSeparators(ventana.archivoPdf)},
         }) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(ventana.archivoPdf);
        mensajes.Limpiar();
        mensajes.respuestas << c.respuesta;
        ventana.abiertos.clear();
        ventana.abre = c.abre;
        QTest::mouseClick(ventana.findChild<QPushButton*>("cmdGuardarPDF"), Qt::LeftButton);
        EXPECT_TRUE(TextoPdf(ventana.archivoPdf).contains("5477 30712345671"));
        ASSERT_FALSE(mensajes.mensajes.isEmpty());
        // The first message is always the Yes/No prompt saying where the file went. The last one
        // differs only when opening fails and the window explains that no program can open it.
        EXPECT_EQ(mensajes.mensajes.first().texto, dondeQuedo);
        EXPECT_EQ(mensajes.mensajes.first().botones, clsMsgBox::Botones::SiNo);
        EXPECT_EQ(ventana.abiertos, c.abiertos);
        EXPECT_EQ(mensajes.Ultimo(), c.ultimo);
    }
}

// A template that does not exist makes Resultado return 20504 and shows the engine's message. The
// window stays visible with no pages and printing disabled, and Salir still closes it.
TEST_F(frmImpresionTest, EngineFailureIsShownAndTheWindowStaysOpen) {
    motor.FijarArchivoInforme(dir.filePath("falta.rpt"));
    frmImpresionPrueba ventana(motor, mensajes);
    ventana.show();
    EXPECT_EQ(ventana.Resultado(), 20504);
    EXPECT_EQ(mensajes.Ultimo(), QStringLiteral("Ha especificado un informe que no existe."));
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(ventana.PaginasMostradas(), 0);
    EXPECT_FALSE(ventana.findChild<QPushButton*>("cmdImprimir")->isEnabled());
    QTest::mouseClick(ventana.findChild<QPushButton*>("cmdSalir"), Qt::LeftButton);
    EXPECT_FALSE(ventana.isVisible());
}

} // namespace
