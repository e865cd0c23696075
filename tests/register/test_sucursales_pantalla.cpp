/*
 * Drives the branch screen FrmEmpSucursales through the keyboard and its public actions, checking
 * the list, the focus, the messages and the stored branch and address rows. The fixture fixes the
 * clock, seeds each branch with an address under the same reference, and gives access to the inner
 * boxes of the number, date and address controls. CargarDomicilio registers through AlAbrir what
 * to do in the address window, then presses the address button, because that window blocks until
 * it is accepted. Foco reports focus as child<parent, because the focused widgets are the inner
 * boxes of composite controls.
 */
#include "test_domicilios_base.h"

#include "register/screens/FrmEmpSucursales.h"
#include "register/screens/frmDomicilios.h"
#include "register/screens/ucnDom.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/ucnXCurrency.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class PantallaSucursales : public BaseDomicilios {
protected:
    void SetUp() override {
        BaseDomicilios::SetUp();
        Reloj::Fijar(QDateTime(QDate(2005, 3, 10), QTime(9, 0)));
    }
    void Sucursal(long codDJ, long codigo, long numero) {
        Consultas::Ejecutar(ctx.Base,
                            "insert into EmpSucursales (CUIT, CodDJ, CodSucursal, Numero, "
                            "FechaAlta) values (?, ?, ?, ?, '2004-01-01')",
                            {Agente, qlonglong(codDJ), qlonglong(codigo), qlonglong(numero)});
        // The address reference equals the branch code and its street is "Calle" followed by the
        // branch number.
        Domicilio(codDJ, 2, codigo, codigo, QStringLiteral("Calle %1").arg(numero));
    }
    std::unique_ptr<FrmEmpSucursales> Abrir() {
        auto f = std::make_unique<FrmEmpSucursales>(ctx);
        f->show();
        return f;
    }
    static QLineEdit* Numero(FrmEmpSucursales& f) {
        return f.findChild<ucnXCurrency*>("TxtNroEstablecimiento")->Caja();
    }
    static QLineEdit* Fecha(FrmEmpSucursales& f) {
        return f.findChild<TORVFecha*>("TxtFechaAlta")->Caja();
    }
    static ucnDom* Dom(FrmEmpSucursales& f) { return f.findChild<ucnDom*>(); }
    // Columns 1 and 2 of the grid are the number and the display date, joined with a space.
    static QStringList Lista(FrmEmpSucursales& f) {
        const QAbstractItemModel* m = f.findChild<QTableView*>("Grilla")->model();
        QStringList filas;
        for (int r = 0; r < m->rowCount(); ++r)
            filas << m->index(r, 1).data().toString() + " " + m->index(r, 2).data().toString();
        return filas;
    }
    // Types the address in the address window and accepts it.
    void CargarDomicilio(FrmEmpSucursales& f, const QString& calle) {
        // Registered before the key press that opens the window, because keyClick does not return
        // until the window closes.
        AlAbrir<frmDomicilios>([calle](frmDomicilios& w) {
            for (auto [nombre, texto] : {std::pair{"TxtCalle", calle},
                                         {"TxtNumero", QString("10")},
                                         {"TxtLocalidad", QString("Centro")},
                                         {"TxtCodPostal", QString("5500")}}) {
                auto* c = w.findChild<QLineEdit*>(nombre);
                // Cleared first so the typed text replaces the existing values instead of being
                // appended to them.
                c->clear();
                QTest::keyClicks(c, texto);
            }
            // Return in the street box accepts the address window.
            QTest::keyClick(w.findChild<QLineEdit*>("TxtCalle"), Qt::Key_Return);
        });
        QTest::keyClick(Dom(f)->Boton(), Qt::Key_Space);
    }
    static QString Foco(FrmEmpSucursales& f) {
        QWidget* w = f.focusWidget();
        return w ? w->objectName() + "<" + w->parentWidget()->objectName() : QString();
    }
};

