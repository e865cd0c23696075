/*
 * Drives the import/export screens through their public methods instead of real dialogs. Abrir
 * replaces the option prompt, the file pickers and the result dialog with lambdas that read or
 * write the fixture's fields, so each test sets `opcion` and `archivo` and inspects `resultados`.
 * The tests cover the read-only standard format, naming a new format and editing its field ranges
 * in frmImpExpDet, importing, cancelling an import, exporting, and the Importar button of a detail
 * screen, which depends on a registered owner. The database, messages and test-data helpers come
 * from Entorno and entorno_imp.
 */
#include "EntornoImportacion.h"

#include "declarations/screens/FrmDedPercepciones.h"
#include "import_export/screens/MostrarImportacion.h"
#include "import_export/screens/frmImpExp.h"
#include "import_export/screens/frmImpExpDet.h"
#include "ui_kit/AccesoImportacion.h"
#include "ui_kit/TORVBot.h"

#include <QApplication>
#include <QPushButton>

#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace entorno_imp;

namespace {

class Pantallas : public Entorno {
protected:
    // The clsImport is kept in the `param` member rather than a local, so the object handed over
    // as *param stays alive as long as the fixture does. The hooks are replaced after Inicio and
    // before the window is shown.
    std::unique_ptr<frmImpExp> Abrir(long tipo) {
        param = std::make_unique<clsImport>(ctx.Sistema, tipo);
        auto v = std::make_unique<frmImpExp>(ctx, *param, nullptr);
        v->Inicio(3, {tipo});
        // The lambdas capture `this` and read the fields at each call, so a test may change
        // `opcion` or `archivo` after Abrir and the next prompt sees the new value, as the export
        // test does.
        v->PreguntarOpciones = [this] { return opcion; };
        v->ElegirArchivoImportar = [this] { return archivo; };
        v->ElegirArchivoExportar = [this] { return archivo; };
        // Each result is recorded as "title|text", so the tests can match the title and the
        // message in one string by its prefix or suffix.
        v->MostrarResultado = [this](const QString& titulo, const QString& texto) {
            resultados << titulo + "|" + texto;
        };
        v->show();
        return v;
    }
    std::unique_ptr<clsImport> param;
    int opcion = 0;
    QString archivo;
    QStringList resultados;
};

TEST_F(Pantallas, ElFormatoEstandarSeConsultaPeroNoSeCambiaNiSeElimina) {
    auto v = Abrir(1);
    ASSERT_EQ(v->Formatos(), 1);
    EXPECT_EQ(v->findChild<QLineEdit*>("TxtFormato")->text(), "Estándar de Retenciones");
    v->Editar();
    v->Eliminar();
    ASSERT_EQ(mensaje.mensajes.size(), 2);
    EXPECT_EQ(mensaje.mensajes.at(0).texto, ClsFormatos::MsgNoModificable);
    EXPECT_EQ(mensaje.mensajes.at(0).titulo, "Error:");
    EXPECT_EQ(mensaje.mensajes.at(1).texto, ClsFormatos::MsgNoEliminable);

    // The detail screen is opened on format 1, the standard format, which only allows viewing: it
    // is not editable, Aceptar fails and it lists 10 fields.
    frmImpExpDet det(ctx);
    det.Inicio(false, 1, 1, "Configuración de Estándar de Retenciones");
    EXPECT_FALSE(det.Editable());
    EXPECT_FALSE(det.Aceptar());
    EXPECT_EQ(det.findChild<QTableWidget*>("Grilla")->rowCount(), 10);
}

TEST_F(Pantallas, UnFormatoNuevoSeNombraYSusCamposSeEditanConControlDeSuperposicion) {
    auto v = Abrir(1);
    v->Nuevo();
    EXPECT_EQ(v->Barra()->Estado(), 2);
    v->findChild<QLineEdit*>("TxtFormato")->setText("Estándar de retenciones");
    // The name differs from the standard format's only in letter case and is still rejected, so
    // the duplicate-name check ignores case.
    EXPECT_FALSE(v->Aceptar());
    EXPECT_EQ(mensaje.Ultimo(), "El nombre de formato especificado ya se encuentra cargado.");
    v->findChild<QLineEdit*>("TxtFormato")->setText("Banco");
    ASSERT_TRUE(v->Aceptar());
    EXPECT_EQ(v->Formatos(), 2);
    const long id = v->FormatoSeleccionado();
    // The first format a user creates takes PrimerIdUsuario as its id.
    EXPECT_EQ(id, ClsFormatos::PrimerIdUsuario);

    frmImpExpDet det(ctx);
    det.Inicio(false, id, 1, "Configuración de Banco");
    ASSERT_TRUE(det.Editable());
    auto* grilla = det.findChild<QTableWidget*>("Grilla");
    // Typing Desde proposes Hasta from the field's length (the date has 10 characters).
    grilla->item(0, frmImpExpDet::ColDesde)->setText("5");
    // The proposed Hasta is Desde plus the field's length minus one: 5 + 10 - 1 = 14.
    EXPECT_EQ(grilla->item(0, frmImpExpDet::ColHasta)->text(), "14");
    // Enter moves from Desde to Hasta and from Hasta to the next row's Desde.
    det.show();
    // The window must be active before key clicks are sent to the widget that has focus.
    det.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&det));
    grilla->setFocus();
    grilla->setCurrentCell(2, frmImpExpDet::ColHasta);
    // Row 2 is first set at Hasta, so the move to Desde is a real change of the current cell.
    grilla->setCurrentCell(2, frmImpExpDet::ColDesde); // the current cell opens its editor
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The short wait lets the event loop handle the move before the current column is checked.
    QTest::qWait(20);
    EXPECT_EQ(grilla->currentColumn(), frmImpExpDet::ColHasta);
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr); // editing Hasta
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(grilla->currentRow(), 3);
    EXPECT_EQ(grilla->currentColumn(), frmImpExpDet::ColDesde);
    // Escape closes the open editor so that Aceptar runs with no cell being edited.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Row 0 now spans 5 to 14 and overlaps the constancia field, so saving fails and the grid
    // moves its current row to 1.
    EXPECT_FALSE(det.Aceptar());
    EXPECT_EQ(mensaje.Ultimo(), "Los campos de los conceptos 'Fecha de la retención' y 'Número de "
                                "constancia' se superponen.");
    EXPECT_EQ(grilla->currentRow(), 1);
    // Starting at 87, the 10-character date ends at 96, and 96 is the line length the saved format
    // reports.
    grilla->item(0, frmImpExpDet::ColDesde)->setText("87");
    det.findChild<QRadioButton*>("OptPunto")->setChecked(true);
    ASSERT_TRUE(det.Aceptar());
    // The format is read back from the database, which shows that Aceptar saved the new ranges and
    // the decimal symbol.
    const FormatoImpExp guardado = *ClsFormatos(ctx.Base).Cargar(id);
    EXPECT_EQ(guardado.LargoLinea(), 96);
    EXPECT_EQ(guardado.SimbDecimal, ".");
}

