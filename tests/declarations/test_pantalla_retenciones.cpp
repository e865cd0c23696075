/*
 * Tests the retention and annulment screens on detalle's Entorno. Preparar writes general data,
 * declaration 1 for March 2005 with its own general data (per act or not), and two subjects:
 * subject 1, CuitDirecto, and subject 2, CuitNoInscripto, which is not inscribed. Screens open
 * through AbrirPantalla, are driven through their button bar with Pulsar, and have their fields
 * filled by object name. Messages are collected in mensaje, and confirmations are answered by
 * replies queued on mensaje.respuestas before the press that asks. Numbering is checked through
 * the sequencer that Declaraciones reads and proposes from.
 */
#include "EntornoDetalle.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/ClsDedRetencionesAnuladas.h"
#include "declarations/Declaraciones.h"
#include "declarations/screens/FrmDedRetenciones.h"
#include "declarations/screens/FrmDedRetencionesAnuladas.h"
#include "declarations/screens/FrmModifSecuen.h"
#include "declarations/screens/ModeloConstancias.h"
#include "declarations/screens/PantallasRetenciones.h"
#include "register/screens/FrmEmpClieProv.h"
#include "shell/ClsArbol.h"
#include "support/VistaGrabada.h"
#include "support/test_generales_entorno.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/ucnXCurrency.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace detalle;

namespace {

class PantallaRetenciones : public Entorno {
protected:
    // `porActo`: the declaration's general data pay each retention by voucher.
    void Preparar(bool porActo) {
        Generales(0);
        Declaracion(1, 2005, 3);
        Generales(1, 1, porActo ? 1 : 0, porActo);
        Sujeto(1, CuitDirecto);
        Sujeto(2, CuitNoInscripto, 1, "");
    }

    // Kept as a plain wrapper so each test names only the screen type.
    template <class P> std::unique_ptr<P> Abrir() { return AbrirPantalla<P>(); }

    // Types a line on the open screen in editing, as the user does: the date before the concept
    // and the subject, since a change of the date alone proposes nothing.
    static void Completar(FrmDedRetenciones& p, const QString& cuit = CuitDirecto,
                          const QString& fecha = "10/03/2005") {
        Control<TORVFecha>(p, "TxtFecha")->setText(fecha);
        Elegir(p, "CboConcepto", "2");
        Elegir(p, "CboComprobante", "1");
        Elegir(p, "CboLetra", "B");
        Control<QLineEdit>(p, "TxtNroComprobante")->setText("123");
        EscribirCuit(p, "TxtNroCUIT", cuit);
        Control<ucnXCurrency>(p, "TxtBase")->setText("1000");
        // Each arrow copies the proposal worked out from the concept, the subject and the base, so
        // the base has to be typed first.
        p.findChild<QPushButton*>("BotCopiarAlicuota")->click();
        p.findChild<QPushButton*>("BotCopiarImporte")->click();
    }

