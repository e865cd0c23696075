/*
 * Drives FrmDJLiquidacion, a declaration's liquidation screen, through opening, editing,
 * accepting, cancelling, printing and generating. ClsLiquidacion is used directly to save rows for
 * the screen to load. The fixture adds 1000 of retentions, 100 annulled and 50,50 of balance in
 * favour, so 849,50 is owed to the agency. State is read through named child widgets, the toolbar
 * buttons and Estado, which is 2 while editing and 0 otherwise. Refusals are checked through the
 * recorded message texts and the VistaGrabada preview counter.
 */
#include "BaseLiquidacion.h"

#include "liquidation/FormularioLiquidacion.h"
#include "liquidation/screens/FrmDJLiquidacion.h"
#include "presentation/ClsGenerarDJ.h"
#include "support/VistaGrabada.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/ucnXCurrency.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

class PantallaLiquidacion : public BaseLiquidacion {
protected:
    void SetUp() override {
        BaseLiquidacion::SetUp();
        // These rows give 1000 − 100 = 900,00 of debits. Taking away the 50,50 of deductions
        // leaves 849,50 in favour of the agency.
        Fila("DedRetenciones", "Importe", M("1000"));
        Fila("DedRetencionesAnuladas", "MontoAnulado", M("100"));
        Fila("DedSaldosFavor", "Importe", M("50.5"));
    }
    // Finds a widget by object name and records a failure naming it when it is missing, so a
    // renamed widget shows up in the output.
    template <class T> T* Control(FrmDJLiquidacion& f, const char* nombre) {
        T* c = f.findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    QString Texto(FrmDJLiquidacion& f, const char* etiqueta) {
        return Control<QLabel>(f, etiqueta)->text();
    }
    // Reads the button's own hidden flag, so the answer does not depend on whether the window has
    // been laid out or shown on screen.
    bool Visible(FrmDJLiquidacion& f, int boton) { return !f.Barra()->BotonDe(boton)->isHidden(); }
};

TEST_F(PantallaLiquidacion, OpensWithTheTotalsAndNoPaymentSaved) {
    FrmDJLiquidacion f(ctx);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Liquidación de DJ");
    EXPECT_EQ(Texto(f, "LblCaptionRetPer"), "Total Retenciones según detalle:");
    EXPECT_EQ(Texto(f, "LblRetPer"), "900,00");
    EXPECT_EQ(Texto(f, "LblTotalDebitos"), "900,00");
    EXPECT_EQ(Texto(f, "LblSaldoFavor"), "50,50");
    EXPECT_EQ(Texto(f, "LblTotalDeducciones"), "50,50");
    EXPECT_EQ(Texto(f, "LblFavorAgente"), "0,00");
    EXPECT_EQ(Texto(f, "LblFavorRentas"), "849,50");
    // With no saved liquidation the screen starts as a total cancellation, with the payment date
    // empty and disabled. Only Editar is offered; printing and generating appear once a row is
    // saved.
    EXPECT_TRUE(Control<QCheckBox>(f, "ChkCancelacionTotal")->isChecked());
    EXPECT_TRUE(Control<TORVFecha>(f, "TxtFechaPago")->Text().isEmpty());
    EXPECT_FALSE(Control<TORVFecha>(f, "TxtFechaPago")->isEnabled());
    EXPECT_FALSE(Visible(f, TORVBot::ImprimirDecla));
    EXPECT_FALSE(Visible(f, TORVBot::Generar));
    EXPECT_TRUE(Visible(f, TORVBot::Editar));
}

TEST_F(PantallaLiquidacion, EditingRecomputesOnEveryChangeAndSaves) {
    FrmDJLiquidacion f(ctx);
    f.show();
    f.Editar();
    auto* tabs = Control<QTabWidget>(f, "Tabs");
    // Editar opens on the payment tab and disables the determination tab until the edit ends.
    EXPECT_EQ(tabs->currentWidget()->objectName(), "TabPago");
    EXPECT_FALSE(tabs->isTabEnabled(tabs->indexOf(Control<QWidget>(f, "TabDeterminacion"))));
    // The ticked box copies the amount in favour of the agency and locks the field.
    auto* monto = Control<ucnXCurrency>(f, "TxtMontoCancelar");
    EXPECT_EQ(monto->Caja()->text(), "849,50");
    EXPECT_FALSE(monto->Enabled());
    EXPECT_EQ(Texto(f, "LblTotalIngresar"), "849,50");
    EXPECT_EQ(Texto(f, "LblSaldoCapital"), "0,00");

    // Unticking the box frees the amount. Interest stays blank until both dates are entered.
    Control<QCheckBox>(f, "ChkCancelacionTotal")->setChecked(false);
    EXPECT_TRUE(monto->Enabled());
    monto->setImporte(M("800"));
    Control<TORVFecha>(f, "TxtFechaVencimiento")->setText("15/04/2005");
    EXPECT_TRUE(Texto(f, "LblIntereses").isEmpty()); // no payment date yet
    Control<TORVFecha>(f, "TxtFechaPago")->setText("08/05/2005");
    // 23 days at 0,00073333 on 800,00 = 13,493272
    EXPECT_EQ(Texto(f, "LblDias"), "23");
    // 23 × 0,00073333 = 0,01686659, shown as 0,016867. On 800,00 that gives 13,49, so 813,49 is to
    // be paid and 849,50 − 800,00 = 49,50 of capital remains.
    EXPECT_EQ(Texto(f, "LblCoeficiente"), "0,016867");
    EXPECT_EQ(Texto(f, "LblIntereses"), "13,49");
    EXPECT_EQ(Texto(f, "LblTotalIngresar"), "813,49");
    EXPECT_EQ(Texto(f, "LblSaldoCapital"), "49,50");
    // Payment on the due date: no interest.
    Control<TORVFecha>(f, "TxtFechaPago")->setText("15/04/2005");
    // A payment on the due date clears the days and the interest, so the total is just the amount.
    // The later date is then restored so the save includes interest.
    EXPECT_TRUE(Texto(f, "LblDias").isEmpty());
    EXPECT_EQ(Texto(f, "LblTotalIngresar"), "800,00");
    Control<TORVFecha>(f, "TxtFechaPago")->setText("08/05/2005");

    f.Aceptar();
    EXPECT_TRUE(mensajes.mensajes.isEmpty()) << mensajes.Ultimo().toStdString();
    // A successful Aceptar leaves editing with no message and enables the tabs again.
    EXPECT_EQ(f.Estado(), 0);
    EXPECT_TRUE(tabs->isTabEnabled(0));
    EXPECT_EQ(FilasLiquidacion(), 1);
    // CapitalIngresar holds the total with interest, 813,49, at four decimal places.
    EXPECT_EQ(Consultas::Valor(ctx.Base, "select CapitalIngresar from DJLiquidacion").toLongLong(),
              8134900);
    EXPECT_TRUE(Visible(f, TORVBot::ImprimirDecla));
    EXPECT_TRUE(Visible(f, TORVBot::Generar));
    // After saving, the screen reloads the stored dates and interest.
    EXPECT_EQ(Control<TORVFecha>(f, "TxtFechaPago")->Text(), "08/05/2005");
    EXPECT_EQ(Texto(f, "LblIntereses"), "13,49");
}

TEST_F(PantallaLiquidacion, RefusedAcceptShowsTheMessageAndFocusesTheField) {
    FrmDJLiquidacion f(ctx);
    f.show();
    f.activateWindow();
    f.Editar();
    Control<TORVFecha>(f, "TxtFechaVencimiento")->setText("16/04/2005"); // a Saturday
    Control<TORVFecha>(f, "TxtFechaPago")->setText("20/04/2005");
    mensajes.Limpiar();
    f.Aceptar();
    ASSERT_FALSE(mensajes.mensajes.isEmpty());
    EXPECT_EQ(mensajes.mensajes.first().texto,
              "El día del vencimiento no puede ser Sábado ni Domingo");
    // A refusal keeps the screen editing, saves nothing and puts the focus on the field at fault.
    EXPECT_EQ(f.Estado(), 2);
    EXPECT_EQ(FilasLiquidacion(), 0);
    // The window's focus widget, which the field hands to its inner box.
    QWidget* campo = Control<TORVFecha>(f, "TxtFechaVencimiento");
    // TORVFecha can pass its focus to an inner box, so either widget counts.
    EXPECT_TRUE(f.focusWidget() == campo || f.focusWidget() == campo->focusProxy());

    // Cancelar goes back to the saved row: none, so the fields are empty again.
    f.Cancelar();
    EXPECT_EQ(f.Estado(), 0);
    EXPECT_TRUE(Control<TORVFecha>(f, "TxtFechaVencimiento")->Text().isEmpty());
}

TEST_F(PantallaLiquidacion, EnteringTheDueDateWhileEditingAsksToVerifyIt) {
    FrmDJLiquidacion f(ctx);
    f.show();
    f.activateWindow();
    f.Editar();
    mensajes.Limpiar();
    Control<TORVFecha>(f, "TxtFechaVencimiento")->setFocus();
    // The verification message comes from the focus event, which only arrives once pending events
    // are processed. Exactly one message is expected.
    QApplication::processEvents();
    ASSERT_EQ(mensajes.mensajes.size(), 1);
    EXPECT_TRUE(mensajes.Ultimo().endsWith("\nEvite diferencias por intereses."));
}

TEST_F(PantallaLiquidacion, PrintsTheSavedLiquidationOrAsksForGeneralData) {
    ClsLiquidacion l(ctx.Sistema);
    l.CargarDatos();
    // Saves a liquidation with no amount, so the print button is shown when the screen opens.
    ASSERT_TRUE(l.Aceptar({M("0"), QDate(2005, 4, 15), QDate(2005, 4, 20), false}).Valida());
    // The report layout is copied into the program folder and the agent's data loaded from there
    // before printing.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTAL_FUENTES "/reports/f_pspago.rpt"),
                            carpeta.Programa() + "/f_pspago.rpt"));
    ASSERT_TRUE(ctx.Zaho.Cargar(Agente, carpeta.Programa()));
    VistaGrabada vista;
    FrmDJLiquidacion f(ctx);
    // FijarVista sends the preview to VistaGrabada, which counts previews and keeps the result
    // code and its detail.
    f.FijarVista(&vista);
    f.show();
    EXPECT_TRUE(Visible(f, TORVBot::ImprimirDecla));
    mensajes.Limpiar();
    f.ImprimirFormulario();
    EXPECT_EQ(vista.previsualizaciones, 1);
    EXPECT_EQ(vista.codigo, 0) << vista.detalle.toStdString();
    EXPECT_TRUE(mensajes.mensajes.isEmpty()) << mensajes.Ultimo().toStdString();

    // Without the general company data the second print is refused before any preview, so the
    // count stays at 1.
    Consultas::Ejecutar(ctx.Base, "delete from EmpGenerales");
    f.ImprimirFormulario();
    EXPECT_EQ(vista.previsualizaciones, 1);
    EXPECT_EQ(mensajes.Ultimo(), MsgFaltanDatosGenerales);
}