TEST_F(Pantallas, ImportarDesdeLaPantallaMuestraElResultadoYMarcaCambios) {
    auto v = Abrir(1);
    archivo = Archivo(Lineas({LineaRet{}.Texto(), LineaRet{.concepto = "99"}.Texto()}));
    v->Importar();
    EXPECT_TRUE(v->HuboCambios());
    EXPECT_EQ(Cuenta("DedRetenciones"), 1);
    ASSERT_EQ(resultados.size(), 1);
    EXPECT_TRUE(resultados.first().startsWith(
        "Información de Importación:|Errores en la línea 2: El código de concepto no es "
        "válido\nCantidad de registros cargados"));
    EXPECT_TRUE(v->findChild<QLineEdit*>("TxtFormato")->isVisible());
}

TEST_F(Pantallas, CancelarDuranteLaImportacionNoDejaNada) {
    auto v = Abrir(1);
    QStringList lineas;
    // Forty lines with constancias 0105000000001 to 0105000000040, each number padded to two
    // digits.
    for (int i = 1; i <= 40; ++i)
        lineas
            << LineaRet{.constancia = QString("01050000000%1").arg(i, 2, 10, QChar('0'))}.Texto();
    archivo = Archivo(Lineas(lineas));
    bool cancelarVisible = false;
    // A zero-delay single shot runs only once an event loop turns, which happens while Importar is
    // running, so the click on Cancelar lands in the middle of the import.
    QTimer::singleShot(0, v.get(), [&] {
        // The run shows Cancelar on the bar, and pressing it stops the import.
        cancelarVisible = v->Barra()->BotonDe(TORVBot::Cancelar)->isVisible();
        v->Barra()->BotonDe(TORVBot::Cancelar)->click();
    });
    v->Importar();
    EXPECT_TRUE(cancelarVisible);
    // After a cancel nothing is kept: no change is flagged, no row is stored, the bar is back to
    // state 0 and the result says that nothing was imported.
    EXPECT_FALSE(v->HuboCambios());
    EXPECT_EQ(Cuenta("DedRetenciones"), 0);
    EXPECT_EQ(v->Barra()->Estado(), 0);
    EXPECT_TRUE(resultados.value(0).endsWith("NINGUN REGISTRO IMPORTADO..."))
        << resultados.value(0).toStdString();
}

