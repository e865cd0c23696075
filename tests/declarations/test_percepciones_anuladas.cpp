/*
 * Tests annulled perceptions: the checks in ClsDedPercepcionesAnuladas, storage in
 * DedPercepcionesAnuladas and the FrmDedPercepcionesAnuladas screen. The fixture sets up
 * declaration 1 for March 2005 with one subject registered under CuitSujeto. Screen tests press
 * toolbar buttons, answer questions through mensaje.respuestas and check the messages, the focus
 * and the stored rows. The other tests call Validar and Guardar directly with a
 * DatosPercepcionAnulada.
 */
#include "EntornoDetalle.h"
#include "declarations/ClsDedPercepciones.h"
#include "declarations/ClsDedPercepcionesAnuladas.h"
#include "declarations/Declaraciones.h"
#include "declarations/screens/FrmDedPercepcionesAnuladas.h"
#include "support/VistaGrabada.h"
#include "support/test_generales_entorno.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/ucnXCurrency.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace detalle;

namespace {

// Registered as subject 1; typing it fills the name "Sujeto" and sets CodClienteProv 1.
const QString CuitSujeto = QStringLiteral("20333333334");

class PercepcionesAnuladas : public Entorno {
protected:
    PercepcionesAnuladas() {
        Generales(0);
        Declaracion(1, 2005, 3, 0, true, 2);
        Sujeto(1, CuitSujeto);
    }

    std::unique_ptr<FrmDedPercepcionesAnuladas> Abrir() {
        return AbrirPantalla<FrmDedPercepcionesAnuladas>();
    }
};

TEST_F(PercepcionesAnuladas, ScreenChecksOnlyDateAmountAndSubjectInThatOrder) {
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Nuevo);
    EXPECT_TRUE(TieneFoco(*p, "TxtFechaAnulacion"));
    struct Paso {
        std::function<void()> completar;
        QString mensaje;
        QString foco;
    };
    // Each step fills one more field before accepting, so the message always belongs to the first
    // field still missing: date, then amount, then subject.
    const QList<Paso> pasos{
        {[] {}, "Debe ingresar la fecha de la anulación", "TxtFechaAnulacion"},
        // A date outside the declared month is accepted.
        {[&] { Control<TORVFecha>(*p, "TxtFechaAnulacion")->setText("15/11/2004"); },
         "Debe ingresar el monto anulado", "TxtMontoAnulado"},
        {[&] { Control<ucnXCurrency>(*p, "TxtMontoAnulado")->setText("250,5"); },
         ClsDedPercepciones::MsgSinSujeto, "TxtNroCUIT"},
    };
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.mensaje.toStdString());
        paso.completar();
        // Messages are cleared before each press so the size check counts only that press.
        mensaje.Limpiar();
        Pulsar(*p->Barra(), TORVBot::Aceptar);
        ASSERT_EQ(mensaje.mensajes.size(), 1);
        EXPECT_EQ(mensaje.Ultimo(), paso.mensaje);
        EXPECT_TRUE(TieneFoco(*p, paso.foco)) << entorno::Foco();
        EXPECT_TRUE(p->Editando());
    }
    // No refusal wrote a row.
    EXPECT_EQ(Valor("select count(*) from DedPercepcionesAnuladas").toLongLong(), 0);

    // No perception date and no voucher type: stored as empty and 0.
    EscribirCuit(*p, "TxtNroCUIT", CuitSujeto);
    EXPECT_EQ(Control<QPlainTextEdit>(*p, "TxtNombre")->toPlainText(), "Sujeto");
    mensaje.Limpiar();
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();
    EXPECT_FALSE(p->Editando());
    QSqlQuery q = Consultas::Ejecutar(
        ctx.Base, "select FechaAnulacion, MontoAnulado, FechaPer, TipoComprobante, Letra, "
                  "NroComprobante, CodClienteProv, CodPercepcion from DedPercepcionesAnuladas");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().left(10), "2004-11-15");
    // 250,5 is stored with four implied decimals: 250.5 × 10000 = 2505000.
    EXPECT_EQ(q.value(1).toLongLong(), 2505000);
    EXPECT_TRUE(q.value(2).isNull());
    // The letter list was never shown, so the letter is stored as one space.
    EXPECT_EQ(q.value(3).toLongLong(), 0);
    EXPECT_EQ(q.value(4).toString(), " ");
    EXPECT_EQ(q.value(6).toLongLong(), 1);
    EXPECT_EQ(q.value(7).toLongLong(), 1);
}

