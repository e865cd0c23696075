/*
 * Tests for the tree controller ClsArbol: how it builds the main and declaration trees, marks a
 * node as filled from the agent's rows, checks preconditions before opening a node's screen, keeps
 * the current declaration in ctx.Sistema, and deletes a node's rows. Most tests use the recording
 * ControlGrabado in place of a tree control, against tables the fixture creates in a fresh test
 * database. The VentanaArbol tests use the real window and TORVTree view instead. Choices go
 * through Elegir, which reports either the screen that opened or the last message box text.
 */
#include "common/clsMsgBoxGrabado.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "programa/screens/frmDatosEmp.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"
#include "ui_kit/ControlArbolTORV.h"
#include "ui_kit/TORVTree.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Agente is the context's current agent; rows under OtroAgente must never mark a node or be
// deleted with Agente's rows.
const QString Agente = QStringLiteral("30712345671");
const QString OtroAgente = QStringLiteral("20123456786");

// Expected box texts, compared exactly against the last recorded message.
const QString MsgEmpresa = QStringLiteral("Debe ingresar los datos de la Empresa");
const QString MsgFirmante = QStringLiteral("Debe ingresar los datos del Firmante");
const QString MsgRetenciones = QStringLiteral("Debe ingresar los datos de Retenciones");
const QString MsgPercepciones = QStringLiteral("Debe ingresar los datos de Percepciones");
const QString MsgLiquidacion =
    QStringLiteral("Debe ingresar a la liquidación antes de ingresar pagos parciales");

// Tables that only need to hold rows of an agent and a declaration.
const QStringList TablasSimples = {"EmpSucursales",
                                   "EmpProClie",
                                   "VolIntereses",
                                   "VolMultas",
                                   "PagosACuenta",
                                   "DedRetenciones",
                                   "DedRetencionesAnuladas",
                                   "DedPercepciones",
                                   "DedPercepcionesAnuladas",
                                   "DedSaldosFavor",
                                   "DJLiquidacion",
                                   "DJPagosParciales"};

// Records what the controller asks of a tree control.
class ControlGrabado : public ClsArbol::Control {
public:
    // borrados counts Clear calls and cargas counts ARB_CargarArbol calls, so a test can check
    // that a tree was rebuilt exactly once.
    int borrados = 0;
    int cargas = 0;
    // Each entry is the key list of one expand or refresh call, kept in call order.
    QList<QList<long>> expandidos;
    QList<QList<long>> refrescos;
    // Node codes in the order they were added; Clear empties it so only the latest build remains.
    QList<long> codigos;

    void Clear() override {
        ++borrados;
        codigos.clear();
    }
    // Only the code is kept; parent, image and caption are ignored, so these tree tests check
    // structure and order but not captions.
    void ARB_AgregarNodo(long, long codigo, int, const QString&, int) override {
        codigos << codigo;
    }
    // Nodes added with database and query parameters are recorded in the same list as plain nodes,
    // so their codes appear in sequence with them.
    void ARB_AgregarNodoIterador(long, long codigo, const QSqlDatabase&, const QString&,
                                 const QVariantList&, const QString&, bool, int) override {
        codigos << codigo;
    }
    void ARB_CargarArbol() override { ++cargas; }
    void ARB_Expandir(bool, const QList<long>& claves) override { expandidos << claves; }
    void ARB_RefrescarNodo(const QList<long>& claves) override { refrescos << claves; }
};