TEST_F(PantallaSucursales, BranchIsEnteredWithTheKeyboardAlone) {
    auto f = Abrir();
    // State 1 is the bar's state for an empty list. It becomes 0 once a branch is listed.
    EXPECT_EQ(f->Barra()->Estado(), 1);
    // Enter on an empty list is Agregar.
    QTest::keyClick(f.get(), Qt::Key_Return);
    ASSERT_EQ(f->ModoActual(), FrmEmpSucursales::Modo::Agregando);
    EXPECT_EQ(Foco(*f), "txt<TxtNroEstablecimiento");
    QTest::keyClicks(f->focusWidget(), "12");
    QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Foco(*f), "txtFecha<TxtFechaAlta");
    // Only digits are typed. The date box places the separators, and the list shows the result as
    // 01/03/2005.
    QTest::keyClicks(f->focusWidget(), "01032005");
    QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Foco(*f), "CmdDomicilio<Dom");
    CargarDomicilio(*f, "Mitre");
    EXPECT_EQ(Dom(*f)->Texto(), "Mitre 10, Centro");
    // Return on the address button accepts the whole branch.
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);

    EXPECT_TRUE(mensajes.mensajes.isEmpty()) << mensajes.Ultimo().toStdString();
    EXPECT_EQ(f->ModoActual(), FrmEmpSucursales::Modo::Mostrando);
    EXPECT_EQ(f->Barra()->Estado(), 0);
    EXPECT_EQ(Lista(*f), QStringList({"12 01/03/2005"}));
    // The first branch gets code 1, so its address is stored under reference 1, and no copy rows
    // remain afterwards.
    EXPECT_EQ(Filas(), QStringList({"0/2/1/Mitre"}));
    EXPECT_EQ(FilasCopia(), 0);
    // The list takes the focus back, so the arrows browse it and Enter starts the next branch.
    ASSERT_EQ(Foco(*f), "Grilla<FrmEmpSucursales");
    QTest::keyClick(f->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f->ModoActual(), FrmEmpSucursales::Modo::Agregando);
    EXPECT_EQ(Foco(*f), "txt<TxtNroEstablecimiento");
}

struct CasoPantalla {
    const char* numero;
    const char* fecha;
    bool domicilio;
    const char* mensaje;
    const char* foco;
};

