/*
 * Checks ClsIntereses, which splits the days between a due date and a payment date into pieces,
 * each carrying one daily rate from an Intereses table. It multiplies an amount by the summed
 * coefficient. Most tests build a private in-memory table with TablaIntereses, so each case
 * controls its ranges, gaps and open end; the last uses the catalogue's table through the local
 * database. CargarIntereses fills the pieces from FechaDesde and FechaHasta, and Piezas renders
 * them as text. Calcular returns days, coefficient and interest together.
 */
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "liquidation/ClsIntereses.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"

#include <QSqlDatabase>
#include <QUuid>
#include <gtest/gtest.h>

namespace {
struct Rango {
    const char* desde;
    const char* hasta; // nullptr: the open range
    double diaria;
};

// A connection of its own holding only a rate table with the given ranges.
class TablaIntereses {
public:
    explicit TablaIntereses(std::initializer_list<Rango> rangos) {
        // A fresh UUID names the connection, so several tables can exist at once without clashing
        // on the connection name.
        nombre = QUuid::createUuid().toString();
        {
            // The local QSqlDatabase handle lives only in this block; afterwards the connection
            // stays registered under nombre and is reached through Base().
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            // An in-memory SQLite database lasts only as long as its connection, so removeDatabase
            // in the destructor discards the table.
            db.setDatabaseName(QStringLiteral(":memory:"));
            db.open();
            Consultas::Ejecutar(db, "create table Intereses (FechaDesde TEXT, FechaHasta TEXT, "
                                    "Diaria REAL)");
            for (const Rango& r : rangos)
                Consultas::Ejecutar(db, "insert into Intereses values (?, ?, ?)",
                                    {QString::fromLatin1(r.desde),
                                     r.hasta ? QVariant(QString::fromLatin1(r.hasta)) : QVariant(),
                                     r.diaria});
        }
    }
    ~TablaIntereses() { QSqlDatabase::removeDatabase(nombre); }
    QSqlDatabase Base() const { return QSqlDatabase::database(nombre); }

private:
    QString nombre;
};

QDate F(const char* texto) {
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
}

// "16/04/2004-20/04/2004 5 0.004" per piece, to compare the whole split at once.
QStringList Piezas(const ClsIntereses& i) {
    QStringList r;
    for (const ClsInteresDato& p : i.ColecIntereses())
        r << QStringLiteral("%1-%2 %3 %4")
                 .arg(p.FechaDesde.toString(QStringLiteral("dd/MM/yyyy")),
                      p.FechaHasta.toString(QStringLiteral("dd/MM/yyyy")))
                 .arg(p.Dias)
                 .arg(p.Coeficiente);
    return r;
}

struct CasoCorte {
    const char* nombre;
    const char* vencimiento;
    const char* pago;
    QStringList piezas;
};
} // namespace

// Ranges with a gap (1 to 9 May accrue nothing) and the open range last; 2004 is a leap year.
TEST(Intereses, SplitsTheSpanIntoPiecesOfTheRateRanges) {
    TablaIntereses t({{"2004-01-01", "2004-03-31", 0.001},
                      {"2004-04-01", "2004-04-30", 0.002},
                      {"2004-05-10", "2004-05-31", 0.003},
                      {"2004-06-01", nullptr, 0.004}});
    // A payment on or before the due date gives no pieces. Pieces start the day after the due date
    // and end on the payment date, both days counted. Due on the 20th and paid on the 10th of the
    // next month gives 11 days of the first range and 10 of the second.
    const CasoCorte casos[] = {
        {"payment on the due date", "10/03/2004", "10/03/2004", {}},
        {"payment before the due date", "10/03/2004", "01/03/2004", {}},
        {"inside the open range", "15/06/2004", "20/06/2004", {"16/06/2004-20/06/2004 5 0.004"}},
        {"due date on the last day of a range",
         "31/03/2004",
         "05/04/2004",
         {"01/04/2004-05/04/2004 5 0.002"}},
        {"across two ranges",
         "20/03/2004",
         "10/04/2004",
         {"21/03/2004-31/03/2004 11 0.001", "01/04/2004-10/04/2004 10 0.002"}},
        {"a range starting on the payment date",
         "20/03/2004",
         "01/04/2004",
         {"21/03/2004-31/03/2004 11 0.001", "01/04/2004-01/04/2004 1 0.002"}},
        {"a range after a gap starting on the payment date",
         "20/04/2004",
         "10/05/2004",
         {"21/04/2004-30/04/2004 10 0.002", "10/05/2004-10/05/2004 1 0.003"}},
        {"three ranges over the leap day",
         "15/02/2004",
         "15/05/2004",
         {"16/02/2004-31/03/2004 45 0.001", "01/04/2004-30/04/2004 30 0.002",
          "10/05/2004-15/05/2004 6 0.003"}},
        {"the leap day alone", "28/02/2004", "01/03/2004", {"29/02/2004-01/03/2004 2 0.001"}},
        {"due date inside the gap: the first piece starts the next day",
         "05/05/2004",
         "15/05/2004",
         {"06/05/2004-15/05/2004 10 0.003"}},
        {"due date after every closed range",
         "15/07/2004",
         "20/07/2004",
         {"16/07/2004-20/07/2004 5 0.004"}},
        {"due date before the table",
         "30/12/2003",
         "02/01/2004",
         {"31/12/2003-02/01/2004 3 0.001"}},
    };
    ClsIntereses intereses(t.Base());
    // The same instance is reused: each case sets both dates and reloads the pieces.
    for (const CasoCorte& c : casos) {
        intereses.FechaDesde = F(c.vencimiento);
        intereses.FechaHasta = F(c.pago);
        intereses.CargarIntereses();
        EXPECT_EQ(Piezas(intereses), c.piezas) << c.nombre;
    }
}

