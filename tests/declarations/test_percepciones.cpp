/*
 * Tests the perception lines of a declaration: the validation rules in ClsDedPercepciones, how
 * lines are written to and read from DedPercepciones, and the FrmDedPercepciones screen driven
 * through its toolbar. The Percepciones fixture sets up declaration 1 for March 2005 and two
 * subjects, one under CuitDirecto and one under CuitNoInscripto. Some tests call the static
 * Validar, Guardar, Leer and Papeles methods with a DatosPercepcion built from Valida(). Others
 * open the screen, press buttons and check the captured messages, the focus, the grid and the
 * stored rows. Questions the screen asks are answered from mensaje.respuestas, which each test
 * fills before the press that raises them.
 */
#include "EntornoDetalle.h"
#include "declarations/ClsDedPercepciones.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/Declaraciones.h"
#include "declarations/screens/FrmDedPercepciones.h"
#include "support/VistaGrabada.h"
#include "support/test_generales_entorno.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/ucnXCurrency.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <functional>

using namespace detalle;

namespace {

class Percepciones : public Entorno {
protected:
    // Declaration 1 covers March 2005, the month the date checks compare against. Subject 1 is the
    // one Valida() uses as CodClieProv 1 and that Completar types as CuitDirecto. Subject 2 is
    // used by the proposal and working-paper tests.
    Percepciones() {
        Generales(0);
        Declaracion(1, 2005, 3, 0, true, 2);
        Generales(1);
        Sujeto(1, CuitDirecto);
        Sujeto(2, CuitNoInscripto, 1, "");
    }

    // A line that passes every check in the declaration of 03/2005.
    static DatosPercepcion Valida() {
        DatosPercepcion d;
        d.Concepto = 2;
        d.Fecha = QDate(2005, 3, 10);
        d.TipoComprobante = 1;
        // With the letter list shown, the letter is required; the receipt cases below clear both
        // to show it is then optional.
        d.LetraVisible = true;
        d.Letra = "B";
        d.NroComprobante = "123";
        d.CodClieProv = 1;
        d.Base = Importe::DesdeUnidades(1000);
        d.Alicuota = 1.5;
        // 15 is 1.5 % of the base of 1000, the same figure the screen proposes for concept 2 in
        // 2005 and that the copy buttons put into the amount.
        d.Monto = Importe::DesdeUnidades(15);
        d.Propuesto = Importe::DesdeUnidades(15);
        return d;
    }

    std::unique_ptr<FrmDedPercepciones> Abrir() { return AbrirPantalla<FrmDedPercepciones>(); }

    // Types a valid line on an open screen in editing.
    static void Completar(FrmDedPercepciones& p, const QString& fecha = "10/03/2005") {
        // The two copy buttons are pressed last, after concept, subject and base, the inputs the
        // proposed aliquot and amount are shown for in the proposal test.
        Elegir(p, "CboConcepto", "2");
        Control<TORVFecha>(p, "TxtFecha")->setText(fecha);
        Elegir(p, "CboComprobante", "1");
        Elegir(p, "CboLetra", "B");
        Control<QLineEdit>(p, "TxtNroComprobante")->setText("123");
        EscribirCuit(p, "TxtNroCUIT", CuitDirecto);
        Control<ucnXCurrency>(p, "TxtBase")->setText("1000");
        p.findChild<QPushButton*>("BotCopiarAlicuota")->click();
        p.findChild<QPushButton*>("BotCopiarImporte")->click();
    }

