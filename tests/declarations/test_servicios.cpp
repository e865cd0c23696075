/*
 * Tests declaration services in Declaraciones and Operaciones: the yearly sequencer behind
 * proposed certificate numbers, the certificate checks, liquidation time-stamping, decimal
 * rounding and the choice of tax rate. The certificate numbers here have 13 digits, e.g.
 * "0105000000001" = prefix 01, year 05 and sequence 000000001. The sequencer value lives in a
 * Config row keyed by agent and year. The Servicios fixture loads general data and a March 2005
 * declaration before each test, and the rate tests switch declarations to load the ranges in force
 * for each month.
 */
#include "EntornoDetalle.h"
#include "declarations/Declaraciones.h"
#include "declarations/Operaciones.h"

using namespace detalle;

namespace {

class Servicios : public Entorno {
protected:
    Servicios() {
        Generales(0, 1);
        Declaracion(1, 2005, 3);
        Generales(1, 1);
    }
};

// Avanzar adds one to the stored value and Proponer pads it to nine digits after the prefix and
// year, so 1 gives …000000001 and 2 gives …000000002.
TEST_F(Servicios, ProposesFromTheYearlySequencerAndAdvancesIt) {
    EXPECT_EQ(Declaraciones::LeerSecuenciador(ctx.Sistema), "1");
    EXPECT_EQ(Declaraciones::ProponerNroConstancia(ctx.Sistema), "0105000000001");

    Declaraciones::AvanzarSecuenciador(ctx.Sistema);
    // The value is kept as text in Valor3 of the ConstanciaRetenc row, with the agent in Valor1
    // and the year in Valor2.
    EXPECT_EQ(Valor("select Valor3 from Config where CodConfig = 'ConstanciaRetenc' and "
                    "Valor1 = ? and Valor2 = '2005'",
                    {Agente})
                  .toString(),
              "2");
    EXPECT_EQ(Declaraciones::ProponerNroConstancia(ctx.Sistema), "0105000000002");
    Declaraciones::AvanzarSecuenciador(ctx.Sistema);
    EXPECT_EQ(Declaraciones::LeerSecuenciador(ctx.Sistema), "3");

    // Each year has its own sequencer, and so has each agent.
    Declaracion(2, 2006, 1);
    // After this call the prefix changes from 01 to 12, and the 2006 declaration starts its own
    // sequencer again at 1.
    Generales(2, 12);
    EXPECT_EQ(Declaraciones::ProponerNroConstancia(ctx.Sistema), "1206000000001");
    // GrabarSecuenciador stores the value as given, so 750 shows as 000000750 in the next
    // proposal.
    Declaraciones::GrabarSecuenciador(ctx.Sistema, "750");
    EXPECT_EQ(Declaraciones::ProponerNroConstancia(ctx.Sistema), "1206000000750");
    // One row for 2005 and one for 2006; switching years created a row instead of reusing the old
    // one.
    EXPECT_EQ(Valor("select count(*) from Config where CodConfig = 'ConstanciaRetenc'").toInt(), 2);
    // Another CUIT finds no row of its own, so it reads back "1".
    ctx.Zaho.Cuit = "20123456786";
    EXPECT_EQ(Declaraciones::LeerSecuenciador(ctx.Sistema), "1");
}

// A number must have exactly 13 digits, and its fourth and fifth characters must match the year; a
// year of 0 means the declaration's year, 2005. The empty case fails on length before the year
// check.
TEST_F(Servicios, ValidatesLengthAndYearOfACertificate) {
    struct Caso {
        QString numero;
        long año;
        QString mensaje;
    };
    const QList<Caso> casos{
        {"0105000000001", 0, ""}, // the declaration's year, 2005
        {"0105000000001", 2006, Declaraciones::MsgAñoConstancia},
        {"0106000000001", 0, Declaraciones::MsgAñoConstancia},
        {"0106000000001", 2006, ""},
        {"010500000001", 0, Declaraciones::MsgLargoConstancia},   // 12 digits
        {"01050000000011", 0, Declaraciones::MsgLargoConstancia}, // 14 digits
        {"", 0, Declaraciones::MsgLargoConstancia},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Declaraciones::ValidarNroConstancia(ctx.Sistema, c.numero, c.año), c.mensaje)
            << c.numero.toStdString() << " " << c.año;
}

// Only the current declaration's liquidation gets a new timestamp; a declaration without one is
// neither asked about nor blocked.
TEST_F(Servicios, StampsOnlyTheCurrentDeclarationsLiquidation) {
    EXPECT_FALSE(Declaraciones::TieneLiquidacion(ctx.Sistema));
    EXPECT_TRUE(Declaraciones::ConfirmaCambioLiquidada(ctx.Sistema));
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << "no question without a liquidation";

    // Two liquidations for the same agent, declarations 1 and 2, so the stamp can be seen to touch
    // only CodDJ 1.
    for (long dj : {1, 2})
        Sql("insert into DJLiquidacion (CUIT, CodDJ, FechaCreacion) values (?, ?, '2005-04-01')",
            {Agente, qlonglong(dj)});
    // A queued No answers the confirmation question, so ConfirmaCambioLiquidada returns false
    // after showing MsgConfirmaLiquidacion.
    mensaje.respuestas << clsMsgBox::No;
    EXPECT_FALSE(Declaraciones::ConfirmaCambioLiquidada(ctx.Sistema));
    EXPECT_EQ(mensaje.Ultimo(), Declaraciones::MsgConfirmaLiquidacion);

    Declaraciones::SellarFechaLiquidacion(ctx.Sistema);
    EXPECT_EQ(Valor("select FechaCreacion from DJLiquidacion where CodDJ = 1").toString(),
              "2006-02-20 10:30:00");
    EXPECT_EQ(Valor("select FechaCreacion from DJLiquidacion where CodDJ = 2").toString(),
              "2005-04-01");
}

// Rounding works on the decimal value, not the binary double: 1.005 gives 1.01 and 0.285 gives
// 0.29, even though neither double is exact. Nulls and empty strings give 0, the integer 7 gives
// 7.00, and 2.5 rounded to no decimals gives 3.
TEST(Redondeo, RoundsHalfAwayFromZeroOnTheDecimalValue) {
    struct Caso {
        QVariant valor;
        int decimales;
        qint64 centavos;
    };
    const QList<Caso> casos{
        {2.125, 2, 213},   {1.005, 2, 101},        {0.285, 2, 29},
        {-2.125, 2, -213}, {QVariant(), 2, 0},     {QString(), 2, 0},
        {"2.675", 2, 268}, {qlonglong(7), 2, 700}, {2.5, 0, 300},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Declaraciones::Redondear(c.valor, c.decimales).Unidades(2), c.centavos)
            << c.valor.toString().toStdString();
    // 12345 ten-thousandths is 1.2345, which rounds to 1.23, i.e. 12300.
    EXPECT_EQ(Declaraciones::Redondear(Importe::DesdeDiezmilesimos(12345), 2),
              Importe::DesdeDiezmilesimos(12300));
}

class Alicuotas : public Entorno {};

// Situation 0 with convenio picks CM916 only when the number starts with "916" (a two-character
// "91" falls to CMOtros). Without convenio it picks Directo, and situations 1 and 2 always give
// NoInscripto.
TEST_F(Alicuotas, ColumnBySituationAndConvenioPrefix) {
    struct Caso {
        long situacion;
        bool convenio;
        QString nro;
        QString columna;
    };
    const QList<Caso> casos{
        {0, true, "9161234567", Operaciones::CM916},
        {0, true, "9011234567", Operaciones::CMOtros},
        {0, true, "91", Operaciones::CMOtros},
        {0, false, "9161234567", Operaciones::Directo},
        {1, true, "9161234567", Operaciones::NoInscripto},
        {2, false, "", Operaciones::NoInscripto},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Operaciones::ColumnaAlicuota(c.situacion, c.convenio, c.nro), c.columna)
            << c.situacion << c.convenio << c.nro.toStdString();
}

TEST_F(Alicuotas, PicksTheRangeInForceOnTheDate) {
    // Concept 1 changes its rates on 2008-01-01; concept 2 has one open range.
    Declaracion(1, 2008, 1);
    Operaciones op;
    // The true argument loads the retention concepts for the current declaration's month.
    op.CargarConceptos(ctx.Sistema, true);
    // Situation 0 reads the direct rate (2.5) and situation 1 the non-registered rate (3.5) of the
    // range starting 2008-01-01.
    EXPECT_DOUBLE_EQ(op.DarAlicuotaVigente(1, 0, false, "", QDate(2008, 1, 31)), 2.5);
    EXPECT_DOUBLE_EQ(op.DarAlicuotaVigente(1, 1, false, "", QDate(2008, 1, 1)), 3.5);
    EXPECT_DOUBLE_EQ(op.DarAlicuotaVigente(2, 0, true, "9161234567", QDate(2008, 1, 15)), 1.5);
    // Only the rows in force on the month's first day were loaded: the old range of concept 1
    // is not there, whatever the date asked.
    EXPECT_DOUBLE_EQ(op.DarAlicuotaVigente(1, 0, false, "", QDate(2007, 12, 31)), 0);
    // An unknown concept and a null date both give 0 instead of failing.
    EXPECT_DOUBLE_EQ(op.DarAlicuotaVigente(99, 0, false, "", QDate(2008, 1, 15)), 0);
    EXPECT_DOUBLE_EQ(op.DarAlicuotaVigente(2, 0, false, "", QDate()), 0);
    // A concept that ended before the declared month is not offered.
    Sql("insert into sis.ConceptosRet (CodConcepto, VigDesde, VigHasta, AlicuotaDirecto) "
        "values (90, '2004-01-01', '2006-06-30', 9)");
    // Reloading after the insert shows that load-time filtering, not the date asked for, drops the
    // expired concept 90.
    op.CargarConceptos(ctx.Sistema, true);
    EXPECT_DOUBLE_EQ(op.DarAlicuotaVigente(90, 0, false, "", QDate(2008, 1, 15)), 0);

    // A declaration of 2007 loads the earlier range.
    Declaracion(2, 2007, 12);
    op.CargarConceptos(ctx.Sistema, true);
    // A convenio number starting with "901" uses the CMOtros column, here 1.5 in the 2007 range.
    EXPECT_DOUBLE_EQ(op.DarAlicuotaVigente(1, 0, true, "9011234567", QDate(2007, 12, 10)), 1.5);
    EXPECT_DOUBLE_EQ(op.DarAlicuota(1, 0, false, ""), 2.0);

    // Perceptions come from their own table.
    Declaracion(3, 2009, 2, 0, true, 2);
    // The false argument loads perception concepts, so the retention values above no longer apply;
    // concept 7 is absent and gives 0.
    op.CargarConceptos(ctx.Sistema, false);
    EXPECT_DOUBLE_EQ(op.DarAlicuota(2, 0, false, ""), 2.0);
    EXPECT_DOUBLE_EQ(op.DarAlicuota(5, 1, false, ""), 5.0);
    EXPECT_DOUBLE_EQ(op.DarAlicuota(7, 0, false, ""), 0);
}

} // namespace
