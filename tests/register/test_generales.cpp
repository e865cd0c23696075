/*
 * Exercises the agent's general-data screen: its lists, the Editar, Aceptar and Cancelar cycle of
 * its button bar, validation in a fixed order, the payment-modality rule, and how the agent kind
 * and the CUIT hide and clear fields. Each test opens a fresh screen with Abrir, presses Editar
 * and fills it through Completar, which skips hidden fields so it works for every kind and CUIT.
 * Stored results are read back from EmpGenerales through FilaGuardada and Valor. The last test, in
 * the second anonymous namespace, reaches the same screens through the navigation tree instead of
 * constructing them.
 */
#include "register/screens/FrmEmpGenerales.h"
#include "support/test_generales_entorno.h"

#include <QCheckBox>
#include <QLabel>

using namespace entorno;

namespace {

const QString Ret = QStringLiteral("201123452"); // a valid retention-agent number
const QString Per = QStringLiteral("107123452"); // a valid perception-agent number

class Generales : public Registro {
protected:
    std::unique_ptr<FrmEmpGenerales> Abrir() {
        auto p = std::make_unique<FrmEmpGenerales>(ctx);
        p->show();
        p->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        return p;
    }

    // Fills every field with valid data for the kind (codes as the lists hold them).
    void Completar(FrmEmpGenerales& p, const QString& tipo) {
        // Hidden for a natural-person CUIT, so this check keeps Completar usable in that test.
        if (!Control<TORVCbo>(p, "CboTipoOrganizacion")->isHidden())
            Elegir(p, "CboTipoOrganizacion", "2");
        // The kind is chosen before the numbers because it decides which of the two number boxes
        // is visible.
        Elegir(p, "CboTipoAgente", tipo);
        if (!Control<QLineEdit>(p, "TxtNroInscRetencion")->isHidden())
            Escribir(p, "TxtNroInscRetencion", Ret);
        if (!Control<QLineEdit>(p, "TxtNroInscPercepcion")->isHidden())
            Escribir(p, "TxtNroInscPercepcion", Per);
        Elegir(p, "CboSedeDependencia", "5");
        Elegir(p, "CboModalidadPago", "0");
    }
};

TEST_F(Generales, ListsHoldTheCodesAndTextsInOrder) {
    auto p = Abrir();
    // Nothing is selected while the agent has no row.
    for (const char* l :
         {"CboTipoOrganizacion", "CboTipoAgente", "CboSedeDependencia", "CboModalidadPago"})
        EXPECT_EQ(Control<TORVCbo>(*p, l)->GetCodigoSeleccionado(), "") << l;
    // CboDatos exposes the inner combo, so its item count and texts can be checked directly.
    auto* org = Control<TORVCbo>(*p, "CboTipoOrganizacion")->CboDatos();
    ASSERT_EQ(org->count(), 15);
    EXPECT_EQ(org->itemText(0), "Sociedad Anónima");
    EXPECT_EQ(org->itemText(14), "Estado Nacional, Pcial o Municipal");
    auto* sede = Control<TORVCbo>(*p, "CboSedeDependencia");
    ASSERT_EQ(sede->CboDatos()->count(), 100);
    // SeleccionarOrden picks by position. Item 7 shows the two-digit text "07" while its code is
    // "7", so on this list the text and the code differ.
    sede->SeleccionarOrden(7);
    EXPECT_EQ(sede->GetTextoSeleccionado(), "07");
    EXPECT_EQ(sede->GetCodigoSeleccionado(), "7");
    auto* modalidad = Control<TORVCbo>(*p, "CboModalidadPago");
    // SeleccionarPorCodigo picks by the stored code rather than by position.
    modalidad->SeleccionarPorCodigo("1");
    EXPECT_EQ(modalidad->GetTextoSeleccionado(), "Pago con boleta de depósito por Acto");
}

TEST_F(Generales, EditAcceptAndCancelDriveTheFrameAndTheBar) {
    auto p = Abrir();
    TORVBot& bot = *p->Barra();
    auto* marco = p->findChild<QWidget*>("FraDatos");
    EXPECT_FALSE(marco->isEnabled());
    // While not editing, the bar offers only Editar and Salir.
    EXPECT_TRUE(Visible(bot, TORVBot::Editar));
    EXPECT_TRUE(Visible(bot, TORVBot::Salir));
    EXPECT_FALSE(Visible(bot, TORVBot::Aceptar));

    Pulsar(bot, TORVBot::Editar);
    EXPECT_TRUE(marco->isEnabled());
    EXPECT_EQ(bot.Estado(), 2);
    // Editing starts on the first field, the organisation type.
    EXPECT_TRUE(TieneFoco(*p, "CboTipoOrganizacion")) << Foco();
    Completar(*p, "3");
    // Esc cancels: nothing is stored and the stored (empty) data are shown again.
    QTest::keyClick(Control<QLineEdit>(*p, "TxtNroInscRetencion"), Qt::Key_Escape);
    EXPECT_EQ(bot.Estado(), 0);
    EXPECT_FALSE(marco->isEnabled());
    EXPECT_EQ(Valor("select count(*) from EmpGenerales").toInt(), 0);
    // The empty kind shows that the screen reloaded the stored state, which here means no row at
    // all.
    EXPECT_EQ(Control<TORVCbo>(*p, "CboTipoAgente")->GetCodigoSeleccionado(), "");

    Pulsar(bot, TORVBot::Editar);
    Completar(*p, "3");
    // Enter accepts.
    QTest::keyClick(Control<QLineEdit>(*p, "TxtNroInscPercepcion"), Qt::Key_Return);
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    EXPECT_EQ(bot.Estado(), 0);
    EXPECT_FALSE(marco->isEnabled());
    const QSqlRecord r = FilaGuardada();
    EXPECT_EQ(r.value("CodTipoOrganizacion").toInt(), 2);
    EXPECT_EQ(r.value("CodTipoAgente").toInt(), 3);
    EXPECT_EQ(r.value("NroInscripcionRetencion").toString(), Ret);
    EXPECT_EQ(r.value("NroInscripcionPercepcion").toString(), Per);
    EXPECT_EQ(r.value("SedeDependencia").toInt(), 5);
    EXPECT_EQ(r.value("ModalidadPago").toInt(), 0);
    // Kind 3 never shows the state-body box, so OrganismoEstado is stored as 0.
    EXPECT_EQ(r.value("OrganismoEstado").toInt(), 0);

    // Opened again, the screen shows what was stored.
    p.reset();
    // The first screen is destroyed before this one opens, so these values can only come from the
    // table.
    auto q = Abrir();
    EXPECT_EQ(Control<TORVCbo>(*q, "CboTipoAgente")->GetCodigoSeleccionado(), "3");
    EXPECT_EQ(Control<TORVCbo>(*q, "CboSedeDependencia")->GetTextoSeleccionado(), "05");
    EXPECT_EQ(Control<QLineEdit>(*q, "TxtNroInscRetencion")->text(), Ret);
}

// Each case leaves one field wrong after filling the rest validly.
TEST_F(Generales, ValidationReportsTheFirstFailureAndFocusesItsField) {
    struct Caso {
        const char* nombre;
        QString tipo;
        std::function<void(FrmEmpGenerales&)> estropear;
        QString mensaje;
        QString foco;
    };
    // Some cases break two fields so that the expected message proves which one is checked first.
    // For example, "no kind" also clears the dependency but expects only the kind message. The
    // kind column selects which number boxes exist and which rules apply to them.
    const QList<Caso> casos{
        {"no organisation", "3", [](auto& p) { Elegir(p, "CboTipoOrganizacion", ""); },
         "Debe ingresar el tipo de organización", "CboTipoOrganizacion"},
        {"no kind", "3",
         [](auto& p) {
             Elegir(p, "CboTipoAgente", "");
             Elegir(p, "CboSedeDependencia", "");
         },
         "Debe ingresar el tipo de agente", "CboTipoAgente"},
        // Kind 3: the perception number is checked first.
        {"both numbers short", "3",
         [](auto& p) {
             Escribir(p, "TxtNroInscRetencion", "2011");
             Escribir(p, "TxtNroInscPercepcion", "1071");
         },
         "El número de inscripción debe tener 9 posiciones", "TxtNroInscPercepcion"},
        {"retention number not from 2", "3",
         [](auto& p) { Escribir(p, "TxtNroInscRetencion", "301123452"); },
         "El número de inscripción de Agente de Retención debe comenzar por '2'",
         "TxtNroInscRetencion"},
        {"retention positions 2 and 3", "1",
         [](auto& p) { Escribir(p, "TxtNroInscRetencion", "207123454"); },
         "Las posiciones 2 y 3 deben estar comprendidas entre 01-06 y 08-09",
         "TxtNroInscRetencion"},
        {"perception number not from 107", "2",
         [](auto& p) { Escribir(p, "TxtNroInscPercepcion", "108123452"); },
         "El número de inscripción de Agente de Percepción debe comenzar por '107'",
         "TxtNroInscPercepcion"},
        {"perception check digit", "2",
         [](auto& p) { Escribir(p, "TxtNroInscPercepcion", "107123453"); },
         "El número de inscripción no cumple con el dígito verificador", "TxtNroInscPercepcion"},
        {"no dependency", "1",
         [](auto& p) {
             Elegir(p, "CboSedeDependencia", "");
             Elegir(p, "CboModalidadPago", "");
         },
         "Debe ingresar la dependencia", "CboSedeDependencia"},
        {"no modality", "1", [](auto& p) { Elegir(p, "CboModalidadPago", ""); },
         "Debe ingresar la modalidad de pago", "CboModalidadPago"},
    };
    // Each case starts from an empty table and a fresh screen. A refusal must leave the screen
    // editing, in state 2, with nothing stored.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto p = Abrir();
        Pulsar(*p->Barra(), TORVBot::Editar);
        Completar(*p, c.tipo);
        c.estropear(*p);
        mensaje.Limpiar();
        Pulsar(*p->Barra(), TORVBot::Aceptar);
        ASSERT_EQ(mensaje.mensajes.size(), 1);
        EXPECT_EQ(mensaje.Ultimo(), c.mensaje);
        EXPECT_EQ(mensaje.mensajes.last().titulo, "Atención:");
        EXPECT_TRUE(TieneFoco(*p, c.foco)) << Foco();
        EXPECT_TRUE(p->Editando());
        EXPECT_EQ(p->Barra()->Estado(), 2);
        EXPECT_EQ(Valor("select count(*) from EmpGenerales").toInt(), 0);
    }
}