// The file is generated with what the screen shows, so the file and the printed form agree.
TEST_F(PantallaLiquidacion, GenerationTakesTheValuesOfTheSavedLiquidation) {
    struct Caso {
        const char* monto;
        int tipo;
        int formulario;
    } casos[] = {{"800", 1, 5475}, {"0", 2, 5476}};
    for (const Caso& c : casos) {
        ClsLiquidacion l(ctx.Sistema);
        l.CargarDatos();
        ASSERT_TRUE(l.Aceptar({M(c.monto), QDate(2005, 4, 15), QDate(2005, 5, 8), false}).Valida());
        FrmDJLiquidacion f(ctx);
        // The values the screen would hand to generation must equal those DesdeLiquidacion reads
        // from the saved row.
        const DatosGeneracionDJ pantalla = f.DatosGeneracion();
        const DatosGeneracionDJ guardada = DatosGeneracionDJ::DesdeLiquidacion(ctx.Sistema);
        EXPECT_EQ(pantalla.TipoPresentacion, c.tipo);
        EXPECT_EQ(f.DarNroFormulario(), c.formulario);
        EXPECT_EQ(pantalla.NMagico, guardada.NMagico);
        EXPECT_EQ(pantalla.MontoCancelar, guardada.MontoCancelar);
        EXPECT_EQ(pantalla.Intereses, guardada.Intereses);
        EXPECT_EQ(pantalla.TipoPresentacion, guardada.TipoPresentacion);
        // The clock moves before the next case, so the second pass compares the two under a
        // different current time.
        Reloj::Fijar(QDateTime(QDate(2005, 4, 8), QTime(10, 0, 30)));
    }
}

