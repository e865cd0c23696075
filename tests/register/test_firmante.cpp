/*
 * Drives the signatory screen through its real widgets and checks both what it shows and what
 * reaches the EmpGenerales table. Each test builds the screen with Abrir, which shows and
 * activates it so that focus checks mean something, then presses Editar on the button bar before
 * typing, since the data frame starts disabled. Completar fills a valid signatory with a DNI, so
 * each validation case only has to break one field. The Registro fixture supplies the context, the
 * captured message list and the helpers used here.
 */
#include "register/screens/FrmEmpFirmante.h"
#include "support/test_generales_entorno.h"

using namespace entorno;

namespace {

class Firmante : public Registro {
protected:
    std::unique_ptr<FrmEmpFirmante> Abrir() {
        auto p = std::make_unique<FrmEmpFirmante>(ctx);
        p->show();
        p->activateWindow();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void and this helper returns the screen.
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        return p;
    }

    // Valid data with a DNI.
    void Completar(FrmEmpFirmante& p) {
        Escribir(p, "TxtApellido", "Pereyra");
        Escribir(p, "TxtNombre", "Ana María");
        Elegir(p, "CboCaracterDe", "5");
        Elegir(p, "CboTipoDocumento", "1");
        Escribir(p, "TxtNroDocumento", "23456789");
    }
};

TEST_F(Firmante, ValidationReportsTheFirstFailureAndFocusesItsField) {
    struct Caso {
        const char* nombre;
        std::function<void(FrmEmpFirmante&)> estropear;
        QString mensaje;
        QString foco;
    };
    // Cases follow the validation order. The first case also blanks the name, so getting only the
    // surname message proves the surname is checked first. "number zero" shows that a number made
    // only of zeros counts as empty. Choosing code 7 or 6 swaps the number box for the CUIT box,
    // which Completar left empty or which then gets a value the screen rejects.
    const QList<Caso> casos{
        {"no surname",
         [](auto& p) {
             Escribir(p, "TxtApellido", "");
             Escribir(p, "TxtNombre", "");
         },
         "Debe ingresar el apellido", "TxtApellido"},
        {"blank name", [](auto& p) { Escribir(p, "TxtNombre", "   "); }, "Debe ingresar el nombre",
         "TxtNombre"},
        {"no capacity", [](auto& p) { Elegir(p, "CboCaracterDe", ""); },
         "Debe ingresar en carácter de", "CboCaracterDe"},
        {"no document type", [](auto& p) { Elegir(p, "CboTipoDocumento", ""); },
         "Debe ingresar el tipo de documento", "CboTipoDocumento"},
        {"empty number", [](auto& p) { Escribir(p, "TxtNroDocumento", ""); },
         "Debe ingresar el número de documento", "TxtNroDocumento"},
        {"number zero", [](auto& p) { Escribir(p, "TxtNroDocumento", "000"); },
         "Debe ingresar el número de documento", "TxtNroDocumento"},
        {"CUIL empty", [](auto& p) { Elegir(p, "CboTipoDocumento", "7"); },
         "Debe ingresar el número de CUIT / CUIL", "TxtCUIT"},
        {"CUIL wrong check digit",
         [](auto& p) {
             Elegir(p, "CboTipoDocumento", "7");
             EscribirCuit(p, "TxtCUIT", "20123456780");
         },
         "El CUIT / CUIL ingresado no es válido", "TxtCUIT"},
        {"CUIT incomplete",
         [](auto& p) {
             Elegir(p, "CboTipoDocumento", "6");
             EscribirCuit(p, "TxtCUIT", "2012345");
         },
         "El CUIT / CUIL ingresado no es válido", "TxtCUIT"},
    };
    // A fresh screen for each case, because a refused Aceptar leaves the previous one still
    // editing.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto p = Abrir();
        Pulsar(*p->Barra(), TORVBot::Editar);
        Completar(*p);
        c.estropear(*p);
        // Cleared after the edits so that only messages raised by Aceptar are counted.
        mensaje.Limpiar();
        Pulsar(*p->Barra(), TORVBot::Aceptar);
        // ASSERT so that Ultimo and last are never read from an empty list.
        ASSERT_EQ(mensaje.mensajes.size(), 1);
        EXPECT_EQ(mensaje.Ultimo(), c.mensaje);
        EXPECT_EQ(mensaje.mensajes.last().titulo, "Atención:");
        EXPECT_TRUE(TieneFoco(*p, c.foco)) << Foco();
        // State 2 is the editing state Editar puts the bar in. A refused Aceptar must keep it
        // there and must store no row.
        EXPECT_EQ(p->Barra()->Estado(), 2);
        EXPECT_EQ(Valor("select count(*) from EmpGenerales").toInt(), 0);
    }
}

