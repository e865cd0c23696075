/*
 * These tests drive the client and supplier register screen through its toolbar, keys and fields,
 * and check what it writes to EmpProClie and Domicilios. The ClieProv fixture gives the agent its
 * general data, then opens the screen either as a list or, with an Abridor as opener, in add mode.
 * Its helpers seed subjects and addresses, fill the fields, read the names in the list and count
 * rows. Rows are seeded before the screen opens so the list loads them. Tests that involve a
 * declaration set ctx.Sistema.CodDJ first and check that the screen sets it to 0 while open and
 * puts it back on the way out.
 */
#include "register/screens/FrmEmpClieProv.h"
#include "register/screens/frmDomicilios.h"
#include "register/screens/ucnDom.h"
#include "support/test_generales_entorno.h"
#include "ui_kit/TORVCuit.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QSqlQueryModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTimer>

using namespace entorno;

namespace {

// Subjects' CUITs with a right check digit.
const QString CuitA = QStringLiteral("27111111117");
const QString CuitB = QStringLiteral("20333333334");
const QString CuitC = QStringLiteral("30500000003");

// The message expected when a subject that is not inscribed has no address.
const QString MsgDomicilio = QStringLiteral("Debe ingresar el domicilio del cliente ó proveedor");

// A detail-entry screen as the add mode sees it: a CUIT field and its change procedure.
class Abridor : public FrmEmpClieProv::Formulario {
public:
    // The screen reads this field when it starts a new subject and writes the saved CUIT back into
    // it.
    TORVCuit campo;
    QStringList buscados; // the CUIT in the field each time the lookup ran
    TORVCuit* TxtNroCUIT() override { return &campo; }
    // Recording the field's text on each call lets a test check both whether the CUIT was handed
    // back and how many times the lookup ran.
    void TxtNroCUIT_Change() override { buscados << campo.Text(); }
};

class ClieProv : public Registro {
protected:
    // Every test runs against agent Juridica, so its general data row is inserted once here,
    // before any screen opens.
    ClieProv() {
        // The screens behind the tree node need the general data and the signatory.
        Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, SedeDependencia, FirApellido) "
            "values (?, 0, 1, 0, 'Pereyra')",
            {Juridica});
    }

    // The add-mode setters run before show() so the screen opens already in add mode. The screen
    // keeps only the opener's pointer, so the tests declare the Abridor before the screen, and it
    // is destroyed after it. Waiting for activation lets key clicks and focus checks reach the
    // window.
    std::unique_ptr<FrmEmpClieProv> Abrir(Abridor* abridor = nullptr) {
        auto p = std::make_unique<FrmEmpClieProv>(ctx);
        if (abridor) {
            p->setMostrarAgregar(true);
            p->setFormulario(abridor);
        }
        p->show();
        p->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        return p;
    }

    // The defaults give a subject of the live register (CodDJ 0) with situation 0, number
    // "12345679" and no convenio.
    void Sujeto(long codigo, const QString& nombre, const QString& cuit, long codDJ = 0,
                long situacion = 0, const QString& nro = "12345679") {
        Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, "
            "SituacionIB, NroIB, EsConvenio) values (?, ?, ?, ?, ?, ?, ?, 0)",
            {Juridica, qlonglong(codDJ), qlonglong(codigo), nombre, cuit, qlonglong(situacion),
             nro});
    }
    // CodReferencia and CodDomicilio both take the subject code, and CodDueño is 3. CodReferencia
    // is the column the screen matches against CodClieProv.
    void DomicilioDe(long codigo, const QString& calle, long codDJ = 0) {
        Sql("insert into Domicilios (CUIT, CodDJ, \"CodDueño\", CodReferencia, CodDomicilio, "
            "CodTipoDomicilio, Calle, Numero, Localidad, CodPostal, CodProvincia) "
            "values (?, ?, 3, ?, ?, 0, ?, 10, 'Villa Serena', '5500', 16)",
            {Juridica, qlonglong(codDJ), qlonglong(codigo), qlonglong(codigo), calle});
    }

    // Enters an address through the "..." button and the address window, as the user does.
    void EntrarDomicilio(FrmEmpClieProv& p, const QString& calle) {
        // The button click below blocks while the modal address window runs. Queuing the lambda
        // with a zero delay makes it run inside that window's event loop, after the window is
        // already the active modal widget.
        QTimer::singleShot(0, [calle] {
            auto* w = qobject_cast<frmDomicilios*>(QApplication::activeModalWidget());
            if (!w) {
                ADD_FAILURE() << "no address window";
                return;
            }
            // Each pair is a position passed to ControlDe and the text for that line edit. The
            // window then shows the street followed by "123", as the address test checks with
            // "Belgrano 123".
            const QList<std::pair<int, QString>> campos{
                {2, calle}, {3, "123"}, {12, "Villa Serena"}, {13, "5500"}};
            for (const auto& [posicion, texto] : campos)
                qobject_cast<QLineEdit*>(w->ControlDe(posicion))->setText(texto);
            w->Aceptar();
            // If Aceptar leaves the window open, its validation refused the data. reject() closes
            // the window so the click at the end of this helper returns instead of waiting
            // forever.
            if (w->isVisible()) {
                ADD_FAILURE() << "the address window refused: " << Foco();
                w->reject();
            }
        });
        p.ControlDomicilio()->Boton()->click();
    }

    // A new subject with valid data, ready to accept.
    void Completar(FrmEmpClieProv& p, const QString& nombre, const QString& cuit,
                   const QString& situacion = "0", const QString& nro = "12345679") {
        // The number is typed only for situation "0", because for other situations the number
        // field and the convenio box are hidden.
        Escribir(p, "TxtApellidoYNombre", nombre);
        EscribirCuit(p, "TxtCuitProv", cuit);
        Elegir(p, "CboSituacionIB", situacion);
        if (situacion == "0") Escribir(p, "TxtNroIB", nro);
    }

    // QSqlQueryModel fetches rows lazily, so every batch is fetched before counting. The name is
    // taken from column 1.
    QStringList Nombres(FrmEmpClieProv& p) {
        auto* m = qobject_cast<QSqlQueryModel*>(p.Lista()->model());
        while (m->canFetchMore())
            m->fetchMore();
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->data(m->index(i, 1)).toString();
        return r;
    }

    // The condition is pasted into the SQL text unchanged. The default "1 = 1" counts every row of
    // the table.
    long Contar(const QString& tabla, const QString& condicion = "1 = 1") {
        return Valor("select count(*) from " + tabla + " where " + condicion).toLongLong();
    }
};