    // Counts lines of every declaration, not only the current one.
    long Lineas() { return Valor("select count(*) from DedPercepciones").toLongLong(); }
};

TEST_F(Percepciones, ChecksRunInTheScreensOrder) {
    // Each step breaks one more field; the message is always the earliest broken one, so the
    // table read from the bottom up is the order of the checks.
    using C = ClsDedPercepciones;
    struct Paso {
        std::function<void(DatosPercepcion&)> romper;
        QString mensaje;
        QString campo;
    };
    // The first break leaves the field empty: the proposed-amount limit names no control to focus.
    const QList<Paso> pasos{
        {[](auto& d) { d.Propuesto = Importe::DesdeUnidades(Q_INT64_C(15000000000)); },
         "El importe propuesto no puede ser mayor a 9.999.999.999,00", ""},
        {[](auto& d) { d.Fecha = QDate(2005, 4, 1); },
         "La fecha de la percepción debe estar comprendida en el período que declara", C::TxtFecha},
        {[](auto& d) { d.Monto = Importe(); }, "Debe ingresar el importe", C::TxtImporte},
        {[](auto& d) { d.Alicuota = 0; }, "Debe ingresar la alícuota", C::TxtAlicuota},
        {[](auto& d) { d.Base = Importe(); }, "Debe ingresar la base sujeta a percepción",
         C::TxtBase},
        {[](auto& d) { d.CodClieProv = 0; }, C::MsgSinSujeto, C::TxtNroCUIT},
        {[](auto& d) { d.NroComprobante.clear(); }, "Debe ingresar el número de comprobante",
         C::TxtNroComprobante},
        {[](auto& d) { d.Letra.clear(); }, "Debe ingresar la letra del comprobante", C::CboLetra},
        {[](auto& d) { d.TipoComprobante.reset(); }, "Debe ingresar el tipo de comprobante",
         C::CboComprobante},
        {[](auto& d) { d.Fecha = QDate(); }, "Debe ingresar la fecha de la retención/recaudación",
         C::TxtFecha},
        {[](auto& d) { d.Concepto.reset(); }, "Debe ingresar el concepto", C::CboConcepto},
    };
    // The untouched line must pass first, so each later failure comes only from the breaks applied
    // so far.
    DatosPercepcion d = Valida();
    EXPECT_TRUE(ClsDedPercepciones::Validar(ctx.Sistema, d).Valida());
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.mensaje.toStdString());
        // d is not reset between steps, so breaks accumulate. After step two the proposed amount
        // is still over the limit and the date is in April, yet the date message wins, which shows
        // the date is checked before the limit.
        p.romper(d);
        const FallaValidacion f = ClsDedPercepciones::Validar(ctx.Sistema, d);
        EXPECT_EQ(f.mensaje, p.mensaje);
        EXPECT_EQ(f.campo, p.campo);
    }
}

TEST_F(Percepciones, AmountsAndVoucherNumberAreTakenOnlyAsTheScreenFieldsHoldThem) {
    using C = ClsDedPercepciones;
    struct Caso {
        std::function<void(DatosPercepcion&)> romper;
        QString mensaje;
        QString campo;
    };
    // Each case starts from a fresh Valida(), so exactly one field is wrong: a base of -1000, an
    // aliquot with three decimals, an amount of 15,001 read with a comma decimal, and a number
    // with a letter in it.
    const QList<Caso> casos{
        {[](auto& d) { d.Base = -d.Base; }, "La base no puede ser negativa", C::TxtBase},
        {[](auto& d) { d.Alicuota = 1.505; }, "La alícuota no puede tener más de dos decimales",
         C::TxtAlicuota},
        {[](auto& d) { d.Monto = *Importe::Leer("15,001"); },
         "El importe no puede tener más de dos decimales", C::TxtImporte},
        {[](auto& d) { d.NroComprobante = "A123"; }, Declaraciones::MsgComprobanteDigitos,
         C::TxtNroComprobante},
    };
    for (const Caso& c : casos) {
        DatosPercepcion d = Valida();
        c.romper(d);
        const FallaValidacion f = ClsDedPercepciones::Validar(ctx.Sistema, d);
        EXPECT_EQ(f.mensaje, c.mensaje);
        EXPECT_EQ(f.campo, c.campo) << c.mensaje.toStdString();
    }
}

