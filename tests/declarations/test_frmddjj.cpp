/*
 * Tests the declarations screen FrmDDJJ over the local database that BaseDDJJ prepares. Each test
 * seeds declarations, retentions or payments, builds the screen over a ClsArbol that shares
 * ctx.Sistema, shows it, and drives it through its public operations or through child widgets
 * found by object name. Confirmations are answered by queueing replies on mensajes before the call
 * that asks. Modal dialogs are driven from a zero-delay timer, which fires inside the dialog's own
 * event loop. The last test replaces the main tree with a recording one so it can count rebuilds.
 */
#include "base_ddjj.h"

#include "declarations/screens/FrmDDJJ.h"
#include "declarations/screens/frmDDJJCopiar.h"
#include "shell/ClsArbol.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVTree.h"
#include "ui_kit/TextPF.h"
#include "ui_kit/ucnXCurrency.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace {
// The main tree as the controller drives it, reduced to what these tests look at.
class ArbolGrabado : public ClsArbol::Control {
public:
    // Incremented by each ARB_CargarArbol call, so a test can tell how many times the main tree
    // was rebuilt.
    int Construcciones = 0;
    // The other overrides do nothing: only the rebuild count is looked at.
    void Clear() override {}
    void ARB_AgregarNodo(long, long, int, const QString&, int) override {}
    void ARB_AgregarNodoIterador(long, long, const QSqlDatabase&, const QString&,
                                 const QVariantList&, const QString&, bool, int) override {}
    void ARB_CargarArbol() override { ++Construcciones; }
    void ARB_Expandir(bool, const QList<long>&) override {}
    void ARB_RefrescarNodo(const QList<long>&) override {}
};
} // namespace

class PantallaDDJJ : public BaseDDJJ {
protected:
    // EXPECT_NE records a non-fatal failure that names the missing widget, but the test keeps
    // running and the caller still gets null back.
    template <class W> W* Hijo(QWidget& w, const char* nombre) {
        W* h = w.findChild<W*>(nombre);
        EXPECT_NE(h, nullptr) << nombre;
        return h;
    }
    // Built over ctx.Sistema, the same state the screen changes, so a row selected in the grid can
    // be read back as ctx.Sistema.CodDJ.
    ClsArbol arbol{ctx.Sistema};
};

// Declaration 1 is an original of 2005-02 (sequence 0, type 1) and declaration 2 is rectification
// 12 of 2005-01 (type 2); with this data 2005-02 is row 0 and is selected when the screen opens.
TEST_F(PantallaDDJJ, ShowsTheSelectedDeclarationWithItsTreeAndSequence) {
    DJ(1, 2005, 2, 0, 1);
    DJ(2, 2005, 1, 12, 2);
    FrmDDJJ f(ctx, arbol);
    f.show();
    ASSERT_EQ(f.Filas(), 2);
    EXPECT_EQ(ctx.Sistema.CodDJ, 1);
    EXPECT_EQ(arbol.TipoArbol, ClsArbol::ArbolDJ);
    EXPECT_EQ(f.ArbolDJ()->Vista()->topLevelItem(0)->text(0), "Datos de la Declaración Jurada");
    EXPECT_EQ(Hijo<TextPF>(f, "TxtPeriodo")->Text(), "200502");
    EXPECT_EQ(Hijo<TORVCbo>(f, "CboSecuencia")->GetTextoSeleccionado(), "Original");
    EXPECT_EQ(Hijo<TORVCbo>(f, "CboConcepto")->GetCodigoSeleccionado(), "1");
    EXPECT_FALSE(Hijo<QWidget>(f, "TxtSecuencia")->isVisible());
    EXPECT_FALSE(Hijo<QWidget>(f, "FraDatos")->isEnabled());

    // Only the current index is moved, with no other call, so the selection change by itself must
    // make declaration 2 current and refill the fields.
    auto* grilla = Hijo<QTableView>(f, "Grilla");
    grilla->setCurrentIndex(grilla->model()->index(1, 1));
    EXPECT_EQ(ctx.Sistema.CodDJ, 2);
    EXPECT_EQ(grilla->model()->index(1, 2).data().toString(), "Rectif. 12");
    EXPECT_EQ(Hijo<TORVCbo>(f, "CboSecuencia")->GetTextoSeleccionado(), "Rectificativa");
    EXPECT_TRUE(Hijo<QWidget>(f, "TxtSecuencia")->isVisible());
    EXPECT_EQ(Hijo<ucnXCurrency>(f, "TxtSecuencia")->Text().toLongLong(), 12);
    EXPECT_EQ(Hijo<TORVCbo>(f, "CboConcepto")->GetTextoSeleccionado(), "DJ de Percepción");
}