TEST_F(PantallaSucursales, RefusedBranchShowsTheMessageAndFocusesTheField) {
    Sucursal(0, 1, 7);
    const CasoPantalla casos[] = {
        {"", "01032005", true, "Debe ingresar el número de establecimiento",
         "txt<TxtNroEstablecimiento"},
        {"3", "", true, "Debe ingresar la fecha de alta de la sucursal", "txtFecha<TxtFechaAlta"},
        {"3", "01032005", false, "Debe ingresar el domicilio de la sucursal", "CmdDomicilio<Dom"},
        {"7", "01032005", true, "Ya existe una sucursal con el mismo número",
         "txt<TxtNroEstablecimiento"},
        {"3", "11032005", true,
         "La fecha de alta de la sucursal no puede ser superior a la fecha de hoy",
         "txtFecha<TxtFechaAlta"},
    };
    // Each case uses a fresh screen. A refusal must keep the screen in Agregando mode with the
    // cursor on the faulty field, and Cancelar then discards the attempt.
    for (const CasoPantalla& c : casos) {
        auto f = Abrir();
        f->Nuevo();
        QTest::keyClicks(Numero(*f), c.numero);
        QTest::keyClicks(Fecha(*f), c.fecha);
        if (c.domicilio) CargarDomicilio(*f, "Mitre");
        mensajes.Limpiar();
        f->Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Aceptar);
        ASSERT_EQ(mensajes.mensajes.size(), 1) << c.mensaje;
        EXPECT_EQ(mensajes.mensajes[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(mensajes.mensajes[0].titulo, "Atención:");
        EXPECT_EQ(Foco(*f), c.foco) << c.mensaje;
        EXPECT_EQ(f->ModoActual(), FrmEmpSucursales::Modo::Agregando);
        f->Cancelar();
    }
    // After all the refusals only the seeded branch and its address exist.
    EXPECT_EQ(Cuenta("select count(*) from EmpSucursales"), 1);
    EXPECT_EQ(Filas(), QStringList({"0/2/1/Calle 7"}));
}

TEST_F(PantallaSucursales, CancellingANewBranchAfterItsAddressLeavesNoAddress) {
    Sucursal(0, 1, 7);
    const QStringList antes = Filas();
    auto f = Abrir();
    f->Nuevo();
    CargarDomicilio(*f, "Nueva");
    // The address of the unsaved branch is already stored as a row before the branch is accepted.
    EXPECT_EQ(Cuenta("select count(*) from Domicilios where CodReferencia = -2"), 1);
    // Esc cancels the new branch and must delete that address row, then show the selected branch's
    // address again.
    QTest::keyClick(f->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(f->ModoActual(), FrmEmpSucursales::Modo::Mostrando);
    EXPECT_EQ(Filas(), antes);
    EXPECT_EQ(FilasCopia(), 0);
    EXPECT_EQ(Dom(*f)->Texto(), "Calle 7 100, Villa Serena");
}

TEST_F(PantallaSucursales, ClosingTheScreenWhileEditingIsACancel) {
    Sucursal(0, 1, 7);
    Sucursal(0, 2, 8);
    const QStringList antes = Filas();
    auto f = Abrir();
    f->Editar();
    QTest::keyClicks(Numero(*f), "9");
    CargarDomicilio(*f, "Cambiada");
    // close returns true while editing and acts as Cancelar: both the typed number and the changed
    // address are discarded.
    EXPECT_TRUE(f->close());
    EXPECT_EQ(Filas(), antes);
    EXPECT_EQ(FilasCopia(), 0);
    EXPECT_EQ(Cuenta("select Numero from EmpSucursales where CodSucursal = 1"), 7);
}

TEST_F(PantallaSucursales, EditedAddressIsKeptWithTheBranch) {
    Sucursal(0, 1, 7);
    auto f = Abrir();
    f->Editar();
    CargarDomicilio(*f, "Cambiada");
    // Aceptar keeps the changed address under the branch's reference and leaves no copy behind.
    f->Aceptar();
    EXPECT_EQ(Filas(), QStringList({"0/2/1/Cambiada"}));
    EXPECT_EQ(FilasCopia(), 0);
}

TEST_F(PantallaSucursales, WorksOnTheCurrentDeclarationsCopy) {
    Sucursal(0, 1, 7);
    Sucursal(5, 1, 7);
    ctx.Sistema.CodDJ = 5;
    auto f = Abrir();
    // With declaration 5 current, the list shows only that declaration's branch.
    EXPECT_EQ(Lista(*f), QStringList({"7 01/01/2004"}));
    // The queued Si answers the confirmation that EliminarDato asks.
    mensajes.respuestas.enqueue(clsMsgBox::Si);
    f->EliminarDato();
    EXPECT_EQ(mensajes.Ultimo(), "Confirma eliminación de la sucursal seleccionada?");
    EXPECT_TRUE(Lista(*f).isEmpty());
    EXPECT_EQ(f->Barra()->Estado(), 1);
    // Only declaration 5's branch and address are deleted. The live register's copy stays.
    EXPECT_EQ(Filas(), QStringList({"0/2/1/Calle 7"}));
    EXPECT_EQ(Cuenta("select count(*) from EmpSucursales"), 1);
}

TEST_F(PantallaSucursales, DeletionsAskFirstAndNoKeepsEverything) {
    Sucursal(0, 1, 7);
    Sucursal(0, 2, 8);
    auto f = Abrir();
    // With no answer queued, both questions are answered No and nothing is deleted.
    f->EliminarDato(); // the default answer is No
    f->EliminarTodos();
    EXPECT_EQ(mensajes.mensajes.size(), 2);
    EXPECT_EQ(mensajes.Ultimo(), "Confirma eliminación de todas las sucursales?");
    EXPECT_EQ(Lista(*f).size(), 2);
    mensajes.respuestas.enqueue(clsMsgBox::Si);
    // Confirmed this time, EliminarTodos removes both branches and their addresses.
    f->EliminarTodos();
    EXPECT_TRUE(Lista(*f).isEmpty());
    EXPECT_EQ(Filas(), QStringList());
}
