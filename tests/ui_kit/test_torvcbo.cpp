/*
 * Tests TORVCbo, a combo box that keeps a code beside each displayed text. The fixture creates a
 * fine-type table in a fresh test database, with codes differing only in case and one null
 * description. It loads the table through CargarRs with a bound parameter and counts Click during
 * the load. The tests then select by code, text and position, reload, add entries by hand, and
 * check the width and height of the open list.
 */
#include "db/Consultas.h"
#include "support/CarpetaPrueba.h"
#include "ui_kit/TORVCbo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Fine types as the catalogue lists them, with codes that differ only in case and a null text.
class ListaCodificada : public ::testing::Test {
protected:
    void SetUp() override {
        // A file in the test's own folder, so each test starts from an empty database.
        db = CarpetaPrueba::Abrir(carpeta.Raiz() + "/m.db");
        Consultas::EjecutarScript(db, R"(
            CREATE TABLE tipomulta (CodMulta TEXT, Descripcion TEXT, Orden INTEGER);
            INSERT INTO tipomulta VALUES ('1', 'Omisión', 1);
            INSERT INTO tipomulta VALUES ('2', 'Defraudación fiscal', 2);
            INSERT INTO tipomulta VALUES ('a', 'Minúscula', 3);
            INSERT INTO tipomulta VALUES ('A', 'Mayúscula', 4);
            INSERT INTO tipomulta VALUES ('9', NULL, 5))");
        QSignalSpy clicCarga(&cbo, &TORVCbo::Click);
        // The ? is bound to 1 from the value list, so all five rows load in Orden order.
        cbo.CargarRs(db, "select * from tipomulta where Orden >= ? order by Orden", "CodMulta",
                     "Descripcion", {1});
        // Kept so a test can check that loading raised no Click.
        clicsAlCargar = clicCarga.count();
    }
    int clicsAlCargar = -1;
    // Declared before db and cbo, so it is destroyed after them and the database file outlives its
    // connection.
    CarpetaPrueba carpeta{false, false};
    QSqlDatabase db;
    TORVCbo cbo;
};
} // namespace

// Code lookup is case-sensitive, and each selection raises Click. An unknown code clears the
// selection to index -1 with empty code and text.
TEST_F(ListaCodificada, SelectsByCodeExactlyAndClearsOnAnUnknownCode) {
    EXPECT_EQ(cbo.Cantidad(), 5);
    // A list just loaded has nothing chosen, and loading it is no click.
    EXPECT_EQ(cbo.CboDatos()->currentIndex(), -1);
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "");
    EXPECT_EQ(cbo.GetTextoSeleccionado(), "");
    EXPECT_EQ(clicsAlCargar, 0);
    QSignalSpy clic(&cbo, &TORVCbo::Click);

    cbo.SeleccionarPorCodigo("2");
    EXPECT_EQ(cbo.GetTextoSeleccionado(), "Defraudación fiscal");
    cbo.SeleccionarPorCodigo("A");
    EXPECT_EQ(cbo.GetTextoSeleccionado(), "Mayúscula");
    cbo.SeleccionarPorCodigo("a");
    EXPECT_EQ(cbo.GetTextoSeleccionado(), "Minúscula");
    EXPECT_EQ(clic.count(), 3);

    cbo.SeleccionarPorCodigo("7");
    EXPECT_EQ(cbo.CboDatos()->currentIndex(), -1);
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "");
    EXPECT_EQ(cbo.GetTextoSeleccionado(), "");

    cbo.SeleccionarPorCodigo("9");
    EXPECT_EQ(cbo.GetTextoSeleccionado(), ""); // a null text is an empty entry
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "9");
}

// Text lookup is exact and case-sensitive. SeleccionarOrden counts from 0 and ignores an index
// past the end.
TEST_F(ListaCodificada, SelectsByTextAndByPositionAndReloadsFromScratch) {
    cbo.SeleccionarPorTexto("Omisión");
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "1");
    cbo.SeleccionarPorTexto("omisión");
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "");

    cbo.SeleccionarOrden(1);
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "2");
    cbo.SeleccionarOrden(5); // past the end: unchanged
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "2");

    cbo.CargarRs(db, "select * from tipomulta where Orden > ? order by Orden", "CodMulta",
                 "Descripcion", {3});
    // Orden > 3 leaves only the rows for "A" and "9", so code "1" no longer matches and position 0
    // is "A".
    EXPECT_EQ(cbo.Cantidad(), 2);
    cbo.SeleccionarPorCodigo("1");
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "");
    cbo.SeleccionarOrden(0);
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "A");
}

// Codes are held apart from the items. SetSize(1) keeps only the first code, so item 1 still shows
// "Veinte" but has no code. Growing back to 3 does not bring that code back, while "10" still
// finds index 0.
TEST(TORVCbo, AddedEntriesKeepTheirCodesAndACodeListCutShortLosesTheRest) {
    TORVCbo cbo;
    cbo.AgregarItem("10", "Diez");
    cbo.AgregarItem("20", "Veinte");
    cbo.SeleccionarOrden(1);
    cbo.AgregarItem("10", "Otro diez"); // adding keeps the choice
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "20");
    cbo.SeleccionarPorCodigo("10");
    EXPECT_EQ(cbo.GetTextoSeleccionado(), "Diez"); // the first entry with the code
    cbo.SetSize(1);
    cbo.SeleccionarOrden(1);
    EXPECT_EQ(cbo.GetTextoSeleccionado(), "Veinte");
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "");
    cbo.SetSize(3);
    cbo.SeleccionarPorCodigo("10");
    EXPECT_EQ(cbo.CboDatos()->currentIndex(), 0);

    cbo.Limpiar();
    EXPECT_EQ(cbo.Cantidad(), 0);
    EXPECT_EQ(cbo.CboDatos()->count(), 0);
    EXPECT_EQ(cbo.GetCodigoSeleccionado(), "");
}

// With width 0, the open list's minimum width is the widest item's text advance in the screen's
// font plus 32. A positive width is used as given.
TEST(TORVCbo, OpenListWidthFollowsTheWidestEntry) {
    TORVCbo cbo;
    cbo.AgregarItem("1", "Corto");
    cbo.AgregarItem("2", "Una descripción bastante más larga que las demás");
    QWidget pantalla;
    cbo.Establecerancho(&pantalla, 0);
    const int largo = pantalla.fontMetrics().horizontalAdvance(cbo.CboDatos()->itemText(1));
    EXPECT_EQ(cbo.CboDatos()->view()->minimumWidth(), largo + 32);
    cbo.Establecerancho(&pantalla, 300);
    EXPECT_EQ(cbo.CboDatos()->view()->minimumWidth(), 300);
}

// 400 entries must open a list at most FilasVisibles rows tall plus a frame allowance of two rows,
// with a scroll range above 0.
TEST(TORVCbo, ALongListOpensAPopupOfAFewRowsThatScrolls) {
    TORVCbo lista;
    for (int i = 0; i < 400; ++i)
        lista.AgregarItem(QString::number(i), QStringLiteral("Dependencia %1").arg(i));
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    lista.CboDatos()->showPopup();
    QAbstractItemView* vista = lista.CboDatos()->view();
    ASSERT_TRUE(vista->isVisible());
    const int fila = vista->sizeHintForRow(0);
    ASSERT_GT(fila, 0);
    // At most the row limit (plus frame), and a scroll bar for the rest.
    EXPECT_LE(vista->window()->height(), fila * (TORVCbo::FilasVisibles + 2));
    EXPECT_GT(vista->verticalScrollBar()->maximum(), 0);
    lista.CboDatos()->hidePopup();
}