// Each case starts from valid data, breaks exactly one thing and expects a single warning, focus
// on the faulty field, the screen still editing, and no new row.
TEST_F(ClieProv, ValidationReportsTheFirstFailureAndFocusesItsField) {
    // This seeded subject owns CuitC, which the last case reuses to trigger the duplicate check.
    // It is also the single row that the count expects.
    Sujeto(1, "Existente SA", CuitC);
    struct Caso {
        const char* nombre;
        std::function<void(FrmEmpClieProv&)> estropear;
        QString mensaje;
        QString foco;
    };
    const QList<Caso> casos{
        {"no name", [](auto& p) { Escribir(p, "TxtApellidoYNombre", ""); },
         "Debe ingresar el apellido y nombre", "TxtApellidoYNombre"},
        {"name of apostrophes only", [](auto& p) { Escribir(p, "TxtApellidoYNombre", "''"); },
         "Debe ingresar el apellido y nombre", "TxtApellidoYNombre"},
        {"no CUIT", [](auto& p) { EscribirCuit(p, "TxtCuitProv", ""); },
         "Debe ingresar el número de CUIT", "TxtCuitProv"},
        {"wrong check digit", [](auto& p) { EscribirCuit(p, "TxtCuitProv", "27111111110"); },
         "El número de CUIT no es válido", "TxtCuitProv"},
        {"no situation", [](auto& p) { Elegir(p, "CboSituacionIB", ""); },
         "Debe ingresar la situación ante Ingresos Brutos", "CboSituacionIB"},
        {"direct number of 6 digits", [](auto& p) { Escribir(p, "TxtNroIB", "123456"); },
         "El número de inscripción debe tener 8 posiciones", "TxtNroIB"},
        {"direct check digit", [](auto& p) { Escribir(p, "TxtNroIB", "12345678"); },
         "El número de inscripción no cumple con el dígito verificador", "TxtNroIB"},
        {"convenio of 8 digits",
         [](auto& p) {
             // Ticking the convenio box switches the number to the 10-digit convenio rules.
             Control<QCheckBox>(p, "ChkEsConvenio")->click();
             Escribir(p, "TxtNroIB", "90112345");
         },
         "El número de inscripción de convenio debe tener 10 posiciones", "TxtNroIB"},
        {"convenio from 925",
         [](auto& p) {
             Control<QCheckBox>(p, "ChkEsConvenio")->click();
             Escribir(p, "TxtNroIB", "9251234563");
         },
         "El número de inscripción de convenio debe empezar por 901-924", "TxtNroIB"},
        {"convenio check digit",
         [](auto& p) {
             Control<QCheckBox>(p, "ChkEsConvenio")->click();
             Escribir(p, "TxtNroIB", "9011234564");
         },
         "El número de convenio no cumple con el dígito verificador", "TxtNroIB"},
        {"not inscribed without address", [](auto& p) { Elegir(p, "CboSituacionIB", "1"); },
         MsgDomicilio, "Domicilio"},
        {"same CUIT as another", [](auto& p) { EscribirCuit(p, "TxtCuitProv", CuitC); },
         "Ya existe un cliente o proveedor con el mismo número de CUIT", "TxtCuitProv"},
    };
    auto p = Abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case begins with a fresh Nuevo, and the Cancelar at the end of the loop leaves the
        // screen ready for it.
        Pulsar(*p->Barra(), TORVBot::Nuevo);
        Completar(*p, "Nuevo Sujeto", CuitA);
        c.estropear(*p);
        // Clearing first means only the warnings raised by this Aceptar are counted.
        mensaje.Limpiar();
        Pulsar(*p->Barra(), TORVBot::Aceptar);
        ASSERT_EQ(mensaje.mensajes.size(), 1);
        EXPECT_EQ(mensaje.Ultimo(), c.mensaje);
        EXPECT_EQ(mensaje.mensajes.last().titulo, "Atención:");
        EXPECT_TRUE(TieneFoco(*p, c.foco)) << Foco();
        EXPECT_TRUE(p->Editando());
        EXPECT_EQ(Contar("EmpProClie"), 1);
        Pulsar(*p->Barra(), TORVBot::Cancelar);
    }
}