    // Counts the lines of every declaration, not only declaration 1.
    long Lineas() { return Valor("select count(*) from DedRetenciones").toLongLong(); }
    QString Secuenciador() { return Declaraciones::LeerSecuenciador(ctx.Sistema); }
};

TEST_F(PantallaRetenciones, EntersALineWithTheProposedAliquot) {
    Preparar(false);
    auto p = Abrir<FrmDedRetenciones>();
    // Opening shows exactly one message, the activation notice.
    EXPECT_EQ(mensaje.mensajes.size(), 1);
    EXPECT_EQ(mensaje.Ultimo(), FrmDedRetenciones::MsgActivacion);
    EXPECT_EQ(p->Barra()->Estado(), 1);
    // Import starts disabled, and its tooltip says why.
    EXPECT_FALSE(p->BotImportar()->isEnabled());
    EXPECT_EQ(p->BotImportar()->toolTip(), FrmDedRetenciones::TooltipImportar);
    // The per-act controls stay hidden when the general data do not pay by voucher.
    EXPECT_TRUE(p->findChild<QPushButton*>("BotModifSecuen")->isHidden());
    EXPECT_TRUE(p->Barra()->BotonDe(TORVBot::ImprimirDecla)->isHidden());

    Pulsar(*p->Barra(), TORVBot::Nuevo);
    ASSERT_TRUE(p->Editando());
    // Without per-act payment, the certificate number is typed by the user.
    EXPECT_TRUE(Control<QLineEdit>(*p, "TxtNroConstancia")->isEnabled()) << "typed by the user";
    Completar(*p, CuitNoInscripto);
    // Not inscribed: concept 2's "AlicuotaNoInscripto", 4,5 % of 1.000.
    EXPECT_EQ(Control<QLabel>(*p, "LblAlicuotaPropuesta")->text(), "4,50");
    // 4,5 % of 1.000 gives 45,00.
    EXPECT_EQ(Control<QLabel>(*p, "LblImportePropuesto")->text(), "45,00");

    // The keyboard skips the locked name and reaches each arrow before the field it fills.
    QStringList recorrido;
    // Composite fields take focus on an inner widget named "txt", so the walk records its parent's
    // name instead.
    Control<QWidget>(*p, "TxtNroCUIT")->setFocus();
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* foco = QApplication::focusWidget();
        recorrido << (foco->objectName() == "txt" ? foco->parentWidget() : foco)->objectName();
    }
    // BotAgregar follows the CUIT directly because the name field is locked.
    EXPECT_EQ(recorrido, QStringList({"BotAgregar", "TxtBase", "BotCopiarAlicuota", "TxtAlicuota",
                                      "BotCopiarImporte", "TxtImporte"}));

    // The first failing check names its field and takes the focus there.
    mensaje.Limpiar();
    // The number is the only empty field, so it fails first, receives focus and nothing is
    // written.
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_EQ(mensaje.Ultimo(), "Debe ingresar el número de constancia");
    EXPECT_TRUE(TieneFoco(*p, "TxtNroConstancia")) << entorno::Foco();
    EXPECT_EQ(Lineas(), 0);

    Control<QLineEdit>(*p, "TxtNroConstancia")->setText("0105000000077");
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_FALSE(p->Editando()) << mensaje.Ultimo().toStdString();
    // The line is saved with subject 2 and an amount stored as 450000 for 45,00, the typed amount
    // times 10000.
    EXPECT_EQ(Valor("select NroConstancia || '|' || CodClienteProv || '|' || Alicuota || '|' || "
                    "Importe || '|' || Letra from DedRetenciones")
                  .toString(),
              "0105000000077|2|4.5|450000|B");
    EXPECT_EQ(Secuenciador(), "1") << "a typed number never moves the sequencer";
    // After a save the bar is in state 0, the state with a line present.
    EXPECT_EQ(p->Barra()->Estado(), 0);
}

TEST_F(PantallaRetenciones, AProposalPastTheMaximumIsShownWithItsReason) {
    Preparar(false);
    auto p = Abrir<FrmDedRetenciones>();
    Pulsar(*p->Barra(), TORVBot::Nuevo);
    Completar(*p, CuitNoInscripto);
    Control<QLineEdit>(*p, "TxtNroConstancia")->setText("0105000000077");
    // 4,5 % of 500.000.000.000,00.
    Control<ucnXCurrency>(*p, "TxtBase")->setText("500000000000");
    EXPECT_EQ(Control<QLabel>(*p, "LblImportePropuesto")->text(),
              "22.500.000.000,00 (supera el máximo de 9.999.999.999,00)");
    // The arrow has no amount to copy: the one copied before stays.
    p->findChild<QPushButton*>("BotCopiarImporte")->click();
    // The 45 copied by Completar stays, since there is no valid amount to replace it.
    EXPECT_EQ(Control<ucnXCurrency>(*p, "TxtImporte")->ValorImporte(), Importe::DesdeUnidades(45));

    mensaje.Limpiar();
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    // Accepting is refused while the proposal is above the maximum, and editing continues.
    EXPECT_EQ(mensaje.Ultimo(), "El importe propuesto no puede ser mayor a 9.999.999.999,00");
    EXPECT_TRUE(p->Editando());
    EXPECT_EQ(Lineas(), 0);
}

