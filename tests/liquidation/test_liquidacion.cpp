/*
 * Checks ClsLiquidacion, which sums the current declaration's lines into debits and deductions and
 * the amount owed to either side. It validates the payment data, saves them in DJLiquidacion and
 * takes partial payments into account. CargarDatos reads totals and any saved row, Validar runs
 * the checks in a fixed order, and Aceptar validates, computes interest and writes the row,
 * undoing it when a step passed in fails. Partial payments of a declaration lock its liquidation,
 * while a rectification copied from it carries them as payments on account.
 */
#include "BaseLiquidacion.h"

#include "db/ErrorBase.h"
#include "db/ValorBase.h"
#include "declarations/ClsOperDJ.h"
#include "liquidation/ClsLiquidacion.h"
#include "shell/Inicial.h"

#include <QSet>
#include <QSqlQuery>
#include <tuple>

namespace {
QDate F(const char* texto) {
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
}
} // namespace

class ReglasLiquidacion : public BaseLiquidacion {
protected:
    // Debits 1.500,0001 - 499,9999 annulled = 1.000,0002; deductions 200,00 + 100,00.
    void DeclaracionConMovimientos() {
        Fila("DedRetenciones", "Importe", M("1000.0001"));
        Fila("DedRetenciones", "Importe", M("500"));
        Fila("DedRetenciones", "Importe", M("77"), 6);                 // another declaration
        Fila("DedRetenciones", "Importe", M("88"), CodDJ, OtroAgente); // another agent
        Fila("DedPercepciones", "Importe", M("99"));                   // the other kind
        Fila("DedRetencionesAnuladas", "MontoAnulado", M("499.9999"));
        Fila("DedSaldosFavor", "Importe", M("200"));
        Fila("DJPagosaCuenta", "Importe", M("100"));
    }
    // Reads every DJLiquidacion row and flattens its eight columns in order, so a second row would
    // show up as a longer list.
    QStringList FilaGuardada() {
        QSqlQuery q =
            Consultas::Ejecutar(ctx.Base, "select CUIT, CodDJ, CapitalIngresar, MontoIngresar, "
                                          "FechaVencimiento, FechaPago, EsCancelacionTotal, "
                                          "FechaCreacion from DJLiquidacion");
        QStringList r;
        while (q.next())
            for (int i = 0; i < 8; ++i)
                r << q.value(i).toString();
        return r;
    }
};

TEST_F(ReglasLiquidacion, SumsOnlyTheCurrentDeclarationExactly) {
    DeclaracionConMovimientos();
    ClsLiquidacion l(ctx.Sistema);
    l.CargarDatos();
    // The fourth decimal is kept: lines are summed exactly, not rounded to cents.
    EXPECT_EQ(l.RetenPer, M("1500.0001"));
    EXPECT_EQ(l.Anulados, M("499.9999"));
    EXPECT_EQ(l.TotalDebitos(), M("1000.0002"));
    EXPECT_EQ(l.TotalDeducciones(), M("300"));
    EXPECT_EQ(l.FavorRentas(), M("700.0002"));
    // Debits exceed deductions, so the whole difference is owed to the agency and nothing to the
    // agent.
    EXPECT_TRUE(l.FavorAgente().EsCero());
    // Without a saved row: no dates, amount 0, total cancellation.
    EXPECT_FALSE(l.ExisteFila);
    EXPECT_FALSE(l.FechaVencimiento.isValid());
    EXPECT_TRUE(l.MontoCancelar.EsCero());
    EXPECT_TRUE(l.EsCancelacionTotal);
}