TEST(Intereses, ComputesInterestCoefficientAndDaysWithOneFormula) {
    TablaIntereses t({{"2004-01-01", "2004-03-31", 0.001}, {"2004-04-01", nullptr, 0.002}});
    ClsIntereses intereses(t.Base());
    // 11 days at 0,001 and 10 at 0,002: coefficient 0,031 on 1.234,57.
    ResultadoInteres r =
        intereses.Calcular(Importe::DesdeCentavos(123457), F("20/03/2004"), F("10/04/2004"));
    // Days are the sum of the pieces, 11 + 10, and the coefficient is 11 × 0,001 + 10 × 0,002.
    EXPECT_EQ(r.Dias, 21);
    EXPECT_DOUBLE_EQ(r.Coeficiente, 0.031);
    EXPECT_EQ(r.Interes, Importe::DesdeDiezmilesimos(382717)); // 38,27167 kept to 38,2717
    EXPECT_EQ(r.Interes.Redondear(2), Importe::DesdeCentavos(3827));

    // Paying on the due date leaves no pieces, so days, coefficient and interest are all zero.
    r = intereses.Calcular(Importe::DesdeCentavos(123457), F("10/04/2004"), F("10/04/2004"));
    EXPECT_EQ(r.Dias, 0);
    EXPECT_EQ(r.Coeficiente, 0.0);
    EXPECT_TRUE(r.Interes.EsCero());
}

TEST(Intereses, ATableEndingBeforeTheDueDateKeepsItsLastRateUpToThePayment) {
    TablaIntereses t({{"2004-01-01", "2004-03-31", 0.001}, {"2004-04-01", "2004-04-30", 0.002}});
    ClsIntereses intereses(t.Base());
    intereses.FechaDesde = F("10/05/2004");
    intereses.FechaHasta = F("20/05/2004");
    intereses.CargarIntereses();
    // The due date falls after the last closed range and there is no open range, so the last rate,
    // 0,002, applies to all 10 days.
    EXPECT_EQ(Piezas(intereses), QStringList{"11/05/2004-20/05/2004 10 0.002"});

    // With no rows at all the interest is zero rather than an error.
    TablaIntereses vacia({});
    ClsIntereses sinTabla(vacia.Base());
    EXPECT_TRUE(sinTabla.Calcular(Importe::DesdeUnidades(100), F("10/05/2004"), F("20/05/2004"))
                    .Interes.EsCero());
}

TEST(Intereses, OverlappingRangesNeverCountADayTwice) {
    TablaIntereses t({{"2004-01-01", "2004-03-31", 0.001}, {"2004-03-20", nullptr, 0.002}});
    ClsIntereses intereses(t.Base());
    intereses.FechaDesde = F("10/03/2004");
    intereses.FechaHasta = F("05/04/2004");
    intereses.CargarIntereses();
    // The second range starts inside the first but only counts from the day after the first ends,
    // so the 21 + 5 days cover the span once.
    EXPECT_EQ(Piezas(intereses),
              (QStringList{"11/03/2004-31/03/2004 21 0.001", "01/04/2004-05/04/2004 5 0.002"}));
}

// The shipped catalogue's table, reached through the local database as every screen does, and
// read once: rows changed afterwards reach only instances built afterwards.
TEST(Intereses, ReadsTheCatalogueTableOncePerInstance) {
    CarpetaPrueba carpeta;
    clsMsgBoxGrabado mensajes;
    Contexto ctx(mensajes);
    ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), mensajes));
    ASSERT_TRUE(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base).isEmpty());
    ASSERT_TRUE(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()).isEmpty());

    // Built before the change, this instance keeps the rates it read, so the same call after the
    // update still gives 3,3334.
    ClsIntereses antes(ctx.Base);
    const ResultadoInteres r =
        antes.Calcular(Importe::DesdeUnidades(1000), F("15/04/2004"), F("20/04/2004"));
    EXPECT_EQ(r.Dias, 5);
    EXPECT_EQ(r.Interes, Importe::DesdeDiezmilesimos(33334)); // 5 × 0,00066667 × 1.000

    // The updated row is the one covering these days, so a new instance gives 5 × 0,002 × 1.000 =
    // 10,00.
    Consultas::Ejecutar(ctx.Base, "update Intereses set Diaria = 0.002 where FechaDesde = "
                                  "'2004-01-01'");
    EXPECT_EQ(
        antes.Calcular(Importe::DesdeUnidades(1000), F("15/04/2004"), F("20/04/2004")).Interes,
        Importe::DesdeDiezmilesimos(33334));
    ClsIntereses despues(ctx.Base);
    EXPECT_EQ(
        despues.Calcular(Importe::DesdeUnidades(1000), F("15/04/2004"), F("20/04/2004")).Interes,
        Importe::DesdeUnidades(10));
}
