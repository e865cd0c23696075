/*
 * Tests the rules behind the three voucher kinds (interest for late payment, fine and payment on
 * account) without any screen: the order in which validation rejects fields, the interest and
 * totals they compute, how they are stored and read back, and the formulas, control code and
 * barcode of the printed document. Each test starts from a voucher built by one of the fixture's
 * factories, which passes every check, and breaks it one way at a time. The interest and fine
 * calculators share one interest catalogue, so a coefficient of 0,001 per day drives the figures
 * in both. The last test prints every voucher kind to an image and scans the barcode back.
 */
#include "EntornoVolantes.h"

#include "forms_output/ClsMagico.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/CodBarras.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/VistaInforme.h"
#include "liquidation/ClsPagosParciales.h"
#include "support/HerramientasPrueba.h"

#include "liquidation/ClsVolPagoACuenta.h"
#include "liquidation/ClsVolanteInteres.h"
#include "liquidation/ClsVolanteMulta.h"
#include <QFile>

namespace {

// One check of a voucher's rules: the change to a valid voucher, the message and the field.
template <class D> struct CasoFalla {
    // Breaks one or more fields of a copy of the valid voucher; where two fields are broken, the
    // expected message belongs to the earlier check, which is how the order is proved.
    std::function<void(D&)> cambio;
    // UTF-8 literal, converted with QString::fromUtf8 before comparing, since several messages
    // carry accented letters.
    const char* mensaje;
    // Object name of the field the failure points at, compared with the FallaValidacion field.
    QString campo;
};

// Fixture holding one calculator for each voucher kind, all built on the environment's context.
class Volantes : public EntornoVolantes {
protected:
    // The fine and interest calculators take a reference to intereses, which is declared first
    // among the fields and so is constructed before them; reordering the field declarations would
    // hand them an unbuilt catalogue.
    Volantes()
        : intereses(ctx.Base), interes(ctx.Sistema, intereses), multa(ctx.Sistema, intereses),
          pagoACuenta(ctx.Sistema) {}

    // A retention "Interés por Mora" voucher that passes every check: period 202601, due on
    // Monday 16/02/2026, tax paid ten days late, presented today.
    static DatosVolanteInteres InteresValido() {
        // Ten days late at 0,001 a day gives a rate of 0,01, so 1.000,00 of capital owes 10,00,
        // exactly the interest paid here.
        DatosVolanteInteres d;
        d.TipoAgente = 1;
        d.Periodo = QStringLiteral("202601");
        d.NroComprobante = QStringLiteral("4567");
        d.FechaVencimiento = QStringLiteral("16/02/2026");
        d.FechaPago = QStringLiteral("26/02/2026");
        d.FechaPresentacion = Dia(Hoy);
        d.ImporteAbonado = Monto("1.000,00");
        d.InteresAbonado = Monto("10,00");
        return d;
    }
    // A fine of 500,00 due on 02/03/2026 and paid on 12/03/2026, ten days late, so 5,00 of
    // interest and 505,00 in total.
    static DatosVolanteMulta MultaValida() {
        DatosVolanteMulta d;
        d.TipoAgente = 2;
        d.TipoMulta = 3;
        d.NroResolucion = QStringLiteral("1234567");
        d.PeriodoResolucion = QStringLiteral("202512");
        d.FechaVencimiento = QStringLiteral("02/03/2026");
        d.Monto = Monto("500,00");
        d.FechaPago = QStringLiteral("12/03/2026");
        return d;
    }
    // A payment on account for period 202603 falling due in the following month, as the due-date
    // check requires.
    static DatosPagoACuenta PagoValido() {
        DatosPagoACuenta d;
        d.TipoAgente = 1;
        d.Periodo = QStringLiteral("202603");
        d.FechaVencimiento = QStringLiteral("15/04/2026");
        d.Monto = Monto("2.500,00");
        return d;
    }