TEST_F(ClieProv, SavesInscribedSubjectsWithTheirNumbersAndACleanName) {
    auto p = Abrir();
    // State 1 is what the toolbar shows on an empty list. It is 0 after a save and 2 in add mode.
    EXPECT_EQ(p->Barra()->Estado(), 1);
    // Enter on the empty list starts a new subject.
    QTest::keyClick(p->Lista(), Qt::Key_Return);
    ASSERT_TRUE(p->Editando());
    EXPECT_TRUE(TieneFoco(*p, "TxtApellidoYNombre")) << Foco();
    // The apostrophe in the name is stripped on save, giving "DAlessandro, Juan" below.
    Completar(*p, "D'Alessandro, Juan", CuitA, "0", "1234560"); // 7 digits are accepted
    // Return on the last field accepts the subject just as the Aceptar button does.
    QTest::keyClick(Control<QLineEdit>(*p, "TxtNroIB"), Qt::Key_Return);
    ASSERT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    EXPECT_FALSE(p->Editando());
    EXPECT_EQ(p->Barra()->Estado(), 0);

    Pulsar(*p->Barra(), TORVBot::Nuevo);
    Completar(*p, "Cooperativa Norte", CuitC);
    auto* convenio = Control<QCheckBox>(*p, "ChkEsConvenio");
    convenio->click();
    // Ticking convenio raises the length limit to 10 and empties the number typed for situation 0.
    EXPECT_EQ(Control<QLineEdit>(*p, "TxtNroIB")->maxLength(), 10);
    EXPECT_EQ(Control<QLineEdit>(*p, "TxtNroIB")->text(), "");
    Escribir(*p, "TxtNroIB", "9011234563");
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();

    const QSqlRecord a = Fila("select * from EmpProClie where CuitProv = ?", {CuitA});
    EXPECT_EQ(a.value("ApellidoYNombre").toString(), "DAlessandro, Juan");
    EXPECT_EQ(a.value("CUIT").toString(), Juridica);
    EXPECT_EQ(a.value("CodDJ").toInt(), 0);
    // Codes are handed out in order: the first subject gets 1 and the second gets 2.
    EXPECT_EQ(a.value("CodClieProv").toInt(), 1);
    EXPECT_EQ(a.value("SituacionIB").toInt(), 0);
    EXPECT_EQ(a.value("NroIB").toString(), "1234560");
    EXPECT_EQ(a.value("EsConvenio").toInt(), 0);
    const QSqlRecord c = Fila("select * from EmpProClie where CuitProv = ?", {CuitC});
    EXPECT_EQ(c.value("CodClieProv").toInt(), 2);
    EXPECT_EQ(c.value("NroIB").toString(), "9011234563");
    EXPECT_EQ(c.value("EsConvenio").toInt(), 1);
    // The saved subject is the current row.
    EXPECT_EQ(p->CodigoActual(), 2);
    EXPECT_EQ(Control<QLineEdit>(*p, "TxtApellidoYNombre")->text(), "Cooperativa Norte");
}