TEST_F(Generales, PaymentPerActOnlyForAStateBodyRetentionAgentWithALegalPersonCuit) {
    const QString refusal = QStringLiteral(
        "No puede seleccionar la modalidad de pago de acuerdo a los datos ingresados");
    struct Caso {
        QString cuit;
        QString tipo;
        bool organismo;
        bool aceptado;
    };
    // Only the last case, a legal-person CUIT with kind 1 and the state-body box checked, may
    // store modality 1. Every other case lacks at least one of those three conditions.
    const QList<Caso> casos{
        {Juridica, "3", false, false}, {Juridica, "2", false, false}, {Juridica, "1", false, false},
        {Fisica, "1", true, false},    {Juridica, "1", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.cuit + " kind " + c.tipo).toStdString());
        // Emptied before each case so the zero-row check on refusal does not depend on the earlier
        // cases.
        Sql("delete from EmpGenerales");
        // The screen reads the agent's CUIT from the context when it is built, so this is set
        // before Abrir.
        ctx.Zaho.Cuit = c.cuit;
        auto p = Abrir();
        Pulsar(*p->Barra(), TORVBot::Editar);
        Completar(*p, c.tipo);
        auto* organismo = Control<QCheckBox>(*p, "ChkOrganismoEstado");
        // The state-body box is shown only for kind 1.
        EXPECT_EQ(!organismo->isHidden(), c.tipo == "1");
        organismo->setChecked(c.organismo);
        Elegir(*p, "CboModalidadPago", "1");
        mensaje.Limpiar();
        Pulsar(*p->Barra(), TORVBot::Aceptar);
        if (c.aceptado) {
            EXPECT_TRUE(mensaje.mensajes.isEmpty());
            const QSqlRecord r = FilaGuardada();
            EXPECT_EQ(r.value("ModalidadPago").toInt(), 1);
            EXPECT_EQ(r.value("OrganismoEstado").toInt(), 1);
        } else {
            // On refusal the cursor returns to the modality list and no row is written.
            EXPECT_EQ(mensaje.Ultimo(), refusal);
            EXPECT_TRUE(TieneFoco(*p, "CboModalidadPago")) << Foco();
            EXPECT_EQ(Valor("select count(*) from EmpGenerales").toInt(), 0);
        }
    }
}