TEST_F(PantallaRetenciones, TheNoticeIsShownOncePerOpening) {
    Preparar(false);
    auto p = Abrir<FrmDedRetenciones>();
    Pulsar(*p->Barra(), TORVBot::Nuevo);
    // The user goes to add a subject and to another window, and comes back, twice.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        // Polls every 10 ms for the subject-entry dialog that BotAgregar opens modally, rejects
        // it, then stops itself.
        QTimer cerrar;
        QObject::connect(&cerrar, &QTimer::timeout, [&] {
            if (auto* alta = qobject_cast<FrmEmpClieProv*>(QApplication::activeModalWidget())) {
                cerrar.stop();
                alta->reject();
            }
        });
        cerrar.start(10);
        p->findChild<QPushButton*>("BotAgregar")->click();
        // Another window in between, then the screen is active again.
        QWidget otra;
        otra.show();
        otra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
        // The screen becomes active again twice; the notice must not come back either time.
        p->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QApplication::processEvents();
    }
    EXPECT_EQ(mensaje.mensajes.count(), 1);
    EXPECT_EQ(mensaje.Ultimo(), FrmDedRetenciones::MsgActivacion);
}

TEST_F(PantallaRetenciones, AConceptWithoutAnnexKeepsItsNameInTheList) {
    Preparar(false);
    // A concept in the sis schema with a start date and a name but no annex.
    Sql("insert into sis.ConceptosRet (CodConcepto, VigDesde, Concepto) "
        "values (99, '2004-01-01', 'Sin anexo')");
    auto p = Abrir<FrmDedRetenciones>();
    auto* conceptos = Control<TORVCbo>(*p, "CboConcepto");
    conceptos->SeleccionarPorCodigo("99");
    // The entry shows the name after one leading blank.
    EXPECT_EQ(conceptos->GetTextoSeleccionado(), " Sin anexo");
}

TEST_F(PantallaRetenciones, PerActAgentsGetProposedNumbers) {
    Preparar(true);
    auto p = Abrir<FrmDedRetenciones>();
    // Per-act general data switch the sequence button and the voucher print button on.
    ASSERT_TRUE(p->EsPagoPorActo());
    EXPECT_FALSE(p->findChild<QPushButton*>("BotModifSecuen")->isHidden());
    EXPECT_FALSE(p->Barra()->BotonDe(TORVBot::ImprimirDecla)->isHidden());

    Pulsar(*p->Barra(), TORVBot::Nuevo);
    auto* numero = Control<QLineEdit>(*p, "TxtNroConstancia");
    // The proposed number comes from sequencer 1 and is locked. Saving with it moves the sequencer
    // to 2.
    EXPECT_EQ(numero->text(), "0105000000001");
    EXPECT_FALSE(numero->isEnabled());
    Completar(*p);
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_FALSE(p->Editando()) << mensaje.Ultimo().toStdString();
    EXPECT_EQ(Secuenciador(), "2");

    // Editing without a new number leaves the sequencer alone.
    Pulsar(*p->Barra(), TORVBot::Editar);
    Control<ucnXCurrency>(*p, "TxtImporte")->setText("31");
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_FALSE(p->Editando()) << mensaje.Ultimo().toStdString();
    EXPECT_EQ(Secuenciador(), "2");
    // Amount 31 is stored as 310000.
    EXPECT_EQ(Valor("select Importe from DedRetenciones").toLongLong(), 310000);

    Pulsar(*p->Barra(), TORVBot::Nuevo);
    // Nuevo proposes the next number from the sequencer, which now stands at 2.
    EXPECT_EQ(numero->text(), "0105000000002");
    Pulsar(*p->Barra(), TORVBot::Cancelar);

    // The per-act voucher of the selected line goes to the preview after its notice.
    mensaje.Limpiar();
    Pulsar(*p->Barra(), TORVBot::ImprimirDecla);
    // The voucher notice is the first message, and the preview runs once.
    EXPECT_EQ(mensaje.mensajes.value(0).texto, ImpresionRetenciones::MsgAvisoVolante);
    EXPECT_EQ(vista.previsualizaciones, 1);
}