TEST_F(ClieProv, ANotInscribedSubjectNeedsNoNumberButAnAddress) {
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Nuevo);
    Completar(*p, "Gómez Luis", CuitB, "1");
    EXPECT_TRUE(Control<QLineEdit>(*p, "TxtNroIB")->isHidden());
    EXPECT_TRUE(Control<QCheckBox>(*p, "ChkEsConvenio")->isHidden());
    EntrarDomicilio(*p, "Belgrano");
    // The address waits under the provisional owner code until the subject is saved.
    EXPECT_EQ(Contar("Domicilios", "CodDJ = 0 and CodReferencia = -2"), 1);
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();

    const QSqlRecord r = Fila("select * from EmpProClie");
    EXPECT_EQ(r.value("SituacionIB").toInt(), 1);
    EXPECT_EQ(r.value("NroIB").toString(), "");
    const QSqlRecord d = Fila("select * from Domicilios");
    EXPECT_EQ(d.value("CodDJ").toInt(), 0);
    EXPECT_EQ(d.value("CodDueño").toInt(), 3);
    EXPECT_EQ(d.value("CodReferencia").toInt(), r.value("CodClieProv").toInt());
    EXPECT_EQ(d.value("Calle").toString(), "Belgrano");
    EXPECT_TRUE(p->ControlDomicilio()->Texto().startsWith("Belgrano 123"));
}

