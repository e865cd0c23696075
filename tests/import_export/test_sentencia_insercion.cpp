/*
 * Tests SentenciaInsercion against a SQLite database file in a temporary folder. Each test starts
 * with a table T(A, B) whose columns have no declared type, so every stored value keeps its own
 * storage class, which Filas reads back with typeof and quote. The tests check how each QVariant
 * type is stored, that rows are queued and written by groups in their order, and that a failed
 * insert reports an ErrorBase and leaves the open transaction able to commit.
 */
#include "db/ErrorBase.h"
#include "import_export/SentenciaInsercion.h"
#include "support/CarpetaPrueba.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class Insercion : public ::testing::Test {
protected:
    Insercion() : carpeta(false, false) {
        base = CarpetaPrueba::Abrir(carpeta.Raiz() + "/prueba.db");
        // With no column types SQLite applies no type conversion, so the stored class shows
        // exactly what SentenciaInsercion bound.
        Sql("create table T (A, B)");
    }
    // The connection is closed before the members are destroyed.
    ~Insercion() override { base.close(); }

    void Sql(const QString& sql) {
        QSqlQuery q(base);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Each row as "type:value", in the order the rows were written.
    QStringList Filas() {
        QSqlQuery q(base);
        EXPECT_TRUE(q.exec("select typeof(A) || ':' || coalesce(quote(A), '') || '|' || "
                           "typeof(B) || ':' || coalesce(quote(B), '') from T order by rowid"));
        QStringList filas;
        while (q.next())
            filas << q.value(0).toString();
        return filas;
    }

    CarpetaPrueba carpeta;
    QSqlDatabase base;
};

// Each case goes into A with 1 in B. A null QString and an invalid QDate are stored as NULL while
// an empty string stays text, a bool becomes integer 1, a date becomes ISO text and bytes become a
// blob.
TEST_F(Insercion, CadaValorSeGuardaComoLoGuardariaElDriverDeQt) {
    struct Caso {
        QVariant valor;
        QString guardado;
    };
    const QList<Caso> casos{
        {QVariant(), "null:NULL"},
        {QVariant(QString()), "null:NULL"},
        {QVariant(QString("")), "text:''"},
        {QVariant(QString("Peña 'x'")), "text:'Peña ''x'''"},
        {QVariant(qlonglong(-9000000000)), "integer:-9000000000"},
        {QVariant(7), "integer:7"},
        {QVariant(true), "integer:1"},
        {QVariant(3.5), "real:3.5"},
        {QVariant(QDate(2005, 3, 1)), "text:'2005-03-01'"},
        {QVariant(QDate()), "null:NULL"},
        {QVariant(QByteArray("\x01\x02", 2)), "blob:X'0102'"},
    };
    // Without a group size each Agregar writes its row at once; the trigger test relies on this
    // when a single Agregar throws.
    SentenciaInsercion una(base, "T", {"A", "B"});
    for (const Caso& c : casos)
        una.Agregar({c.valor, qlonglong(1)});
    const QStringList filas = Filas();
    ASSERT_EQ(filas.size(), casos.size());
    for (int i = 0; i < casos.size(); ++i)
        EXPECT_EQ(filas.at(i), casos.at(i).guardado + "|integer:1") << i;
}

TEST_F(Insercion, LasFilasEnColaSeEscribenAlLlenarseOAlVaciarEnSuOrden) {
    // With a group size of 3, only whole groups are written: after i rows, i / 3 * 3 are stored,
    // so 5 rows give 3, and 7 rows give 6 with one still pending until Vaciar.
    SentenciaInsercion varias(base, "T", {"A", "B"}, 3);
    for (int i = 1; i <= 7; ++i) {
        // Texts of other lengths once encoded, between plain ones, in the same statement.
        varias.Agregar({i, QString(i % 2 ? "f%1" : "ñÑ%1").arg(i)});
        // Written by whole groups of three; the rest waits.
        EXPECT_EQ(Filas().size(), i / 3 * 3) << i;
    }
    EXPECT_EQ(varias.Pendientes(), 1);
    varias.Vaciar();
    EXPECT_EQ(varias.Pendientes(), 0);
    EXPECT_EQ(Filas(),
              QStringList({"integer:1|text:'f1'", "integer:2|text:'ñÑ2'", "integer:3|text:'f3'",
                           "integer:4|text:'ñÑ4'", "integer:5|text:'f5'", "integer:6|text:'ñÑ6'",
                           "integer:7|text:'f7'"}));
}

TEST_F(Insercion, UnErrorSeInformaYNoTrabaLaTransaccion) {
    // The trigger aborts any insert whose A is 2 and reports "disco lleno", so a single row can be
    // made to fail on demand.
    Sql("create trigger falla before insert on T when new.A = 2 begin select raise(abort, 'disco "
        "lleno'); end");
    SentenciaInsercion una(base, "T", {"A", "B"});
    SentenciaInsercion varias(base, "T", {"A", "B"}, 2);
    // Giving one value for two columns throws before any transaction is opened.
    EXPECT_THROW(una.Agregar({1}), ErrorBase); // one value for two columns
    ASSERT_TRUE(base.transaction());
    una.Agregar({1, 0});
    try {
        una.Agregar({2, 0});
        ADD_FAILURE() << "the trigger's error was not reported";
    } catch (const ErrorBase& e) {
        EXPECT_TRUE(e.Descripcion().contains("disco lleno")) << e.Descripcion().toStdString();
    }
    // Row 3 waits in the queue. Adding row 2 fills the group of two, and the trigger aborts that
    // write, so row 3 is lost together with row 2.
    varias.Agregar({3, 0});
    EXPECT_THROW(varias.Agregar({2, 0}), ErrorBase);
    // The failed group is not written again on the next flush.
    varias.Vaciar();
    // Neither statement is left running: the transaction still commits.
    EXPECT_TRUE(base.commit()) << base.lastError().text().toStdString();
    // Only the row written by `una` before its failure remains; both rows of the failed group are
    // absent.
    EXPECT_EQ(Filas(), QStringList({"integer:1|integer:0"}));
}

} // namespace
