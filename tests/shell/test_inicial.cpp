/*
 * Tests Inicial's static helpers: the due date of a declaration, the catalogue's file name, the
 * validity filter built from ClsSistema's current declaration, and the guard against changing a
 * declaration that has partial payments. The fixture opens the local database of a test folder and
 * builds a ClsZaho and a ClsSistema over it that report through a recording message box. Each
 * database test creates its own table, sets CodDJ, AñoDJ and MesDJ on the system, and then calls
 * Inicial.
 */
#include "common/clsMsgBoxGrabado.h"
#include "db/Consultas.h"
#include "shell/ClsSistema.h"
#include "shell/ClsZaho.h"
#include "shell/Inicial.h"
#include "support/CarpetaPrueba.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

// A period's due date is the 15th of the following month. For 2004/12 the year rolls over to
// January 2005, where the 15th is a Saturday, so the date moves to Monday the 17th. A month of 13
// gives a null QDate.
TEST(Inicial, DueDateIsTheFifteenthOfTheNextMonthMovedOffWeekends) {
    struct Caso {
        long año, mes;
        QDate vence;
    };
    const Caso casos[] = {
        {2005, 3, QDate(2005, 4, 15)},  // Friday
        {2004, 12, QDate(2005, 1, 17)}, // Saturday the 15th
        {2005, 4, QDate(2005, 5, 16)},  // Sunday the 15th
        {2005, 8, QDate(2005, 9, 15)},  {2005, 13, QDate()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Inicial::FechaVencimientoDJ(c.año, c.mes), c.vence) << c.año << "/" << c.mes;
}

// Where the files lie is RutasPrograma's (test_rutas_programa.cpp); the name is the version's.
TEST(Inicial, TheCatalogueIsNamedAfterTheVersion) {
    EXPECT_EQ(Inicial::NombreBaseSistema(), "Si010002.mdb");
}

namespace {
// Members are built in declaration order, and that order is needed: base opens carpeta's file,
// zaho takes mensaje, and sistema takes both. Reordering the fields would hand a constructor an
// unbuilt member.
class InicialBase : public ::testing::Test {
protected:
    InicialBase()
        : carpeta(false, false), base(CarpetaPrueba::Abrir(carpeta.BaseLocal())), zaho(mensaje),
          sistema(zaho, base, mensaje) {
        // This is the agent whose rows the partial-payment test inserts.
        zaho.Cuit = "30712345671";
    }

    CarpetaPrueba carpeta;
    QSqlDatabase base;
    clsMsgBoxGrabado mensaje;
    ClsZaho zaho;
    ClsSistema sistema;
};
} // namespace

TEST_F(InicialBase, VigenciaSelectsTheConceptsInForceOnTheFirstOfTheMonth) {
    Consultas::EjecutarScript(
        base, "CREATE TABLE ConceptosRet (CodConcepto INTEGER, VigDesde TEXT, VigHasta TEXT);"
              "INSERT INTO ConceptosRet VALUES (1, '2004-01-01', '2005-02-28'),"
              " (2, '2005-03-01', NULL), (3, '2004-01-01', '2005-03-01'),"
              " (4, '2005-03-02', NULL), (5, '2005-03-01 00:00:00', '2005-12-31 00:00:00'),"
              " (6, '2004-01-01', ''), (7, '2005-04-01', NULL)");
    // Runs the filter's text with its bound values and returns the matching codes in ascending
    // order.
    auto vigentes = [&] {
        const SQLCondicion f = Inicial::FiltroVigencia(sistema);
        QSqlQuery q = Consultas::Ejecutar(
            base, "select CodConcepto from ConceptosRet where " + f.texto + " order by 1",
            f.valores);
        QList<int> codigos;
        while (q.next())
            codigos << q.value(0).toInt();
        return codigos;
    };

    // With no current declaration the filter places no restriction, so all seven rows match.
    sistema.CodDJ = 0;
    EXPECT_EQ(Inicial::FiltroVigencia(sistema).texto, "1 = 1");
    EXPECT_EQ(vigentes(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));

    sistema.CodDJ = 4;
    sistema.AñoDJ = 2005;
    sistema.MesDJ = 3;
    // The filter is checked on 2005-03-01. Row 1 ended before that day, and rows 4 and 7 start
    // after it. Row 3 ends on that day and is kept, so the end is inclusive. Row 5 carries a time
    // part, and row 6's empty end counts as open.
    EXPECT_EQ(vigentes(), (QList<int>{2, 3, 5, 6}));
    // Both placeholders take the same first-of-month date.
    EXPECT_EQ(Inicial::FiltroVigencia(sistema).valores, (QVariantList{"2005-03-01", "2005-03-01"}));
}

TEST_F(InicialBase, PartialPaymentsOfTheCurrentDeclarationRefuseChanges) {
    Consultas::EjecutarScript(
        base, "CREATE TABLE DJPagosParciales (CUIT TEXT, CodDJ INTEGER, CodPagoParcial INTEGER);"
              "INSERT INTO DJPagosParciales VALUES ('30712345671', 3, 1), ('20123456786', 2, 1)");
    // Declaration 2 has payments only under another CUIT, so the lookup must match the CUIT as
    // well as CodDJ, and a miss shows no message.
    sistema.CodDJ = 2; // only another agent's declaration 2 has payments
    EXPECT_FALSE(Inicial::TienePagosParciales(sistema));
    EXPECT_TRUE(mensaje.mensajes.isEmpty());

    sistema.CodDJ = 3;
    EXPECT_TRUE(Inicial::TienePagosParciales(sistema));
    ASSERT_EQ(mensaje.mensajes.size(), 1);
    EXPECT_EQ(mensaje.Ultimo(),
              "No puede modificar esta Declaración ya que la misma posee pagos posteriores a la "
              "Liquidación. Para poder modificarla primero debe eliminar los pagos en la pantalla "
              "Pagos Pendientes");
    EXPECT_EQ(mensaje.mensajes[0].titulo, "Atención:");
}