class Arbol : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own database file under the fixture's folder, with Agente as the
        // current agent.
        ctx.Base = CarpetaPrueba::Abrir(carpeta.Raiz() + "/Kestal.mdb");
        ctx.Zaho.Cuit = Agente;
        // Only the columns the controller reads are created: EmpGenerales holds the register whose
        // head office and signatory surname decide the preconditions, DJDatos the declarations,
        // Domicilios addresses keyed by owner kind.
        QString ddl = "CREATE TABLE EmpGenerales (CUIT TEXT, CodDJ INTEGER, CodTipoAgente INTEGER,"
                      " NroInscripcionRetencion TEXT, NroInscripcionPercepcion TEXT,"
                      " SedeDependencia INTEGER, FirApellido TEXT);"
                      "CREATE TABLE DJDatos (CUIT TEXT, CodDJ INTEGER, Año INTEGER, mes INTEGER,"
                      " Secuencia INTEGER, TipoDJ INTEGER, FCreacion TEXT, SinMovimiento INTEGER);"
                      "CREATE TABLE Domicilios (CUIT TEXT, CodDJ INTEGER, \"CodDueño\" INTEGER,"
                      " CodReferencia INTEGER);";
        // Every simple table gets the same three columns, so Fila and Cuantas work on any of them.
        for (const QString& t : TablasSimples)
            ddl += "CREATE TABLE " + t + " (CUIT TEXT, CodDJ INTEGER, Codigo INTEGER);";
        Consultas::EjecutarScript(ctx.Base, ddl);
        // From here on the controller reports node additions, expansions and refreshes to control.
        arbol.ArbolDato = &control;
    }

    // Inserts one row with only CUIT and CodDJ, leaving Codigo null; calling it twice gives two
    // rows, which the deletion test relies on.
    void Fila(const QString& tabla, long codDJ, const QString& cuit = Agente) {
        Consultas::Ejecutar(ctx.Base, "insert into " + tabla + " (CUIT, CodDJ) values (?, ?)",
                            {cuit, qlonglong(codDJ)});
    }
    // A register row with agent type 1 and a fixed retention number; CodDJ 0 is the live register,
    // any other code is that declaration's own copy. Passing a null sede or apellido builds the
    // incomplete states the precondition tests need.
    void Empresa(long codDJ, const QVariant& sede, const QVariant& apellido) {
        Consultas::Ejecutar(ctx.Base,
                            "insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, "
                            "NroInscripcionRetencion, SedeDependencia, FirApellido) "
                            "values (?, ?, 1, '200000001', ?, ?)",
                            {Agente, qlonglong(codDJ), sede, apellido});
    }
    // As DarCaption shows, tipo 1 is a retention declaration and 2 a perception one; SinMovimiento
    // is stored as 1 or 0.
    void Declaracion(long codDJ, long año, long mes, long secuencia, long tipo,
                     bool sinMovimiento = false, const QString& cuit = Agente) {
        Consultas::Ejecutar(ctx.Base,
                            "insert into DJDatos (CUIT, CodDJ, Año, mes, Secuencia, TipoDJ, "
                            "SinMovimiento) values (?, ?, ?, ?, ?, ?, ?)",
                            {cuit, qlonglong(codDJ), qlonglong(año), qlonglong(mes),
                             qlonglong(secuencia), qlonglong(tipo), sinMovimiento ? 1 : 0});
    }
    // Counts only rows matching both the agent and the declaration, so other agents' rows are
    // checked separately.
    int Cuantas(const QString& tabla, long codDJ, const QString& cuit = Agente) {
        return Consultas::Valor(ctx.Base,
                                "select count(*) from " + tabla + " where CUIT = ? and CodDJ = ?",
                                {cuit, qlonglong(codDJ)})
            .toInt();
    }
    // Every node gets a screen that only counts its openings.
    void RegistrarTodas() {
        // Codes left out, such as 16 or 14000, have no screen, so choosing them opens nothing.
        for (long c : {4, 5, 6, 7, 9, 10, 11, 13, 18, 19, 20, 21, 23, 24, 25})
            arbol.RegistrarPantalla(c, [this, c] { abiertas << c; });
    }
    // Chooses a node and tells what happened: the screen's code, or the message shown.
    QString Elegir(const QList<long>& claves) {
        // Both records are cleared first so the result reflects only this choice; when nothing
        // opens and no box is shown the result is "".
        mensajes.Limpiar();
        abiertas.clear();
        arbol.Arbol_ArbolSeleccion(claves);
        // An opened screen takes precedence over any message, and only the first opened code is
        // reported.
        if (!abiertas.isEmpty()) return "abre " + QString::number(abiertas.first());
        return mensajes.Ultimo();
    }

    // Members are built in declaration order: mensajes before ctx and ctx before arbol, since each
    // initializer uses the one before.
    CarpetaPrueba carpeta{false, false};
    clsMsgBoxGrabado mensajes;
    Contexto ctx{mensajes};
    ClsArbol arbol{ctx.Sistema};
    ControlGrabado control;
    QList<long> abiertas;
};

// Builds an in-memory record with the four fields DarCaption reads, so captions are tested without
// a database.
QSqlRecord FilaDJ(long año, long mes, long secuencia, long tipo) {
    QSqlRecord r;
    const QStringList nombres = {"Año", "mes", "Secuencia", "TipoDJ"};
    const QList<long> valores = {año, mes, secuencia, tipo};
    for (int i = 0; i < 4; ++i) {
        QSqlField f(nombres[i], QMetaType(QMetaType::LongLong));
        f.setValue(qlonglong(valores[i]));
        r.append(f);
    }
    return r;
}