TEST_F(Percepciones, OnlyDaysOfTheDeclaredMonthAreAccepted) {
    // 28 February and 1 April sit one day outside the declared month; 1 and 31 March are its
    // edges.
    const QList<std::pair<QDate, bool>> casos{
        {QDate(2005, 2, 28), false},
        {QDate(2005, 3, 1), true},
        {QDate(2005, 3, 31), true},
        {QDate(2005, 4, 1), false},
    };
    for (const auto& [fecha, valida] : casos) {
        SCOPED_TRACE(fecha.toString(Qt::ISODate).toStdString());
        DatosPercepcion d = Valida();
        d.Fecha = fecha;
        EXPECT_EQ(ClsDedPercepciones::Validar(ctx.Sistema, d).Valida(), valida);
    }
    // A letter is only required while its list is shown.
    DatosPercepcion recibo = Valida();
    // Type 4 is the receipt, which hides the letter list, so an empty letter passes.
    recibo.TipoComprobante = 4;
    recibo.LetraVisible = false;
    recibo.Letra.clear();
    EXPECT_TRUE(ClsDedPercepciones::Validar(ctx.Sistema, recibo).Valida());
}

TEST_F(Percepciones, WritesTheLineAndStoresABlankLetterWithoutTheLetterList) {
    DatosPercepcion factura = Valida();
    // The stored base below is 12345678, so amounts are kept as integers with four implied
    // decimals: 1234,5678 × 10000.
    factura.Base = *Importe::Leer("1234,5678");
    // With no code the call inserts a new line and returns its code; passing an existing code, as
    // further down, rewrites that line instead.
    const long c1 = ClsDedPercepciones::Guardar(ctx.Sistema, factura, std::nullopt);
    DatosPercepcion recibo = Valida();
    recibo.TipoComprobante = 4;
    recibo.LetraVisible = false; // a letter chosen before the type changed is not kept
    const long c2 = ClsDedPercepciones::Guardar(ctx.Sistema, recibo, std::nullopt);
    // Codes are handed out consecutively.
    EXPECT_EQ(c2, c1 + 1);

    QSqlQuery q = Consultas::Ejecutar(
        ctx.Base,
        "select CodPercepcion, Concepto, Fecha, TipoComprobante, Letra, NroComprobante, "
        "CodClienteProv, BasePercepcion, Alicuota, Importe, CUIT, CodDJ from DedPercepciones "
        "order by CodPercepcion");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toLongLong(), 2);
    EXPECT_EQ(q.value(2).toString().left(10), "2005-03-10");
    EXPECT_EQ(q.value(3).toLongLong(), 1);
    EXPECT_EQ(q.value(4).toString(), "B");
    EXPECT_EQ(q.value(5).toString(), "123");
    EXPECT_EQ(q.value(6).toLongLong(), 1);
    EXPECT_EQ(q.value(7).toLongLong(), 12345678);
    EXPECT_DOUBLE_EQ(q.value(8).toDouble(), 1.5);
    // The amount of 15 is stored as 150000, with the same four implied decimals.
    EXPECT_EQ(q.value(9).toLongLong(), 150000);
    // The CUIT column holds the agent's CUIT, not the subject's; the subject is kept through
    // CodClienteProv.
    EXPECT_EQ(q.value(10).toString(), Agente);
    EXPECT_EQ(q.value(11).toLongLong(), 1);
    ASSERT_TRUE(q.next());
    // Without the letter list the letter is stored as a single space, even though Valida() had set
    // "B".
    EXPECT_EQ(q.value(4).toString(), " ");

    // Editing keeps the code and the row count.
    recibo.Monto = Importe::DesdeUnidades(16);
    // Saving with c2 keeps that code and adds no row.
    EXPECT_EQ(ClsDedPercepciones::Guardar(ctx.Sistema, recibo, c2), c2);
    EXPECT_EQ(Lineas(), 2);
    EXPECT_EQ(ClsDedPercepciones::Leer(ctx.Sistema, c2)->Monto, Importe::DesdeUnidades(16));
}

