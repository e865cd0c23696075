/*
 * Tests for ClsDedRetenciones, the checking, storing and deleting of retention lines, run on a
 * fixture holding declaration 1 of 03/2005 and subject 1. Validar returns the first failing check
 * as a message and a focus control. It asks through clsMsgBox only when the certificate number
 * belongs to an annulment. Guardar stores a line, returns its code and advances the certificate
 * sequencer on request, and a database error leaves nothing of the save behind. Amounts are
 * Importe values stored in ten-thousandths, and the proposed amount is base times aliquot over
 * 100, capped by MaximoPropuesto for display.
 */
#include "EntornoDetalle.h"
#include "db/ErrorBase.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/Declaraciones.h"
#include "declarations/ImportesLinea.h"

#include <functional>

using namespace detalle;

namespace {

const QString CuitSujeto = QStringLiteral("20333333334");

class Retenciones : public Entorno {
protected:
    // Generales is called before and after declaration 1 is created, and subject 1 is registered
    // with CuitSujeto so that CodClieProv 1 refers to it.
    Retenciones() {
        Generales(0);
        Declaracion(1, 2005, 3);
        Generales(1);
        Sujeto(1, CuitSujeto);
    }

    // A line that passes every check in the declaration of 03/2005.
    static DatosRetencion Valida() {
        DatosRetencion d;
        d.Concepto = 2;
        d.Fecha = QDate(2005, 3, 10);
        d.NroConstancia = "0105000000001";
        d.TipoComprobante = 1;
        d.LetraVisible = true;
        d.Letra = "B";
        d.NroComprobante = "123";
        d.CodClieProv = 1;
        d.Base = Importe::DesdeUnidades(1000);
        d.Alicuota = 2.5;
        d.Monto = Importe::DesdeUnidades(25);
        // The proposal uses the same aliquot, 1000 × 2.5 / 100 = 25, which equals Monto.
        d.Propuesto = ClsDedRetenciones::ImportePropuesto(d.Base, 2.5);
        return d;
    }

