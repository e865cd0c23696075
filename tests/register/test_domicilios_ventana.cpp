/*
 * Tests the address control ucnDom and its modal window frmDomicilios as a user drives them. Each
 * test arms AlAbrir before AbrirVentana, so its action runs on the open window through widgets
 * found by object name. The test then checks the control's text, the stored rows and the messages
 * captured in mensajes. SetUp configures the control for owner 2 and reference 4 with fixed type
 * "0" and a form title.
 */
#include "test_domicilios_base.h"

#include "register/screens/frmDomicilios.h"
#include "register/screens/ucnDom.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class VentanaDomicilios : public BaseDomicilios {
protected:
    void SetUp() override {
        BaseDomicilios::SetUp();
        dom = std::make_unique<ucnDom>();
        // Fixed type "0" is why the type group FraTipo is expected to be hidden.
        SetDomicilioValdora(ctx.Sistema, *dom, 0, 2, 0, "0", true);
        dom->setSoloUno(true);
        dom->setDescFormulario("Carga del domicilio de la empresa");
        dom->Set_Referencia(4);
    }

    // Reports a missing box as a failure, naming it, and still returns the null pointer.
    static QLineEdit* Caja(frmDomicilios& w, const char* nombre) {
        auto* c = w.findChild<QLineEdit*>(nombre);
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    // Clears each box and then types into it key by key, so the boxes' input filters apply, as
    // "12a3" becoming "123" shows.
    static void Llenar(frmDomicilios& w, const QString& calle, const QString& numero,
                       const QString& localidad, const QString& postal) {
        for (auto [nombre, texto] : {std::pair{"TxtCalle", calle},
                                     {"TxtNumero", numero},
                                     {"TxtLocalidad", localidad},
                                     {"TxtCodPostal", postal}}) {
            QLineEdit* c = Caja(w, nombre);
            c->clear();
            QTest::keyClicks(c, texto);
        }
    }

    std::unique_ptr<ucnDom> dom;
};

TEST_F(VentanaDomicilios, NewAddressIsTypedAndAcceptedWithEnter) {
    QSignalSpy click(dom.get(), &ucnDom::Click);
    QStringList visto;
    auto abierta = AlAbrir<frmDomicilios>([&](frmDomicilios& w) {
        // Records the title from setDescFormulario, the default province shown and the box that
        // starts with the focus.
        visto << w.windowTitle() << w.findChild<TORVCbo*>("CboProvincia")->GetTextoSeleccionado()
              << w.focusWidget()->objectName();
        EXPECT_TRUE(w.findChild<QGroupBox*>("FraTipo")->isHidden());
        EXPECT_TRUE(w.findChild<QLineEdit*>("TxtCampo5")->isHidden());
        EXPECT_EQ(w.findChild<QLabel*>("LblDeptoOficina")->text(), "Depto /Oficina:");
        EXPECT_EQ(Caja(w, "TxtCalle")->maxLength(), 30);
        Llenar(w, "Mitre", "12a3", "Centro", "5500");
        // Letters never reach the number.
        EXPECT_EQ(Caja(w, "TxtNumero")->text(), "123");
        // Enter in the last box accepts the window.
        QTest::keyClick(Caja(w, "TxtCodPostal"), Qt::Key_Return);
    });
    dom->AbrirVentana();
    // The flag stays false because the window closed on its own after Enter.
    EXPECT_FALSE(*abierta);
    EXPECT_EQ(visto, QStringList({"Carga del domicilio de la empresa", "Valdora", "TxtCalle"}));
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(dom->Texto(), "Mitre 123, Centro");
    EXPECT_EQ(Filas(), QStringList({"0/2/4/Mitre"}));
    // After the window's Accept the copy stays pending until the owner's own Accept or Cancel.
    EXPECT_TRUE(dom->Datos().CopiaPendiente());
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
}

struct CasoVentana {
    const char* calle;
    const char* postal;
    bool sinProvincia;
    const char* mensaje;
    const char* foco;
};