TEST_F(ReglasLiquidacion, PerceptionDeclarationSumsPerceptionTables) {
    Declaracion(7, 2);
    Fila("DedRetenciones", "Importe", M("1000"), 7);
    // A type 2 declaration counts only perception tables: the 1.000,00 retention line is ignored,
    // leaving 100,50 less 0,50.
    Fila("DedPercepciones", "Importe", M("100.5"), 7);
    Fila("DedPercepcionesAnuladas", "MontoAnulado", M("0.5"), 7);
    Fila("DedSaldosFavor", "Importe", M("250"), 7);
    Actual(7);
    ClsLiquidacion l(ctx.Sistema);
    l.CargarDatos();
    EXPECT_EQ(l.TotalDebitos(), M("100"));
    // Deductions larger than debits: the difference is the agent's.
    EXPECT_EQ(l.FavorAgente(), M("150"));
    EXPECT_TRUE(l.FavorRentas().EsCero());
}

TEST_F(ReglasLiquidacion, EmptyDeclarationGivesZeroEverywhere) {
    ClsLiquidacion l(ctx.Sistema);
    l.CargarDatos();
    // TotalPagosParciales is zero as well because no liquidation row has been saved.
    for (const Importe& v : {l.RetenPer, l.Anulados, l.SaldoFavor, l.PagosACuenta,
                             l.TotalPagosParciales, l.FavorRentas(), l.FavorAgente()})
        EXPECT_TRUE(v.EsCero());
}

struct CasoAceptar {
    const char* nombre;
    const char* monto; // nullptr: the field is empty
    const char* vencimiento;
    const char* pago;
    const char* mensaje; // nullptr: accepted
    // The field the failure points at, Ninguno when accepted or when no field applies.
    FallaLiquidacion::Campo campo;
};

TEST_F(ReglasLiquidacion, ChecksRunInOrderAndStopAtTheFirstFailure) {
    Fila("DedRetenciones", "Importe", M("1000"));
    ClsLiquidacion l(ctx.Sistema);
    l.CargarDatos();
    using C = FallaLiquidacion;
    const char* sinMonto = "Debe ingresar el monto a cancelar";
    const char* sinVto = "Debe ingresar la fecha de vencimiento";
    const char* sinPago = "Debe ingresar la fecha de pago";
    const char* superior = "El monto a cancelar no puede ser superior al monto a favor de rentas";
    const char* mes = "La fecha de vencimiento debe pertenecer al mes siguiente al período actual";
    const char* finde = "El día del vencimiento no puede ser Sábado ni Domingo";
    const char* anterior = "La fecha de pago no puede ser anterior a la fecha del sistema";
    const char* treinta = "La fecha de pago debe ser anterior a la fecha de sistema mas 30 días";
    // Today is Friday 08/04/2005; the declaration is March 2005.
    const CasoAceptar casos[] = {
        {"nothing entered", nullptr, "", "", sinMonto, C::Monto},
        {"no due date", "10", "", "", sinVto, C::FechaVencimiento},
        {"impossible due date", "10", "31/04/2005", "08/04/2005", sinVto, C::FechaVencimiento},
        {"no payment date", "10", "15/04/2005", "", sinPago, C::FechaPago},
        {"amount over the agency's, bad month", "1000.01", "15/03/2005", "01/01/2005", superior,
         C::Monto},
        {"due date in the declaration's own month", "10", "15/03/2005", "01/01/2005", mes,
         C::FechaVencimiento},
        {"due date two months later", "10", "13/05/2005", "08/04/2005", mes, C::FechaVencimiento},
        {"due date on a Saturday, payment past", "10", "16/04/2005", "01/01/2005", finde,
         C::FechaVencimiento},
        {"due date on a Sunday", "10", "17/04/2005", "08/04/2005", finde, C::FechaVencimiento},
        {"payment yesterday", "10", "15/04/2005", "07/04/2005", anterior, C::FechaPago},
        {"payment today + 31", "10", "15/04/2005", "09/05/2005", treinta, C::FechaPago},
        {"payment today + 30", "10", "15/04/2005", "08/05/2005", nullptr, C::Ninguno},
        {"payment today", "10", "15/04/2005", "08/04/2005", nullptr, C::Ninguno},
        {"the whole amount in favour of the agency", "1000", "15/04/2005", "20/04/2005", nullptr,
         C::Ninguno},
        {"amount 0", "0", "15/04/2005", "20/04/2005", nullptr, C::Ninguno},
    };
    // Most cases fail several checks and expect only the first in order. The order is amount
    // present, due date present, payment date present, amount not above what is owed, due date in
    // the month after the period, due date not on a weekend, payment not before today, and payment
    // at most 30 days after today.
    for (const CasoAceptar& c : casos) {
        DatosPagoLiquidacion d;
        // Leaving Monto unset models an empty field, which differs from an amount of 0, which is
        // accepted.
        if (c.monto) d.Monto = M(c.monto);
        // An empty string or a day that does not exist gives an invalid QDate, which counts as a
        // missing date.
        d.FechaVencimiento = F(c.vencimiento);
        d.FechaPago = F(c.pago);
        const FallaLiquidacion f = l.Validar(d);
        EXPECT_EQ(f.mensaje, c.mensaje ? QString::fromUtf8(c.mensaje) : QString()) << c.nombre;
        EXPECT_EQ(f.campo, c.campo) << c.nombre;
    }
}