TEST_F(Percepciones, ScreenProposesTheMonthsAliquotForTheSubjectBeforeTheDate) {
    struct Caso {
        long año;
        QString cuit;
        QString alicuota;
        QString importe;
    };
    // Concept 2 changes its aliquots in 2009; subject 2 is not inscribed.
    const QList<Caso> casos{
        {2005, CuitDirecto, "1,50", "15,00"},
        {2009, CuitDirecto, "2,00", "20,00"},
        {2005, CuitNoInscripto, "3,00", "30,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.año);
        // Clearing DJDatos lets declaration 1 be created again for the case's year.
        Sql("delete from DJDatos");
        Declaracion(1, c.año, 3, 0, true, 2);
        auto p = Abrir();
        Pulsar(*p->Barra(), TORVBot::Nuevo);
        Elegir(*p, "CboConcepto", "2");
        EscribirCuit(*p, "TxtNroCUIT", c.cuit);
        Control<ucnXCurrency>(*p, "TxtBase")->setText("1000");
        // The date is still empty, so the proposal comes from the declared month and the subject,
        // not from a typed date.
        EXPECT_TRUE(Control<TORVFecha>(*p, "TxtFecha")->Text().isEmpty());
        // Each proposed amount is the aliquot applied to the base of 1000: 1,50 gives 15,00, 2,00
        // gives 20,00 and 3,00 gives 30,00.
        EXPECT_EQ(Control<QLabel>(*p, "LblAlicuotaPropuesta")->text(), c.alicuota);
        EXPECT_EQ(Control<QLabel>(*p, "LblImportePropuesto")->text(), c.importe);
    }
}

TEST_F(Percepciones, ScreenAcceptsALineAndRefusesWithTheFirstFailure) {
    auto p = Abrir();
    // State 1 while the grid is empty; after the accepted line it is 0, and deleting every line
    // returns it to 1.
    EXPECT_EQ(p->Barra()->Estado(), 1);
    Pulsar(*p->Barra(), TORVBot::Nuevo);
    // 1 April falls outside March 2005, so accepting must fail on the date alone.
    Completar(*p, "01/04/2005");
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_EQ(mensaje.mensajes.size(), 1);
    EXPECT_EQ(mensaje.Ultimo(),
              "La fecha de la percepción debe estar comprendida en el período que declara");
    EXPECT_TRUE(TieneFoco(*p, "TxtFecha"));
    EXPECT_EQ(Lineas(), 0);
    // A refused line keeps the screen editing with focus on the failing field, and nothing is
    // written.
    EXPECT_TRUE(p->Editando());

    Control<TORVFecha>(*p, "TxtFecha")->setText("31/03/2005");
    mensaje.Limpiar();
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    EXPECT_FALSE(p->Editando());
    EXPECT_EQ(p->Barra()->Estado(), 0);
    ASSERT_EQ(Lineas(), 1);
    EXPECT_EQ(Valor("select Importe from DedPercepciones").toLongLong(), 150000);
    EXPECT_EQ(Valor("select Letra from DedPercepciones").toString(), "B");
    // The grid's third column shows the amount with a comma decimal.
    EXPECT_EQ(p->findChild<QTableView*>("Grilla")->model()->index(0, 2).data().toString(), "15,00");
}

TEST_F(Percepciones, NoOperationsMarkAndPartialPaymentsRefuseNewLines) {
    {
        // Counts how many times the import dialog is opened, to prove the mark blocks importing.
        ImportacionContada importacion;
        auto p = Abrir();
        auto* marca = Control<QCheckBox>(*p, "ChkSinMovimiento");
        marca->click();
        // The mark is read back through ClsDedRetenciones, so the flag is stored where that class
        // reads it.
        EXPECT_TRUE(ClsDedRetenciones::SinMovimiento(ctx.Sistema));
        Pulsar(*p->Barra(), TORVBot::Nuevo);
        EXPECT_EQ(mensaje.Ultimo(), ClsDedPercepciones::MsgSinOperacionesNuevo);
        EXPECT_FALSE(p->Editando());
        Pulsar(*p->Barra(), TORVBot::Importar);
        EXPECT_EQ(mensaje.Ultimo(), ClsDedPercepciones::MsgSinOperacionesImportar);
        EXPECT_EQ(importacion.Aperturas, 0);
        marca->click();
        EXPECT_FALSE(ClsDedRetenciones::SinMovimiento(ctx.Sistema));
        Pulsar(*p->Barra(), TORVBot::Importar);
        EXPECT_EQ(importacion.Aperturas, 1);
    }
    // Once a line exists, checking the mark is refused, the box is left unchecked and the flag
    // stays off.
    ClsDedPercepciones::Guardar(ctx.Sistema, Valida(), std::nullopt);
    {
        mensaje.Limpiar();
        auto p = Abrir();
        Control<QCheckBox>(*p, "ChkSinMovimiento")->click();
        EXPECT_EQ(mensaje.Ultimo(), ClsDedPercepciones::MsgSinOperacionesConLineas);
        EXPECT_FALSE(Control<QCheckBox>(*p, "ChkSinMovimiento")->isChecked());
        EXPECT_FALSE(ClsDedRetenciones::SinMovimiento(ctx.Sistema));
    }
    // A partial payment for the agent on declaration 1 blocks new, edit and delete, and disables
    // import with an explanatory tooltip.
    Sql("insert into DJPagosParciales (CUIT, CodDJ) values (?, 1)", {Agente});
    mensaje.Limpiar();
    auto p = Abrir();
    for (int boton : {TORVBot::Nuevo, TORVBot::Editar, TORVBot::EliminarDato}) {
        Pulsar(*p->Barra(), boton);
        EXPECT_TRUE(mensaje.Ultimo().startsWith("No puede modificar esta Declaración"));
        EXPECT_FALSE(p->Editando());
    }
    EXPECT_EQ(Lineas(), 1);
    auto* importar = p->findChild<QPushButton*>("BotImportar");
    ASSERT_NE(importar, nullptr);
    EXPECT_FALSE(importar->isEnabled());
    EXPECT_FALSE(importar->toolTip().isEmpty());
}

TEST_F(Percepciones, ALiquidatedDeclarationAsksBeforeAChangeAndStampsTheLiquidation) {
    Liquidada();
    // Each answer raises exactly one warning; only the Si pass writes, which leaves a single line.
    for (const int respuesta : {int(clsMsgBox::No), int(clsMsgBox::Si)}) {
        auto p = Abrir();
        Pulsar(*p->Barra(), TORVBot::Nuevo);
        Completar(*p);
        mensaje.Limpiar();
        mensaje.respuestas.enqueue(respuesta);
        Pulsar(*p->Barra(), TORVBot::Aceptar);
        ASSERT_EQ(mensaje.mensajes.size(), 1);
        EXPECT_TRUE(mensaje.Ultimo().startsWith("Advertencia Ud. Ya posee una liquidación"));
    }
    EXPECT_EQ(Lineas(), 1);
    // Checks the creation stamp on the liquidation after the accepted change.
    EXPECT_EQ(Valor("select FechaCreacion from DJLiquidacion").toString().left(10), "2006-02-20");
}

TEST_F(Percepciones, DeletingTouchesOnlyTheCurrentDeclaration) {
    ClsDedPercepciones::Guardar(ctx.Sistema, Valida(), std::nullopt);
    ClsDedPercepciones::Guardar(ctx.Sistema, Valida(), std::nullopt);
    // The line dated 5 April goes to declaration 2; the context is then switched back so the
    // screen shows declaration 1.
    Declaracion(2, 2005, 4, 0, true, 2);
    DatosPercepcion abril = Valida();
    abril.Fecha = QDate(2005, 4, 5);
    ClsDedPercepciones::Guardar(ctx.Sistema, abril, std::nullopt);
    ctx.Sistema.CodDJ = 1;
    ctx.Sistema.CargarDJDesdeCodDJ();

    auto p = Abrir();
    EXPECT_EQ(p->Filas(), 2);
    mensaje.respuestas.enqueue(clsMsgBox::Si);
    Pulsar(*p->Barra(), TORVBot::EliminarDato);
    EXPECT_EQ(mensaje.Ultimo(), ClsDedPercepciones::MsgConfirmaEliminar);
    EXPECT_EQ(p->Filas(), 1);
    mensaje.respuestas.enqueue(clsMsgBox::Si);
    Pulsar(*p->Barra(), TORVBot::EliminarTodos);
    EXPECT_EQ(mensaje.Ultimo(), ClsDedPercepciones::MsgConfirmaEliminarTodos);
    EXPECT_EQ(p->Filas(), 0);
    EXPECT_EQ(p->Barra()->Estado(), 1);
    // Both deletions only touched declaration 1; the April line of declaration 2 remains.
    EXPECT_EQ(Valor("select count(*) from DedPercepciones where CodDJ = 2").toLongLong(), 1);
}

TEST_F(Percepciones, WorkingPapersListTheLinesWithTheirVoucherAndDropTheScratchTable) {
    ClsDedPercepciones::Guardar(ctx.Sistema, Valida(), std::nullopt);
    DatosPercepcion recibo = Valida();
    recibo.TipoComprobante = 4;
    recibo.LetraVisible = false;
    recibo.Fecha = QDate(2005, 3, 2);
    recibo.CodClieProv = 2;
    ClsDedPercepciones::Guardar(ctx.Sistema, recibo, std::nullopt);

    // The fill statement on its own: one row per line, oldest first, with the voucher's text.
    const PapelesTrabajo papeles = ClsDedPercepciones::Papeles(ctx.Sistema);
    // Columnas holds the column definitions; Relleno is the insert run with Valores bound.
    Sql("create table main.TMP (" + papeles.Columnas + ")");
    Sql(papeles.Relleno, papeles.Valores);
    QSqlQuery q = Consultas::Ejecutar(ctx.Base, "select * from TMP");
    ASSERT_TRUE(q.next());
    // The receipt dated 2 March comes first although it was saved second, so rows are ordered by
    // date.
    EXPECT_EQ(q.value("CuitProv").toString(), CuitNoInscripto);
    EXPECT_EQ(q.value("NroIB").toString(), "  ");
    EXPECT_EQ(q.value("DescComprobante").toString(), "Recibo");
    EXPECT_EQ(q.value("LetraComprobante").toString(), " ");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("DescComprobante").toString(), "Factura");
    EXPECT_EQ(q.value("LetraComprobante").toString(), "B");
    EXPECT_EQ(q.value("Importe").toLongLong(), 150000);
    EXPECT_FALSE(q.next());
    // Releases the statement reading TMP; SQLite will not drop a table while a statement on it is
    // still active.
    q = QSqlQuery();
    Sql("drop table main.TMP");
    EXPECT_TRUE(
        papeles.Encabezado(ctx.Sistema)
            .startsWith("Detalle de Percepciones correspondientes al período: 03-2005 Original"));

    // The report layout and the agent's data must be in the program folder before the screen can
    // preview working papers.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTAL_FUENTES "/reports/djpercep.rpt"),
                            carpeta.Programa() + "/djpercep.rpt"));
    ASSERT_TRUE(ctx.Zaho.Cargar(Agente, carpeta.Programa()));
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::PapelesdeTrabajo);
    EXPECT_EQ(vista.previsualizaciones, 1);
    EXPECT_EQ(vista.codigo, 0) << vista.detalle.toStdString();
    // The screen drops its own scratch table after the preview.
    EXPECT_TRUE(Valor("select name from sqlite_master where name = 'TMP'").isNull());
}

} // namespace

