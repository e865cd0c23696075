/*
 * Tests the balance-in-favour screen FrmDedSaldosFavor and the ReglasSaldosFavor rules behind it,
 * using the test database that the Registro fixture prepares. Each fixture test opens the screen
 * as an active window and drives it through the toolbar buttons (Editar, Aceptar, Cancelar) and
 * its controls. It then checks both what the screen shows and what sits in the DedSaldosFavor
 * table. Every message box goes to the shared `mensaje` recorder, so a test clears it before the
 * step whose messages it counts. The last test stands alone and checks that registering the
 * perceptions-and-balances screens gives the tree a screen on each of three nodes.
 */
#include "declarations/screens/FrmDedSaldosFavor.h"
#include "declarations/screens/PantallasPercepcionesSaldos.h"
#include "shell/ClsArbol.h"
#include "support/test_generales_entorno.h"
#include "ui_kit/TextPF.h"
#include "ui_kit/ucnXCurrency.h"

using namespace entorno;

namespace {

class SaldosFavor : public Registro {
protected:
    // Every query below filters on CodDJ = 7 and expects the proposed period 200512, the month
    // before January 2006, so this setup must stay in step with those literals.
    SaldosFavor() {
        Declaracion(7, 2006, 1);
        ctx.Sistema.CodDJ = 7;
        ctx.Sistema.CargarDJDesdeCodDJ();
    }

    // Waits until the window is active so that later key clicks and focus checks reach it; the
    // EXPECT still returns the form if activation fails, so one case does not abort the loop.
    std::unique_ptr<FrmDedSaldosFavor> Abrir() {
        auto p = std::make_unique<FrmDedSaldosFavor>(ctx);
        p->show();
        p->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        return p;
    }

    // Clears the inner box first so the typed text replaces any earlier amount instead of being
    // appended to it.
    static void Monto(FrmDedSaldosFavor& p, const QString& texto) {
        auto* c = Control<ucnXCurrency>(p, "TxtImporte");
        c->Caja()->setFocus();
        c->Caja()->clear();
        QTest::keyClicks(c->Caja(), texto);
    }