TEST_F(ReglasLiquidacion, DecemberDeclarationIsDueInJanuary) {
    // Declaration 8 is for month 12, so the month after the period wraps to January of the
    // following year; a due date in the declaration's own month is refused.
    Declaracion(8, 1, 0, 2004, 12);
    Actual(8);
    Reloj::Fijar(QDateTime(QDate(2005, 1, 10), QTime(9, 0)));
    ClsLiquidacion l(ctx.Sistema);
    l.CargarDatos();
    EXPECT_TRUE(l.Validar({M("0"), F("17/01/2005"), F("20/01/2005"), true}).Valida());
    EXPECT_EQ(l.Validar({M("0"), F("17/12/2004"), F("20/01/2005"), true}).campo,
              FallaLiquidacion::FechaVencimiento);
}

TEST_F(ReglasLiquidacion, AcceptingSavesTheRowWithInterestAndTheMomentOfSaving) {
    Fila("DedRetenciones", "Importe", M("1000"));
    ClsLiquidacion l(ctx.Sistema);
    l.CargarDatos();
    // 16/04 to 08/05/2005: 23 days at 0,00073333 on 1.000,00 = 16,86659.
    ASSERT_TRUE(l.Aceptar({M("1000"), F("15/04/2005"), F("08/05/2005"), true}).Valida());
    EXPECT_EQ(l.InteresDias, 23);
    EXPECT_DOUBLE_EQ(l.InteresPorcent, 23 * 0.00073333);
    EXPECT_EQ(l.Interes, M("16.8666"));
    EXPECT_TRUE(l.CapitalAdeudado().EsCero());
    // Amounts are stored as integers in ten-thousandths. The first is 1.000,00 plus 16,8666
    // interest, rounded to 1.016,87, and the second is the 1.000,00 entered. The last column is
    // the clock at the moment of saving.
    EXPECT_EQ(FilaGuardada(), (QStringList{Agente, "5", "10168700", "10000000", "2005-04-15",
                                           "2005-05-08", "1", "2005-04-08 10:00:00"}));

    // Saving again updates the same row with a new moment.
    Reloj::Fijar(QDateTime(QDate(2005, 4, 8), QTime(11, 30, 5)));
    ASSERT_TRUE(l.Aceptar({M("400"), F("15/04/2005"), F("15/04/2005"), false}).Valida());
    EXPECT_TRUE(l.Interes.EsCero()); // paid on the due date
    EXPECT_EQ(l.Ingresar(), M("400"));
    // A partial 400,00 of the 1.000,00 owed leaves 600,00 of capital owed.
    EXPECT_EQ(l.CapitalAdeudado(), M("600"));
    EXPECT_EQ(FilaGuardada(), (QStringList{Agente, "5", "4000000", "4000000", "2005-04-15",
                                           "2005-04-15", "0", "2005-04-08 11:30:05"}));

    // A fresh load reads the saved payment data back.
    ClsLiquidacion otra(ctx.Sistema);
    otra.CargarDatos();
    EXPECT_TRUE(otra.ExisteFila);
    EXPECT_EQ(otra.MontoCancelar, M("400"));
    EXPECT_EQ(otra.FechaPago, F("15/04/2005"));
    EXPECT_FALSE(otra.EsCancelacionTotal);
    EXPECT_EQ(otra.FechaCreacion, QDateTime(QDate(2005, 4, 8), QTime(11, 30, 5)));
}