TEST_F(VentanaDomicilios, RefusedAddressKeepsTheWindowOpenWithTheFocusOnTheField) {
    const CasoVentana casos[] = {
        {"", "5500", false, "Debe ingresar el dato Calle", "TxtCalle"},
        {"Mitre", "550", false, "El código postal debe tener al menos 4 posiciones",
         "TxtCodPostal"},
        {"Mitre", "5500", true, "Debe ingresar la provincia", "CboProvincia"},
    };
    for (const CasoVentana& c : casos) {
        mensajes.Limpiar();
        QString foco;
        auto abierta = AlAbrir<frmDomicilios>([&](frmDomicilios& w) {
            Llenar(w, c.calle, "1", "Centro", c.postal);
            // An empty code leaves no province selected.
            if (c.sinProvincia) w.findChild<TORVCbo*>("CboProvincia")->SeleccionarPorCodigo("");
            w.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Aceptar);
            // The list's inner box takes the focus for it.
            QWidget* f = w.focusWidget();
            foco =
                f->objectName() == "CboDatos" ? f->parentWidget()->objectName() : f->objectName();
        });
        dom->AbrirVentana();
        // A refused Accept leaves the window open, and AlAbrir then rejects it.
        EXPECT_TRUE(*abierta) << c.mensaje;
        ASSERT_EQ(mensajes.mensajes.size(), 1) << c.mensaje;
        EXPECT_EQ(mensajes.mensajes[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(mensajes.mensajes[0].titulo, "Atención:");
        EXPECT_EQ(foco, c.foco);
        // Nothing is saved for any refused case.
        EXPECT_EQ(Cuenta("select count(*) from Domicilios where CodDJ = 0"), 0);
    }
}

TEST_F(VentanaDomicilios, EscAndTheCloseBoxSaveNothing) {
    Domicilio(0, 2, 4, 9, "Mitre", 12, "Centro");
    // Refrescar loads the stored row so the window shows it.
    dom->Refrescar();
    for (int forma = 0; forma < 2; ++forma) {
        QString mostrado;
        AlAbrir<frmDomicilios>([&](frmDomicilios& w) {
            mostrado = Caja(w, "TxtCalle")->text() + " " + Caja(w, "TxtNumero")->text();
            Llenar(w, "Cambiada", "1", "Otra", "9999");
            // forma 0 presses Esc and forma 1 uses the close box.
            if (forma == 0)
                QTest::keyClick(Caja(w, "TxtCalle"), Qt::Key_Escape);
            else
                w.close();
        });
        dom->AbrirVentana();
        EXPECT_EQ(mostrado, "Mitre 12");
        // The control's text still shows the stored address, not the typed one.
        EXPECT_EQ(dom->Texto(), "Mitre 12, Centro");
    }
}

TEST_F(VentanaDomicilios, ExistingAddressIsEditedInPlace) {
    Domicilio(0, 2, 4, 9, "Mitre", 12, "Centro");
    AlAbrir<frmDomicilios>([&](frmDomicilios& w) {
        Llenar(w, "Belgrano", "0", "Centro", "5500");
        w.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Aceptar);
    });
    dom->AbrirVentana();
    EXPECT_EQ(dom->DarDomicilios(), "Belgrano 0, Centro");
    // Still one row, so the address was edited rather than added.
    EXPECT_EQ(Cuenta("select count(*) from Domicilios where CodDJ = 0"), 1);
}

TEST_F(VentanaDomicilios, ControlDestroyedInTheMiddleOfAnEditGivesTheAddressesBack) {
    Domicilio(0, 2, 4, 9, "Mitre", 12, "Centro");
    const QStringList antes = Filas();
    AlAbrir<frmDomicilios>([&](frmDomicilios& w) {
        Llenar(w, "Belgrano", "1", "Centro", "5500");
        w.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Aceptar);
    });
    dom->AbrirVentana();
    EXPECT_EQ(dom->DarDomicilios(), "Belgrano 1, Centro");
    // Destroying the control while the copy is pending restores the rows the way Cancel does.
    dom.reset();
    EXPECT_EQ(Filas(), antes);
}

TEST_F(VentanaDomicilios, AControlNotSetUpOpensNoWindowAndChangesNothing) {
    // Database and fields set, but no system object to show messages or number addresses with.
    ucnDom sinConfigurar;
    SetDomicilioValdora(ctx.Sistema, sinConfigurar, 0, 2, 0, "0", true);
    // With no system object, AbrirVentana must open nothing and must not throw.
    sinConfigurar.Datos().ObjSistema = nullptr;
    bool seAbrio = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            seAbrio = true;
            w->close();
        }
    });
    EXPECT_NO_THROW(sinConfigurar.AbrirVentana());
    // Runs the pending timer, which would mark and close any window that had opened.
    QApplication::processEvents();
    EXPECT_FALSE(seAbrio);
    EXPECT_EQ(Cuenta("select count(*) from Domicilios"), 0);
    EXPECT_EQ(sinConfigurar.Texto(), "");
}

TEST_F(VentanaDomicilios, ANewOwnerNeverOpensOnARowLeftByAnInterruptedEdit) {
    // A provisional row left behind, written after the control was set to the new owner.
    dom->Set_Referencia(ClsDomicilios::ReferenciaNueva);
    Domicilio(0, 2, ClsDomicilios::ReferenciaNueva, 9, "Huérfana");
    QString calle, provincia;
    auto abierta = AlAbrir<frmDomicilios>([&](frmDomicilios& w) {
        calle = Caja(w, "TxtCalle")->text();
        provincia = w.findChild<TORVCbo*>("CboProvincia")->GetTextoSeleccionado();
    });
    dom->AbrirVentana();
    EXPECT_EQ(calle, "");
    EXPECT_EQ(provincia, "Valdora"); // a new address: the default province
    // The orphan row is gone from the table, not only left off the screen.
    EXPECT_EQ(Cuenta("select count(*) from Domicilios where Calle = 'Huérfana'"), 0);
}