TEST(ArbolCaption, DeclarationCaptionShowsPeriodSequenceAndType) {
    struct Caso {
        long año, mes, secuencia, tipo;
        QString caption;
    };
    // Traced: mes 0 drops the month, so 2005/0/2/2 gives "2005- Rectificativa 02 - Percepción";
    // secuencia 0 reads Original, any other value Rectificativa with two digits, e.g. 11.
    const QList<Caso> casos = {
        {2005, 3, 0, 1, "2005-03- Original - Retención"},
        {2005, 0, 2, 2, "2005- Rectificativa 02 - Percepción"},
        {2004, 12, 11, 1, "2004-12- Rectificativa 11 - Retención"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ClsArbol::DarCaption(FilaDJ(c.año, c.mes, c.secuencia, c.tipo)), c.caption);
}

// Node 4 always opens; node 5 needs a register row with a head office; the other register and
// voucher nodes also need a non-blank signatory surname.
TEST_F(Arbol, RegisterNodesNeedCompanyDataThenSignatory) {
    RegistrarTodas();
    struct Estado {
        const char* nombre;
        QVariant sede, apellido; // no row at all when both are invalid
        QString firmante;        // node 5
        QString resto;           // nodes 6, 7, 9, 10, 11, 13
    };
    // Only the first state has an invalid sede, so no row is inserted; the second inserts a row
    // whose SedeDependencia is NULL, which still counts as no company data.
    const QList<Estado> estados = {
        {"new agent", QVariant(), QVariant(), MsgEmpresa, MsgEmpresa},
        {"row without head office", QVariant(QMetaType(QMetaType::LongLong)), "Gómez", MsgEmpresa,
         MsgEmpresa},
        {"no signatory", 1, QVariant(QMetaType(QMetaType::QString)), "abre 5", MsgFirmante},
        {"blank surname", 1, "  ", "abre 5", MsgFirmante},
        {"complete", 1, "Gómez", "abre 5", ""},
    };
    for (const Estado& e : estados) {
        SCOPED_TRACE(e.nombre);
        Consultas::Ejecutar(ctx.Base, "delete from EmpGenerales");
        if (e.sede.isValid()) Empresa(0, e.sede, e.apellido);
        EXPECT_EQ(Elegir({4}), "abre 4");
        EXPECT_EQ(Elegir({5}), e.firmante);
        for (long c : {6, 7, 9, 10, 11, 13}) {
            // An empty resto means each of these nodes opens its own screen.
            const QString esperado = e.resto.isEmpty() ? "abre " + QString::number(c) : e.resto;
            EXPECT_EQ(Elegir({c}), esperado) << c;
        }
    }
    // A refusal is an error box and opens nothing.
    Consultas::Ejecutar(ctx.Base, "delete from EmpGenerales");
    Elegir({6});
    // Exactly one box, titled "Atención:", is shown for the refused node.
    ASSERT_EQ(mensajes.mensajes.size(), 1);
    EXPECT_EQ(mensajes.mensajes[0].titulo, "Atención:");
    EXPECT_TRUE(abiertas.isEmpty());
}

// With a declaration key the preconditions read the register copy stored under that CodDJ: 12's
// copy has a head office but a null surname, so 5 opens and 6 asks for the signatory, while the
// plain key {5} checks CodDJ 0, which has no row.
TEST_F(Arbol, DeclarationNodesCheckTheDeclarationsOwnRegister) {
    RegistrarTodas();
    Declaracion(12, 2005, 3, 0, 1);
    Empresa(12, 1, QVariant(QMetaType(QMetaType::QString)));
    EXPECT_EQ(Elegir({5, 12}), "abre 5");
    EXPECT_EQ(Elegir({6, 12}), MsgFirmante);
    EXPECT_EQ(Elegir({5}), MsgEmpresa); // the live register is still empty
}

// Node 24 needs DedRetenciones lines for a type-1 declaration and DedPercepciones lines for a
// type-2 one, of the same agent and declaration.
TEST_F(Arbol, LiquidationNeedsDetailLinesOfTheDeclarationsType) {
    RegistrarTodas();
    Declaracion(12, 2005, 3, 0, 1);
    Declaracion(13, 2005, 4, 0, 1);
    Declaracion(14, 2005, 3, 0, 2);
    Fila("DedRetenciones", 14); // lines of the wrong type for 14 and of another declaration
    Fila("DedRetenciones", 99);
    Fila("DedRetenciones", 12, OtroAgente);
    EXPECT_EQ(Elegir({24, 12}), MsgRetenciones);
    // 14 is type 2, so its DedRetenciones row does not help and perceptions are asked for.
    EXPECT_EQ(Elegir({24, 14}), MsgPercepciones);

    // Without movement, "Carga de Retenciones" counts as filled and the liquidation opens.
    Consultas::Ejecutar(ctx.Base, "update DJDatos set SinMovimiento = 1 where CodDJ = 12");
    // Node 18 is marked even though declaration 12 has no DedRetenciones row, because
    // SinMovimiento is set.
    EXPECT_TRUE(arbol.EsCheck(18, {12}));
    EXPECT_EQ(Elegir({24, 12}), "abre 24");

    // Annulled lines alone also satisfy the liquidation: retention ones for type-1 declaration 13,
    // perception ones for type-2 declaration 14.
    Fila("DedRetencionesAnuladas", 13);
    EXPECT_EQ(Elegir({24, 13}), "abre 24");
    Fila("DedPercepcionesAnuladas", 14);
    EXPECT_EQ(Elegir({24, 14}), "abre 24");
}

// Node 25 needs a DJLiquidacion row of the same declaration; the row for 13 does not help 12.
TEST_F(Arbol, PendingPaymentsNeedALiquidationAndSayItInAPlainBox) {
    RegistrarTodas();
    Declaracion(12, 2005, 3, 0, 1);
    Fila("DJLiquidacion", 13);
    EXPECT_EQ(Elegir({25, 12}), MsgLiquidacion);
    ASSERT_EQ(mensajes.mensajes.size(), 1);
    EXPECT_EQ(mensajes.mensajes[0].titulo, "");
    // Unlike the refusals titled "Atención:", this box has no title and no icon.
    EXPECT_EQ(mensajes.mensajes[0].icono, clsMsgBox::Icono::Ninguno);
    Fila("DJLiquidacion", 12);
    EXPECT_EQ(Elegir({25, 12}), "abre 25");
    // Detail entry nodes have no precondition.
    for (long c : {18, 19, 23})
        EXPECT_EQ(Elegir({c, 12}), "abre " + QString::number(c));
}

// For each node, rows of another agent or another declaration leave it unmarked, and a row for 12
// marks it only under key {12}. An empty key refers to CodDJ 0, where only OtroAgente has a row.
TEST_F(Arbol, MarksCountOnlyTheAgentsRowsOfTheNodesDeclaration) {
    Declaracion(12, 2005, 3, 0, 2);
    const QList<QPair<long, QString>> nodos = {{6, "EmpSucursales"},
                                               {7, "EmpProClie"},
                                               {9, "VolIntereses"},
                                               {10, "VolMultas"},
                                               {11, "PagosACuenta"},
                                               {18, "DedRetenciones"},
                                               {19, "DedRetencionesAnuladas"},
                                               {20, "DedPercepciones"},
                                               {21, "DedPercepcionesAnuladas"},
                                               {23, "DedSaldosFavor"},
                                               {24, "DJLiquidacion"},
                                               {25, "DJPagosParciales"}};
    for (const auto& [codigo, tabla] : nodos) {
        SCOPED_TRACE(tabla.toStdString());
        Fila(tabla, 0, OtroAgente);
        Fila(tabla, 13);
        EXPECT_FALSE(arbol.EsCheck(codigo, {12}));
        EXPECT_FALSE(arbol.EsCheck(codigo, {}));
        Fila(tabla, 12);
        EXPECT_TRUE(arbol.EsCheck(codigo, {12}));
        EXPECT_FALSE(arbol.EsCheck(codigo, {}));
    }
    // Node 16 has no table behind it, so it is never marked.
    EXPECT_FALSE(arbol.EsCheck(16, {12}));
    EXPECT_FALSE(arbol.EsCheck(13, {}));
    // A key without a declaration row is simply empty.
    EXPECT_FALSE(arbol.EsCheck(18, {77}));
}

// In the main tree EsCheck copies the declaration's code, month and type into ctx.Sistema, and an
// empty key sets CodDJ back to 0.
TEST_F(Arbol, MarkInTheMainTreeMakesTheRowsDeclarationCurrent) {
    Declaracion(12, 2005, 3, 1, 2);
    arbol.EsCheck(18, {12});
    EXPECT_EQ(ctx.Sistema.CodDJ, 12);
    EXPECT_EQ(ctx.Sistema.MesDJ, 3);
    EXPECT_EQ(ctx.Sistema.TipoDJ, 2);
    arbol.EsCheck(4, {});
    EXPECT_EQ(ctx.Sistema.CodDJ, 0);

    // The declaration screen's tree works on the declaration it was given.
    arbol.TipoArbol = ClsArbol::ArbolDJ;
    ctx.Sistema.CodDJ = 12;
    Fila("DedPercepciones", 12);
    // In ArbolDJ the empty key uses the CodDJ already set, and EsCheck leaves it unchanged.
    EXPECT_TRUE(arbol.EsCheck(20, {}));
    EXPECT_EQ(ctx.Sistema.CodDJ, 12);
}

// Choosing a node sets the current declaration first, then opens the screen, then refreshes the
// chosen key list so its mark reflects what the screen changed.
TEST_F(Arbol, ChoosingANodeSetsTheDeclarationOpensAndRefreshesItsMark) {
    RegistrarTodas();
    Declaracion(12, 2006, 7, 0, 1);
    Empresa(0, 1, "Gómez");

    EXPECT_EQ(Elegir({18, 12}), "abre 18");
    EXPECT_EQ(ctx.Sistema.CodDJ, 12);
    EXPECT_EQ(ctx.Sistema.AñoDJ, 2006);
    EXPECT_EQ(control.refrescos.last(), QList<long>({18, 12}));

    EXPECT_EQ(Elegir({6}), "abre 6");
    EXPECT_EQ(ctx.Sistema.CodDJ, 0);
    EXPECT_EQ(control.refrescos.last(), QList<long>({6}));

    // A node without a screen, or unknown, opens and refreshes nothing.
    control.refrescos.clear();
    // Registering nullptr leaves node 23 with no screen, so it behaves like the unknown 14000 and
    // the screenless 16.
    arbol.RegistrarPantalla(23, nullptr);
    EXPECT_EQ(Elegir({23, 12}), "");
    EXPECT_EQ(Elegir({14000, 12}), "");
    EXPECT_EQ(Elegir({16, 12}), "");
    EXPECT_TRUE(control.refrescos.isEmpty());
    // Screenless nodes are ignored silently: no box, no refresh.
    EXPECT_TRUE(mensajes.mensajes.isEmpty());

    // In a declaration's own tree the node keys are plain codes.
    arbol.TipoArbol = ClsArbol::ArbolDJ;
    // The key {19} carries no declaration code, so CodDJ stays at 12 from the earlier choice.
    EXPECT_EQ(Elegir({19}), "abre 19");
    EXPECT_EQ(ctx.Sistema.CodDJ, 12);
    EXPECT_EQ(control.refrescos.last(), QList<long>({19}));
}

TEST_F(Arbol, CompanyScreenReloadsTheDeclarationData) {
    Empresa(0, 1, "Gómez");
    // The screen changes the register while it is open; after it returns the controller rereads
    // it, so agent type 3 turns on EsPercepcion and the perception number is copied.
    arbol.RegistrarPantalla(4, [this] {
        Consultas::Ejecutar(ctx.Base, "update EmpGenerales set CodTipoAgente = 3, "
                                      "NroInscripcionPercepcion = '107000001'");
    });
    arbol.Arbol_ArbolSeleccion({4});
    EXPECT_TRUE(ctx.Sistema.EsPercepcion);
    EXPECT_EQ(ctx.Sistema.NroInscPer, "107000001");
}

TEST_F(Arbol, LeavingTheDeclarationScreenRebuildsTheMainTree) {
    Empresa(0, 1, "Gómez");
    ControlGrabado arbolDJ;
    // The screen swaps in another control and switches to ArbolDJ, as the declaration screen does.
    arbol.RegistrarPantalla(13, [this, &arbolDJ] {
        arbol.ArbolDato = &arbolDJ;
        arbol.TipoArbol = ClsArbol::ArbolDJ;
    });
    arbol.Arbol_ArbolSeleccion({13});
    // On return the controller restores the main control and tree type, and rebuilds once (one
    // Clear, one load) instead of refreshing the chosen node.
    EXPECT_EQ(arbol.ArbolDato, &control);
    EXPECT_EQ(arbol.TipoArbol, ClsArbol::ArbolPrincipal);
    EXPECT_EQ(control.borrados, 1);
    EXPECT_EQ(control.cargas, 1);
    EXPECT_TRUE(control.refrescos.isEmpty());
}

TEST_F(Arbol, DatabaseErrorWhileChoosingIsShownAndOpensNothing) {
    RegistrarTodas();
    // With the register table gone the precondition query fails; the error text names the table
    // and is shown as a box instead of being thrown.
    Consultas::EjecutarScript(ctx.Base, "DROP TABLE EmpGenerales");
    EXPECT_EQ(Elegir({5}).contains("EmpGenerales"), true);
    EXPECT_TRUE(abiertas.isEmpty());
}

TEST_F(Arbol, TreesHaveTheirNodesAndExpandedFolders) {
    arbol.CargarArbol();
    // The exact add order, repeats included; 14000 and 15000 are added once each here, and only 1,
    // 2, 8 and 12 are expanded.
    EXPECT_EQ(control.codigos,
              QList<long>({1,     2, 4,  5, 6,  7,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14000,
                           15000, 3, 16, 3, 17, 18, 19, 23, 24, 25, 20, 21, 23, 24, 25}));
    EXPECT_EQ(control.expandidos, QList<QList<long>>({{1}, {2}, {8}, {12}}));

    Declaracion(12, 2005, 3, 0, 2);
    ctx.Sistema.CodDJ = 12;
    control.expandidos.clear();
    // Switches to ArbolDJ and, for type-2 declaration 12, builds the perception branch 17 with 20
    // and 21, without the retention nodes 18 and 19.
    arbol.CargarArbolDJ();
    EXPECT_EQ(arbol.TipoArbol, ClsArbol::ArbolDJ);
    EXPECT_EQ(control.codigos, QList<long>({1, 2, 4, 5, 6, 17, 20, 21, 23, 24, 25}));
    EXPECT_EQ(control.expandidos, QList<QList<long>>({{1}, {2}, {17}}));
}

TEST_F(Arbol, DeletingANodesDataRemovesOnlyTheCurrentDeclarationsRows) {
    const QList<QPair<long, QString>> nodos = {
        {6, "EmpSucursales"},           {7, "EmpProClie"},       {18, "DedRetenciones"},
        {19, "DedRetencionesAnuladas"}, {20, "DedPercepciones"}, {21, "DedPercepcionesAnuladas"},
        {23, "DedSaldosFavor"},         {24, "DJLiquidacion"},   {25, "DJPagosParciales"}};
    // Deletion works on ctx.Sistema.CodDJ and Agente: both duplicate rows of 12 go, while those of
    // 13 and of OtroAgente stay.
    ctx.Sistema.CodDJ = 12;
    for (const auto& [codigo, tabla] : nodos) {
        SCOPED_TRACE(tabla.toStdString());
        Fila(tabla, 12);
        Fila(tabla, 12);
        Fila(tabla, 13);
        Fila(tabla, 12, OtroAgente);
        arbol.Arbol_EliminarItem(codigo);
        EXPECT_EQ(Cuantas(tabla, 12), 0);
        EXPECT_EQ(Cuantas(tabla, 13), 1);
        EXPECT_EQ(Cuantas(tabla, 12, OtroAgente), 1);
    }
    // Branches and subjects take their addresses; the other owner kind's stay.
    for (int dueño : {2, 3, 3})
        Consultas::Ejecutar(ctx.Base, "insert into Domicilios values (?, 12, ?, 1)",
                            {Agente, dueño});
    // Node 6 removes only the kind-2 addresses; node 7 then removes the kind-3 ones, leaving
    // Domicilios empty.
    arbol.Arbol_EliminarItem(6);
    EXPECT_EQ(Consultas::Valor(ctx.Base, "select count(*) from Domicilios where \"CodDueño\" = 2")
                  .toInt(),
              0);
    EXPECT_EQ(Consultas::Valor(ctx.Base, "select count(*) from Domicilios where \"CodDueño\" = 3")
                  .toInt(),
              2);
    arbol.Arbol_EliminarItem(7);
    EXPECT_EQ(Consultas::Valor(ctx.Base, "select count(*) from Domicilios").toInt(), 0);

    // Nodes that stand for no deletable table delete nothing.
    Empresa(12, 1, "Gómez");
    Fila("VolIntereses", 12);
    // The register nodes 4 and 5, voucher 9, 13, 16 and the unknown 99 delete nothing, not even
    // the EmpGenerales and VolIntereses rows of 12.
    for (long codigo : {4, 5, 9, 13, 16, 99})
        arbol.Arbol_EliminarItem(codigo);
    EXPECT_EQ(Cuantas("EmpGenerales", 12), 1);
    EXPECT_EQ(Cuantas("VolIntereses", 12), 1);

    Consultas::EjecutarScript(ctx.Base, "DROP TABLE DJLiquidacion");
    // Unlike choosing, deleting lets the database error escape as ErrorBase.
    EXPECT_THROW(arbol.Arbol_EliminarItem(24), ErrorBase);
}

// The window with the real tree control.
class VentanaArbol : public Arbol {
protected:
    void SetUp() override {
        // Window data: the live register has a head office but a null surname and one branch row.
        // Declarations 12 (March, original, retention), 20 (yearly, rectification 02, retention,
        // no movement) and 15 (April, perception) belong to Agente, 16 to OtroAgente; 12 has its
        // own complete register copy.
        Arbol::SetUp();
        Empresa(0, 1, QVariant(QMetaType(QMetaType::QString)));
        Fila("EmpSucursales", 0);
        Declaracion(12, 2005, 3, 0, 1);
        Declaracion(20, 2005, 0, 2, 1, true);
        Declaracion(15, 2005, 4, 0, 2);
        Declaracion(16, 2005, 5, 0, 1, false, OtroAgente);
        Empresa(12, 1, "Gómez");
    }
    // A null node yields an empty list instead of crashing.
    QStringList Textos(QTreeWidgetItem* nodo) {
        QStringList t;
        for (int i = 0; nodo && i < nodo->childCount(); ++i)
            t << nodo->child(i)->text(0);
        return t;
    }
};

TEST_F(VentanaArbol, MainTreeShowsRegisterVouchersAndOneLazyBranchPerDeclaration) {
    frmDatosEmp ventana(ctx);
    EXPECT_EQ(ventana.windowTitle(), "Datos y Liquidaciones");
    EXPECT_EQ(ventana.property("ContextoAyuda").toInt(), frmDatosEmp::ContextoAyuda);
    TORVTree& t = ventana.ArbolVista();

    // Main-tree keys are "A" plus the code padded to six digits, so node 1 is "A000001".
    QTreeWidgetItem* raiz = t.Nodo("A000001");
    ASSERT_NE(raiz, nullptr);
    EXPECT_EQ(raiz->text(0), "Ingresos Brutos");
    EXPECT_EQ(Textos(raiz), QStringList({"Datos Generales de la Empresa", "Volantes de Pago",
                                         "Declaraciones Juradas"}));
    for (const char* clave : {"A000001", "A000002", "A000008", "A000012"})
        EXPECT_TRUE(t.Nodo(clave)->isExpanded()) << clave;
    EXPECT_EQ(Textos(t.Nodo("A000002")),
              QStringList({"Datos de la empresa", "Datos del firmante", "Datos de sucursales",
                           "Carga de proveedores y clientes"}));
    EXPECT_EQ(Textos(t.Nodo("A000008")),
              QStringList({"Intereses", "Volante de Multas", "Volante de Pagos a cuenta"}));
    // Declaration 16 of OtroAgente is absent, and 20 shows no month because mes is 0.
    EXPECT_EQ(Textos(t.Nodo("A000012")),
              QStringList({"--------Carga de Declaraciones Juradas--------",
                           "2005-03- Original - Retención", "2005- Rectificativa 02 - Retención",
                           "2005-04- Original - Percepción"}));
    EXPECT_EQ(t.ImagenDe(t.Nodo("A000013")), TORVTree::Carga);
    // Node 4 is filled because the register row exists, 5 is empty because the surname is null,
    // and 6 is filled by the branch row.
    EXPECT_EQ(t.ImagenDe(t.Nodo("A000004")), TORVTree::Lleno);
    EXPECT_EQ(t.ImagenDe(t.Nodo("A000005")), TORVTree::Vacio);
    EXPECT_EQ(t.ImagenDe(t.Nodo("A000006")), TORVTree::Lleno);
    // Declaration nodes join the padded CodDJ and code: "A000012014000" is declaration 12 under
    // code 14000, and type-2 declaration 15 uses 15000.
    EXPECT_EQ(t.ImagenDe(t.Nodo("A000012014000")), TORVTree::Agregar);
    // An unexpanded declaration holds only the placeholder child.
    EXPECT_EQ(Textos(t.Nodo("A000015015000")), QStringList{TORVTree::NodoTemporal});

    // First expansion builds the declaration's branches with its own marks.
    QTreeWidgetItem* dj = t.Nodo("A000020014000");
    dj->setExpanded(true);
    EXPECT_EQ(Textos(dj), QStringList({"Datos Generales de la Empresa",
                                       "Datos de la Declaración Jurada Actual"}));
    // Declaration 20's register folder has only three entries; the providers node 7 is not
    // repeated.
    EXPECT_EQ(Textos(t.Nodo("A000020000003")),
              QStringList({"Datos de la empresa", "Datos del firmante", "Datos de sucursales"}));
    EXPECT_EQ(Textos(t.Nodo("A000020000016")),
              QStringList({"Carga de Retenciones", "Carga de Retenciones Anuladas",
                           "Carga de Saldos a Favor", "Liquidación", "Pagos Pendientes"}));
    EXPECT_EQ(t.ImagenDe(t.Nodo("A000020000018")), TORVTree::Lleno); // without movement
    EXPECT_EQ(t.ImagenDe(t.Nodo("A000020000019")), TORVTree::Vacio);
    // Collapsing and expanding again does not rebuild, so the two children are not duplicated.
    dj->setExpanded(false);
    dj->setExpanded(true);
    EXPECT_EQ(dj->childCount(), 2);

    t.Nodo("A000015015000")->setExpanded(true);
    EXPECT_EQ(Textos(t.Nodo("A000015000017")),
              QStringList({"Carga de Percepciones", "Carga de Percepciones Anuladas",
                           "Carga de Saldos a Favor", "Liquidación", "Pagos Pendientes"}));
}

TEST_F(VentanaArbol, EnterOnANodeRunsItsPreconditionOrOpensItAndRefreshesTheMark) {
    frmDatosEmp ventana(ctx);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    TORVTree& t = ventana.ArbolVista();
    QTreeWidget* v = t.Vista();

    // Enter on node 7 runs the precondition against the live register, which has no surname.
    v->setCurrentItem(t.Nodo("A000007"));
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_EQ(mensajes.Ultimo(), MsgFirmante);

    // The screen adds an annulled row; the refresh after it returns must turn the mark from Vacio
    // to Lleno.
    ventana.Arbol().RegistrarPantalla(19, [this] { Fila("DedRetencionesAnuladas", 12); });
    t.Nodo("A000012014000")->setExpanded(true);
    QTreeWidgetItem* anuladas = t.Nodo("A000012000019");
    ASSERT_NE(anuladas, nullptr);
    EXPECT_EQ(t.ImagenDe(anuladas), TORVTree::Vacio);
    v->setCurrentItem(anuladas);
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_EQ(t.ImagenDe(anuladas), TORVTree::Lleno);
    EXPECT_EQ(ctx.Sistema.CodDJ, 12);

    // The declaration's own register has a signatory, so its branches open.
    ventana.Arbol().RegistrarPantalla(6, [this] { abiertas << 6; });
    v->setCurrentItem(t.Nodo("A000012000006"));
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_EQ(abiertas, QList<long>{6});
}

TEST_F(VentanaArbol, DeclarationTreeShowsTheCurrentDeclarationsBranch) {
    TORVTree vista;
    // A standalone controller with the real adapter, outside the window.
    ClsArbol controlador(ctx.Sistema);
    ControlArbolTORV adaptador(vista, controlador, mensajes);
    controlador.ArbolDato = &adaptador;
    ctx.Sistema.CodDJ = 12;
    Fila("DedRetenciones", 12);
    // For type-1 declaration 12 the retention branch 16 is built expanded and the perception
    // branch 17 is not built at all.
    controlador.CargarArbolDJ();

    QTreeWidgetItem* raiz = vista.Nodo("A000001");
    ASSERT_NE(raiz, nullptr);
    EXPECT_EQ(raiz->text(0), "Datos de la Declaración Jurada");
    EXPECT_EQ(Textos(vista.Nodo("A000002")),
              QStringList({"Datos de la empresa", "Datos del firmante", "Datos de sucursales"}));
    EXPECT_EQ(vista.Nodo("A000017"), nullptr);
    EXPECT_TRUE(vista.Nodo("A000016")->isExpanded());
    EXPECT_EQ(vista.ImagenDe(vista.Nodo("A000018")), TORVTree::Lleno);
    // Node 5 is filled because it reads declaration 12's register copy, which has a surname, and
    // CodDJ stays 12.
    EXPECT_EQ(vista.ImagenDe(vista.Nodo("A000005")), TORVTree::Lleno);
    EXPECT_EQ(ctx.Sistema.CodDJ, 12);
}

} // namespace