TEST_F(Generales, SwitchingTheKindFromBothToPerceptionStoresAnEmptyRetentionNumber) {
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Editar);
    Completar(*p, "3");
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_EQ(FilaGuardada().value("NroInscripcionRetencion").toString(), Ret);

    Pulsar(*p->Barra(), TORVBot::Editar);
    // Switching from kind 3 to kind 2 hides the retention box and its label and clears the box, so
    // the stored retention number becomes an empty text while the perception number stays.
    Elegir(*p, "CboTipoAgente", "2");
    auto* ret = Control<QLineEdit>(*p, "TxtNroInscRetencion");
    EXPECT_TRUE(ret->isHidden());
    EXPECT_TRUE(Control<QLabel>(*p, "LblNroInscRetencion")->isHidden());
    EXPECT_EQ(ret->text(), "");
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    const QSqlRecord r = FilaGuardada();
    EXPECT_EQ(r.value("CodTipoAgente").toInt(), 2);
    EXPECT_EQ(r.value("NroInscripcionRetencion").toString(), "");
    EXPECT_FALSE(r.value("NroInscripcionRetencion").isNull()); // an empty text, not NULL
    EXPECT_EQ(r.value("NroInscripcionPercepcion").toString(), Per);
}

TEST_F(Generales, ANaturalPersonNeverSeesTheOrganisationTypeAndStoresZero) {
    ctx.Zaho.Cuit = Fisica;
    // The seeded organisation code 2 is neither shown nor kept for a natural-person CUIT. Saving
    // writes 0 over it.
    Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoOrganizacion) values (?, 0, 2)", {Fisica});
    auto p = Abrir();
    auto* org = Control<TORVCbo>(*p, "CboTipoOrganizacion");
    EXPECT_TRUE(org->isHidden());
    EXPECT_EQ(org->GetCodigoSeleccionado(), "");
    Pulsar(*p->Barra(), TORVBot::Editar);
    EXPECT_TRUE(org->isHidden());
    // With the organisation list hidden, Editar starts on the kind list instead.
    EXPECT_TRUE(TieneFoco(*p, "CboTipoAgente")) << Foco();
    Completar(*p, "1");
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    EXPECT_EQ(FilaGuardada().value("CodTipoOrganizacion").toInt(), 0);
    Pulsar(*p->Barra(), TORVBot::Cancelar);
    EXPECT_TRUE(org->isHidden());
}