TEST_F(PantallaRetenciones, NoOperationsMarkAndPartialPaymentsRefuseNewLines) {
    Preparar(false);
    {
        // Counts how many times the import dialog is opened, so a refused import can be told apart
        // from one that opens.
        ImportacionContada importacion;
        auto p = Abrir<FrmDedRetenciones>();
        auto* marca = Control<QCheckBox>(*p, "ChkSinMovimiento");
        marca->click();
        // Clicking the mark writes it straight away, before any Aceptar.
        EXPECT_TRUE(ClsDedRetenciones::SinMovimiento(ctx.Sistema));
        Pulsar(*p->Barra(), TORVBot::Nuevo);
        EXPECT_EQ(mensaje.Ultimo(), ClsDedRetenciones::MsgSinOperacionesNuevo);
        EXPECT_FALSE(p->Editando());
        Pulsar(*p->Barra(), TORVBot::Importar);
        EXPECT_EQ(mensaje.Ultimo(), ClsDedRetenciones::MsgSinOperacionesImportar);
        EXPECT_EQ(importacion.Aperturas, 0);
        // Clearing the mark lets the import open.
        marca->click();
        EXPECT_FALSE(ClsDedRetenciones::SinMovimiento(ctx.Sistema));
        Pulsar(*p->Barra(), TORVBot::Importar);
        EXPECT_EQ(importacion.Aperturas, 1);
    }
    Retencion(1, 1, "2005-03-10", "0105000000001");
    {
        auto p = Abrir<FrmDedRetenciones>();
        // Once a line exists the mark is refused and unticks itself.
        Control<QCheckBox>(*p, "ChkSinMovimiento")->click();
        EXPECT_EQ(mensaje.Ultimo(), ClsDedRetenciones::MsgSinOperacionesConLineas);
        EXPECT_FALSE(Control<QCheckBox>(*p, "ChkSinMovimiento")->isChecked());
        EXPECT_FALSE(ClsDedRetenciones::SinMovimiento(ctx.Sistema));
    }
    // A partial payment on declaration 1 locks it, so each button that changes lines is refused
    // with the same message.
    Sql("insert into DJPagosParciales (CUIT, CodDJ) values (?, 1)", {Agente});
    auto p = Abrir<FrmDedRetenciones>();
    for (int boton :
         {TORVBot::Nuevo, TORVBot::Editar, TORVBot::EliminarDato, TORVBot::EliminarTodos}) {
        mensaje.Limpiar();
        Pulsar(*p->Barra(), boton);
        EXPECT_FALSE(p->Editando());
        EXPECT_TRUE(mensaje.Ultimo().startsWith("No puede modificar esta Declaración")) << boton;
    }
    EXPECT_EQ(Lineas(), 1);
}

TEST_F(PantallaRetenciones, LiquidatedDeclarationAsksBeforeSaving) {
    Preparar(false);
    Liquidada();
    auto p = Abrir<FrmDedRetenciones>();
    Pulsar(*p->Barra(), TORVBot::Nuevo);
    Completar(*p);
    Control<QLineEdit>(*p, "TxtNroConstancia")->setText("0105000000005");
    // No keeps editing with the typed number, and nothing is saved. The Si that follows saves the
    // line.
    mensaje.respuestas << clsMsgBox::No;
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_EQ(mensaje.Ultimo(), Declaraciones::MsgConfirmaLiquidacion);
    EXPECT_TRUE(p->Editando());
    EXPECT_EQ(Control<QLineEdit>(*p, "TxtNroConstancia")->text(), "0105000000005")
        << "what the user typed is kept";
    EXPECT_EQ(Lineas(), 0);

    mensaje.respuestas << clsMsgBox::Si;
    Pulsar(*p->Barra(), TORVBot::Aceptar);
    EXPECT_FALSE(p->Editando());
    EXPECT_EQ(Lineas(), 1);
    EXPECT_EQ(Valor("select FechaCreacion from DJLiquidacion").toString(), "2006-02-20 10:30:00");
}

