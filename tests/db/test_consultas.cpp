/*
 * Exercises the database helpers on throwaway files in a CarpetaPrueba folder: splitting scripts
 * into statements, binding values, the ErrorBase raised by a failing statement, the Transaccion
 * guard, and the conversions of money and dates to and from stored values. Each test opens its own
 * file, so none depends on another's data.
 */
#include "common/Importe.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "db/Transaccion.h"
#include "db/ValorBase.h"
#include "support/CarpetaPrueba.h"

#include <gtest/gtest.h>

// The script holds a semicolon inside a comment, semicolons inside a quoted value, and a doubled
// quote before "--" inside a literal; only the three real statement ends may split it, and the
// statements come back without their trailing semicolon.
TEST(Consultas, SplitsScriptsRespectingQuotesAndComments) {
    const QStringList s = Consultas::Sentencias(
        "-- a comment; with a semicolon\nCREATE TABLE t (a TEXT);\n"
        "INSERT INTO t VALUES ('20;23;24'); INSERT INTO t VALUES ('it''s -- not a comment')");
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[1], "INSERT INTO t VALUES ('20;23;24')");
    EXPECT_EQ(s[2], "INSERT INTO t VALUES ('it''s -- not a comment')");
}

TEST(Consultas, BindsValuesSoQuotesInDataCannotChangeTheStatement) {
    CarpetaPrueba carpeta(false, false);
    QSqlDatabase db = CarpetaPrueba::Abrir(carpeta.Raiz() + "/x.db");
    Consultas::EjecutarScript(db, "CREATE TABLE t (a TEXT)");
    // The text is bound through the ? placeholder, so it is stored as a value and the table
    // survives to be read back; a bad statement raises ErrorBase rather than returning quietly.
    Consultas::Ejecutar(db, "insert into t values (?)", {"D'Amico'); drop table t; --"});
    EXPECT_EQ(Consultas::Valor(db, "select a from t").toString(), "D'Amico'); drop table t; --");
    EXPECT_THROW(Consultas::Ejecutar(db, "select * from no_such_table"), ErrorBase);
}

TEST(Transaccion, RollsBackUnlessConfirmed) {
    CarpetaPrueba carpeta(false, false);
    QSqlDatabase db = CarpetaPrueba::Abrir(carpeta.Raiz() + "/x.db");
    Consultas::EjecutarScript(db, "CREATE TABLE t (a INTEGER)");
    {
        // Leaving the scope without Confirmar discards the insert, so the count stays zero.
        Transaccion t(db);
        Consultas::Ejecutar(db, "insert into t values (1)");
    }
    EXPECT_EQ(Consultas::Valor(db, "select count(*) from t").toInt(), 0);
    {
        Transaccion t(db);
        Consultas::Ejecutar(db, "insert into t values (1)");
        t.Confirmar();
    }
    EXPECT_EQ(Consultas::Valor(db, "select count(*) from t").toInt(), 1);
}

TEST(ValorBase, MoneyColumnsSumExactlyAndDatesAreIsoText) {
    CarpetaPrueba carpeta(false, false);
    QSqlDatabase db = CarpetaPrueba::Abrir(carpeta.Raiz() + "/x.db");
    Consultas::EjecutarScript(db, "CREATE TABLE t (m INTEGER)");
    // Two amounts a double cannot hold exactly, and their sum, come back to the ten-thousandth.
    const Importe a = Importe::DesdeDiezmilesimos(Q_INT64_C(999999999999999900));
    const Importe b = Importe::DesdeDiezmilesimos(-1);
    Consultas::Ejecutar(db, "insert into t values (?)", {a.ABase()});
    Consultas::Ejecutar(db, "insert into t values (?)", {b.ABase()});
    Consultas::Ejecutar(db, "insert into t values (null)");
    EXPECT_EQ(Importe::DesdeBase(Consultas::Valor(db, "select sum(m) from t")), a + b);
    EXPECT_EQ(Importe::DesdeBase(Consultas::Valor(db, "select max(m) from t")), a);
    EXPECT_TRUE(
        Importe::DesdeBase(Consultas::Valor(db, "select m from t where m is null")).EsCero());
    // An invalid date is stored as null, and reading keeps only the date part of a stored
    // date-time.
    EXPECT_EQ(ValorBase::Fecha(QDate(2005, 3, 5)).toString(), "2005-03-05");
    EXPECT_TRUE(ValorBase::Fecha(QDate()).isNull());
    EXPECT_EQ(ValorBase::LeerFecha(QVariant("2005-03-05 10:20:30")), QDate(2005, 3, 5));
    EXPECT_FALSE(ValorBase::LeerFecha(QVariant()).isValid());
}
