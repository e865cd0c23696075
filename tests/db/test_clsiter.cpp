#include "db/ClsIter.h"
#include "db/Consultas.h"
#include "support/CarpetaPrueba.h"

#include <QDate>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
// Concept rates as the liquidation loads them: sorted by code, then validity start and end.
// Concept 5 has three rows; the last one is still in force (open end).
class ClsIterConceptos : public ::testing::Test {
protected:
    void SetUp() override {
        db = CarpetaPrueba::Abrir(carpeta.Raiz() + "/c.db");
        Consultas::EjecutarScript(db, R"(
            CREATE TABLE Conceptos (CodConcepto INTEGER, VigDesde TEXT, VigHasta TEXT,
                                    Alicuota REAL, Nombre TEXT);
            INSERT INTO Conceptos VALUES (1, '2000-01-01', '2010-12-31', 1.5, 'Uno');
            INSERT INTO Conceptos VALUES (5, '2000-01-01', '2004-12-31', 2.0, 'Cinco viejo');
            INSERT INTO Conceptos VALUES (5, '2005-01-01', '2005-06-30', 2.5, 'Cinco medio');
            INSERT INTO Conceptos VALUES (5, '2005-07-01', NULL, 3.0, 'Cinco vigente');
            INSERT INTO Conceptos VALUES (7, '2003-01-01', '2009-12-31', 4.0, 'Siete');
            INSERT INTO Conceptos VALUES (9, '2006-01-01', NULL, 5.0, 'Nueve'))");
        it.Cargar(db, "select CodConcepto, VigDesde, VigHasta, * from Conceptos "
                      "order by CodConcepto, VigDesde, VigHasta");
    }
    CarpetaPrueba carpeta{false, false};
    QSqlDatabase db;
    ClsIter it;
};
} // namespace

TEST_F(ClsIterConceptos, LoadsEveryRowAndKeepsTheFirstOfRepeatedFieldNames) {
    EXPECT_EQ(it.RecordCount, 6);
    EXPECT_EQ(it.Pos, 1);
    EXPECT_EQ(it.ColecCamposMostrar.size(), 8);
    EXPECT_EQ(it.ColecCampos.value("codconcepto"), 0);
    EXPECT_TRUE(it.ExisteCampo("ALICUOTA"));
    EXPECT_FALSE(it.ExisteCampo("Tasa"));
    EXPECT_EQ(it.Fields("Nombre").toString(), "Uno");

    it.MoveNext();
    it.MoveNext();
    EXPECT_EQ(it.Fields("Nombre").toString(), "Cinco medio");
    it.MoveLast();
    EXPECT_EQ(it.Fields("Nombre").toString(), "Nueve");
    EXPECT_FALSE(it.Eof());
    it.MoveNext();
    EXPECT_TRUE(it.Eof());
    it.MoveFirst();
    EXPECT_EQ(it.Fields("CodConcepto").toInt(), 1);
}

TEST_F(ClsIterConceptos, EqualityFindsTheFirstRowOfTheRunAndEmptyTextFindsNothing) {
    ASSERT_TRUE(it.BuscarDatos({"=", 5}));
    EXPECT_EQ(it.Pos, 2);
    EXPECT_EQ(it.Fields("Nombre").toString(), "Cinco viejo");

    EXPECT_FALSE(it.BuscarDatos({"=", ""}));
    EXPECT_FALSE(it.BuscarDatos({"=", 6}));
    EXPECT_FALSE(it.BuscarDatos({"<>", 5})); // unknown operators never match
    // A text that reads as a number is compared as one against a numeric cell.
    ASSERT_TRUE(it.BuscarDatos({"=", "7"}));
    EXPECT_EQ(it.Fields("Nombre").toString(), "Siete");
}

