/*
 * Exercises the partial-payment rules of ClsPagosParciales and their screen against a fixture
 * declaration that owes 1.200,00 of capital. The tests cover interest calculation, the order of
 * validation checks, the balance rule for new and edited payments, the lock that stored payments
 * put on the declaration, and the voucher file records. Most tests call Calcular, Validar and
 * Guardar on one rules object, then read the database back with Valor. The last test drives
 * FrmPagosParciales through its toolbar, then checks that FrmDedRetenciones and ReglasDDJJ refuse
 * changes. Payments default to Hoy, which the records show as 20260310, so late payments count
 * days up to 10/03/2026.
 */
#include "EntornoVolantes.h"

#include "declarations/ReglasDDJJ.h"
#include "declarations/screens/FrmDedRetenciones.h"
#include "forms_output/ClsMagico.h"
#include "liquidation/ClsPagosParciales.h"
#include "liquidation/screens/FrmPagosParciales.h"
#include "presentation/ArchivoVolante.h"
#include "shell/ClsArbol.h"
#include "shell/Inicial.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/ucnXCurrency.h"

#include <QLabel>
#include <QTableView>

namespace {

// A retention declaration of January 2026 (sequence 1) with 1.200,00 withheld and a liquidation
// due on Monday 16/02/2026 that paid nothing then: 1.200,00 of capital is owed.
class PagosParciales : public EntornoVolantes {
protected:
    // Both rows are inserted before reglas.Cargar() reads them. The liquidation paid 0 and is not
    // a total cancellation, so the whole 1.200,00 stays as capital owed, with 16/02/2026 as the
    // due date.
    PagosParciales() {
        dj = CrearDJ(2026, 1, 1, 1);
        Sql("insert into DedRetenciones (CUIT, CodDJ, Importe) values (?, ?, ?)",
            {Cuit, qlonglong(dj), Monto("1.200,00").ABase()});
        Sql("insert into DJLiquidacion (CUIT, CodDJ, MontoIngresar, CapitalIngresar, "
            "FechaVencimiento, FechaPago, EsCancelacionTotal, FechaCreacion) "
            "values (?, ?, 0, 0, '2026-02-16', '2026-02-16', 0, '2026-02-16 10:00:00')",
            {Cuit, qlonglong(dj)});
        reglas.Cargar();
    }

    // Builds one payment's input from an amount text parsed by Monto and a date passed through
    // Dia. The default date Hoy is 22 days past the due date, so a default payment carries
    // interest.
    static DatosPagoParcial Pago(const char* monto, const QDate& fecha = Hoy) {
        DatosPagoParcial d;
        d.FechaPago = Dia(fecha);
        d.Monto = Monto(monto);
        return d;
    }