TEST_F(ReglasLiquidacion, RefusedOrFailedSaveLeavesNothingBehind) {
    Fila("DedRetenciones", "Importe", M("1000"));
    ClsLiquidacion l(ctx.Sistema);
    l.CargarDatos();
    // The due date here is a Saturday, so validation refuses it and nothing is written.
    EXPECT_FALSE(l.Aceptar({M("10"), F("16/04/2005"), F("20/04/2005"), false}).Valida());
    EXPECT_EQ(FilasLiquidacion(), 0);

    // The trigger makes every insert fail inside the database, so Aceptar must throw ErrorBase
    // without leaving a row.
    Consultas::Ejecutar(ctx.Base, "create trigger falla before insert on DJLiquidacion begin "
                                  "select raise(abort, 'disco lleno'); end");
    EXPECT_THROW(l.Aceptar({M("10"), F("15/04/2005"), F("20/04/2005"), false}), ErrorBase);
    EXPECT_EQ(FilasLiquidacion(), 0);
    Consultas::Ejecutar(ctx.Base, "drop trigger falla");

    // A step that must go with the save sees the saved row and, when it fails, undoes it: the
    // stored row and what the object holds stay those of the last good save.
    ASSERT_TRUE(l.Aceptar({M("10"), F("15/04/2005"), F("15/04/2005"), false}).Valida());
    const QStringList guardada = FilaGuardada();
    Reloj::Fijar(QDateTime(QDate(2005, 4, 8), QTime(12, 0)));
    QDateTime vista;
    // The second argument runs after the row is written, so it sees the new saving moment. It then
    // throws, and ErrorBase comes out of Aceptar with the row and the object's fields restored.
    EXPECT_THROW(l.Aceptar({M("20"), F("15/04/2005"), F("20/04/2005"), true},
                           [&] {
                               vista = l.FechaCreacion;
                               throw ErrorBase("sin lugar para el formulario");
                           }),
                 ErrorBase);
    EXPECT_EQ(vista, QDateTime(QDate(2005, 4, 8), QTime(12, 0)));
    EXPECT_EQ(FilaGuardada(), guardada);
    EXPECT_EQ(l.MontoCancelar, M("10"));
    // The moment of the last good save, before the clock was moved.
    EXPECT_EQ(l.FechaCreacion, QDateTime(QDate(2005, 4, 8), QTime(10, 0)));
    EXPECT_FALSE(l.EsCancelacionTotal);
}

TEST_F(ReglasLiquidacion, PartialPaymentsCountOnlyWhenTheRowExists) {
    Fila("DedRetenciones", "Importe", M("1000"));
    Fila("DJPagosParciales", "MontoPagado", M("300"));
    ClsLiquidacion l(ctx.Sistema);
    l.CargarDatos();
    // A partial payment exists but no liquidation row yet, so it is not counted.
    EXPECT_TRUE(l.TotalPagosParciales.EsCero());
    Consultas::Ejecutar(ctx.Base, "delete from DJPagosParciales");
    // The partial payment is deleted before saving, since partial payments lock the liquidation,
    // and added back after.
    ASSERT_TRUE(l.Aceptar({M("500"), F("15/04/2005"), F("15/04/2005"), false}).Valida());
    Fila("DJPagosParciales", "MontoPagado", M("300"));
    // CargarFila alone is enough to pick up the partial payment added after the save.
    l.CargarFila();
    EXPECT_EQ(l.TotalPagosParciales, M("300"));
    // CapitalAdeudado is 1.000,00 owed less the 500,00 paid now; CapitalAdeudado2 also subtracts
    // the 300,00 of partial payments.
    EXPECT_EQ(l.CapitalAdeudado(), M("500"));
    EXPECT_EQ(l.CapitalAdeudado2(), M("200"));
}