TEST_F(Generales, InsideADeclarationEditsItsCopyAndClosingReloadsTheDeclaration) {
    Declaracion(4);
    // The live row, CodDJ 0, and declaration 4's copy both start as kind 2, a perception-only
    // agent, which is why EsRetencion is false after loading.
    Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, NroInscripcionPercepcion) "
        "values (?, 0, 2, ?), (?, 4, 2, ?)",
        {Juridica, Per, Juridica, Per});
    ctx.Sistema.CodDJ = 4;
    ctx.Sistema.CargarDJDesdeCodDJ();
    ASSERT_FALSE(ctx.Sistema.EsRetencion);

    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Editar);
    Completar(*p, "3");
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    // Only the declaration's copy changes. The live row keeps kind 2.
    EXPECT_EQ(FilaGuardada(4).value("CodTipoAgente").toInt(), 3);
    EXPECT_EQ(FilaGuardada(0).value("CodTipoAgente").toInt(), 2);

    // The close box is a way out too.
    p->close();
    EXPECT_TRUE(ctx.Sistema.EsRetencion);
    EXPECT_TRUE(ctx.Sistema.EsPercepcion);
    EXPECT_EQ(ctx.Sistema.NroInscRet, Ret);
    EXPECT_EQ(ctx.Sistema.CodDJ, 4);
}

