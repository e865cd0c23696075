/*
 * Drives the voucher screens as a user would: widgets are found by object name and filled in,
 * toolbar buttons are pressed through the screen's bar, and the results are checked in labels, the
 * grid, the toolbar state and the database. Message boxes go through the environment's recorder:
 * its last message is read back, and queued answers reply to confirmations. Filling in the screen
 * uses the same values as the valid interest voucher of the rule tests, so the same figures (10
 * days, 0,01, 10,00) are expected.
 */
#include "EntornoVolantes.h"

#include "liquidation/screens/FrmVolMultas.h"
#include "liquidation/screens/FrmVolPagosACuenta.h"
#include "liquidation/screens/FrmVolanteInteres.h"
#include "liquidation/screens/PantallasVolantes.h"
#include "shell/ClsArbol.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/TextPF.h"
#include "ui_kit/frmAyuda.h"
#include "ui_kit/ucnXCurrency.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

class PantallasVolantes : public EntornoVolantes {
protected:
    // Fails the test, but does not stop it, when no child has that object name; callers then
    // dereference the null it returns.
    template <class T> T* Campo(QWidget& pantalla, const QString& nombre) {
        T* c = pantalla.findChild<T*>(nombre);
        EXPECT_NE(c, nullptr) << nombre.toStdString();
        return c;
    }
    // Types a valid retention "Interés por Mora" voucher into the interest screen.
    void LlenarInteres(FrmVolanteInteres& p, const QString& comprobante = QStringLiteral("4567")) {
        Campo<TORVCbo>(p, ClsVolanteInteres::CboTipoAgente)->SeleccionarPorCodigo("1");
        Campo<TextPF>(p, ClsVolanteInteres::TxtPeriodo)->setText("202601");
        Campo<ucnXCurrency>(p, "TxtNroComprobante")->setText(comprobante);
        Campo<TORVFecha>(p, ClsVolanteInteres::TxtFechaVencimiento)->setText("16/02/2026");
        Campo<TORVFecha>(p, ClsVolanteInteres::TxtFechaPago)->setText("26/02/2026");
        Campo<ucnXCurrency>(p, ClsVolanteInteres::TxtImporteAbonado)->setImporte(Monto("1.000,00"));
        Campo<ucnXCurrency>(p, ClsVolanteInteres::TxtInteresAbonado)->setImporte(Monto("10,00"));
        Campo<TORVFecha>(p, ClsVolanteInteres::TxtFechaPresentacion)->setText(Dia(Hoy));
    }
};

TEST_F(PantallasVolantes, InterestVoucherIsEnteredComputedAndStoredInTheRegister) {
    FrmVolanteInteres p(ctx);
    p.show();
    // The bar's state reads 1 with no rows, 2 while adding, and 0 once a row is shown.
    EXPECT_EQ(p.Barra()->Estado(), 1); // no rows yet
    EXPECT_EQ(Campo<TORVCbo>(p, ClsVolanteInteres::CboTipoAgente)->Cantidad(), 2);

    p.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Nuevo);
    EXPECT_EQ(p.Barra()->Estado(), 2);
    EXPECT_TRUE(Campo<QGroupBox>(p, "FraDatos")->isEnabled());
    // An empty voucher is refused with the first check; nothing is stored.
    p.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Aceptar);
    EXPECT_EQ(mensaje.Ultimo(), QStringLiteral("Debe ingresar el tipo de agente"));
    EXPECT_EQ(p.ModoActual(), FrmVolanteBase::Modo::Agregando);

    LlenarInteres(p);
    // The figures are recomputed as the fields are typed, before anything is accepted.
    EXPECT_EQ(Campo<QLabel>(p, "LblDias")->text(), QStringLiteral("10"));
    EXPECT_EQ(Campo<QLabel>(p, "LblTasa")->text(), QStringLiteral("0,01"));
    EXPECT_EQ(Campo<QLabel>(p, "LblInteresCalculado")->text(), QStringLiteral("10,00"));
    p.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Aceptar);
    ASSERT_EQ(p.ModoActual(), FrmVolanteBase::Modo::Mostrando) << mensaje.Ultimo().toStdString();
    EXPECT_EQ(p.Filas(), 1);
    EXPECT_EQ(p.Barra()->Estado(), 0);
    EXPECT_FALSE(Campo<QGroupBox>(p, "FraDatos")->isEnabled());
    // The row is stored with CodDJ 0 and the presentation date in ISO form.
    EXPECT_EQ(Valor("select NroComprobante || '/' || CodDJ || '/' || FechaPresentacion from "
                    "VolIntereses where CUIT = ?",
                    {Cuit}),
              QStringLiteral("4567/0/2026-03-10"));
    // Browsing shows the stored row.
    EXPECT_EQ(Campo<TORVFecha>(p, ClsVolanteInteres::TxtFechaPago)->Text(),
              QStringLiteral("26/02/2026"));
}