TEST_F(PercepcionesAnuladas, TheVoucherNumberHoldsDigitsAlone) {
    DatosPercepcionAnulada d;
    d.FechaAnulacion = QDate(2005, 3, 10);
    d.MontoAnulado = Importe::DesdeUnidades(10);
    d.CodClieProv = 1;
    // An empty number and a zero-padded number both pass; only non-digits fail.
    for (const QString numero : {"", "000123"}) {
        d.NroComprobante = numero;
        EXPECT_TRUE(ClsDedPercepcionesAnuladas::Validar(d).Valida()) << numero.toStdString();
    }
    d.NroComprobante = "12-3";
    const FallaValidacion f = ClsDedPercepcionesAnuladas::Validar(d);
    EXPECT_EQ(f.mensaje, Declaraciones::MsgComprobanteDigitos);
    EXPECT_EQ(f.campo, ClsDedPercepcionesAnuladas::TxtNroComprobante);
}

TEST_F(PercepcionesAnuladas, TheCreditNoteIsOfferedAndShowsTheLetterList) {
    const QList<ItemCodigo>& tipos = ClsDedPercepcionesAnuladas::Comprobantes();
    QStringList textos;
    for (const ItemCodigo& t : tipos)
        textos << QString::number(t.codigo) + " " + t.texto;
    // Type 6, the credit note, is the only one the next steps check for showing the letter list.
    EXPECT_EQ(textos, QStringList({"1 Factura", "2 Orden de Pago", "3 Liquidación", "4 Recibo",
                                   "5 Nota de Débito", "6 Nota de Crédito", "7 Otros"}));

    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Nuevo);
    auto* letra = Control<TORVCbo>(*p, "CboLetra");
    Elegir(*p, "CboComprobante", "4");
    // Receipt (4) hides the letter list; credit note (6) shows it.
    EXPECT_TRUE(letra->isHidden());
    Elegir(*p, "CboComprobante", "6");
    EXPECT_FALSE(letra->isHidden());
    Elegir(*p, "CboLetra", "A");
    Control<TORVFecha>(*p, "TxtFechaAnulacion")->setText("20/03/2005");
    Control<TORVFecha>(*p, "TxtFechaPer")->setText("01/02/2005");
    Control<ucnXCurrency>(*p, "TxtMontoAnulado")->setText("10");
    Control<QLineEdit>(*p, "TxtNroComprobante")->setText("000123");
    EscribirCuit(*p, "TxtNroCUIT", CuitSujeto);
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << mensaje.Ultimo().toStdString();

    // Shown again from the stored row.
    auto q = Abrir();
    EXPECT_EQ(Control<TORVCbo>(*q, "CboComprobante")->GetCodigoSeleccionado(), "6");
    EXPECT_EQ(Control<TORVCbo>(*q, "CboLetra")->GetCodigoSeleccionado(), "A");
    EXPECT_FALSE(Control<TORVCbo>(*q, "CboLetra")->isHidden());
    EXPECT_EQ(Control<TORVFecha>(*q, "TxtFechaPer")->Text(), "01/02/2005");
    EXPECT_EQ(Control<QLineEdit>(*q, "TxtNroComprobante")->text(), "000123");
    EXPECT_EQ(entorno::Control<TORVCuit>(*q, "TxtNroCUIT")->Text(), CuitSujeto);
}