    // Counts rows for every CUIT and declaration, so a test that expects 0 or 1 relies on the
    // table starting empty.
    int Filas() { return Valor("select count(*) from DedSaldosFavor").toInt(); }
};

// The screen proposes the month before the declared one; the direct calls show the plain case and
// the one that falls back inside a year, while the form case (January 2006 giving 200512) shows
// the rollover into the year before.
TEST_F(SaldosFavor, ProposesThePreviousMonthAndStoresNothingUntilAccepted) {
    auto p = Abrir();
    EXPECT_EQ(Control<TextPF>(*p, "TxtPeriodo")->Text(), "200512");
    EXPECT_EQ(Control<TORVCbo>(*p, "CboSecuencia")->GetCodigoSeleccionado(), "");
    EXPECT_FALSE(Control<QGroupBox>(*p, "FraDatos")->isEnabled());
    EXPECT_EQ(Filas(), 0);

    EXPECT_EQ(ReglasSaldosFavor::PeriodoAnterior(2005, 3), "200502");
    EXPECT_EQ(ReglasSaldosFavor::PeriodoAnterior(2005, 12), "200511");
}

// Each case fills in one more field than the one before it, so the message shown is the first
// check that fails and nothing reaches the table.
TEST_F(SaldosFavor, ValidationReportsTheFirstFailureAndWritesNothing) {
    struct Caso {
        const char* nombre;
        QString secuencia;
        QString numero;
        QString monto;
        QString mensaje;
        QString foco;
    };
    // The code "O" asks for a typed sequence number, and the number 0 counts as missing just like
    // an empty box.
    const QList<Caso> casos{
        {"no sequence", "", "", "", "Debe ingresar la secuencia de la DJ anterior", "CboSecuencia"},
        {"no amount", "2", "", "", "Debe ingresar el saldo a favor", "TxtImporte"},
        {"rectification without number", "O", "", "10", "Debe ingresar la secuencia",
         "TxtSecuencia"},
        {"rectification number zero", "O", "0", "10", "Debe ingresar la secuencia", "TxtSecuencia"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh form for each case stops values and edit state from leaking from one case into
        // the next.
        auto p = Abrir();
        Pulsar(*p->Barra(), TORVBot::Editar);
        Elegir(*p, "CboSecuencia", c.secuencia);
        // The click after choosing the code runs the combo's handler, which shows TxtSecuencia
        // only for "O", as checked in the storage test.
        Control<TORVCbo>(*p, "CboSecuencia")->Click();
        if (!c.numero.isEmpty()) Escribir(*p, "TxtSecuencia", c.numero);
        if (!c.monto.isEmpty()) Monto(*p, c.monto);
        // Clearing here makes the single expected message the one from Aceptar and not from
        // anything earlier.
        mensaje.Limpiar();
        Pulsar(*p->Barra(), TORVBot::Aceptar);
        ASSERT_EQ(mensaje.mensajes.size(), 1);
        EXPECT_EQ(mensaje.Ultimo(), c.mensaje);
        EXPECT_EQ(mensaje.mensajes.last().titulo, "Atención:");
        EXPECT_TRUE(TieneFoco(*p, c.foco)) << Foco();
        // A failed Aceptar leaves the form in the state Editar put it in (2), not in the state 0
        // seen after a successful save.
        EXPECT_EQ(p->Estado(), 2);
        EXPECT_EQ(Filas(), 0);
    }
}

// After each save, reopening the screen must show the same code, number and amount that were
// written.
TEST_F(SaldosFavor, StoresTheChosenSequenceAndAmountAndShowsThemAgain) {
    struct Caso {
        QString codigo;
        QString numero;
        QString monto;
        long secuencia;
        qlonglong diezmilesimos;
    };
    // Amounts are stored in ten-thousandths: "1234,56" gives 1234.56 × 10000 = 12345600. For "O"
    // the typed number 12 becomes Secuencia; any other code is stored as that number.
    const QList<Caso> casos{
        {"3", "", "1234,56", 3, 12345600},
        {"O", "12", "0", 12, 0}, // an explicit zero is a balance of 0
        {"0", "", "1005,01", 0, 10050100},
    };
    // All cases write to the same CUIT and CodDJ, so each save must replace the row; the inner
    // block destroys the form before the table is read and the screen is reopened.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        {
            auto p = Abrir();
            Pulsar(*p->Barra(), TORVBot::Editar);
            // The period is proposed, not typed, so it stays disabled even while editing.
            EXPECT_FALSE(Control<TextPF>(*p, "TxtPeriodo")->isEnabled());
            Elegir(*p, "CboSecuencia", c.codigo);
            Control<TORVCbo>(*p, "CboSecuencia")->Click();
            EXPECT_EQ(Control<QLineEdit>(*p, "TxtSecuencia")->isHidden(), c.codigo != "O");
            if (!c.numero.isEmpty()) Escribir(*p, "TxtSecuencia", c.numero);
            Monto(*p, c.monto);
            Pulsar(*p->Barra(), TORVBot::Aceptar);
            EXPECT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
            EXPECT_EQ(p->Estado(), 0);
        }
        // Editing again updates the one row instead of adding another.
        ASSERT_EQ(Filas(), 1);
        const QSqlRecord r =
            Fila("select * from DedSaldosFavor where CUIT = ? and CodDJ = 7", {Juridica});
        EXPECT_EQ(r.value("Periodo").toString(), "200512");
        EXPECT_EQ(r.value("Secuencia").toLongLong(), c.secuencia);
        EXPECT_EQ(r.value("Importe").toLongLong(), c.diezmilesimos);

        auto p = Abrir();
        EXPECT_EQ(Control<TORVCbo>(*p, "CboSecuencia")->GetCodigoSeleccionado(), c.codigo);
        // For codes other than "O" no number was typed, so the reopened box must be empty.
        EXPECT_EQ(Control<QLineEdit>(*p, "TxtSecuencia")->text(), c.numero);
        EXPECT_EQ(
            Importe::Leer(Control<ucnXCurrency>(*p, "TxtImporte")->Caja()->text())->Diezmilesimos(),
            c.diezmilesimos);
    }
}