TEST_F(PantallasVolantes, TheDifferenceOptionChangesCaptionFiguresAndHelp) {
    FrmVolanteInteres p(ctx);
    p.show();
    p.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Nuevo);
    LlenarInteres(p);
    QLabel* diferencia = Campo<QLabel>(p, "LblDiferencia");
    EXPECT_FALSE(diferencia->isVisible());
    EXPECT_EQ(Campo<QLabel>(p, "LblInteresAbonado")->text(),
              QStringLiteral("Interés por mora a pagar:"));
    // Choosing the difference option shows the difference label, relabels the interest field as
    // already paid, and switches the help context.
    Campo<QRadioButton>(p, "OptDiferencia")->setChecked(true);
    EXPECT_TRUE(diferencia->isVisible());
    EXPECT_EQ(Campo<QLabel>(p, "LblInteresAbonado")->text(),
              QStringLiteral("Interés por mora abonado:"));
    EXPECT_EQ(p.property(frmAyuda::Propiedad).toInt(), FrmVolanteInteres::ContextoAyudaDiferencia);
    Campo<ucnXCurrency>(p, ClsVolanteInteres::TxtInteresAbonado)->setImporte(Monto("3,50"));
    // 10,00 calculated − 3,50 paid = 6,50.
    EXPECT_EQ(diferencia->text(), QStringLiteral("6,50"));
}

TEST_F(PantallasVolantes, DeletingARowSelectsTheOneThatTookItsPlace) {
    FrmVolanteInteres p(ctx);
    p.show();
    // Three vouchers are saved through the screen, receiving codes 1, 2 and 3.
    for (const char* comprobante : {"1", "2", "3"}) {
        p.Nuevo();
        LlenarInteres(p, QString::fromLatin1(comprobante));
        p.Aceptar();
    }
    ASSERT_EQ(p.Filas(), 3);
    p.IrA(2);
    // Each deletion asks for confirmation; the queued answer replies to it.
    mensaje.respuestas.enqueue(clsMsgBox::Si);
    p.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::EliminarDato);
    EXPECT_EQ(p.Filas(), 2);
    // Deleting a middle row selects the row that moved into its place, here code 3.
    EXPECT_EQ(p.CodigoActual(), 3);
    p.IrA(3);
    mensaje.respuestas.enqueue(clsMsgBox::Si);
    p.EliminarDato();
    EXPECT_EQ(p.CodigoActual(), 1); // the last row went: the new last one

    // Answering No leaves all rows in place; Yes removes them and returns the bar to its no-rows
    // state.
    mensaje.respuestas.enqueue(clsMsgBox::No);
    p.EliminarTodos();
    EXPECT_EQ(p.Filas(), 1);
    mensaje.respuestas.enqueue(clsMsgBox::Si);
    p.EliminarTodos();
    EXPECT_EQ(p.Filas(), 0);
    EXPECT_EQ(p.Barra()->Estado(), 1);
}