TEST_F(Pantallas, ExportarEscribeElArchivoYAvisa) {
    // One record is imported straight through the fixture first, so the export has a row to write.
    ASSERT_EQ(Importar(1, Lineas({LineaRet{}.Texto()})).Cargadas, 1);
    auto v = Abrir(1);
    opcion = 1;
    archivo = carpeta.Raiz() + "/exportado.txt";
    v->Exportar();
    EXPECT_EQ(mensaje.Ultimo(), "Exportación exitosa.");
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The exported line uses ';' between fields, a comma for decimals and CRLF at the end of the
    // line.
    EXPECT_TRUE(f.readAll().startsWith(
        "15/03/2005;0105000000001;20333333334;2;2;;000000000001;1000,00;3,00;30,00;\r\n"));
}

} // namespace

namespace {

// RegistrarImportacion ties the import access to `dueño`, and the detail screen's button is
// enabled only while that object exists.
TEST_F(Pantallas, LosBotonesImportarDeLasPantallasDeDetalleAbrenLaImportacionMientrasViveSuDueno) {
    auto dueño = std::make_unique<QObject>();
    RegistrarImportacion(ctx, dueño.get());
    FrmDedPercepciones detalle(ctx);
    detalle.show();
    auto* boton = detalle.findChild<QPushButton*>("BotImportar");
    ASSERT_NE(boton, nullptr);
    EXPECT_TRUE(boton->isEnabled());
    QString titulo;
    // The click opens frmImpExp as a modal window. This callback runs inside that modal's event
    // loop, reads the title and closes the window so that click() returns. If no frmImpExp is
    // active, the title stays empty and the next check fails.
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<frmImpExp*>(QApplication::activeModalWidget());
        if (!v) return;
        titulo = v->windowTitle();
        v->close();
    });
    boton->click();
    EXPECT_EQ(titulo, "Formatos de Importación / Exportación - Importación-Exportación");
    // Destroying the owner withdraws the access, so screens built afterwards show the button
    // disabled.
    dueño.reset();
    EXPECT_FALSE(AccesoImportacion::Disponible());
    FrmDedPercepciones sinImportacion(ctx);
    EXPECT_FALSE(sinImportacion.findChild<QPushButton*>("BotImportar")->isEnabled());
}

} // namespace