    long dj = 0;
    // Built from ctx.Sistema when the fixture is created, before the rows exist, which is why the
    // constructor must call Cargar after inserting them.
    ClsPagosParciales reglas{ctx.Sistema};
};

TEST_F(PagosParciales, InterestRunsFromTheDeclarationsDueDate) {
    EXPECT_EQ(reglas.CapitalAdeudado(), Monto("1.200,00"));
    EXPECT_EQ(reglas.Vencimiento(), QDate(2026, 2, 16));
    // 22 days (17/02 to 10/03) at 0,001 on 333,33: 7,33326 unrounded, shown 7,33.
    CalculoPagoParcial c = reglas.Calcular(Pago("333,33"));
    // Interes keeps four decimals: 333,33 × 0,022 = 7,33326 is stored as 7,3333. The total adds
    // the two-decimal shown figure instead: 333,33 + 7,33 = 340,66.
    EXPECT_EQ(c.Interes, Monto("7,3333"));
    EXPECT_EQ(c.InteresMostrado(), Monto("7,33"));
    EXPECT_EQ(c.Total, Monto("340,66"));
    // Calcular stores nothing, so the balance is still the full capital.
    EXPECT_EQ(c.Saldo, Monto("1.200,00"));
    // On or before the due date: no interest, total = amount.
    for (const QDate& fecha : {QDate(2026, 2, 16), QDate(2026, 2, 10)}) {
        // The due date itself and a date before it both count zero days, so Interes is an empty
        // Importe and the total equals the amount.
        c = reglas.Calcular(Pago("100,00", fecha));
        EXPECT_EQ(c.Interes, Importe());
        EXPECT_EQ(c.Total, Monto("100,00"));
    }
}

TEST_F(PagosParciales, ChecksInOrder) {
    const struct {
        DatosPagoParcial datos;
        const char* mensaje;
        QString campo;
    } casos[] = {
        {{0, QStringLiteral("31/02/2026"), Monto("1,00")},
         "Debe ingresar la fecha de presentación / pago",
         ClsPagosParciales::TxtFechaPago},
        {Pago("0,00", Hoy.addDays(-1)), "La fecha de pago no puede ser anterior a la fecha de hoy.",
         ClsPagosParciales::TxtFechaPago},
        {Pago("0,00"), "Debe ingresar el monto del capital a cancelar",
         ClsPagosParciales::TxtMonto},
        {Pago("1.200,01"), "El monto a pagar no puede ser superior al saldo.",
         ClsPagosParciales::TxtMonto},
    };
    // Each case passes every check before its own, so the message and the field it names show the
    // order. The order is: a real date (31/02 is none), not before today, an amount above zero,
    // then not above the balance.
    for (const auto& caso : casos) {
        const FallaValidacion f = reglas.Validar(caso.datos);
        EXPECT_EQ(f.mensaje, QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(f.campo, caso.campo) << caso.mensaje;
    }
    // A payment in a month before the declaration's period (the clock is set back so the
    // earlier checks pass).
    Reloj::Fijar(QDateTime(QDate(2025, 12, 20), QTime(8, 0)));
    EXPECT_EQ(reglas.Validar(Pago("10,00", QDate(2025, 12, 22))).mensaje,
              QStringLiteral("La fecha de pago no puede ser anterior al período de la declaración "
                             "jurada"));
}

TEST_F(PagosParciales, BalanceRuleForNewAndEditedPayments) {
    // Guardar returns the new row's code, which is kept to edit that same row below. The balance
    // falls to 1.000,00.
    const long primero = reglas.Guardar(Pago("200,00"));
    EXPECT_EQ(reglas.Calcular(Pago("0,00")).Saldo, Monto("1.000,00"));
    // New: up to the balance.
    EXPECT_EQ(reglas.Validar(Pago("1.000,01")).mensaje,
              QStringLiteral("El monto a pagar no puede ser superior al saldo."));
    EXPECT_TRUE(reglas.Validar(Pago("1.000,00")).Valida());
    // Editing the stored 200,00: up to the balance plus its own amount.
    DatosPagoParcial editado = Pago("1.200,00");
    // Setting the code turns the payment into an edit. Its limit is the 1.000,00 balance plus its
    // own stored 200,00, that is 1.200,00. Going over it gives a different message from the one
    // for new payments.
    editado.CodPagoParcial = primero;
    EXPECT_TRUE(reglas.Validar(editado).Valida());
    editado.Monto = Monto("1.200,01");
    EXPECT_EQ(reglas.Validar(editado).mensaje,
              QStringLiteral("El monto del pago no puede ser superior al saldo a pagar menos los "
                             "pagos parciales"));

    editado.Monto = Monto("1.200,00");
    // Saving with an existing code updates that row and returns the same code instead of adding a
    // row. The balance becomes zero, so even 0,01 is refused as new.
    EXPECT_EQ(reglas.Guardar(editado), primero);
    EXPECT_EQ(reglas.Calcular(Pago("0,00")).Saldo, Importe());
    EXPECT_EQ(reglas.Validar(Pago("0,01")).mensaje,
              QStringLiteral("El monto a pagar no puede ser superior al saldo."));
}

TEST_F(PagosParciales, StoredRowsLockTheDeclaration) {
    EXPECT_FALSE(Inicial::TienePagosParciales(ctx.Sistema));
    const long cod = reglas.Guardar(Pago("100,00"));
    // The row the lock counts: this declaration, the capital and the total shown.
    EXPECT_EQ(Valor("select count(*) from DJPagosParciales where CUIT = ? and CodDJ = ?",
                    {Cuit, qlonglong(dj)}),
              1);
    // Capitalpagado holds the total shown to the user, not the bare capital: 100,00 plus 22 days
    // at 0,10 gives 102,20.
    EXPECT_EQ(Valor("select Capitalpagado from DJPagosParciales where CodPagoParcial = ?",
                    {qlonglong(cod)}),
              Monto("102,20").ABase()); // 22 days of 0,10
    // The lock check reports through the message box as well as through its result, so the log is
    // cleared first.
    mensaje.Limpiar();
    EXPECT_TRUE(Inicial::TienePagosParciales(ctx.Sistema));
    EXPECT_TRUE(mensaje.Ultimo().startsWith(QStringLiteral("No puede modificar esta Declaración")));
    // Another declaration is not locked by them.
    CrearDJ(2026, 2, 0, 1);
    EXPECT_FALSE(Inicial::TienePagosParciales(ctx.Sistema));
    Visitar(dj);
    reglas.EliminarTodos();
    EXPECT_FALSE(Inicial::TienePagosParciales(ctx.Sistema));
}

TEST_F(PagosParciales, FileRecordsAndTheirCodeMatchThePrintout) {
    const DatosPagoParcial con = Pago("333,33");
    // The expected code is built from the total 340,66, month 1 and sequence 1 of the fixture
    // declaration, today at midnight and the form number the file uses.
    const QString cc =
        ClsMagico::Magico_App(Cuit, Monto("340,66"), 1, 1, QDateTime(Hoy, QTime(0, 0)), 5477);
    ArchivoVolante a = ArchivoVolante::PagoParcial(reglas, con, Agente(), ctx.Sistema);
    // The header embeds that code. The two lines after it carry the capital 333,33 and the shown
    // interest 7,33 as fifteen-digit counts of hundredths.
    EXPECT_EQ(a.Registros, QStringList({"01"
                                        "5477"
                                        "00200"
                                        "30712345671"
                                        "5475"
                                        "019"
                                        "2026"
                                        "01"
                                        "0"
                                        "   "
                                        "901234567"
                                        "01" +
                                            cc +
                                            "140509"
                                            "002"
                                            "20260310"
                                            "0",
                                        "98"
                                        "5475"
                                        "019"
                                        "000000000033333",
                                        "98"
                                        "5476"
                                        "019"
                                        "000000000000733"}));
    // The header must be exactly 74 characters long.
    EXPECT_EQ(a.Registros.first().size(), 74);
    EXPECT_EQ(reglas.Documento(con, Agente()).Control, cc);
    // The file name is the control code followed by F, the form number and .dat.
    EXPECT_EQ(a.NombreArchivo(), cc + QStringLiteral("F5477.dat"));

    // Without interest: only the capital line.
    a = ArchivoVolante::PagoParcial(reglas, Pago("100,00", QDate(2026, 2, 16)), Agente(),
                                    ctx.Sistema);
    // A payment on the due date has no interest line, leaving just the header and the capital
    // line.
    EXPECT_EQ(a.Registros.size(), 2);
}

TEST_F(PagosParciales, APaymentSavedOnTheScreenLocksTheDetailScreensAndDeleteItem) {
    {
        FrmPagosParciales pantalla(ctx);
        pantalla.show();
        EXPECT_EQ(pantalla.findChild<QLabel*>("LblCapitalAdeudado")->text(),
                  QStringLiteral("1.200,00"));
        EXPECT_EQ(pantalla.findChild<QLabel*>("LblVencimiento")->text(),
                  QStringLiteral("16/02/2026"));
        // Nuevo switches to Agregando. Entering the date and amount recalculates the labels at
        // once, before Aceptar: 100,00 over 22 days gives 2,20 of interest and 102,20 in total.
        pantalla.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Nuevo);
        ASSERT_EQ(pantalla.ModoActual(), FrmVolanteBase::Modo::Agregando);
        pantalla.findChild<TORVFecha*>(ClsPagosParciales::TxtFechaPago)->setText(Dia(Hoy));
        pantalla.findChild<ucnXCurrency*>(ClsPagosParciales::TxtMonto)->setImporte(Monto("100,00"));
        EXPECT_EQ(pantalla.findChild<QLabel*>("LblIntereses")->text(), QStringLiteral("2,20"));
        EXPECT_EQ(pantalla.findChild<QLabel*>("LblTotal")->text(), QStringLiteral("102,20"));
        pantalla.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Aceptar);
        // The screen reaches Mostrando only if the save succeeded; otherwise the last message
        // names the refusal.
        EXPECT_EQ(pantalla.ModoActual(), FrmVolanteBase::Modo::Mostrando)
            << mensaje.Ultimo().toStdString();
        EXPECT_EQ(pantalla.Filas(), 1);
        // The balance falls by the capital 100,00, not by the total with interest.
        EXPECT_EQ(pantalla.findChild<QLabel*>("LblSaldo")->text(), QStringLiteral("1.100,00"));
    }
    // The screen is destroyed when the block ends; the saved row must outlive it.
    ASSERT_EQ(Valor("select count(*) from DJPagosParciales where CUIT = ? and CodDJ = ?",
                    {Cuit, qlonglong(dj)}),
              1);

    mensaje.Limpiar();
    FrmDedRetenciones retenciones(ctx);
    retenciones.show();
    // Nuevo on the retentions screen is refused: its toolbar does not reach state 2, and the lock
    // message is shown.
    retenciones.Barra()->HacerOperacion(TORVBot::Presionar, TORVBot::Nuevo);
    EXPECT_NE(retenciones.Barra()->Estado(), 2);
    EXPECT_TRUE(mensaje.Ultimo().startsWith(QStringLiteral("No puede modificar esta Declaración")))
        << mensaje.Ultimo().toStdString();

    mensaje.Limpiar();
    ClsArbol arbol(ctx.Sistema);
    ReglasDDJJ ddjj(ctx.Sistema);
    // Deleting the 01-2026 retentions item from the tree is refused the same way, and the
    // retention row is kept.
    EXPECT_FALSE(ddjj.EliminarItem(arbol, {ClsArbol::NodoRetenciones}, "01-2026", "1"));
    EXPECT_TRUE(mensaje.Ultimo().startsWith(QStringLiteral("No puede modificar esta Declaración")));
    EXPECT_EQ(Valor("select count(*) from DedRetenciones where CodDJ = ?", {qlonglong(dj)}), 1);
}

} // namespace