TEST_F(PantallaRetenciones, HeaderClicksSortAndDeletesAskFirst) {
    Preparar(false);
    // Code, date, number, subject and amount: code 1 is 03-10 with 300, code 2 is 03-20 with 100,
    // code 3 is 03-05 with 200.
    Retencion(1, 1, "2005-03-10", "0105000000003", 1, 300);
    Retencion(1, 2, "2005-03-20", "0105000000001", 1, 100);
    Retencion(1, 3, "2005-03-05", "0105000000002", 1, 200);
    auto p = Abrir<FrmDedRetenciones>();
    const auto codigos = [&] {
        QList<long> c;
        for (int f = 0; f < p->Filas(); ++f)
            c << p->Modelo()->Codigo(f);
        return c;
    };
    // Code 2, dated 03-20, is listed first.
    EXPECT_EQ(codigos(), QList<long>({2, 1, 3})) << "newest first";
    // The first click on the date sorts ascending (03-05, 03-10, 03-20); a second click keeps it;
    // the third goes back to descending.
    p->Ordenar(ModeloConstancias::ColFecha);
    EXPECT_EQ(codigos(), QList<long>({3, 1, 2}));
    p->Ordenar(ModeloConstancias::ColFecha);
    EXPECT_EQ(codigos(), QList<long>({3, 1, 2}));
    p->Ordenar(ModeloConstancias::ColFecha);
    EXPECT_EQ(codigos(), QList<long>({2, 1, 3}));
    p->Ordenar(ModeloConstancias::ColConstancia);
    // By number, ascending: 001, 002 and 003 are codes 2, 3 and 1.
    EXPECT_EQ(codigos(), QList<long>({2, 3, 1}));
    p->Ordenar(ModeloConstancias::ColImporte);
    EXPECT_EQ(codigos(), QList<long>({2, 3, 1}));
    p->Ordenar(ModeloConstancias::ColImporte);
    EXPECT_EQ(codigos(), QList<long>({2, 3, 1})) << "ascending on the second click";
    p->Ordenar(ModeloConstancias::ColImporte);
    // The amount column follows the same pattern: ascending 100, 200, 300 on the first two clicks,
    // then descending 300, 200, 100.
    EXPECT_EQ(codigos(), QList<long>({1, 3, 2}));

    // Row 0 is code 1 after the last sort, so deleting it leaves codes 2 and 3.
    p->Lista()->setCurrentIndex(p->Modelo()->index(0, ModeloConstancias::ColFecha));
    mensaje.respuestas << clsMsgBox::No;
    Pulsar(*p->Barra(), TORVBot::EliminarDato);
    EXPECT_EQ(mensaje.Ultimo(), ClsDedRetenciones::MsgConfirmaEliminar);
    EXPECT_EQ(Lineas(), 3);
    mensaje.respuestas << clsMsgBox::Si;
    Pulsar(*p->Barra(), TORVBot::EliminarDato);
    EXPECT_EQ(Valor("select group_concat(CodRetencion) from DedRetenciones").toString(), "2,3");
    mensaje.respuestas << clsMsgBox::Si;
    Pulsar(*p->Barra(), TORVBot::EliminarTodos);
    EXPECT_EQ(Lineas(), 0);
    // With every line deleted, the bar returns to state 1.
    EXPECT_EQ(p->Barra()->Estado(), 1);
}