TEST_F(ClieProv, CancellingANewSubjectAfterEnteringItsAddressLeavesNoAddress) {
    Sujeto(1, "Existente SA", CuitC);
    DomicilioDe(1, "Mitre");
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Nuevo);
    Completar(*p, "Gómez Luis", CuitB, "1");
    EntrarDomicilio(*p, "Belgrano");
    // Escape cancels the new subject. Its provisional address goes with it, while Mitre, the
    // address of the existing subject, stays and is shown again.
    QTest::keyClick(Control<QLineEdit>(*p, "TxtApellidoYNombre"), Qt::Key_Escape);
    EXPECT_FALSE(p->Editando());
    EXPECT_EQ(Contar("EmpProClie"), 1);
    EXPECT_EQ(Contar("Domicilios"), 1);
    EXPECT_EQ(Valor("select Calle from Domicilios").toString(), "Mitre");
    EXPECT_TRUE(p->ControlDomicilio()->Texto().startsWith("Mitre"));
}

TEST_F(ClieProv, EditingKeepsTheCodeAndMayKeepTheSameCuit) {
    Sujeto(1, "Alfa", CuitA);
    Sujeto(2, "Beta", CuitB);
    auto p = Abrir();
    // The list sorts by name in descending order, so Beta comes first and is the current subject
    // (code 2).
    ASSERT_EQ(Nombres(*p), (QStringList{"Beta", "Alfa"}));
    EXPECT_EQ(p->CodigoActual(), 2);
    Pulsar(*p->Barra(), TORVBot::Editar);
    EXPECT_TRUE(TieneFoco(*p, "TxtApellidoYNombre")) << Foco();
    EXPECT_EQ(Control<QLineEdit>(*p, "TxtApellidoYNombre")->text(), "Beta");
    Escribir(*p, "TxtApellidoYNombre", "Beta Renombrada");
    // The subject keeps its own CUIT, which must not count as a duplicate of itself.
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    EXPECT_EQ(Valor("select ApellidoYNombre from EmpProClie where CodClieProv = 2").toString(),
              "Beta Renombrada");
    EXPECT_EQ(Contar("EmpProClie"), 2);
}

TEST_F(ClieProv, ListSortsByNameDescendingAndHeaderClicksToggleAndSurviveASave) {
    Sujeto(1, "Beta", CuitB);
    Sujeto(2, "Alfa", CuitC);
    Sujeto(3, "Gama", CuitA);
    auto p = Abrir();
    EXPECT_EQ(Nombres(*p), (QStringList{"Gama", "Beta", "Alfa"}));
    auto* cabecera = p->Lista()->horizontalHeader();
    // Clicking 5 px inside the section at half the header's height lands on that column's section.
    const auto clic = [cabecera](int columna) {
        QTest::mouseClick(
            cabecera->viewport(), Qt::LeftButton, {},
            QPoint(cabecera->sectionViewportPosition(columna) + 5, cabecera->height() / 2));
    };
    const int cuit = 2;
    // The first click on the CUIT column sorts it ascending, a second click reverses it, and a
    // click on the name column sorts names ascending.
    clic(cuit);
    EXPECT_EQ(Nombres(*p), (QStringList{"Beta", "Gama", "Alfa"})); // 20…, 27…, 30…
    clic(cuit);
    EXPECT_EQ(Nombres(*p), (QStringList{"Alfa", "Gama", "Beta"}));
    clic(1);
    EXPECT_EQ(Nombres(*p), (QStringList{"Alfa", "Beta", "Gama"}));
    // Saving refreshes the list in the same order.
    Pulsar(*p->Barra(), TORVBot::Editar);
    // An edit accepted without changes still saves and reloads the list, which must keep the order
    // chosen by the last header click.
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    EXPECT_EQ(Nombres(*p), (QStringList{"Alfa", "Beta", "Gama"}));
}