// Refusing the question keeps the edit open with what the user typed, as on the retention
// screens; accepting afterwards writes it over the same line.
TEST_F(Percepciones, RefusingTheLiquidationQuestionKeepsTheTypedValues) {
    // The line saved before the liquidation is the one the edit will change.
    ClsDedPercepciones::Guardar(ctx.Sistema, Valida(), std::nullopt);
    Liquidada();
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Editar);
    Control<QLineEdit>(*p, "TxtNroComprobante")->setText("456");
    mensaje.Limpiar();
    mensaje.respuestas.enqueue(int(clsMsgBox::No));
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_EQ(mensaje.mensajes.size(), 1);
    EXPECT_TRUE(p->Editando());
    EXPECT_EQ(Control<QLineEdit>(*p, "TxtNroComprobante")->text(), "456");
    // The stored number is still 123 after the refusal; it is trimmed so padding in the stored
    // value does not affect the comparison.
    EXPECT_EQ(Valor("select NroComprobante from DedPercepciones").toString().trimmed(), "123");

    mensaje.respuestas.enqueue(int(clsMsgBox::Si));
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_FALSE(p->Editando());
    EXPECT_EQ(Lineas(), 1);
    // Accepting afterwards rewrites the same line instead of adding one.
    EXPECT_EQ(Valor("select NroComprobante from DedPercepciones").toString().trimmed(), "456");
}