TEST_F(PantallaDDJJ, NewRefusesWithTheFirstFailureThenCreatesAndSelectsTheDeclaration) {
    DJ(1, 2005, 2, 0, 1);
    FrmDDJJ f(ctx, arbol);
    f.show();
    // Nuevo puts the screen into editing with the bar in state 2 and empties the declaration tree.
    f.Nuevo();
    EXPECT_TRUE(f.Editando());
    EXPECT_EQ(f.Barra()->Estado(), 2);
    EXPECT_TRUE(f.ArbolDJ()->Vista()->topLevelItemCount() == 0);
    Hijo<TextPF>(f, "TxtPeriodo")->setText("200502");
    // Only the period is filled, so the first failing check is the sequence check; focus can land
    // on a widget inside the combo, which is why isAncestorOf is accepted.
    f.Aceptar();
    EXPECT_EQ(mensajes.Ultimo(), "Debe ingresar la secuencia de la declaración jurada");
    QWidget* cbo = Hijo<QWidget>(f, "CboSecuencia");
    EXPECT_TRUE(f.focusWidget() == cbo || cbo->isAncestorOf(f.focusWidget()));
    // After code "O" is chosen the number box is shown and takes 12.
    Hijo<TORVCbo>(f, "CboSecuencia")->SeleccionarPorCodigo("O");
    EXPECT_TRUE(Hijo<QWidget>(f, "TxtSecuencia")->isVisible());
    Hijo<ucnXCurrency>(f, "TxtSecuencia")->setText(12);
    Hijo<TORVCbo>(f, "CboConcepto")->SeleccionarPorCodigo("1");
    // Cleared so that any message from the second Aceptar shows up as a failure.
    mensajes.Limpiar();
    f.Aceptar();
    EXPECT_TRUE(mensajes.mensajes.isEmpty()) << mensajes.Ultimo().toStdString();
    EXPECT_FALSE(f.Editando());
    EXPECT_EQ(f.Filas(), 2);
    // The new declaration gets code 2, becomes current with sequence 12, and also gets its own
    // general-data row under CodDJ 2.
    EXPECT_EQ(f.CodigoActual(), 2);
    EXPECT_EQ(ctx.Sistema.SecDJ, 12);
    EXPECT_EQ(Cuenta("select count(*) from EmpGenerales where CUIT = ? and CodDJ = 2", {Agente}),
              1);
}

// Declaration 1 gets a retention and a partial payment.
TEST_F(PantallaDDJJ, DeleteAsksAndRemovesTheWholeDeclarationDespitePartialPayments) {
    DJ(1, 2005, 2, 0, 1);
    Retencion(1, 1);
    PagoParcial(1);
    FrmDDJJ f(ctx, arbol);
    f.show();
    // The queued No answers the confirmation: the question is shown and the row stays.
    mensajes.respuestas.enqueue(clsMsgBox::No);
    f.EliminarDato();
    EXPECT_EQ(mensajes.Ultimo(), "Confirma eliminación de la DJ seleccionada?");
    EXPECT_EQ(f.Filas(), 1);
    mensajes.respuestas.enqueue(clsMsgBox::Si);
    f.EliminarDato();
    EXPECT_EQ(f.Filas(), 0);
    // With no rows left the bar returns to state 1 and the tree is disabled.
    EXPECT_EQ(f.Barra()->Estado(), 1);
    EXPECT_EQ(Cuenta("select count(*) from DedRetenciones"), 0);
    EXPECT_EQ(Cuenta("select count(*) from DJPagosParciales"), 0);
    EXPECT_FALSE(Hijo<QWidget>(f, "Arbol")->isEnabled());
}