TEST_F(ClieProv, ASubjectUsedByADetailLineOfAnyDeclarationCannotBeDeleted) {
    Declaracion(5);
    Sujeto(1, "Alfa", CuitA);
    Sujeto(2, "Beta", CuitB);
    DomicilioDe(2, "Mitre");
    // This retention belongs to declaration 5, not the live register, yet it still blocks deleting
    // subject 2.
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, CodClienteProv) values (?, 5, 1, "
        "2)",
        {Juridica});
    auto p = Abrir();
    ASSERT_EQ(p->CodigoActual(), 2);
    Pulsar(*p->Barra(), TORVBot::EliminarDato);
    ASSERT_EQ(mensaje.mensajes.size(), 1);
    EXPECT_EQ(mensaje.Ultimo(),
              "No se pueden eliminar el cliente/proveedor porque hay retenciones/percepciones "
              "cargadas");
    // The refusal comes with no icon and without asking for confirmation first, and it leaves
    // subject 2 and its address in place.
    EXPECT_EQ(mensaje.mensajes.last().icono, clsMsgBox::Icono::Ninguno);
    EXPECT_EQ(Contar("EmpProClie"), 2);
    EXPECT_EQ(Contar("Domicilios"), 1);

    // "Eliminar Todos" is refused while any detail line of the agent exists.
    mensaje.Limpiar();
    Pulsar(*p->Barra(), TORVBot::EliminarTodos);
    EXPECT_EQ(mensaje.Ultimo(),
              "No se pueden eliminar los clientes/proveedores porque hay retenciones/percepciones "
              "cargadas");
    EXPECT_EQ(Contar("EmpProClie"), 2);
}

TEST_F(ClieProv, DeletingAsksFirstAndTakesTheAddressAlong) {
    Sujeto(1, "Alfa", CuitA);
    Sujeto(2, "Beta", CuitB);
    DomicilioDe(1, "Mitre");
    DomicilioDe(2, "Belgrano");
    // A line of another subject code of another agent does not block anything.
    Sql("insert into DedPercepciones (CUIT, CodDJ, CodPercepcion, CodClienteProv) "
        "values (?, 1, 1, 2)",
        {Fisica});
    auto p = Abrir();
    ASSERT_EQ(p->CodigoActual(), 2);
    // Queued answers are consumed by the confirmation boxes in order. This No cancels the first
    // deletion.
    mensaje.respuestas << clsMsgBox::No;
    Pulsar(*p->Barra(), TORVBot::EliminarDato);
    EXPECT_EQ(mensaje.Ultimo(), "Confirma eliminación del cliente ó proveedor seleccionado?");
    EXPECT_EQ(mensaje.mensajes.last().botones, clsMsgBox::Botones::SiNo);
    EXPECT_EQ(Contar("EmpProClie"), 2);

    mensaje.respuestas << clsMsgBox::Si;
    Pulsar(*p->Barra(), TORVBot::EliminarDato);
    EXPECT_EQ(Contar("EmpProClie"), 1);
    // Deleting Beta also removed Belgrano, its address, and the current row moved to Alfa, the
    // only subject left.
    EXPECT_EQ(Valor("select Calle from Domicilios").toString(), "Mitre");
    EXPECT_EQ(p->CodigoActual(), 1);

    mensaje.respuestas << clsMsgBox::Si;
    Pulsar(*p->Barra(), TORVBot::EliminarTodos);
    EXPECT_EQ(mensaje.Ultimo(), "Confirma eliminación de todos los clientes-proveedores?");
    EXPECT_EQ(Contar("EmpProClie"), 0);
    EXPECT_EQ(Contar("Domicilios"), 0);
    // Once everything is deleted, the toolbar goes back to the state it shows for an empty list.
    EXPECT_EQ(p->Barra()->Estado(), 1);
}