// Partial payments pay the capital the liquidation left owed: a new amount, a total
// cancellation above all, would charge that capital again. While they exist the liquidation
// is refused whatever is entered, before any other check; deleting them frees it.
TEST_F(ReglasLiquidacion, PartialPaymentsLockTheLiquidation) {
    Fila("DedRetenciones", "Importe", M("1000"));
    ClsLiquidacion l(ctx.Sistema);
    l.CargarDatos();
    ASSERT_TRUE(l.Aceptar({M("400"), F("15/04/2005"), F("15/04/2005"), false}).Valida());
    const QStringList guardada = FilaGuardada();
    Fila("DJPagosParciales", "MontoPagado", M("600"));
    // The partial payment of declaration 6 does not lock this one: once only this declaration's
    // payments are deleted, the lock is gone.
    Fila("DJPagosParciales", "MontoPagado", M("50"), 6); // another declaration's
    const QString bloqueo = QStringLiteral(
        "No puede modificar la liquidación de esta Declaración ya que la misma posee pagos "
        "posteriores a la Liquidación. Para poder modificarla primero debe eliminar los pagos en "
        "la pantalla Pagos Pendientes");
    EXPECT_EQ(l.Bloqueo(), bloqueo);
    const DatosPagoLiquidacion intentos[] = {
        {M("1000"), F("15/04/2005"), F("20/04/2005"), true}, // the capital charged twice
        {M("400"), F("15/04/2005"), F("20/04/2005"), false}, // the same amount, later
        {M("0"), F("15/04/2005"), F("15/04/2005"), false},
        {std::nullopt, QDate(), QDate(), false}, // even what another check would refuse
    };
    // Each attempt, including one with no data at all, gets the lock message with no field, and
    // the saved row stays as it was.
    for (const DatosPagoLiquidacion& d : intentos) {
        const FallaLiquidacion f = l.Aceptar(d);
        EXPECT_EQ(f.mensaje, bloqueo);
        EXPECT_EQ(f.campo, FallaLiquidacion::Ninguno);
    }
    EXPECT_EQ(FilaGuardada(), guardada);

    Consultas::Ejecutar(ctx.Base, "delete from DJPagosParciales where CodDJ = ?",
                        {qlonglong(CodDJ)});
    EXPECT_TRUE(l.Bloqueo().isEmpty());
    EXPECT_TRUE(l.Aceptar({M("1000"), F("15/04/2005"), F("15/04/2005"), true}).Valida());
}