TEST_F(Generales, NumberBoxesTakeOnlyDigits) {
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Editar);
    Elegir(*p, "CboTipoAgente", "3");
    // Letters and dashes are dropped and the box also stops at nine digits. The ten digits
    // 2011234529 typed here keep only the first nine, 201123452.
    Escribir(*p, "TxtNroInscRetencion", "2a0-1x1234529");
    EXPECT_EQ(Control<QLineEdit>(*p, "TxtNroInscRetencion")->text(), "201123452");
}

} // namespace

#include "register/screens/FrmEmpClieProv.h"
#include "register/screens/FrmEmpFirmante.h"
#include "register/screens/FrmEmpPantallas.h"
#include "shell/ClsArbol.h"

#include <QTimer>

namespace {

TEST_F(Generales, TreeNodesOpenTheirScreensAndClientsComeBackToTheDeclaration) {
    // RegistrarPantallasEmpresa hooks the register screens to the tree's nodes, so selecting a
    // node opens its screen.
    ClsArbol arbol(ctx.Sistema);
    RegistrarPantallasEmpresa(arbol, ctx, nullptr);
    // The screens of a declaration need its copy of the general data and signatory.
    Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, SedeDependencia, FirApellido) "
        "values (?, 2, 1, 0, 'Pereyra')",
        {Juridica});
    Declaracion(2);
    struct Caso {
        long nodo;
        const char* pantalla;
    };
    for (const Caso& c : {Caso{ClsArbol::NodoDatosEmpresa, "FrmEmpGenerales"},
                          Caso{ClsArbol::NodoFirmante, "FrmEmpFirmante"},
                          Caso{ClsArbol::NodoProveedoresClientes, "FrmEmpClieProv"}}) {
        SCOPED_TRACE(c.pantalla);
        ctx.Sistema.CodDJ = 2;
        QString abierta;
        // The values -1 and the empty name remain if the timer callback never finds a modal
        // screen, so the checks below fail instead of passing by accident.
        long codDJAbierta = -1;
        // The screen opens modally, so Arbol_ArbolSeleccion blocks in the dialog's event loop.
        // This queued callback runs inside that loop, records which screen is open and the CodDJ
        // while it is open, and closes it so the call can return.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            abierta = w->objectName();
            codDJAbierta = ctx.Sistema.CodDJ;
            w->close();
        });
        // The declaration tree opens the screen for the current declaration.
        arbol.TipoArbol = ClsArbol::ArbolDJ;
        arbol.Arbol_ArbolSeleccion({c.nodo, 2});
        EXPECT_EQ(abierta, c.pantalla);
        EXPECT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
        EXPECT_EQ(ctx.Sistema.CodDJ, 2);
        // The clients and providers screen runs with CodDJ 0 while open, and CodDJ goes back to 2
        // once it closes. The other two screens work on declaration 2 throughout.
        EXPECT_EQ(codDJAbierta, c.nodo == ClsArbol::NodoProveedoresClientes ? 0 : 2);
    }
}

} // namespace