TEST_F(ClieProv, InsideADeclarationWorksOnTheLiveRegisterAndRestoresItOnEveryWayOut) {
    Declaracion(3);
    Sujeto(1, "Del Padron", CuitA);
    // Both rows share code 1: one in the live register, one as the copy held by declaration 3.
    Sujeto(1, "Copia De La DJ", CuitA, 3);
    struct Salida {
        const char* nombre;
        std::function<void(FrmEmpClieProv&)> salir;
        bool cierra; // false: the screen is destroyed while still open
    };
    const QList<Salida> salidas{
        {"Salir", [](auto& p) { Pulsar(*p.Barra(), TORVBot::Salir); }, true},
        {"Esc", [](auto& p) { QTest::keyClick(p.Lista(), Qt::Key_Escape); }, true},
        {"close box", [](auto& p) { p.close(); }, true},
        {"close box while editing",
         [](auto& p) {
             Pulsar(*p.Barra(), TORVBot::Nuevo);
             p.close();
         },
         true},
        {"destroyed while open", [](auto&) {}, false},
    };
    for (const Salida& s : salidas) {
        SCOPED_TRACE(s.nombre);
        // The declaration is set again on each pass because an open screen sets it to 0.
        ctx.Sistema.CodDJ = 3;
        {
            auto p = Abrir();
            EXPECT_EQ(ctx.Sistema.CodDJ, 0);
            // Only the live copy (CodDJ 0) is listed, not declaration 3's copy.
            EXPECT_EQ(Nombres(*p), QStringList{"Del Padron"});
            s.salir(*p);
            if (s.cierra) {
                EXPECT_FALSE(p->isVisible());
                EXPECT_EQ(ctx.Sistema.CodDJ, 3);
            }
        }
        EXPECT_EQ(ctx.Sistema.CodDJ, 3);
    }

    // What is saved belongs to the live register.
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Nuevo);
    Completar(*p, "Nuevo", CuitB);
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    EXPECT_EQ(Valor("select CodDJ from EmpProClie where CuitProv = ?", {CuitB}).toInt(), 0);
    // Its code follows every code of the agent, the declaration's copies included.
    EXPECT_EQ(Valor("select CodClieProv from EmpProClie where CuitProv = ?", {CuitB}).toInt(), 2);
    Pulsar(*p->Barra(), TORVBot::Salir);
    EXPECT_EQ(ctx.Sistema.CodDJ, 3);
}

TEST_F(ClieProv, AddModeOpensOnANewSubjectAndHandsItsCuitBack) {
    Declaracion(3);
    ctx.Sistema.CodDJ = 3;
    Abridor abridor;
    auto p = Abrir(&abridor);
    EXPECT_TRUE(p->Lista()->isHidden());
    // Without the list the window shrinks to the fields: no empty band below them.
    EXPECT_EQ(p->height(), p->sizeHint().height());
    EXPECT_TRUE(p->Editando());
    EXPECT_EQ(p->Barra()->Estado(), 2);
    EXPECT_TRUE(TieneFoco(*p, "TxtApellidoYNombre")) << Foco();
    EXPECT_EQ(ctx.Sistema.CodDJ, 0);

    Completar(*p, "Nuevo Proveedor", CuitA, "1");
    EntrarDomicilio(*p, "Sarmiento");
    QTest::keyClick(Control<QLineEdit>(*p, "TxtApellidoYNombre"), Qt::Key_Return);
    ASSERT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    EXPECT_FALSE(p->isVisible());
    // A single entry shows the saved CUIT was written back into the opener's field and the lookup
    // ran exactly once.
    EXPECT_EQ(abridor.buscados, QStringList{CuitA});
    EXPECT_EQ(ctx.Sistema.CodDJ, 3);
    EXPECT_EQ(Valor("select CodDJ from EmpProClie where CuitProv = ?", {CuitA}).toInt(), 0);
    // The address ends up under the new subject's code 1 in the live register.
    EXPECT_EQ(Contar("Domicilios", "CodReferencia = 1 and CodDJ = 0"), 1);
    // No provisional (negative reference) or declaration address is left behind.
    EXPECT_EQ(Contar("Domicilios", "CodDJ <> 0 or CodReferencia < 0"), 0);
}

