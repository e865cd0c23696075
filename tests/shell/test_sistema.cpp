/*
 * Tests ClsSistema, the declaration state that sits over a local SQLite database and a ClsZaho
 * holding the current agent's CUIT. Each case creates only the tables it needs through Sql, sets
 * fields such as CodDJ, AñoDJ and MesDJ directly, then calls one method. It compares the result
 * with rows counted through a bound filter or with a literal value. The fixture's members are
 * built in declaration order, so the folder exists before the database is opened and zaho exists
 * before sistema takes it. Table-driven loops stream their input into each expectation so that a
 * failing row names itself.
 */
#include "common/clsMsgBoxGrabado.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "shell/ClsSistema.h"
#include "shell/ClsZaho.h"
#include "support/CarpetaPrueba.h"

#include <gtest/gtest.h>

namespace {
// The agent the fixture makes current; rows under kOtroCuit must never be picked while it is.
const QString kCuit = QStringLiteral("30712345671");
const QString kOtroCuit = QStringLiteral("20123456786");

// A local database holding only the tables a case creates, and the state object over it.
class Sistema : public ::testing::Test {
protected:
    // carpeta(false, false) builds neither catalogue nor host, so the local database starts empty
    // and each case's own tables are the only ones in it.
    Sistema()
        : carpeta(false, false), base(CarpetaPrueba::Abrir(carpeta.BaseLocal())), zaho(mensaje),
          sistema(zaho, base, mensaje) {
        // Cases change zaho.Cuit later and the results follow, so sistema reads the CUIT on each
        // call rather than at construction.
        zaho.Cuit = kCuit;
    }

    // The script may hold several statements separated by semicolons, as the cases below use.
    void Sql(const QString& script) { Consultas::EjecutarScript(base, script); }
    long Contar(const QString& tabla, const SQLCondicion& filtro) {
        // Only the filter's text is spliced into the query; its values stay bound parameters, so
        // the count is exactly what the filter's placeholders select.
        return Consultas::Valor(base, "select count(*) from " + tabla + " where " + filtro.texto,
                                filtro.valores)
            .toLongLong();
    }

    CarpetaPrueba carpeta;
    QSqlDatabase base;
    clsMsgBoxGrabado mensaje;
    ClsZaho zaho;
    ClsSistema sistema;
};
} // namespace

TEST_F(Sistema, FiltersSelectTheAgentsRowsOfTheCurrentDeclarationOrTheRegister) {
    // kCuit has rows under declarations 0, 2 (twice) and 3; the other agent has one row under
    // declaration 2.
    Sql("CREATE TABLE EmpSucursales (CUIT TEXT, CodDJ INTEGER, CodSucursal INTEGER);"
        "INSERT INTO EmpSucursales VALUES ('30712345671', 0, 1), ('30712345671', 2, 1),"
        " ('30712345671', 2, 2), ('30712345671', 3, 1), ('20123456786', 2, 9)");
    sistema.CodDJ = 2;
    // With CodDJ 2 only kCuit's two rows of declaration 2 match; the other agent's row of the same
    // declaration is left out.
    EXPECT_EQ(Contar("EmpSucursales", sistema.SQLFiltro()), 2);
    // The register row is the one with CodDJ 0, and kCuit has exactly one.
    EXPECT_EQ(Contar("EmpSucursales", sistema.SQLFiltroDJCero()), 1);
    // The bound values are the CUIT followed by the declaration code, in that order.
    EXPECT_EQ(sistema.SQLFiltro().valores, (QVariantList{kCuit, qlonglong(2)}));

    // The CUIT is bound, never spliced: a hostile one selects nothing.
    zaho.Cuit = "x' or '1'='1";
    // Because the text is bound, it is compared as a literal CUIT and matches no row.
    EXPECT_EQ(Contar("EmpSucursales", sistema.SQLFiltro()), 0);
}

TEST_F(Sistema, PeriodsAreYearAndTwoDigitMonth) {
    sistema.AñoDJ = 2005;
    sistema.MesDJ = 3;
    // The month is padded to two digits: 2005 and 3 give 200503.
    EXPECT_EQ(sistema.DarPeriodoDJ(), "200503");
    // The static form takes year and month from any date; the day plays no part.
    EXPECT_EQ(ClsSistema::DarPeriodo(QDate(2004, 12, 31)), "200412");

    struct Caso {
        long año, mes;
        QString dado, siguiente;
    };
    // A given period takes precedence over the declaration's own (200412 gives 200501 even with
    // 2005-03 set, rolling the year). An empty one falls back to AñoDJ and MesDJ, and a
    // four-character string is not a period and gives empty.
    const Caso casos[] = {
        {2005, 3, "200412", "200501"}, {2005, 3, "200503", "200504"},
        {2005, 3, "200509", "200510"}, {2004, 12, "", "200501"},
        {2005, 3, "", "200504"},       {2005, 3, "2005", ""}, // not a period
    };
    for (const Caso& c : casos) {
        sistema.AñoDJ = c.año;
        sistema.MesDJ = c.mes;
        EXPECT_EQ(sistema.DarPeriodoDJSig(c.dado), c.siguiente) << c.dado.toStdString();
    }
}