    // editado is the code of the line being edited, which frees its own certificate number.
    // secuenciador decides whether a refused annulled number focuses BotModifSecuen or
    // TxtNroConstancia.
    FallaValidacion Validar(const DatosRetencion& d, std::optional<long> editado = {},
                            bool secuenciador = false) {
        return ClsDedRetenciones::Validar(ctx.Sistema, d, editado, secuenciador);
    }
};

TEST_F(Retenciones, ChecksRunInTheScreensOrder) {
    // Each step breaks one more field; the message is always the earliest broken one, so the
    // table, read from the bottom up, is the order of the checks.
    using C = ClsDedRetenciones;
    struct Paso {
        std::function<void(DatosRetencion&)> romper;
        QString mensaje;
        QString campo;
    };
    // The steps accumulate on the same d, and each one breaks a check that runs before all those
    // already broken, so every step's message must replace the previous one.
    const QList<Paso> pasos{
        {[](auto& d) { d.NroConstancia = "0106000000001"; }, Declaraciones::MsgAñoConstancia,
         C::TxtNroConstancia},
        {[](auto& d) {
             d.Base = Importe::DesdeUnidades(Q_INT64_C(500000000000)), d.Alicuota = 3,
             d.Propuesto = C::ImportePropuesto(d.Base, 3);
         },
         "El importe propuesto no puede ser mayor a 9.999.999.999,00", ""},
        {[](auto& d) { d.Fecha = QDate(2005, 4, 1); },
         "La fecha de la retención debe estar comprendida en el período que declara", C::TxtFecha},
        {[](auto& d) { d.Monto = Importe(); }, "Debe ingresar el importe", C::TxtImporte},
        {[](auto& d) { d.Alicuota = 0; }, "Debe ingresar la alícuota", C::TxtAlicuota},
        {[](auto& d) { d.Base = Importe(); },
         "Debe ingresar la base sujeta a retención/recaudación", C::TxtBase},
        {[](auto& d) { d.CodClieProv = 0; }, C::MsgSinSujeto, C::TxtNroCUIT},
        {[](auto& d) { d.NroComprobante.clear(); }, "Debe ingresar el número de comprobante",
         C::TxtNroComprobante},
        {[](auto& d) { d.Letra.clear(); }, "Debe ingresar la letra del comprobante", C::CboLetra},
        {[](auto& d) { d.TipoComprobante.reset(); }, "Debe ingresar el tipo de comprobante",
         C::CboComprobante},
        {[](auto& d) { d.NroConstancia.clear(); }, "Debe ingresar el número de constancia",
         C::TxtNroConstancia},
        {[](auto& d) { d.Fecha = QDate(); }, "Debe ingresar la fecha de la retención", C::TxtFecha},
        {[](auto& d) { d.Concepto.reset(); }, "Debe ingresar el concepto", C::CboConcepto},
    };
    DatosRetencion d = Valida();
    // The unbroken line must pass first, or each later step would be measured from a wrong start.
    EXPECT_TRUE(Validar(d).Valida()) << Validar(d).mensaje.toStdString();
    for (const Paso& p : pasos) {
        p.romper(d);
        const FallaValidacion f = Validar(d);
        EXPECT_EQ(f.mensaje, p.mensaje);
        EXPECT_EQ(f.campo, p.campo) << p.mensaje.toStdString();
    }
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << "the checks themselves show nothing";

    // A hidden letter list is not checked, even with nothing selected.
    d = Valida();
    // Type 4 must carry no letter for this to pass, because a visible list with no letter is
    // refused with the letter message.
    d.TipoComprobante = 4;
    d.LetraVisible = ClsDedRetenciones::LlevaLetra(4);
    d.Letra.clear();
    EXPECT_TRUE(Validar(d).Valida());
}

// What the amount fields and the number fields refuse as they are typed, refused by the rule too,
// so a line that comes from elsewhere (the batch command) cannot store it.
TEST_F(Retenciones, AmountsAndNumbersAreTakenOnlyAsTheScreenFieldsHoldThem) {
    using C = ClsDedRetenciones;
    struct Caso {
        std::function<void(DatosRetencion&)> romper;
        QString mensaje;
        QString campo;
    };
    // Unlike the previous table, every case starts from a fresh valid line, so each message comes
    // from one check alone. Leer takes a comma as the decimal point and a dot for thousands, so
    // "1,005" has three decimals.
    const QList<Caso> casos{
        {[](auto& d) { d.Base = -d.Base; }, "La base no puede ser negativa", C::TxtBase},
        {[](auto& d) { d.Base = *Importe::Leer("1,005"); },
         "La base no puede tener más de dos decimales", C::TxtBase},
        {[](auto& d) { d.Alicuota = -2.5; }, "La alícuota no puede ser negativa", C::TxtAlicuota},
        {[](auto& d) { d.Alicuota = 1.755; }, "La alícuota no puede tener más de dos decimales",
         C::TxtAlicuota},
        {[](auto& d) { d.Monto = -d.Monto; }, "El importe no puede ser negativo", C::TxtImporte},
        {[](auto& d) { d.Monto = *Importe::Leer("17,5053"); },
         "El importe no puede tener más de dos decimales", C::TxtImporte},
        {[](auto& d) { d.NroComprobante = "12-A"; }, Declaraciones::MsgComprobanteDigitos,
         C::TxtNroComprobante},
        {[](auto& d) { d.NroConstancia = "0105ABCDEFGHI"; }, Declaraciones::MsgConstanciaDigitos,
         C::TxtNroConstancia},
    };
    for (const Caso& c : casos) {
        DatosRetencion d = Valida();
        c.romper(d);
        const FallaValidacion f = Validar(d);
        EXPECT_EQ(f.mensaje, c.mensaje);
        EXPECT_EQ(f.campo, c.campo) << c.mensaje.toStdString();
    }
    // Two decimals stay valid.
    DatosRetencion d = Valida();
    // The values "1.000,30", 1.75 and "17,51" each have exactly two decimals.
    d.Base = *Importe::Leer("1.000,30");
    d.Alicuota = 1.75;
    d.Monto = *Importe::Leer("17,51");
    EXPECT_TRUE(Validar(d).Valida()) << Validar(d).mensaje.toStdString();
}

TEST_F(Retenciones, DateMustFallInTheDeclaredMonth) {
    struct Caso {
        QDate fecha;
        bool valida;
    };
    // The first and last days of March pass and the days just outside them fail, so both ends of
    // the month are inclusive.
    for (const Caso& c : {Caso{{2005, 3, 1}, true}, Caso{{2005, 3, 31}, true},
                          Caso{{2005, 2, 28}, false}, Caso{{2005, 4, 1}, false}}) {
        DatosRetencion d = Valida();
        d.Fecha = c.fecha;
        EXPECT_EQ(Validar(d).Valida(), c.valida) << c.fecha.toString().toStdString();
    }
}

TEST_F(Retenciones, CertificateNumberIsUniqueExceptAcrossVersionsOfAPeriod) {
    // The original of 03/2005 (declaration 1) holds the number; 2 is its rectification, 3 is
    // the declaration of 04/2005.
    Retencion(1, 1, "2005-03-10", "0105000000001");
    // Declarations 2 and 3 are created with false as the fifth argument. The test then switches
    // declarations explicitly through CodDJ followed by CargarDJDesdeCodDJ.
    Declaracion(2, 2005, 3, 1, false);
    Declaracion(3, 2005, 4, 0, false);

    DatosRetencion d = Valida();
    EXPECT_EQ(Validar(d).mensaje, ClsDedRetenciones::MsgExisteEnPeriodo);
    EXPECT_TRUE(Validar(d, 1L).Valida()) << "editing the line that holds it";

    ctx.Sistema.CodDJ = 2;
    ctx.Sistema.CargarDJDesdeCodDJ();
    EXPECT_TRUE(Validar(d).Valida()) << "the original of the same period";

    ctx.Sistema.CodDJ = 3;
    ctx.Sistema.CargarDJDesdeCodDJ();
    // The date is moved into April so the date check passes and the uniqueness check is reached.
    d.Fecha = QDate(2005, 4, 5);
    const FallaValidacion f = Validar(d);
    EXPECT_EQ(f.mensaje, ClsDedRetenciones::MsgExisteEnOtroPeriodo);
    EXPECT_EQ(f.campo, ClsDedRetenciones::TxtNroConstancia);

    // A line in another period is found even when a line of the same period is also there.
    ctx.Sistema.CodDJ = 2;
    ctx.Sistema.CargarDJDesdeCodDJ();
    Retencion(3, 7, "2005-04-05", "0105000000001");
    d.Fecha = QDate(2005, 3, 10);
    EXPECT_EQ(Validar(d).mensaje, ClsDedRetenciones::MsgExisteEnOtroPeriodo);
}

TEST_F(Retenciones, NumberOfAnAnnulmentNeedsConfirmation) {
    Sql("insert into DedRetencionesAnuladas (CUIT, CodDJ, CodRetencion, NroConstaciaAnulacion) "
        "values (?, 1, 9, '0105000000001')",
        {Agente});
    // Si answers the question about the annulled number, so the line passes, and the question is
    // the last message shown.
    mensaje.respuestas << clsMsgBox::Si;
    EXPECT_TRUE(Validar(Valida()).Valida());
    EXPECT_EQ(mensaje.Ultimo(), ClsDedRetenciones::MsgPreguntaAnulada);

    // One No is queued per pass, so each call gets exactly one answer.
    for (const bool visible : {true, false}) {
        mensaje.respuestas << clsMsgBox::No;
        const FallaValidacion f = Validar(Valida(), std::nullopt, visible);
        EXPECT_EQ(f.mensaje, ClsDedRetenciones::MsgExisteAnulada);
        EXPECT_EQ(f.campo, visible ? ClsDedRetenciones::BotModifSecuen
                                   : ClsDedRetenciones::TxtNroConstancia);
    }
}

TEST_F(Retenciones, EditingARetentionDoesNotSkipTheAnnulmentWithItsRowNumber) {
    // Both tables number their rows from 1: the edited retention 1 must still meet annulment 1.
    Retencion(1, 1, "2005-03-10", "0105000000001");
    // Annulment 1 holds number 0105000000002, which edited retention 1 now takes, so excluding
    // retention 1 must not also exclude annulment 1.
    Sql("insert into DedRetencionesAnuladas (CUIT, CodDJ, CodRetencion, NroConstaciaAnulacion) "
        "values (?, 1, 1, '0105000000002')",
        {Agente});
    DatosRetencion d = Valida();
    d.NroConstancia = "0105000000002";
    mensaje.respuestas << clsMsgBox::No;
    EXPECT_EQ(Validar(d, 1L).mensaje, ClsDedRetenciones::MsgExisteAnulada);
    EXPECT_EQ(mensaje.Ultimo(), ClsDedRetenciones::MsgPreguntaAnulada);
}

TEST_F(Retenciones, ProposedAmountIsBaseTimesAliquot) {
    // 1000 × 2.5 / 100 = 25.
    EXPECT_EQ(ClsDedRetenciones::ImportePropuesto(Importe::DesdeUnidades(1000), 2.5),
              Importe::DesdeUnidades(25));
    // 333,33 × 1,75 / 100 = 5,833275, which comes back as 5,8333 at four decimals.
    EXPECT_EQ(ClsDedRetenciones::ImportePropuesto(*Importe::Leer("333,33"), 1.75),
              *Importe::Leer("5,8333"));
    // Past the money range it stays above any maximum instead of failing.
    EXPECT_GT(ClsDedRetenciones::ImportePropuesto(
                  Importe::DesdeDiezmilesimos(Q_INT64_C(900000000000000000)), 50),
              ClsDedRetenciones::MaximoPropuesto());
}

TEST_F(Retenciones, ProposedAmountTextShowsTheAmountOrWhyThereIsNone) {
    struct Caso {
        Importe exacto;
        QString texto;
    };
    const Importe maximo = ClsDedRetenciones::MaximoPropuesto();
    // The maximum itself prints plainly, and one cent more prints the figure plus the maximum. The
    // 5000% case multiplies the same huge base by 50, and the text then names no figure at all.
    for (const Caso& c : {
             Caso{*Importe::Leer("5,8333"), "5,83"},
             Caso{maximo, "9.999.999.999,00"},
             Caso{maximo + *Importe::Leer("0,01"),
                  "9.999.999.999,01 (supera el máximo de 9.999.999.999,00)"},
             Caso{ClsDedRetenciones::ImportePropuesto(
                      Importe::DesdeDiezmilesimos(Q_INT64_C(900000000000000000)), 5000),
                  "Supera el máximo de 9.999.999.999,00"},
         }) {
        SCOPED_TRACE(c.texto.toStdString());
        ImportesLinea::Propuesta p;
        p.Exacto = c.exacto;
        // Monto is filled only up to the maximum and rounded to two decimals, so above the maximum
        // only Exacto is set.
        if (c.exacto <= maximo) p.Monto = c.exacto.Redondear(2);
        EXPECT_EQ(ImportesLinea::TextoPropuesto(p), c.texto);
    }
}

TEST_F(Retenciones, SavesTheLineExactlyAndAdvancesTheSequencerOnlyWhenAsked) {
    DatosRetencion d = Valida();
    // The base 1.000,01 and the amount 25,0003 are stored in ten-thousandths as 10000100 and
    // 250003, with no rounding to cents.
    d.Base = *Importe::Leer("1.000,01");
    d.Monto = *Importe::Leer("25,0003");
    const long codigo = ClsDedRetenciones::Guardar(ctx.Sistema, d, std::nullopt, false);
    EXPECT_EQ(codigo, 1);
    // Saving with false leaves the sequencer at "1", the same value the failed-save test reads.
    EXPECT_EQ(Declaraciones::LeerSecuenciador(ctx.Sistema), "1");

    QSqlQuery q = Consultas::Ejecutar(
        ctx.Base,
        "select CUIT, CodDJ, Concepto, Fecha, NroConstancia, TipoComprobante, Letra, "
        "NroComprobante, CodClienteProv, BaseRetencion, Alicuota, Importe from DedRetenciones");
    ASSERT_TRUE(q.next());
    const QVariantList esperado{Agente, 1, 2,        "2005-03-10", "0105000000001", 1, "B",
                                "123",  1, 10000100, 2.5,          250003};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), esperado[i].toString()) << "column " << i;
    EXPECT_FALSE(q.next());

    // A second line gets the next code; an edit keeps it and moves the sequencer when asked.
    d.NroConstancia = "0105000000002";
    EXPECT_EQ(ClsDedRetenciones::Guardar(ctx.Sistema, d, std::nullopt, true), 2);
    EXPECT_EQ(Declaraciones::LeerSecuenciador(ctx.Sistema), "2");
    d.Monto = Importe::DesdeUnidades(30);
    EXPECT_EQ(ClsDedRetenciones::Guardar(ctx.Sistema, d, 2L, false), 2);
    EXPECT_EQ(Declaraciones::LeerSecuenciador(ctx.Sistema), "2");
    EXPECT_EQ(ClsDedRetenciones::Leer(ctx.Sistema, 2)->Monto, Importe::DesdeUnidades(30));
    EXPECT_EQ(ClsDedRetenciones::Cantidad(ctx.Sistema), 2);
}