TEST_F(ClieProv, AddModeStartsFromTheCuitTypedInTheOpener) {
    Abridor abridor;
    // The screen copies the CUIT already typed in the opener into the new subject's CUIT field.
    abridor.campo.setText(CuitB);
    auto p = Abrir(&abridor);
    EXPECT_EQ(Control<TORVCuit>(*p, "TxtCuitProv")->Text(), CuitB);
    EXPECT_TRUE(Control<QLineEdit>(*p, "TxtApellidoYNombre")->text().isEmpty());
    EXPECT_TRUE(TieneFoco(*p, "TxtApellidoYNombre")) << Foco();
}

TEST_F(ClieProv, CancellingTheAddModeHandsNothingBackAndLeavesNoAddress) {
    Declaracion(3);
    ctx.Sistema.CodDJ = 3;
    Abridor abridor;
    auto p = Abrir(&abridor);
    Completar(*p, "Nuevo Proveedor", CuitA, "1");
    EntrarDomicilio(*p, "Sarmiento");
    QTest::keyClick(Control<QLineEdit>(*p, "TxtApellidoYNombre"), Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    // An empty list shows the opener's lookup never ran, so nothing was handed back.
    EXPECT_TRUE(abridor.buscados.isEmpty());
    EXPECT_EQ(ctx.Sistema.CodDJ, 3);
    EXPECT_EQ(Contar("EmpProClie"), 0);
    EXPECT_EQ(Contar("Domicilios"), 0);
}

TEST_F(ClieProv, ImportButtonIsShownDisabledAndSaysWhy) {
    auto p = Abrir();
    QPushButton* importar = p->Barra()->BotonDe(TORVBot::Importar);
    EXPECT_TRUE(Visible(*p->Barra(), TORVBot::Importar));
    EXPECT_FALSE(importar->isEnabled());
    // The tooltip text comes from the screen's public TooltipImportar constant.
    EXPECT_EQ(importar->toolTip(), FrmEmpClieProv::TooltipImportar);
    // On the empty list: New, Import and Exit only.
    EXPECT_TRUE(Visible(*p->Barra(), TORVBot::Nuevo));
    EXPECT_FALSE(Visible(*p->Barra(), TORVBot::Editar));
    EXPECT_FALSE(Visible(*p->Barra(), TORVBot::EliminarDato));
}

} // namespace

namespace {

TEST_F(ClieProv, TabFollowsTheFieldsInOrder) {
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Nuevo);
    ASSERT_TRUE(TieneFoco(*p, "TxtApellidoYNombre")) << Foco();
    for (const char* siguiente :
         {"TxtCuitProv", "CboSituacionIB", "ChkEsConvenio", "TxtNroIB", "Domicilio"}) {
        // Tab goes to whichever widget holds focus, so each step starts from the field the
        // previous step reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(TieneFoco(*p, siguiente)) << siguiente << " expected, got " << Foco();
    }
}

} // namespace

TEST_F(ClieProv, ALongNameIsShownWhole) {
    // 70 characters, wide letters included.
    const QString largo = "WALDEMAR MONTGOMERY-WEISSMÜLLER, MAXIMILIANO GUADALUPE DOMÍNGUEZ WWWWW";
    // The assertion guards the length so that the width check below tests a full 70-character
    // name.
    ASSERT_EQ(largo.size(), 70);
    Sujeto(1, largo, CuitA);
    auto p = Abrir();
    auto* caja = Control<QLineEdit>(*p, "TxtApellidoYNombre");
    ASSERT_EQ(caja->text(), largo);
    // Pending events are processed so the box reaches its final size before it is measured.
    QApplication::processEvents();
    // The text area of the box holds the whole name: nothing scrolled away at either end.
    QStyleOptionFrame opcion;
    opcion.initFrom(caja);
    // SE_LineEditContents is the text area inside the frame. It must be at least as wide as the
    // full name's advance for no part of the name to scroll out of view.
    const QRect texto = caja->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, caja);
    EXPECT_GE(texto.width(), caja->fontMetrics().horizontalAdvance(largo))
        << "box " << caja->width() << " px";
}
