/*
 * Tests for ClsDedRetencionesAnuladas, the annulments of retentions, run on a fixture with a June
 * 2005 declaration and subject 1. Validar returns the first failing check as a message and a focus
 * control, covering amounts, a window for the retention date, uniqueness of the annulment number,
 * and a clash with retention numbers that only a rectification may confirm. Guardar shares the
 * certificate sequencer with retentions, and Eliminar removes rows by annulment number.
 */
#include "EntornoDetalle.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/ClsDedRetencionesAnuladas.h"
#include "declarations/Declaraciones.h"

#include <functional>

using namespace detalle;

namespace {

using A = ClsDedRetencionesAnuladas;

class Anuladas : public Entorno {
protected:
    Anuladas() {
        Generales(0);
        Declaracion(1, 2005, 6);
        Generales(1);
        Sujeto(1, "20333333334");
    }

    // An annulment in the June 2005 declaration of a retention of May.
    static DatosRetencionAnulada Valida() {
        // This annulment passes every check: the retention of 20 May falls inside the window
        // before June, both amounts are 100 and the two numbers differ.
        DatosRetencionAnulada d;
        d.FechaAnulacion = QDate(2005, 6, 15);
        d.NroConstaciaAnulacion = "0105000000009";
        d.MontoAnulado = Importe::DesdeUnidades(100);
        d.NroConstanciaRet = "0105000000001";
        d.FechaRet = QDate(2005, 5, 20);
        d.MontoRetencion = Importe::DesdeUnidades(100);
        d.CodClieProv = 1;
        return d;
    }
    // editado is the code of the annulment being edited, which frees its own number.
    FallaValidacion Validar(const DatosRetencionAnulada& d, std::optional<long> editado = {}) {
        return A::Validar(ctx.Sistema, d, editado);
    }
};

TEST_F(Anuladas, ChecksRunInTheScreensOrder) {
    struct Paso {
        std::function<void(DatosRetencionAnulada&)> romper;
        QString mensaje;
        QString campo;
    };
    // The steps accumulate on one d, and each breaks an earlier check, so reading the table upward
    // gives the order of the checks. The retention number of 11 characters fails the length check.
    // Annulling 150 of a retention of 100 is refused with focus on the retention amount, not the
    // annulled one.
    const QList<Paso> pasos{
        {[](auto& d) { d.NroConstaciaAnulacion = "0106000000009"; },
         "El número de constancia de anulación no es válido", A::TxtNroConstanciaAnulacion},
        {[](auto& d) { d.NroConstanciaRet = "01050000001"; }, Declaraciones::MsgLargoConstancia,
         A::TxtNroConstanciaRet},
        {[](auto& d) { d.MontoAnulado = Importe::DesdeUnidades(150); },
         "El monto de la retención anulada debe ser mayor o igual al monto que se está anulando",
         A::TxtMontoRetencion},
        {[](auto& d) { d.FechaRet = QDate(2005, 1, 31); }, A::MsgCuatroMeses, A::TxtFechaRet},
        {[](auto& d) { d.FechaRet = QDate(2005, 7, 1); },
         "El período de la retención no puede ser superior al período de la declaración",
         A::TxtFechaRet},
        {[](auto& d) { d.FechaRet = QDate(); }, "Debe ingresar la fecha de la retención",
         A::TxtFechaRet},
        {[](auto& d) { d.FechaAnulacion = QDate(2005, 5, 31); },
         "La fecha de la anulación debe estar comprendida en el período que declara",
         A::TxtFechaAnulacion},
        {[](auto& d) { d.CodClieProv = 0; }, ClsDedRetenciones::MsgSinSujeto, A::TxtNroCUIT},
        {[](auto& d) { d.MontoRetencion = Importe(); },
         "Debe ingresar el monto de la retención que se anula", A::TxtMontoRetencion},
        {[](auto& d) { d.NroConstanciaRet.clear(); }, "Debe ingresar el Nro de Constancia",
         A::TxtNroConstanciaRet},
        {[](auto& d) { d.MontoAnulado = Importe(); }, "Debe ingresar el monto anulado",
         A::TxtMontoAnulado},
        {[](auto& d) { d.NroConstanciaRet = d.NroConstaciaAnulacion; },
         "Los números de constancia no pueden ser iguales", ""},
        {[](auto& d) { d.NroConstaciaAnulacion.clear(); },
         "Debe ingresar el número de constancia de anulación", A::TxtNroConstanciaAnulacion},
        {[](auto& d) { d.FechaAnulacion = QDate(); }, "Debe ingresar la fecha de la anulación",
         A::TxtFechaAnulacion},
    };
    DatosRetencionAnulada d = Valida();
    EXPECT_TRUE(Validar(d).Valida()) << Validar(d).mensaje.toStdString();
    for (const Paso& p : pasos) {
        p.romper(d);
        const FallaValidacion f = Validar(d);
        EXPECT_EQ(f.mensaje, p.mensaje);
        EXPECT_EQ(f.campo, p.campo) << p.mensaje.toStdString();
    }
}

TEST_F(Anuladas, RetentionAtMostFourMonthsBeforeTheDeclaration) {
    struct Caso {
        QDate fechaRet;
        QString numero;
        QString mensaje;
    };
    const QList<Caso> casos{
        {{2005, 2, 1}, "0105000000001", ""},
        {{2005, 6, 30}, "0105000000001", ""},
        {{2005, 1, 31}, "0105000000001", A::MsgCuatroMeses},
        {{2005, 7, 1},
         "0105000000001",
         "El período de la retención no puede ser superior al período de la declaración"},
        // Its number must carry the year of its own date, not the declaration's.
        {{2005, 3, 1}, "0104000000001", Declaraciones::MsgAñoConstancia},
    };
    // For a June declaration the retention date may run from 1 February to 30 June, so 31 January
    // and 1 July are the first dates refused.
    for (const Caso& c : casos) {
        DatosRetencionAnulada d = Valida();
        d.FechaRet = c.fechaRet;
        d.NroConstanciaRet = c.numero;
        EXPECT_EQ(Validar(d).mensaje, c.mensaje) << c.fechaRet.toString().toStdString();
    }

    // A January declaration reaches back into the previous year.
    Declaracion(2, 2006, 1);
    DatosRetencionAnulada d = Valida();
    // The annulment date and number are changed together with the declaration, so only the
    // retention date decides the result.
    d.FechaAnulacion = QDate(2006, 1, 10);
    d.NroConstaciaAnulacion = "0106000000009";
    d.FechaRet = QDate(2005, 9, 30);
    d.NroConstanciaRet = "0105000000001";
    EXPECT_TRUE(Validar(d).Valida()) << Validar(d).mensaje.toStdString();
    d.FechaRet = QDate(2005, 8, 31);
    EXPECT_EQ(Validar(d).mensaje, A::MsgCuatroMeses);
}

TEST_F(Anuladas, AnnulmentNumberEqualToARetentionNeedsARectification) {
    // Retention 4 already uses the annulment's number, and in original declaration 1 the refusal
    // comes without a question.
    Retencion(1, 4, "2005-06-02", "0105000000009");
    const FallaValidacion f = Validar(Valida());
    EXPECT_EQ(f.mensaje, A::MsgExisteRetencion);
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << "an original is refused without a question";

    Declaracion(2, 2005, 6, 1);
    // Two answers are queued: No refuses the first call, and Si lets the second one pass.
    mensaje.respuestas << clsMsgBox::No << clsMsgBox::Si;
    EXPECT_EQ(Validar(Valida()).mensaje, A::MsgExisteRetencion);
    EXPECT_EQ(mensaje.Ultimo(), A::MsgPreguntaRetencion);
    EXPECT_TRUE(Validar(Valida()).Valida());
}

TEST_F(Anuladas, EditingAnAnnulmentDoesNotSkipTheRetentionWithItsRowNumber) {
    // Annulment 1 takes the number of retention 1 in an original: the row numbers of the two
    // tables coincide, and the retention must still be found.
    Retencion(1, 1, "2005-06-02", "0105000000009");
    Sql("insert into DedRetencionesAnuladas (CUIT, CodDJ, CodRetencion, NroConstaciaAnulacion, "
        "FechaAnulacion) values (?, 1, 1, '0105000000008', '2005-06-15')",
        {Agente});
    // Editing annulment 1 excludes only annulment row 1, so retention row 1 with the clashing
    // number is still found.
    const FallaValidacion f = Validar(Valida(), 1L);
    EXPECT_EQ(f.mensaje, A::MsgExisteRetencion);
    EXPECT_EQ(f.campo, A::TxtNroConstanciaAnulacion);
}

TEST_F(Anuladas, AnnulmentNumberUniqueInThePeriod) {
    Sql("insert into DedRetencionesAnuladas (CUIT, CodDJ, CodRetencion, NroConstaciaAnulacion, "
        "FechaAnulacion) values (?, 1, 1, '0105000000009', '2005-06-01')",
        {Agente});
    // Annulment 1 of declaration 1 already holds the number, and passing 1 as the edited code
    // frees it.
    EXPECT_EQ(Validar(Valida()).mensaje, ClsDedRetenciones::MsgExisteEnPeriodo);
    EXPECT_TRUE(Validar(Valida(), 1L).Valida());

    Declaracion(2, 2005, 6, 1);
    EXPECT_TRUE(Validar(Valida()).Valida()) << "the rectification of the same period";
    Declaracion(3, 2005, 7);
    DatosRetencionAnulada d = Valida();
    d.FechaAnulacion = QDate(2005, 7, 1);
    // With the date moved to 1 July, the holder in June's declaration triggers the other-period
    // refusal.
    EXPECT_EQ(Validar(d).mensaje, ClsDedRetenciones::MsgExisteEnOtroPeriodo);
}

TEST_F(Anuladas, SavesAndDeletesByAnnulmentNumber) {
    DatosRetencionAnulada d = Valida();
    // 99,995 is stored as 999950 ten-thousandths, and FechaRet and the subject code are stored as
    // given.
    d.MontoAnulado = *Importe::Leer("99,995");
    EXPECT_EQ(A::Guardar(ctx.Sistema, d, std::nullopt, true), 1);
    // Passing true moves the shared sequencer from "1" to "2".
    EXPECT_EQ(Declaraciones::LeerSecuenciador(ctx.Sistema), "2");
    EXPECT_EQ(Valor("select MontoAnulado || '|' || FechaRet || '|' || CodClienteProv from "
                    "DedRetencionesAnuladas")
                  .toString(),
              "999950|2005-05-20|1");
    // Shared sequencer: the next retention is proposed the following number.
    EXPECT_EQ(Declaraciones::ProponerNroConstancia(ctx.Sistema), "0105000000002");

    // A second save with the same annulment number gets code 2, and a third with a new number gets
    // code 3.
    EXPECT_EQ(A::Guardar(ctx.Sistema, d, std::nullopt, false), 2);
    d.NroConstaciaAnulacion = "0105000000010";
    A::Guardar(ctx.Sistema, d, std::nullopt, false);
    EXPECT_EQ(A::Leer(ctx.Sistema, 3)->NroConstaciaAnulacion, "0105000000010");

    // Eliminar takes an annulment number and removes both rows holding it, codes 1 and 2, which
    // leaves code 3.
    A::Eliminar(ctx.Sistema, "0105000000009");
    EXPECT_EQ(Valor("select group_concat(CodRetencion) from DedRetencionesAnuladas").toString(),
              "3");
    A::EliminarTodos(ctx.Sistema);
    EXPECT_EQ(Valor("select count(*) from DedRetencionesAnuladas").toInt(), 0);
}

} // namespace