// The screen refuses what the rules refuse, with their texts: changing a liquidation whose
// partial payments exist, printing or filing one a changed line left behind, and printing the
// form of a tenth rectification. Nothing is opened or saved.
TEST_F(PantallaLiquidacion, RefusesToEditALockedLiquidationAndToPrintOrFileAStaleOne) {
    {
        ClsLiquidacion l(ctx.Sistema);
        l.CargarDatos();
        ASSERT_TRUE(l.Aceptar({M("400"), QDate(2005, 4, 15), QDate(2005, 4, 15), false}).Valida());
    }
    // A partial-payment row on the declaration locks its liquidation against editing.
    Fila("DJPagosParciales", "MontoPagado", M("300"));
    VistaGrabada vista;
    {
        FrmDJLiquidacion f(ctx);
        f.FijarVista(&vista);
        f.show();
        mensajes.Limpiar();
        f.Editar();
        EXPECT_TRUE(mensajes.Ultimo().startsWith(
            "No puede modificar la liquidación de esta Declaración ya que la misma posee pagos "
            "posteriores a la Liquidación."))
            << mensajes.Ultimo().toStdString();
        EXPECT_FALSE(Control<TORVFecha>(f, "TxtFechaPago")->isEnabled());
        EXPECT_TRUE(Control<QTabWidget>(f, "Tabs")->isTabEnabled(0));
        f.Aceptar(); // not editing: nothing to save
        // The saved 400,00 was paid on its due date, so it carries no interest and the total stays
        // 400,00.
        EXPECT_EQ(Texto(f, "LblTotalIngresar"), "400,00");
    }

    // A total cancellation of 849,50, then a line raised by 5,00.
    Consultas::Ejecutar(ctx.Base, "delete from DJPagosParciales");
    {
        ClsLiquidacion l(ctx.Sistema);
        l.CargarDatos();
        ASSERT_TRUE(l.Aceptar({M("849.5"), QDate(2005, 4, 15), QDate(2005, 4, 15), true}).Valida());
    }
    // 5 more of retentions raises the amount in favour to 854,50, so the saved 849,50 total
    // cancellation no longer matches.
    Fila("DedRetenciones", "Importe", M("5"));
    {
        FrmDJLiquidacion f(ctx);
        f.FijarVista(&vista);
        f.show();
        // Both actions run the same match check and show the same text; neither reaches the
        // preview.
        for (auto accion : {&FrmDJLiquidacion::ImprimirFormulario, &FrmDJLiquidacion::Generar}) {
            mensajes.Limpiar();
            (f.*accion)();
            EXPECT_EQ(mensajes.Ultimo(),
                      "La liquidación guardada no corresponde a la declaración jurada: el monto a "
                      "favor de la Dirección Gral de Rentas es 854,50 y la liquidación cancela "
                      "849,50 como Cancelación Total. Edite y acepte la liquidación nuevamente "
                      "antes de imprimir el formulario o generar el archivo.");
        }
        EXPECT_EQ(vista.previsualizaciones, 0);
    }

    Consultas::Ejecutar(ctx.Base, "delete from DJLiquidacion");
    // Sequence 10 makes the declaration a tenth rectification. Actual is called so the changed row
    // is taken up before the liquidation is saved.
    Consultas::Ejecutar(ctx.Base, "update DJDatos set Secuencia = 10");
    Actual(CodDJ);
    {
        ClsLiquidacion l(ctx.Sistema);
        l.CargarDatos();
        ASSERT_TRUE(l.Aceptar({M("100"), QDate(2005, 4, 15), QDate(2005, 4, 15), false}).Valida());
    }
    FrmDJLiquidacion f(ctx);
    f.FijarVista(&vista);
    f.show();
    mensajes.Limpiar();
    f.ImprimirFormulario();
    EXPECT_TRUE(mensajes.Ultimo().startsWith(
        "No se puede imprimir el formulario de la Rectificativa 10: su código de barras lleva un "
        "solo dígito"))
        << mensajes.Ultimo().toStdString();
    EXPECT_EQ(vista.previsualizaciones, 0);
}