    // Interest catalogue read from ctx.Base and shared by interes and multa.
    ClsIntereses intereses;
    ClsVolanteInteres interes;
    ClsVolanteMulta multa;
    ClsVolPagoACuenta pagoACuenta;
};

TEST_F(Volantes, InterestIsRoundedToCentsHalfAwayFromZero) {
    // The open range of the catalogue has a daily coefficient of 0,001: one day late on C
    // owes C / 1000 exactly, so the third decimal decides the rounding.
    const struct {
        const char* capital;
        const char* interes;
    } casos[] = {
        {"285,00", "0,29"}, {"1.005,00", "1,01"}, {"1.004,90", "1,00"}, {"284,90", "0,28"}};
    // Each capital is one day late, so the interest is capital / 1000: 285,00 gives 0,285 and
    // rounds up to 0,29, 1.005,00 gives 1,005 and rounds up to 1,01, while 1.004,90 and 284,90
    // give 1,0049 and 0,2849 and round down to 1,00 and 0,28.
    for (const auto& caso : casos) {
        DatosVolanteInteres d = InteresValido();
        d.FechaVencimiento = QStringLiteral("16/02/2026");
        d.FechaPago = QStringLiteral("17/02/2026");
        d.ImporteAbonado = Monto(caso.capital);
        const CalculoVolanteInteres c = interes.Calcular(d);
        // Rounded as a value, not only as shown: the difference and the file are made from it.
        EXPECT_EQ(c.Interes, Monto(caso.interes)) << caso.capital;
        EXPECT_EQ(c.Dias, 1);
    }
}

// Traces the valid voucher: 16/02 to 26/02 is 10 days, 10 × 0,001 = 0,01, and 1.000,00 × 0,01 =
// 10,00.
TEST_F(Volantes, InterestVoucherFiguresAndAmountToPay) {
    DatosVolanteInteres d = InteresValido();
    CalculoVolanteInteres c = interes.Calcular(d);
    EXPECT_TRUE(c.Calculado);
    EXPECT_EQ(c.Dias, 10);
    EXPECT_NEAR(c.Tasa, 0.01, 1e-12);
    EXPECT_EQ(c.Interes.Formatear(), QStringLiteral("10,00"));
    EXPECT_EQ(interes.ImportePagar(d), Monto("10,00")); // the interest paid now

    // In difference mode the amount to pay is the calculated interest minus what was already paid:
    // 10,00 − 7,50 = 2,50.
    d.Diferencia = true;
    d.InteresAbonado = Monto("7,50");
    EXPECT_EQ(interes.ImportePagar(d), Monto("2,50")); // what is still owed

    // Paid on the due date: nothing accrues and the difference is minus the interest paid.
    d.FechaPago = d.FechaVencimiento;
    c = interes.Calcular(d);
    EXPECT_EQ(c.Dias, 0);
    EXPECT_EQ(c.Interes, Importe());
    // With no interest accrued the difference is 0 − 7,50, so it goes negative instead of stopping
    // at zero.
    EXPECT_EQ(c.Diferencia, -Monto("7,50"));

    // An incomplete date clears the figures.
    d.FechaPago = QStringLiteral("26/02/20");
    EXPECT_FALSE(interes.Calcular(d).Calculado);
}

// The expected order runs agent type, period, due date (format, month after the period, weekday),
// payment date, capital, interest paid, presentation date, then the period floors, payment not
// after today, and the presentation window.
TEST_F(Volantes, InterestVoucherChecksInOrder) {
    using D = DatosVolanteInteres;
    const CasoFalla<D> casos[] = {
        {[](D& d) {
             d.TipoAgente.reset();
             d.Periodo.clear();
         },
         "Debe ingresar el tipo de agente", ClsVolanteInteres::CboTipoAgente},
        {[](D& d) {
             // A five-digit period counts as not entered; the cleared due date checks that the
             // period is examined first.
             d.Periodo = "20260";
             d.FechaVencimiento.clear();
         },
         "Debe ingresar el período de la resolución", ClsVolanteInteres::TxtPeriodo},
        {[](D& d) { d.FechaVencimiento = "31/02/2026"; }, "Debe ingresar la fecha de vencimiento",
         ClsVolanteInteres::TxtFechaVencimiento},
        {[](D& d) { d.FechaVencimiento = "16/01/2026"; },
         "La fecha de vencimiento debe pertenecer al mes siguiente al período actual",
         ClsVolanteInteres::TxtFechaVencimiento},
        {[](D& d) { d.FechaVencimiento = "14/02/2026"; },
         "El día del vencimiento no puede ser Sábado ni Domingo",
         ClsVolanteInteres::TxtFechaVencimiento},
        {[](D& d) {
             // Clearing the capital too proves the payment date is checked before the capital.
             d.FechaPago.clear();
             d.ImporteAbonado = {};
         },
         "Debe ingresar la fecha de pago", ClsVolanteInteres::TxtFechaPago},
        {[](D& d) {
             d.ImporteAbonado = {};
             d.InteresAbonado = {};
         },
         "Debe ingresar el capital abonado", ClsVolanteInteres::TxtImporteAbonado},
        {[](D& d) { d.InteresAbonado = {}; }, "Debe ingresar el interés por mora abonado",
         ClsVolanteInteres::TxtInteresAbonado},
        {[](D& d) { d.FechaPresentacion.clear(); }, "Debe ingresar la fecha de presentación",
         ClsVolanteInteres::TxtFechaPresentacion},
        {[](D& d) {
             // Agent type 1 may not declare before 03-2004; the due date is moved along with the
             // period so the month-after check still passes.
             d.Periodo = "200402";
             d.FechaVencimiento = "15/03/2004";
         },
         "El período no puede ser anterior al 03-2004", ClsVolanteInteres::TxtPeriodo},
        {[](D& d) {
             // Agent type 2 has a later floor, 08-2004: 200407 passes the type 1 floor but fails
             // this one.
             d.TipoAgente = 2;
             d.Periodo = "200407";
             d.FechaVencimiento = "16/08/2004";
         },
         "El período no puede ser anterior al 08-2004", ClsVolanteInteres::TxtPeriodo},
        {[](D& d) {
             // The payment date 11/03/2026 is after today (10/03/2026, the date shown in the other
             // tests), and the presentation date, also out of range, is reported later.
             d.FechaPago = "11/03/2026";
             d.FechaPresentacion = "09/03/2026";
         },
         "La fecha de pago no puede ser posterior a la fecha del sistema",
         ClsVolanteInteres::TxtFechaPago},
        {[](D& d) { d.FechaPresentacion = "09/03/2026"; },
         "La fecha de presentación no puede ser anterior a la fecha del sistema",
         ClsVolanteInteres::TxtFechaPresentacion},
        {[](D& d) { d.FechaPresentacion = Dia(Hoy.addDays(31)); },
         "La fecha de presentación no puede ser posterior a la fecha del sistema mas 30 días",
         ClsVolanteInteres::TxtFechaPresentacion},
    };
    // Every case starts again from a fresh valid voucher, so each change is tested on its own.
    for (const auto& caso : casos) {
        D d = InteresValido();
        caso.cambio(d);
        const FallaValidacion f = interes.Validar(d);
        EXPECT_EQ(f.mensaje, QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(f.campo, caso.campo) << caso.mensaje;
    }
    // The presentation window: today and today + 30 are accepted.
    for (const QDate& fecha : {Hoy, Hoy.addDays(30)}) {
        D d = InteresValido();
        d.FechaPresentacion = Dia(fecha);
        EXPECT_TRUE(interes.Validar(d).Valida()) << Dia(fecha).toStdString();
    }
}

// For fines the order is agent type, fine type, resolution number, period, due date, amount,
// payment date, payment not before today, then the resolution year and the due-date window.
TEST_F(Volantes, FineChecksInOrderAndDateWindows) {
    using D = DatosVolanteMulta;
    const CasoFalla<D> casos[] = {
        {[](D& d) {
             d.TipoAgente.reset();
             d.TipoMulta.reset();
         },
         "Debe ingresar el tipo de agente", ClsVolanteMulta::CboTipoAgente},
        {[](D& d) {
             d.TipoMulta.reset();
             d.NroResolucion.clear();
         },
         "Debe ingresar el tipo de multa", ClsVolanteMulta::CboTipoMulta},
        {[](D& d) { d.NroResolucion.clear(); }, "Debe ingresar el número de resolución",
         ClsVolanteMulta::TxtNroResolucion},
        {[](D& d) { d.PeriodoResolucion = "20251"; }, "Debe ingresar el período de la resolución",
         ClsVolanteMulta::TxtPeriodo},
        {[](D& d) { d.FechaVencimiento = "2/3/2026"; }, "Debe ingresar la fecha de vencimiento",
         ClsVolanteMulta::TxtFechaVencimiento},
        {[](D& d) { d.Monto = {}; }, "Debe ingresar el monto a abonar", ClsVolanteMulta::TxtMonto},
        {[](D& d) { d.FechaPago.clear(); }, "Debe ingresar la fecha de pago",
         ClsVolanteMulta::TxtFechaPago},
        // The payment check comes before the due-date window.
        {[](D& d) {
             // Payment two days ago is refused even though the due date, 40 days out, also fails
             // later.
             d.FechaPago = "09/03/2026";
             d.FechaVencimiento = Dia(Hoy.addDays(40));
         },
         "La fecha de pago debe ser posterior al día de hoy", ClsVolanteMulta::TxtFechaPago},
        {[](D& d) { d.PeriodoResolucion = "199912"; },
         "El año del período de resolución debe ser superior al 2000", ClsVolanteMulta::TxtPeriodo},
        {[](D& d) { d.PeriodoResolucion = "202701"; },
         "El año del período de resolución debe ser menor al año corriente",
         ClsVolanteMulta::TxtPeriodo},
        {[](D& d) { d.FechaVencimiento = Dia(Hoy.addDays(31)); },
         "La fecha de vencimiento debe ser posterior al 01/01/2000 y anterior a la fecha de hoy "
         "mas 30 días",
         ClsVolanteMulta::TxtFechaVencimiento},
        {[](D& d) { d.FechaVencimiento = "31/12/1999"; },
         "La fecha de vencimiento debe ser posterior al 01/01/2000 y anterior a la fecha de hoy "
         "mas 30 días",
         ClsVolanteMulta::TxtFechaVencimiento},
    };
    for (const auto& caso : casos) {
        D d = MultaValida();
        caso.cambio(d);
        const FallaValidacion f = multa.Validar(d);
        EXPECT_EQ(f.mensaje, QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(f.campo, caso.campo) << caso.mensaje;
    }
    // Both ends of the due-date window, today + 30 and 01/01/2000, are accepted, and so is today.
    for (const QString& vencimiento :
         {Dia(Hoy.addDays(30)), QStringLiteral("01/01/2000"), Dia(Hoy)}) {
        D d = MultaValida();
        d.FechaVencimiento = vencimiento;
        d.FechaPago = Dia(Hoy); // paying today is accepted
        EXPECT_TRUE(multa.Validar(d).Valida()) << vencimiento.toStdString();
    }
}

// 500,00 × 10 days × 0,001 = 5,00 of interest and 505,00 in total; paid on the due date nothing
// accrues and the total is the fine itself.
TEST_F(Volantes, FineInterestRunsFromTheDueDateOnly) {
    DatosVolanteMulta d = MultaValida(); // due 02/03, paid 12/03: ten days at 0,001
    CalculoVolanteMulta c = multa.Calcular(d);
    EXPECT_EQ(c.Interes.Formatear(QStringLiteral("0.00")), QStringLiteral("5,00"));
    EXPECT_EQ(c.Total, Monto("505,00"));
    d.FechaPago = d.FechaVencimiento;
    c = multa.Calcular(d);
    EXPECT_EQ(c.Interes.Formatear(QStringLiteral("0.00")), QStringLiteral("0,00"));
    EXPECT_EQ(c.Total, d.Monto);
    d.FechaPago.clear();
    EXPECT_FALSE(multa.Calcular(d).Calculado);
}

// For payments on account the order is agent type, period, period year, due date (entered, month
// after the period, weekday, not before today), then amount.
TEST_F(Volantes, PaymentOnAccountChecksInOrder) {
    using D = DatosPagoACuenta;
    const CasoFalla<D> casos[] = {
        {[](D& d) { d.TipoAgente.reset(); }, "Debe ingresar el tipo de agente",
         ClsVolPagoACuenta::CboTipoAgente},
        {[](D& d) { d.Periodo.clear(); }, "Debe ingresar el período de pago",
         ClsVolPagoACuenta::TxtPeriodo},
        {[](D& d) { d.Periodo = "199912"; }, "El año del periodo debe estar entre 2000 y 2026",
         ClsVolPagoACuenta::TxtPeriodo},
        {[](D& d) { d.FechaVencimiento.clear(); }, "Debe ingresar la fecha de pago",
         ClsVolPagoACuenta::TxtFechaVencimiento},
        // A due date in the period's own month.
        {[](D& d) { d.FechaVencimiento = "13/03/2026"; },
         "La fecha de vencimiento debe pertenecer al mes siguiente al período actual",
         ClsVolPagoACuenta::TxtFechaVencimiento},
        {[](D& d) { d.FechaVencimiento = "11/04/2026"; },
         "El día del vencimiento no puede ser Sábado ni Domingo",
         ClsVolPagoACuenta::TxtFechaVencimiento},
        {[](D& d) {
             // Period and due date are both moved back so the earlier checks pass and only the
             // not-before-today check fails: 02/02/2026 is before 10/03/2026.
             d.Periodo = "202601";
             d.FechaVencimiento = "02/02/2026";
         },
         "La fecha de vencimiento no puede ser anterior a la fecha de hoy.",
         ClsVolPagoACuenta::TxtFechaVencimiento},
        {[](D& d) { d.Monto = {}; }, "Debe ingresar el importe a abonar",
         ClsVolPagoACuenta::TxtMonto},
        {[](D& d) { d.Monto = Monto("100.000.000,00"); },
         "Se informa que el monto máximo a pagar es 99.999.999,99", ClsVolPagoACuenta::TxtMonto},
    };
    for (const auto& caso : casos) {
        D d = PagoValido();
        caso.cambio(d);
        const FallaValidacion f = pagoACuenta.Validar(d);
        EXPECT_EQ(f.mensaje, QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(f.campo, caso.campo) << caso.mensaje;
    }
    // 99.999.999,99 itself passes, so the ceiling is inclusive.
    D d = PagoValido();
    d.Monto = Monto("99.999.999,99");
    EXPECT_TRUE(pagoACuenta.Validar(d).Valida());
    d.Monto = Monto("99.999.999,991");
    EXPECT_FALSE(pagoACuenta.Validar(d).Valida());
}

// Same floors as the interest voucher: type 1 from 03-2004, type 2 from 08-2004.
TEST_F(Volantes, PaymentOnAccountPeriodFloorsByAgentType) {
    // The period floors need dates that pass the earlier checks, so the clock goes back.
    Reloj::Fijar(QDateTime(QDate(2004, 3, 1), QTime(8, 0)));
    DatosPagoACuenta d = PagoValido();
    d.Periodo = QStringLiteral("200402");
    d.FechaVencimiento = QStringLiteral("15/03/2004");
    EXPECT_EQ(pagoACuenta.Validar(d).mensaje,
              QStringLiteral("El período no puede ser anterior al 03-2004"));
    d.TipoAgente = 2;
    EXPECT_EQ(pagoACuenta.Validar(d).mensaje,
              QStringLiteral("El período no puede ser anterior al 08-2004"));
    d.TipoAgente = 1;
    d.Periodo = QStringLiteral("200403");
    d.FechaVencimiento = QStringLiteral("15/04/2004");
    EXPECT_TRUE(pagoACuenta.Validar(d).Valida());
}

// Covers the first code, the register's CodDJ of 0, the stored date and amount, reading back,
// editing, and deleting one or all vouchers.
TEST_F(Volantes, VouchersAreStoredUnderTheRegisterAndReadBack) {
    DatosVolanteInteres i = InteresValido();
    i.Diferencia = true;
    const long ci = interes.Guardar(i);
    DatosVolanteMulta m = MultaValida();
    const long cm = multa.Guardar(m);
    DatosPagoACuenta p = PagoValido();
    const long cp = pagoACuenta.Guardar(p);
    // Codes start at 1 in an empty table.
    EXPECT_EQ(ci, 1);
    EXPECT_EQ(Valor("select count(*) from VolIntereses where CUIT = ? and CodDJ = 0", {Cuit}), 1);
    // Dates are stored in ISO form, yyyy-MM-dd.
    EXPECT_EQ(Valor("select FechaVencimiento from VolMultas where Codmulta = ?", {qlonglong(cm)}),
              QStringLiteral("2026-03-02"));
    // The amount is stored as an integer with four decimals scaled in: 2.500,00 becomes 25000000.
    EXPECT_EQ(Valor("select Importe from PagosACuenta where idpago = ?", {qlonglong(cp)}),
              25000000);

    const auto li = interes.Leer(ci);
    ASSERT_TRUE(li);
    EXPECT_TRUE(li->Diferencia);
    EXPECT_EQ(li->TipoAgente, 1);
    EXPECT_EQ(li->FechaPresentacion, Dia(Hoy));
    EXPECT_EQ(li->InteresAbonado, i.InteresAbonado);
    const auto lm = multa.Leer(cm);
    ASSERT_TRUE(lm);
    EXPECT_EQ(lm->TipoMulta, 3);
    EXPECT_EQ(lm->NroResolucion, m.NroResolucion);
    EXPECT_EQ(lm->Monto, m.Monto);
    const auto lp = pagoACuenta.Leer(cp);
    ASSERT_TRUE(lp);
    EXPECT_EQ(lp->FechaVencimiento, p.FechaVencimiento);

    // Whichever declaration is current, the register's vouchers stay in the register.
    CrearDJ(2026, 1, 0, 1);
    EXPECT_TRUE(interes.Leer(ci));
    EXPECT_EQ(multa.Guardar(m), cm + 1);
    EXPECT_EQ(Valor("select CodDJ from VolMultas where Codmulta = ?", {qlonglong(cm + 1)}), 0);

    // Editing keeps the code; a second voucher takes the next one.
    i.CodInteres = ci;
    i.NroComprobante = QStringLiteral("999");
    EXPECT_EQ(interes.Guardar(i), ci);
    EXPECT_EQ(interes.Leer(ci)->NroComprobante, QStringLiteral("999"));
    i.CodInteres = 0;
    EXPECT_EQ(interes.Guardar(i), 2);
    // Eliminar removes only its own code; EliminarTodos empties VolIntereses but leaves the two
    // fines saved earlier.
    interes.Eliminar(ci);
    EXPECT_FALSE(interes.Leer(ci));
    EXPECT_TRUE(interes.Leer(2));
    interes.EliminarTodos();
    EXPECT_EQ(Valor("select count(*) from VolIntereses"), 0);
    EXPECT_EQ(Valor("select count(*) from VolMultas"), 2);
}

// Control codes are computed before and after visiting a declaration with a different month and
// sequence, and must match.
TEST_F(Volantes, RegisterVoucherCodesIgnoreTheDeclarationVisitedBefore) {
    const DatosVolanteInteres i = InteresValido();
    const DatosVolanteMulta m = MultaValida();
    const DatosPagoACuenta p = PagoValido();
    const QString antesI = interes.Documento(i, Agente()).Control;
    const QString antesM = multa.Documento(m, Agente()).Control;
    const QString antesP = pagoACuenta.Documento(p, Agente()).Control;
    // The code of each document is the library's over its own values and the register's
    // month and sequence (0 and 0).
    EXPECT_EQ(antesI,
              ClsMagico::Magico_App(Cuit, Monto("10,00"), 0, 0, QDateTime(Hoy, QTime(0, 0)), 5479));
    // The fine's code uses its 505,00 total and its payment date; the interest voucher's uses the
    // 10,00 to pay and today, the presentation date.
    EXPECT_EQ(antesM, ClsMagico::Magico_App(Cuit, Monto("505,00"), 0, 0,
                                            QDateTime(QDate(2026, 3, 12), QTime(0, 0)), 5479));
    // The payment on account passes its period 202603 where the other two pass 0, uses its due
    // date, and uses 5477 where the other two use 5479.
    EXPECT_EQ(antesP, ClsMagico::Magico_App(Cuit, Monto("2.500,00"), 202603, 0,
                                            QDateTime(QDate(2026, 4, 15), QTime(0, 0)), 5477));

    CrearDJ(2025, 11, 2, 1); // month 11, sequence 2
    Visitar(0);
    EXPECT_EQ(interes.Documento(i, Agente()).Control, antesI);
    EXPECT_EQ(multa.Documento(m, Agente()).Control, antesM);
    EXPECT_EQ(pagoACuenta.Documento(p, Agente()).Control, antesP);
}

// Difference voucher with 4,00 already paid: 10,00 − 4,00 leaves 6,00 to pay, and the caption
// names the presentation date, today.
TEST_F(Volantes, PrintedFormulasOfTheInterestVoucher) {
    DatosVolanteInteres d = InteresValido();
    d.Diferencia = true;
    d.InteresAbonado = Monto("4,00");
    const DocumentoVolante doc = interes.Documento(d, Agente());
    QHash<QString, QString> f;
    for (const auto& [nombre, valor] : doc.Formulas)
        f.insert(nombre, valor);
    EXPECT_EQ(doc.Plantilla, QStringLiteral("v_int.rpt"));
    EXPECT_EQ(f["NroFormulario"], QStringLiteral("5479"));
    EXPECT_EQ(f["LblAgente"], QStringLiteral("Agentes de Retención"));
    EXPECT_EQ(f["EmpNroIng"], QStringLiteral("901234567"));
    EXPECT_EQ(f["EmpAnticipoAno"], QStringLiteral("01-2026"));
    EXPECT_EQ(f["FInteresCalculado"], QStringLiteral("10,00"));
    EXPECT_EQ(f["FDifInteres"], QStringLiteral("6,00"));
    EXPECT_EQ(f["LblPagarImporte"], QStringLiteral("6,00"));
    EXPECT_EQ(f["LblPagarCaption"],
              QStringLiteral("Diferencia de interés por mora que se ingresa al 10/03/2026"));
    EXPECT_EQ(f["NroVerificador"], doc.Control);
    // Retention layout: F, CUIT, CC, YYMM, INS, T, N(8), DDMMYY.
    const QString sinK = QStringLiteral("5479") + Cuit + doc.Control +
                         QStringLiteral("2601901234567100000600100326");
    EXPECT_EQ(doc.Barras, sinK + QString::number(CodBarras::DigitoVerificador(sinK)));
}

// A difference voucher collects what the calculated interest (10,00) exceeds the interest
// already paid; with nothing left to collect it is neither saved nor printed nor filed.
TEST_F(Volantes, DifferenceVoucherWithNothingToPayIsRefusedEverywhere) {
    const struct {
        const char* abonado;
        const char* diferencia; // empty: there is something to pay
    } casos[] = {{"20,00", "-10,00"}, {"10,00", "0,00"}, {"9,99", ""}};
    for (const auto& caso : casos) {
        DatosVolanteInteres d = InteresValido();
        d.Diferencia = true;
        d.InteresAbonado = Monto(caso.abonado);
        const FallaValidacion f = interes.Validar(d);
        // Accepted case: validation passes and the document is produced without throwing.
        if (*caso.diferencia == 0) {
            EXPECT_TRUE(f.Valida()) << f.mensaje.toStdString();
            EXPECT_NO_THROW(interes.Documento(d, Agente()));
            continue;
        }
        const QString esperado =
            QStringLiteral("No hay diferencia de interés a abonar: el interés por mora abonado "
                           "(%1) no es menor que el interés calculado (10,00), la diferencia es "
                           "%2. Un volante de diferencia de interés debe tener un importe a pagar "
                           "mayor que 0,00.")
                .arg(QString::fromUtf8(caso.abonado), QString::fromUtf8(caso.diferencia));
        EXPECT_EQ(f.mensaje, esperado) << caso.abonado;
        EXPECT_EQ(f.campo, ClsVolanteInteres::TxtInteresAbonado);
        // Documento enforces the same rule by throwing ErrorImpresion with the validation message,
        // so printing cannot bypass the check.
        try {
            interes.Documento(d, Agente());
            ADD_FAILURE() << "printed with nothing to pay: " << caso.abonado;
        } catch (const ErrorImpresion& e) {
            EXPECT_EQ(e.Descripcion(), esperado);
        }
        // The same interest paid as interest for late payment is a voucher of its own.
        d.Diferencia = false;
        EXPECT_TRUE(interes.Validar(d).Valida());
    }
}

TEST_F(Volantes, PrintedFineShowsItsAmountsInTheDisplayFormat) {
    DatosVolanteMulta d = MultaValida();
    // 25.000,00 × 10 days × 0,001 = 250,00, so the amounts show thousands separators and the total
    // is 25.250,00.
    d.Monto = Monto("25.000,00"); // ten days late at 0,001: 250,00 of interest
    QHash<QString, QString> f;
    for (const auto& [nombre, valor] : multa.Documento(d, Agente()).Formulas)
        f.insert(nombre, valor);
    EXPECT_EQ(f["MontoMulta"], QStringLiteral("25.000,00"));
    EXPECT_EQ(f["InteresesMora"], QStringLiteral("250,00"));
    EXPECT_EQ(f["TotalPagar"], QStringLiteral("25.250,00"));
    EXPECT_EQ(f["LblPagarImporte"], QStringLiteral("25.250,00"));
    EXPECT_EQ(f["LblPagarCaption"], QStringLiteral("Monto a pagar al 12/03/2026"));
}

// Files are written by the engine itself; no window is asked for.
struct SinVentana : VistaInforme {
    // Both overrides return the same code, so neither preview nor printing goes through a window;
    // the document writes the image itself.
    int Previsualizar(MotorInforme&) override { return MotorInforme::DestinoNoValido; }
    int Imprimir(MotorInforme&) override { return MotorInforme::DestinoNoValido; }
};

TEST_F(Volantes, EveryPrintedVoucherCarriesABarcodeThatScansBackToItsDigits) {
    // A declaration and a liquidation row are set up first so the partial-payments loader has
    // something to load before it builds its voucher.
    const long dj = CrearDJ(2026, 1, 0, 2);
    Sql("insert into DJLiquidacion (CUIT, CodDJ, MontoIngresar, FechaVencimiento, FechaPago, "
        "FechaCreacion) values (?, ?, 0, '2026-02-16', '2026-02-16', '2026-02-16 10:00:00')",
        {Cuit, qlonglong(dj)});
    ClsPagosParciales parciales(ctx.Sistema);
    parciales.Cargar();
    DatosPagoParcial parcial;
    parcial.FechaPago = Dia(Hoy);
    parcial.Monto = Monto("150,00");
    DatosVolanteInteres diferencia = InteresValido();
    // With type 2 and difference mode, this voucher covers the perception layout and the
    // difference amount, which the plain valid voucher does not.
    diferencia.TipoAgente = 2; // the perception layout puts the inscription before the period
    diferencia.Diferencia = true;
    diferencia.InteresAbonado = Monto("4,00");

    const QList<DocumentoVolante> documentos{
        interes.Documento(InteresValido(), Agente()), interes.Documento(diferencia, Agente()),
        multa.Documento(MultaValida(), Agente()), pagoACuenta.Documento(PagoValido(), Agente()),
        parciales.Documento(parcial, Agente())};
    for (const DocumentoVolante& doc : documentos) {
        // Templates are looked up in the program folder and copied there from the test reports
        // when missing.
        const QString plantilla = carpeta.Programa() + "/" + doc.Plantilla;
        if (!QFile::exists(plantilla)) {
            ASSERT_TRUE(
                QFile::copy(HerramientasPrueba::Reportes() + "/" + doc.Plantilla, plantilla));
        }
        SinVentana vista;
        ClsPrint print(mensaje, vista);
        const QString png = carpeta.Raiz() + "/volante.png";
        QFile::remove(png);
        // A return of 0 means the image was written; on failure the template name and the last
        // message are reported.
        ASSERT_EQ(doc.Imprimir(print, carpeta.Programa(), 2, png), 0)
            << doc.Plantilla.toStdString() << mensaje.Ultimo().toStdString();
        // The image is scanned and the voucher's barcode string must be among the codes read, so
        // the printed bars match the digits exactly.
        const QStringList leidas = HerramientasPrueba::Barras(png);
        EXPECT_TRUE(leidas.contains(doc.Barras))
            << doc.Plantilla.toStdString() << ": " << leidas.join('|').toStdString();
    }
}

} // namespace