TEST_F(Retenciones, AFailedSaveLeavesSequencerAndLiquidationUntouched) {
    Liquidada();
    // The trigger aborts every insert into DedRetenciones, so Guardar throws ErrorBase. Afterward
    // the sequencer, the liquidation date and Config all show no trace of the attempt.
    Sql("create trigger rechazo before insert on DedRetenciones begin "
        "select raise(abort, 'rechazado'); end");
    EXPECT_THROW(ClsDedRetenciones::Guardar(ctx.Sistema, Valida(), std::nullopt, true), ErrorBase);
    EXPECT_EQ(Declaraciones::LeerSecuenciador(ctx.Sistema), "1");
    EXPECT_EQ(Valor("select FechaCreacion from DJLiquidacion").toString(), "2005-04-01");
    EXPECT_EQ(Valor("select count(*) from Config").toInt(), 0);

    Sql("drop trigger rechazo");
    ClsDedRetenciones::Guardar(ctx.Sistema, Valida(), std::nullopt, true);
    // Once the insert succeeds, the liquidation's FechaCreacion is rewritten.
    EXPECT_EQ(Valor("select FechaCreacion from DJLiquidacion").toString(), "2006-02-20 10:30:00");
}

TEST_F(Retenciones, DeletesOnlyTheDeclarationsLines) {
    Declaracion(2, 2005, 4, 0, false);
    Retencion(1, 1, "2005-03-10", "0105000000001");
    Retencion(1, 2, "2005-03-11", "0105000000002");
    Retencion(2, 3, "2005-04-11", "0105000000003");
    // A row of another CUIT with the same code 1 shows that deletion is limited to the agent.
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion) values ('20123456786', 1, 1)");

    ClsDedRetenciones::Eliminar(ctx.Sistema, 1);
    EXPECT_EQ(Valor("select group_concat(CUIT || '/' || CodRetencion) from (select * from "
                    "DedRetenciones order by CUIT, CodRetencion)")
                  .toString(),
              "20123456786/1,30712345671/2,30712345671/3");
    // EliminarTodos removes the remaining line of the current declaration 1, leaving code 3 of
    // declaration 2 and the other CUIT's row.
    ClsDedRetenciones::EliminarTodos(ctx.Sistema);
    EXPECT_EQ(Valor("select group_concat(CUIT || '/' || CodRetencion) from (select * from "
                    "DedRetenciones order by CUIT, CodRetencion)")
                  .toString(),
              "20123456786/1,30712345671/3");
}

TEST_F(Retenciones, NoOperationsMarkIsStoredOnTheDeclaration) {
    EXPECT_FALSE(ClsDedRetenciones::SinMovimiento(ctx.Sistema));
    // The mark is stored in DJDatos, so the sum over the table becomes 1, and writing false clears
    // it again.
    ClsDedRetenciones::GrabarSinMovimiento(ctx.Sistema, true);
    EXPECT_TRUE(ClsDedRetenciones::SinMovimiento(ctx.Sistema));
    EXPECT_EQ(Valor("select sum(SinMovimiento) from DJDatos").toInt(), 1);
    ClsDedRetenciones::GrabarSinMovimiento(ctx.Sistema, false);
    EXPECT_FALSE(ClsDedRetenciones::SinMovimiento(ctx.Sistema));
}

} // namespace