TEST_F(PantallaDDJJ, DeleteItemWithoutANodeNamesTheSelectedRow) {
    DJ(1, 2005, 2, 0, 1);
    FrmDDJJ f(ctx, arbol);
    f.show();
    // No tree node is selected, so the refusal names the selected row's period and sequence.
    f.EliminarItem();
    EXPECT_EQ(mensajes.Ultimo(),
              "Debe seleccionar un item de la declaración jurada (Periodo: 2005-02 Secuencia: 0)");
}

TEST_F(PantallaDDJJ, CopyDialogCopiesIntoTheChosenSequenceAndTheGridShowsIt) {
    DJ(1, 2005, 2, 0, 1);
    Retencion(1, 1);
    FrmDDJJ f(ctx, arbol);
    f.show();
    // Copiar opens the dialog modally and the timer fires inside its loop. An ASSERT failing here
    // leaves only the lambda, not the test.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmDDJJCopiar*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->findChild<QLabel*>("lblSecuenciaOrigen")->text(), "Original");
        auto* lista = d->findChild<QComboBox*>("lstSecuencia");
        // With nothing chosen the dialog refuses. Index 0 is the sequence the source already has,
        // so it reports a duplicate. Index 10 shows the rectification number, which starts empty
        // and is refused until 15 is typed.
        d->Aceptar();
        EXPECT_EQ(mensajes.Ultimo(), "Debe ingresar la secuencia de la Declaración Jurada.");
        lista->setCurrentIndex(0);
        d->Aceptar();
        EXPECT_EQ(mensajes.Ultimo(), "La declaración jurada que intenta agregar ya existe.");
        lista->setCurrentIndex(10);
        auto* numero = d->findChild<ucnXCurrency*>("txtNroRectificativa");
        EXPECT_TRUE(numero->isVisible());
        EXPECT_EQ(numero->Caja()->text(), "") << "the number starts empty";
        d->Aceptar();
        EXPECT_EQ(mensajes.Ultimo(), "Debe ingresar la secuencia de la Declaración Jurada.");
        numero->setText(15);
        d->Aceptar();
        EXPECT_FALSE(d->isVisible());
    });
    f.Copiar();
    // The copy is declaration 2, carrying the source's retention and sequence 15.
    ASSERT_EQ(f.Filas(), 2);
    EXPECT_EQ(Cuenta("select count(*) from DedRetenciones where CUIT = ? and CodDJ = 2", {Agente}),
              1);
    EXPECT_EQ(Cuenta("select Secuencia from DJDatos where CUIT = ? and CodDJ = 2", {Agente}), 15);
}

// While the screen is open the tree points away from principal and is of type ArbolDJ. Salir
// closes the screen, after which the tree gets principal back, returns to ArbolPrincipal and
// rebuilds it once.
TEST_F(PantallaDDJJ, TheTreeNodeOpensTheScreenAndExitRebuildsTheMainTree) {
    ArbolGrabado principal;
    arbol.ArbolDato = &principal;
    FrmDDJJ::Registrar(arbol, ctx, nullptr);
    bool abierta = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<FrmDDJJ*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        abierta = true;
        EXPECT_NE(arbol.ArbolDato, &principal);
        EXPECT_EQ(arbol.TipoArbol, ClsArbol::ArbolDJ);
        f->Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Salir);
    });
    // Returns only after the modal screen has closed, so abierta can be checked right after.
    arbol.Arbol_ArbolSeleccion({ClsArbol::NodoCargaDJ});
    EXPECT_TRUE(abierta);
    EXPECT_EQ(arbol.ArbolDato, &principal);
    EXPECT_EQ(arbol.TipoArbol, ClsArbol::ArbolPrincipal);
    EXPECT_EQ(principal.Construcciones, 1);
}