TEST_F(PantallaRetenciones, SequencerDialogSetsTheNextNumber) {
    Preparar(true);
    FrmModifSecuen d(ctx);
    d.show();
    // The dialog shows the current sequencer value and stays locked until Editar.
    EXPECT_EQ(d.Caja()->text(), "1");
    EXPECT_FALSE(d.Caja()->isEnabled());
    Pulsar(*d.Barra(), TORVBot::Editar);
    d.Caja()->clear();
    Pulsar(*d.Barra(), TORVBot::Aceptar);
    EXPECT_EQ(mensaje.Ultimo(), FrmModifSecuen::MsgVacio);
    // An empty value is refused with MsgVacio and nothing is written to Config.
    EXPECT_EQ(Valor("select count(*) from Config").toInt(), 0);
    d.Caja()->setText("40");
    Pulsar(*d.Barra(), TORVBot::Aceptar);
    EXPECT_FALSE(d.Caja()->isEnabled());
    // After saving 40, the next proposed number ends in 40.
    EXPECT_EQ(Declaraciones::ProponerNroConstancia(ctx.Sistema), "0105000000040");
    Pulsar(*d.Barra(), TORVBot::Editar);
    d.Caja()->setText("99");
    Pulsar(*d.Barra(), TORVBot::Cancelar);
    // Cancelar brings back the saved value, not the typed 99.
    EXPECT_EQ(d.Caja()->text(), "40");
}

TEST_F(PantallaRetenciones, AnnulmentsShareTheSequencerAndDeleteByNumber) {
    Preparar(true);
    auto p = Abrir<FrmDedRetencionesAnuladas>();
    // Per-act general data make this screen number its own annulments as well.
    ASSERT_TRUE(p->Autonumera());
    EXPECT_TRUE(mensaje.mensajes.isEmpty()) << "no notice on this screen";
    Pulsar(*p->Barra(), TORVBot::Nuevo);
    // On Nuevo the focus goes to the annulment date.
    EXPECT_TRUE(TieneFoco(*p, "TxtFechaAnulacion")) << entorno::Foco();
    auto* numero = Control<QLineEdit>(*p, "TxtNroConstanciaAnulacion");
    EXPECT_EQ(numero->text(), "0105000000001");
    EXPECT_FALSE(numero->isEnabled());
    Control<TORVFecha>(*p, "TxtFechaAnulacion")->setText("15/03/2005");
    Control<ucnXCurrency>(*p, "TxtMontoAnulado")->setText("100");
    Control<QLineEdit>(*p, "TxtNroConstanciaRet")->setText("0104000000050");
    Control<TORVFecha>(*p, "TxtFechaRet")->setText("20/12/2004");
    Control<ucnXCurrency>(*p, "TxtMontoRetencion")->setText("150");
    EscribirCuit(*p, "TxtNroCUIT", CuitNoInscripto);
    // The subject that is not inscribed shows 0 as its IB number.
    EXPECT_EQ(Control<QLabel>(*p, "LblNroIB")->text(), "0");

    Pulsar(*p->Barra(), TORVBot::Aceptar);
    ASSERT_FALSE(p->Editando()) << mensaje.Ultimo().toStdString();
    EXPECT_EQ(Secuenciador(), "2");
    // The date typed as 20/12/2004 is stored as 2004-12-20, and 150 is stored as 1500000.
    EXPECT_EQ(Valor("select NroConstaciaAnulacion || '|' || FechaRet || '|' || MontoRetencion "
                    "|| '|' || CodClienteProv from DedRetencionesAnuladas")
                  .toString(),
              "0105000000001|2004-12-20|1500000|2");

    mensaje.respuestas << clsMsgBox::Si;
    Pulsar(*p->Barra(), TORVBot::EliminarDato);
    EXPECT_EQ(mensaje.Ultimo(), ClsDedRetencionesAnuladas::MsgConfirmaEliminar);
    EXPECT_EQ(Valor("select count(*) from DedRetencionesAnuladas").toInt(), 0);
}

TEST_F(PantallaRetenciones, TreeNodesOpenTheScreens) {
    Preparar(false);
    ClsArbol arbol(ctx.Sistema);
    QWidget padre;
    // Registration attaches a screen to each of the two retention nodes; padre owns the screens
    // that open.
    RegistrarPantallasRetenciones(arbol, ctx, &padre);
    EXPECT_TRUE(arbol.TienePantalla(ClsArbol::NodoRetenciones));
    EXPECT_TRUE(arbol.TienePantalla(ClsArbol::NodoRetencionesAnuladas));
}

} // namespace