// A rectification is copied to change lines: the original's partial payments do not come along
// as partial payments (they would lock its lines) but as payments on account of the capital
// they paid, which its liquidation deducts. Nothing paid is charged again, nothing is locked.
TEST_F(ReglasLiquidacion, RectificationCountsThePartialPaymentsAsPaidAndStaysEditable) {
    Fila("DedRetenciones", "Importe", M("1000"));
    Consultas::Ejecutar(ctx.Base,
                        "insert into DJPagosaCuenta (CUIT, CodDJ, idpago, FechaPago, Importe, "
                        "comprobante) values (?, ?, 4, '2005-04-01', ?, 'R-1')",
                        {Agente, qlonglong(CodDJ), M("100").ABase()});
    {
        ClsLiquidacion l(ctx.Sistema);
        l.CargarDatos();
        // 1.000,00 less 100,00 on account leaves 900,00 owed; paying 400,00 now leaves the 500,00
        // the two partial payments then cover.
        ASSERT_TRUE(l.Aceptar({M("400"), F("15/04/2005"), F("15/04/2005"), false}).Valida());
    }
    // 500,00 of the 500,00 left owed, in two payments with their interest.
    for (const auto& [codigo, fecha, capital, total] :
         {std::tuple{1, "2005-04-20", "300", "302.5"}, {2, "2005-05-02", "200", "203"}})
        Consultas::Ejecutar(ctx.Base,
                            "insert into DJPagosParciales (CUIT, CodDJ, CodPagoParcial, "
                            "FechaPago, MontoPagado, Capitalpagado) values (?, ?, ?, ?, ?, ?)",
                            {Agente, qlonglong(CodDJ), codigo, QString::fromLatin1(fecha),
                             M(capital).ABase(), M(total).ABase()});

    constexpr long rectificativa = 6;
    // The current declaration is copied into code 6, which Actual then makes current.
    ClsOperDJ::CopiarDJ(CodDJ, rectificativa, Agente, ctx.Base, 1);
    Actual(rectificativa);

    // The log is cleared first so a failure prints the message from this call only.
    mensajes.Limpiar();
    EXPECT_FALSE(Inicial::TienePagosParciales(ctx.Sistema)) << mensajes.Ultimo().toStdString();
    QSqlQuery q = Consultas::Ejecutar(ctx.Base,
                                      "select idpago, FechaPago, Importe, comprobante from "
                                      "DJPagosaCuenta where CUIT = ? and CodDJ = ? order by "
                                      "FechaPago",
                                      {Agente, qlonglong(rectificativa)});
    QStringList pagos;
    QSet<qlonglong> codigos;
    while (q.next()) {
        codigos << q.value(0).toLongLong();
        pagos << q.value(1).toString() + '/' + Importe::DesdeBase(q.value(2)).Formatear() + '/' +
                     q.value(3).toString();
    }
    // The copies carry the MontoPagado amounts, 300,00 and 200,00, with a one-space receipt,
    // beside the original payment on account; each of the three has its own code.
    EXPECT_EQ(pagos,
              (QStringList{"2005-04-01/100,00/R-1", "2005-04-20/300,00/ ", "2005-05-02/200,00/ "}));
    EXPECT_EQ(codigos.size(), 3);

    ClsLiquidacion r(ctx.Sistema);
    r.CargarDatos();
    // 100,00 on account plus the 300,00 and 200,00 carried over from the partial payments.
    EXPECT_EQ(r.PagosACuenta, M("600"));
    EXPECT_TRUE(r.TotalPagosParciales.EsCero());
    // 1.000,00 less 100,00 on account less the 500,00 paid in instalments.
    EXPECT_EQ(r.FavorRentas(), M("400"));
    EXPECT_TRUE(r.Desactualizada().isEmpty());
    EXPECT_TRUE(r.Bloqueo().isEmpty());
    // A line added by the rectification is owed on top, and only it.
    Fila("DedRetenciones", "Importe", M("50"), rectificativa);
    r.CargarDatos();
    // The 50,00 added only to the rectification raises the amount owed from 400,00 to 450,00.
    EXPECT_EQ(r.FavorRentas(), M("450"));
    EXPECT_TRUE(r.Aceptar({M("450"), F("15/04/2005"), F("15/04/2005"), true}).Valida());

    // The original keeps its payments and its lock.
    Actual(CodDJ);
    // Copying moved nothing out of the original: it still has its partial payments and its one
    // payment on account.
    EXPECT_TRUE(Inicial::TienePagosParciales(ctx.Sistema));
    EXPECT_EQ(Consultas::Valor(ctx.Base,
                               "select count(*) from DJPagosaCuenta where CUIT = ? and CodDJ = ?",
                               {Agente, qlonglong(CodDJ)})
                  .toLongLong(),
              1);
}