TEST_F(Firmante, ACuilSignatoryStoresTheCuitAndAnEmptyDocumentNumber) {
    // Seeds a DNI signatory, type 1, so the screen opens with the number box shown and the CUIT
    // box hidden.
    Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, FirApellido, FirTipoDocumento, "
        "FirNroDocumento) values (?, 0, 1, 'Viejo', 1, '11222333')",
        {Juridica});
    auto p = Abrir();
    auto* numero = Control<QLineEdit>(*p, "TxtNroDocumento");
    auto* cuit = Control<TORVCuit>(*p, "TxtCUIT");
    EXPECT_FALSE(numero->isHidden());
    EXPECT_TRUE(cuit->isHidden());
    EXPECT_EQ(numero->text(), "11222333");

    Pulsar(*p->Barra(), TORVBot::Editar);
    // Editar puts the cursor on the first field, the surname.
    EXPECT_TRUE(TieneFoco(*p, "TxtApellido")) << Foco();
    Completar(*p);
    // Switching to code 7 hides the number box and also empties it, so the old number cannot be
    // stored with a CUIT.
    Elegir(*p, "CboTipoDocumento", "7");
    EXPECT_TRUE(numero->isHidden());
    EXPECT_FALSE(cuit->isHidden());
    EXPECT_EQ(numero->text(), "");
    EscribirCuit(*p, "TxtCUIT", "27111111117");
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    EXPECT_EQ(p->Barra()->Estado(), 0);

    // Only the signatory columns are written. The seeded CodTipoAgente must survive the update.
    const QSqlRecord r = FilaGuardada();
    EXPECT_EQ(r.value("FirApellido").toString(), "Pereyra");
    EXPECT_EQ(r.value("FirNombre").toString(), "Ana María");
    EXPECT_EQ(r.value("FirCaracterDe").toInt(), 5);
    EXPECT_EQ(r.value("FirTipoDocumento").toInt(), 7);
    EXPECT_EQ(r.value("FirNroDocumento").toString(), "");
    EXPECT_FALSE(r.value("FirNroDocumento").isNull()); // an empty text, as the rule says
    EXPECT_EQ(r.value("FirCUIT").toString(), "27111111117");
    // The general data of the row are left alone.
    EXPECT_EQ(r.value("CodTipoAgente").toInt(), 1);

    // Back to a DNI: the CUIT is emptied and not stored.
    Pulsar(*p->Barra(), TORVBot::Editar);
    // Going back to a DNI clears the CUIT control, in the same way the number was cleared going
    // the other way.
    Elegir(*p, "CboTipoDocumento", "1");
    EXPECT_EQ(cuit->Text(), "");
    Escribir(*p, "TxtNroDocumento", "23456789");
    // Return in the number box accepts, like pressing Aceptar.
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    // FilaGuardada is read again here because r is a snapshot taken before the second save.
    EXPECT_EQ(FilaGuardada().value("FirCUIT").toString(), "");
    EXPECT_FALSE(FilaGuardada().value("FirCUIT").isNull());
    EXPECT_EQ(FilaGuardada().value("FirNroDocumento").toString(), "23456789");
}

TEST_F(Firmante, ShowsTheStoredRowAndCancelShowsItAgain) {
    // The stored row has type 6 and the number '0'. The screen shows the CUIT and an empty number
    // box, not the stored '0'.
    Sql("insert into EmpGenerales (CUIT, CodDJ, FirApellido, FirNombre, FirCaracterDe, "
        "FirTipoDocumento, FirNroDocumento, FirCUIT) values (?, 0, 'Gómez', 'Luis', 4, 6, '0', "
        "'20333333334')",
        {Juridica});
    auto p = Abrir();
    EXPECT_FALSE(p->findChild<QWidget*>("FraDatos")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(*p, "TxtApellido")->text(), "Gómez");
    EXPECT_EQ(Control<TORVCbo>(*p, "CboCaracterDe")->GetTextoSeleccionado(), "Gerente");
    EXPECT_EQ(Control<TORVCbo>(*p, "CboTipoDocumento")->GetTextoSeleccionado(), "CUIT");
    EXPECT_EQ(Control<TORVCuit>(*p, "TxtCUIT")->Text(), "20333333334");
    EXPECT_EQ(Control<QLineEdit>(*p, "TxtNroDocumento")->text(), "");

    Pulsar(*p->Barra(), TORVBot::Editar);
    Escribir(*p, "TxtApellido", "Otro");
    // Esc cancels the edit. The stored surname comes back on screen and the table is left
    // untouched.
    QTest::keyClick(Control<QLineEdit>(*p, "TxtApellido"), Qt::Key_Escape);
    EXPECT_EQ(p->Barra()->Estado(), 0);
    EXPECT_EQ(Control<QLineEdit>(*p, "TxtApellido")->text(), "Gómez");
    EXPECT_EQ(FilaGuardada().value("FirApellido").toString(), "Gómez");
}

TEST_F(Firmante, InsideADeclarationAddsTheDeclarationsRowWhenMissing) {
    // No EmpGenerales row exists for declaration 6. Aceptar must insert one under CodDJ 6, and the
    // check against CodDJ 0 confirms that nothing went to the live register.
    Declaracion(6);
    ctx.Sistema.CodDJ = 6;
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Editar);
    Completar(*p);
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    EXPECT_EQ(FilaGuardada(6).value("FirNroDocumento").toString(), "23456789");
    EXPECT_EQ(Valor("select count(*) from EmpGenerales where CodDJ = 0").toInt(), 0);
}

} // namespace