TEST_F(ClsIterConceptos, SecondCriterionSearchesOnlyInsideTheRunOfTheFirst) {
    // Concept 1 (before the run) and 7 (after it) also start before 2005-03-10; only concept 5's
    // rows may answer.
    ASSERT_TRUE(it.BuscarDatos({"=", 5, ">=", "2005-01-01"}));
    EXPECT_EQ(it.Fields("Nombre").toString(), "Cinco medio");
    ASSERT_TRUE(it.BuscarDatos({"=", 5, "<=", "2005-03-10"}));
    EXPECT_EQ(it.Fields("Nombre").toString(), "Cinco viejo"); // first row of the narrowed run
    EXPECT_EQ(it.Desde, 1);
    EXPECT_EQ(it.Hasta, 2);
    EXPECT_FALSE(it.BuscarDatos({"=", 5, "<", "1999-01-01"}));
    // A skipped criterion (empty text with an operator other than "=") does not narrow.
    ASSERT_TRUE(it.BuscarDatos({"=", 7, "<=", ""}));
    EXPECT_EQ(it.Fields("Nombre").toString(), "Siete");
    // A date against ISO text cells compares as dates.
    ASSERT_TRUE(it.BuscarDatos({"=", 5, ">", QDate(2005, 6, 30)}));
    EXPECT_EQ(it.Fields("Nombre").toString(), "Cinco vigente");
}

TEST_F(ClsIterConceptos, NullCellsNeverMatchAndNeverFail) {
    // Three criteria: code, start not after the date, end not before it. The open-ended row has
    // a null end: it must not be taken as satisfying ">=".
    EXPECT_FALSE(it.BuscarDatos({"=", 9, "<=", "2007-01-01", ">=", "2007-01-01"}));
    // Nor as an empty text, which would sort before every date.
    EXPECT_FALSE(it.BuscarDatos({"=", 9, "<=", "2007-01-01", "<", "2099-01-01"}));
    ASSERT_TRUE(it.BuscarDatos({"=", 5, "<=", "2005-03-10", ">=", "2005-03-10"}));
    EXPECT_EQ(it.Fields("Nombre").toString(), "Cinco medio");
    EXPECT_FALSE(it.BuscarDatos({"=", 5, "<=", "2006-01-01", ">=", "2006-01-01"}));
    // The caller finds the open-ended row by leaving the end criterion out.
    ASSERT_TRUE(it.BuscarDatos({"=", 5, ">=", "2005-07-01"}));
    EXPECT_TRUE(it.Fields("VigHasta").isNull());
}

TEST_F(ClsIterConceptos, FailedSearchGivesTheDefaultsOfEachFieldType) {
    ASSERT_FALSE(it.BuscarDatos({"=", 4}));
    EXPECT_FALSE(it.EncontradoTabla);
    EXPECT_EQ(it.Pos, 1);
    const QVariant alicuota = it.Fields("Alicuota");
    EXPECT_TRUE(alicuota.isValid());
    EXPECT_EQ(alicuota.toDouble(), 0.0);
    EXPECT_EQ(it.Fields("CodConcepto").toInt(), 0);
    EXPECT_EQ(it.Fields("Nombre").typeId(), QMetaType::QString);
    EXPECT_EQ(it.Fields("Nombre").toString(), "");
    EXPECT_FALSE(it.Fields("NoExiste").isValid());

    ASSERT_TRUE(it.BuscarDatos({"=", 9}));
    EXPECT_EQ(it.Fields("Alicuota").toDouble(), 5.0);
}

TEST(ClsIter, EmptyQueryLeavesNoCurrentRowAndMovesDoNothing) {
    CarpetaPrueba carpeta(false, false);
    QSqlDatabase db = CarpetaPrueba::Abrir(carpeta.Raiz() + "/v.db");
    Consultas::EjecutarScript(db, "CREATE TABLE t (a INTEGER, b TEXT)");
    ClsIter it;
    it.Cargar(db, "select a, b from t where a > ?", {0});
    EXPECT_EQ(it.RecordCount, 0);
    EXPECT_EQ(it.Pos, -1);
    it.MoveNext();
    it.MoveLast();
    EXPECT_EQ(it.Pos, -1);
    EXPECT_FALSE(it.BuscarDatos({">=", 0}));
    EXPECT_EQ(it.Fields("a").toInt(), 0);
}