// A stored row takes priority over the proposed period, and Cancel must bring back both the stored
// code and amount (5000000 ten-thousandths, i.e. 500) without writing anything.
TEST_F(SaldosFavor, CancelShowsTheStoredBalanceAgain) {
    Sql("insert into DedSaldosFavor (CUIT, CodDJ, Periodo, Secuencia, Importe) "
        "values (?, 7, '200511', 2, 5000000)",
        {Juridica});
    auto p = Abrir();
    EXPECT_EQ(Control<TextPF>(*p, "TxtPeriodo")->Text(), "200511");
    Pulsar(*p->Barra(), TORVBot::Editar);
    // Changes the code to 5 and the amount to 1, so the checks after Cancel can tell stored values
    // from edited ones.
    Elegir(*p, "CboSecuencia", "5");
    Monto(*p, "1");
    Pulsar(*p->Barra(), TORVBot::Cancelar);
    EXPECT_EQ(Control<TORVCbo>(*p, "CboSecuencia")->GetCodigoSeleccionado(), "2");
    EXPECT_EQ(
        Importe::Leer(Control<ucnXCurrency>(*p, "TxtImporte")->Caja()->text())->Diezmilesimos(),
        5000000);
    EXPECT_EQ(Valor("select Importe from DedSaldosFavor").toLongLong(), 5000000);
}

// A DJPagosParciales row for the same CUIT and declaration blocks editing: Editar shows one
// warning, and the form stays in state 0 with its data frame disabled.
TEST_F(SaldosFavor, PartialPaymentsRefuseEditing) {
    Sql("insert into DJPagosParciales (CUIT, CodDJ) values (?, 7)", {Juridica});
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Editar);
    ASSERT_EQ(mensaje.mensajes.size(), 1);
    EXPECT_TRUE(mensaje.Ultimo().startsWith("No puede modificar esta Declaración"));
    EXPECT_EQ(p->Estado(), 0);
    EXPECT_FALSE(Control<QGroupBox>(*p, "FraDatos")->isEnabled());
}

// The balance of another agent's declaration with the same code is not touched.
TEST_F(SaldosFavor, OnlyTheCurrentAgentsRowIsWritten) {
    // A row for the other agent (Fisica) with the same CodDJ, which Guardar must leave at 100.
    Sql("insert into DedSaldosFavor (CUIT, CodDJ, Periodo, Secuencia, Importe) "
        "values (?, 7, '200511', 1, 100)",
        {Fisica});
    // Saves through the rules class without the screen; the amount "50" is expected as 500000
    // ten-thousandths on the current agent's (Juridica) row.
    DatosSaldoFavor d{"200512", "1", "", "50"};
    EXPECT_TRUE(ReglasSaldosFavor::Guardar(ctx.Sistema, d).Valida());
    EXPECT_EQ(Valor("select Importe from DedSaldosFavor where CUIT = ?", {Fisica}).toLongLong(),
              100);
    EXPECT_EQ(Valor("select Importe from DedSaldosFavor where CUIT = ?", {Juridica}).toLongLong(),
              500000);
}

} // namespace

namespace {
// Builds its own message recorder and context instead of the fixture, since only the tree
// registration is under test.
TEST(PantallasPercepcionesSaldos, TheTreeOpensTheThreeScreens) {
    clsMsgBoxGrabado mensaje;
    Contexto ctx(mensaje);
    ClsArbol arbol(ctx.Sistema);
    RegistrarPantallasPercepcionesSaldos(arbol, ctx, nullptr);
    for (long nodo : {long(ClsArbol::NodoPercepciones), long(ClsArbol::NodoPercepcionesAnuladas),
                      long(ClsArbol::NodoSaldosFavor)})
        EXPECT_TRUE(arbol.TienePantalla(nodo)) << nodo;
}
} // namespace