TEST_F(PercepcionesAnuladas, DeletesWithTheirConfirmationsAndPrintsWorkingPapers) {
    DatosPercepcionAnulada d;
    d.FechaAnulacion = QDate(2005, 3, 5);
    d.MontoAnulado = Importe::DesdeUnidades(7);
    d.TipoComprobante = 6;
    d.LetraVisible = true;
    d.Letra = "C";
    d.CodClieProv = 1;
    ClsDedPercepcionesAnuladas::Guardar(ctx.Sistema, d, std::nullopt);
    // Two identical annulments, so deleting one and then all can be counted.
    ClsDedPercepcionesAnuladas::Guardar(ctx.Sistema, d, std::nullopt);

    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTAL_FUENTES "/reports/djper_an.rpt"),
                            carpeta.Programa() + "/djper_an.rpt"));
    ASSERT_TRUE(ctx.Zaho.Cargar(Agente, carpeta.Programa()));
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::PapelesdeTrabajo);
    EXPECT_EQ(vista.previsualizaciones, 1);
    EXPECT_EQ(vista.codigo, 0) << vista.detalle.toStdString();
    EXPECT_TRUE(Valor("select name from sqlite_master where name = 'TMP'").isNull());

    // Answering No leaves both rows; the confirmation text speaks of retentions.
    mensaje.respuestas.enqueue(clsMsgBox::No);
    Pulsar(*p->Barra(), TORVBot::EliminarDato);
    EXPECT_EQ(mensaje.Ultimo(),
              "Confirma la eliminación de la anulación de retención seleccionada?");
    EXPECT_EQ(p->Filas(), 2);
    mensaje.respuestas.enqueue(clsMsgBox::Si);
    Pulsar(*p->Barra(), TORVBot::EliminarDato);
    EXPECT_EQ(p->Filas(), 1);
    mensaje.respuestas.enqueue(clsMsgBox::Si);
    Pulsar(*p->Barra(), TORVBot::EliminarTodos);
    EXPECT_EQ(mensaje.Ultimo(), "Confirma eliminación de todas las anulaciones de retención?");
    EXPECT_EQ(Valor("select count(*) from DedPercepcionesAnuladas").toLongLong(), 0);
}

} // namespace

// Refusing the question keeps the edit open with what the user typed, as on the retention
// screens; accepting afterwards writes it over the same annulment.
TEST_F(PercepcionesAnuladas, RefusingTheLiquidationQuestionKeepsTheTypedValues) {
    // The annulment is saved without a perception date, so the edit below is the only change.
    DatosPercepcionAnulada d;
    d.FechaAnulacion = QDate(2005, 3, 5);
    d.MontoAnulado = Importe::DesdeUnidades(7);
    d.CodClieProv = 1;
    ClsDedPercepcionesAnuladas::Guardar(ctx.Sistema, d, std::nullopt);
    Liquidada();
    auto p = Abrir();
    Pulsar(*p->Barra(), TORVBot::Editar);
    Control<TORVFecha>(*p, "TxtFechaPer")->setText("01/02/2005");
    mensaje.Limpiar();
    mensaje.respuestas.enqueue(int(clsMsgBox::No));
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_EQ(mensaje.mensajes.size(), 1);
    EXPECT_TRUE(p->Editando());
    EXPECT_EQ(Control<TORVFecha>(*p, "TxtFechaPer")->Text(), "01/02/2005");
    // After the refusal the stored perception date is still empty.
    EXPECT_TRUE(Valor("select FechaPer from DedPercepcionesAnuladas").toString().isEmpty());

    mensaje.respuestas.enqueue(int(clsMsgBox::Si));
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_FALSE(p->Editando());
    EXPECT_EQ(Valor("select count(*) from DedPercepcionesAnuladas").toLongLong(), 1);
    // Accepting the second question writes the typed date over the same annulment without adding a
    // row.
    EXPECT_EQ(Valor("select FechaPer from DedPercepcionesAnuladas").toString().left(10),
              "2005-02-01");
}