TEST(ClsIter, FixedSetGrowsRowByRowAndSearchesTextAsText) {
    ClsIter it;
    it.CargarFijo({"Cuit", "Nombre"});
    EXPECT_EQ(it.Pos, 0);
    it.AgregarFijo({"20123456786", "Pérez"});
    it.AgregarFijo({"27000000006", "Gómez"});
    it.AgregarFijo({"30712345671", "Acme"});
    EXPECT_EQ(it.RecordCount, 3);
    EXPECT_EQ(it.Pos, 3);

    ASSERT_TRUE(it.BuscarDatos({"=", "27000000006"}));
    EXPECT_EQ(it.Fields("nombre").toString(), "Gómez");
    it.setFields("Nombre", "Gomez SA");
    EXPECT_EQ(it.Fields("Nombre").toString(), "Gomez SA");
    ASSERT_TRUE(it.BuscarDatos({">", "27"}));
    EXPECT_EQ(it.Pos, 2);
    EXPECT_FALSE(it.BuscarDatos({"=", "2700000000"}));

    // A one-column list (the CUITs already seen in an import) is searched as well.
    ClsIter cuits;
    cuits.CargarFijo({"Cuit"});
    cuits.AgregarFijo({"20123456786"});
    cuits.AgregarFijo({"30712345671"});
    ASSERT_TRUE(cuits.BuscarDatos({"=", "30712345671"}));
    EXPECT_EQ(cuits.Pos, 2);
    EXPECT_FALSE(cuits.BuscarDatos({"=", "27000000006"}));
}

// The binary step and the widening must find, for every operator and value, the first row of the
// run of rows that satisfy it, as a linear scan over the same sorted column does.
TEST(ClsIter, SearchAgreesWithALinearScanOnSortedColumnsWithRepeats) {
    QRandomGenerator azar(20050315);
    const QStringList operadores{"=", "<", "<=", ">", ">="};
    for (int caso = 0; caso < 200; ++caso) {
        const int filas = int(azar.bounded(0, 14));
        QList<int> valores;
        for (int i = 0; i < filas; ++i)
            valores << int(azar.bounded(0, 6));
        std::sort(valores.begin(), valores.end());
        ClsIter it;
        it.CargarFijo({"a", "b"});
        for (int v : valores)
            it.AgregarFijo({v, QString()});
        for (const QString& op : operadores) {
            for (int buscado = -1; buscado <= 6; ++buscado) {
                int primero = -1;
                for (int i = 0; i < filas && primero < 0; ++i)
                    if (ClsIter::Cumple(valores[i], op, buscado)) primero = i;
                const bool hallado = it.BuscarDatos({op, buscado});
                QStringList texto;
                for (int v : valores)
                    texto << QString::number(v);
                SCOPED_TRACE(
                    QString("[%1] %2 %3").arg(texto.join(","), op).arg(buscado).toStdString());
                ASSERT_EQ(hallado, primero >= 0);
                if (hallado) {
                    ASSERT_EQ(it.Pos, primero + 1);
                }
            }
        }
    }
}

TEST(ClsIter, ComparesByValueKind) {
    struct Caso {
        QVariant celda, valor;
        std::optional<int> esperado;
    };
    const QList<Caso> casos{
        {10, 9, 1},
        {qlonglong(5), 5.0, 0},
        {"10", "9", -1}, // texts compare as texts
        {10, "9", 1},    // a number against a numeric text compares as numbers
        {10, "diez", std::nullopt},
        {"2005-03-10", QDate(2005, 3, 10), 0},
        {"10/03/2005", QDate(2005, 3, 11), -1},
        {QVariant(QMetaType::fromType<QString>()), "x", std::nullopt},
        {QVariant(QMetaType::fromType<int>()), 0, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.celda.toString().toStdString() + " vs " + c.valor.toString().toStdString());
        EXPECT_EQ(ClsIter::Comparar(c.celda, c.valor), c.esperado);
    }
}