TEST_F(PantallasVolantes, ResolutionNumberTakesSevenDigitsOnly) {
    FrmVolMultas p(ctx);
    p.show();
    p.Nuevo();
    QLineEdit* resolucion = Campo<QLineEdit>(p, ClsVolanteMulta::TxtNroResolucion);
    // Letters are dropped and input stops at seven digits: 1234567 out of 12ab3456789.
    QTest::keyClicks(resolucion, "12ab3456789");
    EXPECT_EQ(resolucion->text(), QStringLiteral("1234567"));
    EXPECT_EQ(Campo<TORVCbo>(p, ClsVolanteMulta::CboTipoMulta)->Cantidad(), 4);
}

TEST_F(PantallasVolantes, ARefusedFineShowsItsMessageAndFocusesTheFailingField) {
    FrmVolMultas p(ctx);
    p.show();
    // The window is made active so that focusWidget reports where the refused field put the focus.
    QApplication::setActiveWindow(&p);
    p.Nuevo();
    Campo<TORVCbo>(p, ClsVolanteMulta::CboTipoAgente)->SeleccionarPorCodigo("1");
    Campo<TORVCbo>(p, ClsVolanteMulta::CboTipoMulta)->SeleccionarPorCodigo("1");
    p.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Aceptar);
    EXPECT_EQ(mensaje.Ultimo(), QStringLiteral("Debe ingresar el número de resolución"));
    EXPECT_EQ(p.focusWidget(), Campo<QLineEdit>(p, ClsVolanteMulta::TxtNroResolucion));

    Campo<QLineEdit>(p, ClsVolanteMulta::TxtNroResolucion)->setText("77");
    Campo<TextPF>(p, ClsVolanteMulta::TxtPeriodo)->setText("202512");
    Campo<TORVFecha>(p, ClsVolanteMulta::TxtFechaVencimiento)->setText("02/03/2026");
    p.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Aceptar);
    EXPECT_EQ(mensaje.Ultimo(), QStringLiteral("Debe ingresar el monto a abonar"));
    auto* monto = Campo<ucnXCurrency>(p, ClsVolanteMulta::TxtMonto);
    // The currency widget may pass focus on to an inner editor, so either widget counts.
    EXPECT_TRUE(p.focusWidget() == monto || p.focusWidget() == monto->focusProxy());
    EXPECT_EQ(p.ModoActual(), FrmVolanteBase::Modo::Agregando);
}

TEST_F(PantallasVolantes, PaymentOnAccountGridShowsTheAgentTypeText) {
    // The stored 25000000 is 2.500,00, and TipoAgente 2 is shown as the text "Percepción" instead
    // of its code.
    Sql("insert into PagosACuenta (CUIT, CodDJ, idpago, TipoAgente, Periodo, Importe, FechaPago) "
        "values (?, 0, 1, 2, '202603', 25000000, '2026-04-15')",
        {Cuit});
    FrmVolPagosACuenta p(ctx);
    p.show();
    QAbstractItemModel* m = p.Tabla()->model();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Percepción"));
    EXPECT_EQ(m->index(0, 3).data().toString(), QStringLiteral("15/04/2026"));
    EXPECT_EQ(m->index(0, 4).data().toString(), QStringLiteral("2.500,00"));
    EXPECT_EQ(Campo<ucnXCurrency>(p, ClsVolPagoACuenta::TxtMonto)->ValorImporte(),
              Monto("2.500,00"));
    // The generate button stays disabled on this screen.
    EXPECT_FALSE(p.Barra()->Bot_Generar()); // payments on account generate no file
}

TEST_F(PantallasVolantes, EveryVoucherNodeOpensAScreen) {
    ClsArbol arbol(ctx.Sistema);
    // Every voucher node, including pending payments, gets a screen when the screens are
    // registered.
    RegistrarPantallasVolantes(arbol, ctx, nullptr);
    for (long nodo : {ClsArbol::NodoIntereses, ClsArbol::NodoMultas, ClsArbol::NodoPagosACuenta,
                      ClsArbol::NodoPagosPendientes})
        EXPECT_TRUE(arbol.TienePantalla(nodo)) << nodo;
}

} // namespace