TEST_F(Sistema, EstaEnPeriodoCoversEveryMomentOfTheDeclarationsMonth) {
    struct Caso {
        long año, mes;
        QDateTime momento;
        bool dentro;
    };
    // Boundaries of March 2005: 1 March at 00:00 is inside and 28 February at 23:59:59 outside. 31
    // March at 18:30 is inside, so the whole last day counts, while 1 April at 00:00 is outside.
    // Leap day 2004-02-29 falls within February 2004. Year and month 0 or an invalid moment are
    // never inside.
    const Caso casos[] = {
        {2005, 3, QDateTime(QDate(2005, 3, 1), QTime(0, 0)), true},
        {2005, 3, QDateTime(QDate(2005, 2, 28), QTime(23, 59, 59)), false},
        {2005, 3, QDateTime(QDate(2005, 3, 31), QTime(0, 0)), true},
        {2005, 3, QDateTime(QDate(2005, 3, 31), QTime(18, 30)), true},
        {2005, 3, QDateTime(QDate(2005, 4, 1), QTime(0, 0)), false},
        {2004, 2, QDateTime(QDate(2004, 2, 29), QTime(0, 0)), true},
        {2004, 12, QDateTime(QDate(2005, 1, 1), QTime(0, 0)), false},
        {0, 0, QDateTime(QDate(2005, 3, 1), QTime(0, 0)), false}, // no declaration
        {2005, 3, QDateTime(), false},
    };
    for (const Caso& c : casos) {
        sistema.AñoDJ = c.año;
        sistema.MesDJ = c.mes;
        EXPECT_EQ(sistema.EstaEnPeriodo(c.momento), c.dentro)
            << c.momento.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(Sistema, DevolverMaximoCountsTheAgentsRowsOfEveryDeclaration) {
    Sql("CREATE TABLE DedRetenciones (CUIT TEXT, CodDJ INTEGER, CodRetencion INTEGER)");
    // An empty table gives 1, so the result is the largest value plus one, with no rows counting
    // as zero.
    EXPECT_EQ(sistema.DevolverMaximo("DedRetenciones", "CodRetencion"), 1);

    Sql("INSERT INTO DedRetenciones VALUES ('30712345671', 1, 4), ('30712345671', 2, 7),"
        " ('30712345671', 2, NULL), ('20123456786', 0, 50)");
    sistema.CodDJ = 1;
    // CodDJ is 1 yet the result is 8: kCuit's largest code over all its declarations is 7, the
    // NULL is ignored, and one is added.
    EXPECT_EQ(sistema.DevolverMaximo("DedRetenciones", "CodRetencion"), 8);
    zaho.Cuit = kOtroCuit;
    // The other agent's only row holds 50, so it gets 51.
    EXPECT_EQ(sistema.DevolverMaximo("DedRetenciones", "CodRetencion"), 51);

    Sql("CREATE TABLE DJDatos (CUIT TEXT, CodDJ INTEGER, Año INTEGER)");
    // A column name with a non-ASCII letter is accepted as a plain identifier.
    EXPECT_EQ(sistema.DevolverMaximo("DJDatos", "Año"), 1);
}

TEST_F(Sistema, DevolverMaximoRefusesNamesThatAreNotPlainIdentifiers) {
    Sql("CREATE TABLE DedRetenciones (CUIT TEXT, CodDJ INTEGER, CodRetencion INTEGER)");
    // Each name carries something beyond one identifier: a second statement, a schema prefix, a
    // clause, nothing at all, or a leading digit.
    const QString tablas[] = {"DedRetenciones; drop table DedRetenciones", "sis.Provincias",
                              "DedRetenciones where 1=1 --", "", "1Tabla"};
    for (const QString& t : tablas)
        EXPECT_THROW(sistema.DevolverMaximo(t, "CodRetencion"), ErrorBase) << t.toStdString();
    const QString campos[] = {"max(CodRetencion)", "CodRetencion)--", "Cod Retencion"};
    for (const QString& c : campos)
        EXPECT_THROW(sistema.DevolverMaximo("DedRetenciones", c), ErrorBase) << c.toStdString();
    // The table still answers after the refusals, so the drop in the first name never reached the
    // database.
    EXPECT_EQ(sistema.DevolverMaximo("DedRetenciones", "CodRetencion"), 1);
}

TEST_F(Sistema, CargarDJDesdeCodDJReadsTheDeclarationAndItsRegister) {
    // DJDatos holds kCuit's declarations 2 and 5 and the other agent's declaration 2. EmpGenerales
    // holds kCuit's register row (CodDJ 0), its row for declaration 2, and the other agent's row.
    Sql("CREATE TABLE DJDatos (CUIT TEXT, CodDJ INTEGER, Año INTEGER, mes INTEGER,"
        " Secuencia INTEGER, TipoDJ INTEGER);"
        "CREATE TABLE EmpGenerales (CUIT TEXT, CodDJ INTEGER, CodTipoAgente INTEGER,"
        " NroInscripcionRetencion TEXT, NroInscripcionPercepcion TEXT);"
        "INSERT INTO DJDatos VALUES ('30712345671', 2, 2005, 3, 1, 2),"
        " ('20123456786', 2, 2010, 7, 0, 1), ('30712345671', 5, 2006, 1, 0, 1);"
        "INSERT INTO EmpGenerales VALUES ('30712345671', 0, 1, '201000040', NULL),"
        " ('30712345671', 2, 3, '201000008', '107000008'), ('20123456786', 2, 2, 'x', 'y')");

    sistema.CodDJ = 2;
    // The period, sequence and kind come from the DJDatos row of this CUIT and CodDJ; the agent
    // flags and numbers come from the EmpGenerales row with the same pair.
    sistema.CargarDJDesdeCodDJ();
    EXPECT_EQ(sistema.AñoDJ, 2005);
    EXPECT_EQ(sistema.MesDJ, 3);
    EXPECT_EQ(sistema.SecDJ, 1);
    EXPECT_EQ(sistema.TipoDJ, 2);
    EXPECT_TRUE(sistema.EsRetencion);
    EXPECT_TRUE(sistema.EsPercepcion);
    EXPECT_EQ(sistema.NroInscRet, "201000008");
    EXPECT_EQ(sistema.NroInscPer, "107000008");

    // The live register keeps the declaration's period and reads its own register row.
    sistema.CodDJ = 0;
    // Code 0 has no DJDatos row, yet nothing is thrown and the period loaded before stays.
    sistema.CargarDJDesdeCodDJ();
    EXPECT_EQ(sistema.AñoDJ, 2005);
    EXPECT_TRUE(sistema.EsRetencion);
    EXPECT_FALSE(sistema.EsPercepcion);
    EXPECT_EQ(sistema.NroInscRet, "201000040");
    // The register row's NULL percepción number is read as an empty string.
    EXPECT_EQ(sistema.NroInscPer, "");

    // A declaration without a register row keeps the agent fields as they were.
    sistema.CodDJ = 5;
    // Declaration 5 has a DJDatos row but no EmpGenerales row, so the period changes while
    // NroInscRet keeps the value loaded for code 0.
    sistema.CargarDJDesdeCodDJ();
    EXPECT_EQ(sistema.AñoDJ, 2006);
    EXPECT_EQ(sistema.TipoDJ, 1);
    EXPECT_EQ(sistema.NroInscRet, "201000040");

    sistema.CodDJ = 9;
    // Code 9 matches no row for this agent, and unlike code 0 it throws.
    EXPECT_THROW(sistema.CargarDJDesdeCodDJ(), ErrorBase);
}

TEST_F(Sistema, InscriptionNumbersAreCheckedInOrderWithTheirMessages) {
    // ValidarNroInscripcion returns an empty string for a valid number, otherwise the message of
    // the first check that fails.
    const QString numerico = "El número de inscripción debe ser numérico";
    const QString nueve = "El número de inscripción debe tener 9 posiciones";
    const QString ocho = "El número de inscripción debe tener 8 posiciones";
    const QString diez = "El número de inscripción de convenio debe tener 10 posiciones";
    const QString rango = "El número de inscripción de convenio debe empezar por 901-924";
    const QString convenio = "El número de convenio no cumple con el dígito verificador";
    const QString per = "El número de inscripción de Agente de Percepción debe comenzar por '107'";
    const QString ret = "El número de inscripción de Agente de Retención debe comenzar por '2'";
    const QString posiciones = "Las posiciones 2 y 3 deben estar comprendidas entre 01-06 y 08-09";
    const QString digito = "El número de inscripción no cumple con el dígito verificador";
    struct Caso {
        QString numero;
        long tipo;
        QString mensaje;
    };
    // Kinds 1 to 4 are checked as shown by the row groups. The rows marked in their comments fix
    // the order of the checks: digits first, then length, then prefix or range, then positions,
    // then the check digit. Kind 3 reads a seven-digit number as if it had a leading zero.
    const Caso casos[] = {
        // retention agent
        {"201000040", 1, ""}, // remainder 0
        {"201000130", 1, ""}, // remainder 1, digit 0
        {"205000070", 1, ""},
        {"209000090", 1, ""},
        {"201000041", 1, digito},
        {"20100004a", 1, numerico},
        {"-20100004", 1, numerico},
        {"", 1, numerico},
        {"2010000401", 1, nueve},
        {"30100004", 1, nueve}, // length before prefix
        {"301000040", 1, ret},
        {"200000004", 1, posiciones}, // right digit, positions 00
        {"207000000", 1, posiciones},
        {"211000000", 1, posiciones},
        {"107000008", 1, ret},
        // perception agent
        {"107000008", 2, ""},
        {"107000040", 2, ""},
        {"107000009", 2, digito},
        {"108000000", 2, per}, // prefix before digit
        {"201000040", 2, per},
        {"10700000", 2, nueve},
        // a subject's direct inscription
        {"12345679", 3, ""},
        {"10000020", 3, ""}, // remainder 1, digit 0
        {"1234579", 3, ""},  // seven digits, read with a leading zero
        {"1234578", 3, digito},
        {"12345678", 3, digito},
        {"123456789", 3, ocho},
        {"123456", 3, ocho},
        // multilateral agreement
        {"9011234563", 4, ""},
        {"9241000071", 4, ""}, // 11 - 0 gives digit 1
        {"9011000000", 4, ""}, // 11 - 1 gives digit 0
        {"9011234564", 4, convenio},
        {"9251234563", 4, rango},
        {"9001234563", 4, rango},
        {"901123456", 4, diez},
        {"9011234563a", 4, numerico},
    };
    // Each failure prints the number and kind, since several numbers are tried under more than one
    // kind.
    for (const Caso& c : casos)
        EXPECT_EQ(sistema.ValidarNroInscripcion(c.numero, c.tipo), c.mensaje)
            << c.numero.toStdString() << " kind " << c.tipo;
}

// Besides returning the message, a valid number of kind 1 or 2 is stored in NroInscRet or
// NroInscPer.
TEST_F(Sistema, OnlyValidAgentNumbersAreStored) {
    sistema.NroInscRet = "previo";
    sistema.NroInscPer = "previo";
    EXPECT_NE(sistema.ValidarNroInscripcion("201000041", 1), "");
    EXPECT_NE(sistema.ValidarNroInscripcion("107000009", 2), "");
    // A valid kind 3 number touches neither stored field.
    EXPECT_EQ(sistema.ValidarNroInscripcion("12345679", 3), "");
    EXPECT_EQ(sistema.NroInscRet, "previo");
    EXPECT_EQ(sistema.NroInscPer, "previo");

    // Only the field of the number's own kind changes; NroInscPer keeps its earlier value.
    EXPECT_EQ(sistema.ValidarNroInscripcion("201000040", 1), "");
    EXPECT_EQ(sistema.NroInscRet, "201000040");
    EXPECT_EQ(sistema.NroInscPer, "previo");
    EXPECT_EQ(sistema.ValidarNroInscripcion("107000008", 2), "");
    EXPECT_EQ(sistema.NroInscPer, "107000008");
}

TEST_F(Sistema, MostrarPantallaIsStoredInConfigAndMissingMeansShow) {
    // The row under ConstanciaRetenc is there to show that writing one key leaves other Config
    // rows alone.
    Sql("CREATE TABLE Config (CodConfig TEXT, Valor1 TEXT, Valor2 TEXT, Valor3 TEXT);"
        "INSERT INTO Config VALUES ('ConstanciaRetenc', '30712345671', '2005', '0')");
    // With no row for the key, the screen is shown.
    EXPECT_TRUE(sistema.MostrarPantalla("PantallaInicio"));

    // Hiding writes "0" into Valor1 of the row keyed by the screen's name.
    sistema.MostrarPantalla("PantallaInicio", false);
    EXPECT_FALSE(sistema.MostrarPantalla("PantallaInicio"));
    EXPECT_EQ(
        Consultas::Valor(base, "select Valor1 from Config where CodConfig = ?", {"PantallaInicio"}),
        "0");
    sistema.MostrarPantalla("PantallaInicio", true);
    EXPECT_TRUE(sistema.MostrarPantalla("PantallaInicio"));
    // Showing again updates that same row; no second row is added for the key.
    EXPECT_EQ(Consultas::Valor(base, "select count(*) from Config where CodConfig = ?",
                               {"PantallaInicio"})
                  .toInt(),
              1);
    EXPECT_EQ(Consultas::Valor(base, "select Valor1 from Config where CodConfig = ?",
                               {"ConstanciaRetenc"}),
              "30712345671");

    // Only "0" hides the screen.
    Sql("UPDATE Config SET Valor1 = NULL WHERE CodConfig = 'PantallaInicio'");
    // A NULL value also counts as shown.
    EXPECT_TRUE(sistema.MostrarPantalla("PantallaInicio"));
}
