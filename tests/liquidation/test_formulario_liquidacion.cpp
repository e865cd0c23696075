/*
 * Checks the payment form built from a saved liquidation: FormularioLiquidacion::Armar turns the
 * current declaration, the agent's general data and a ClsLiquidacion into a template name, a
 * title, an ordered list of formulas and barcode strings. Each test first saves a liquidation
 * through Guardada, then builds the form. The checks cover formula values, the control code's
 * stability, the presentation-only variant, and refusals for missing data, high rectification
 * numbers and stale liquidations. A last test renders the page and reads its barcode back.
 */
#include "BaseLiquidacion.h"

#include "forms_output/ClsPrint.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/VistaInforme.h"
#include "liquidation/ClsLiquidacion.h"
#include "liquidation/FormularioLiquidacion.h"
#include "presentation/ClsGenerarDJ.h"
#include "presentation/ErrorPresentacion.h"
#include "shell/ClsZaho.h"
#include "support/HerramientasPrueba.h"

#include <QFile>

namespace {
QDate F(const char* texto) {
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
}

// Printing to a file never opens a window.
class SinVentana : public VistaInforme {
public:
    // Both overrides record a test failure, so any output path other than the file engine makes
    // the test fail.
    int Previsualizar(MotorInforme&) override {
        ADD_FAILURE() << "preview opened";
        return 0;
    }
    int Imprimir(MotorInforme&) override {
        ADD_FAILURE() << "printer used";
        return 0;
    }
};
} // namespace

class FormularioLiq : public BaseLiquidacion {
protected:
    // For any type other than 1, declaration 9 of that type is created and made current first, so
    // the lines go to it; type 1 uses the fixture's current declaration. With 1.000,00 of lines
    // and 100,00 in favour, 900,00 is owed. The payment is not a total cancellation and comes 23
    // days after the due date, so interest applies.
    std::unique_ptr<ClsLiquidacion> Guardada(const char* monto, long tipoDJ = 1) {
        if (tipoDJ != 1) {
            Declaracion(9, tipoDJ);
            Actual(9);
        }
        Fila(tipoDJ == 1 ? "DedRetenciones" : "DedPercepciones", "Importe", M("1000"),
             ctx.Sistema.CodDJ);
        Fila("DedSaldosFavor", "Importe", M("100"), ctx.Sistema.CodDJ);
        auto l = std::make_unique<ClsLiquidacion>(ctx.Sistema);
        l->CargarDatos();
        EXPECT_TRUE(l->Aceptar({M(monto), F("15/04/2005"), F("08/05/2005"), false}).Valida());
        return l;
    }
};

TEST_F(FormularioLiq, PaymentFormCarriesTheLiquidationAndItsCodes) {
    const auto liq = Guardada("900");
    ClsLiquidacion& l = *liq;
    const auto f = FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, l);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Plantilla, "f_ppago.rpt");
    EXPECT_EQ(f->Titulo, "Presentación y Pago");
    // QList comparison is ordered, so the formulas must come out of Armar in exactly this
    // sequence; adding, removing or moving one fails here. The last three barcode values are taken
    // from the form itself, so here only their presence and position are checked, and their shape
    // below.
    const QList<QPair<QString, QString>> esperadas = {
        {"EmpCuit", Agente},
        {"VersionApp", "01.00.02"},
        {"NroFormulario", "5475"},
        {"LblAgente", "Agentes de Retención"},
        {"TotalRet", "Total de Retenciones"},
        {"pagosacuenta", "Pagos a Cuenta"},
        {"EmpNroIng", "901234567"},
        {"EmpRazonSocial", "Molinos D'Amico S.A."},
        {"EmpAnticipoAno", "03-2005"},
        {"LblSecuencia", "Original"},
        {"EmpFechaVto", "15/04/2005"},
        {"FTotalRet", "1.000,00"},
        {"totpagosacuenta", "0,00"},
        {"FSaldoAnterior", "100,00"},
        {"FSaldoFavorCont", "0,00"},
        {"FSaldoRentas", "900,00"},
        {"FImpuestoIng", "900,00"},
        // 23 days at 0,00073333 on 900,00 = 15,179931
        {"FIntereses", "15,18"},
        {"FTotalPagar", "915,18"},
        {"FMonto", "915,18"},
        {"LblPresSinPago", "MONTO A INGRESAR AL 08/05/2005"},
        {"NroVerificador", f->Control},
        {"CodBarras", ClsPrint::NumeroBarras(f->Barras)},
        {"NroBarras", f->BarrasLegible},
        {"ContribNombre", "El que suscribe, Ana Pérez,DNI 20111222 en carácter de Presidente"},
    };
    EXPECT_EQ(f->Formulas, esperadas);
    // The readable barcode starts with the form number, the control code and the sequence digit, 0
    // for an original; Barras is the same digits without spaces.
    ASSERT_EQ(f->Control.size(), 6);
    EXPECT_TRUE(f->BarrasLegible.startsWith("5475 " + f->Control + " 0 "));
    EXPECT_EQ(f->Barras, QString(f->BarrasLegible).remove(' '));
}

TEST_F(FormularioLiq, ControlCodeChangesOnlyWhenTheLiquidationIsSavedAgain) {
    const auto liq = Guardada("900");
    ClsLiquidacion& l = *liq;
    // Building the form twice and asking DevolverMagico directly all give one control code, so
    // building alone must never change it.
    const QString primero = FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, l)->Control;
    EXPECT_EQ(FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, l)->Control, primero);
    EXPECT_EQ(FormularioLiquidacion::DevolverMagico(ctx.Sistema, l), primero);

    // The clock moves before the second save so the saved row differs from the first one; the same
    // amounts and dates then give a different control code.
    Reloj::Fijar(QDateTime(QDate(2005, 4, 8), QTime(16, 45, 12)));
    ASSERT_TRUE(l.Aceptar({M("900"), F("15/04/2005"), F("08/05/2005"), false}).Valida());
    EXPECT_NE(FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, l)->Control, primero);
}

TEST_F(FormularioLiq, ZeroAmountPrintsPresentationOnly) {
    struct Caso {
        long tipoDJ;
        const char* monto;
        const char* numero;
        const char* plantilla;
    } casos[] = {{1, "0", "5476", "f_pspago.rpt"},
                 {2, "0", "5481", "f_pspago.rpt"},
                 {2, "10", "5480", "f_ppago.rpt"}};
    // Each case saves, builds and then deletes the liquidation row, so the next Guardada saves
    // afresh; the declaration lines are not deleted and accumulate, which still leaves room for
    // amounts 0 and 10.
    for (const Caso& c : casos) {
        const auto liq = Guardada(c.monto, c.tipoDJ);
        ClsLiquidacion& l = *liq;
        const auto f = FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, l);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Formula("NroFormulario"), c.numero);
        EXPECT_EQ(f->Plantilla, c.plantilla);
        EXPECT_TRUE(f->BarrasLegible.startsWith(QString::fromLatin1(c.numero) + ' '));
        // A zero amount drops payment formulas: FImpuestoIng comes back empty and 21 formulas
        // remain, against the 25 of the paid form checked above.
        if (c.monto == QLatin1String("0")) {
            EXPECT_EQ(f->Titulo, "Solo Presentación");
            EXPECT_EQ(f->Formula("LblPresSinPago"), "PRESENTACION SIN PAGO AL 08/05/2005");
            EXPECT_EQ(f->Formula("FImpuestoIng"), QString());
            EXPECT_EQ(f->Formulas.size(), 21);
        } else {
            // A paid perception form swaps the agent label and the registration number for the
            // perception ones.
            EXPECT_EQ(f->Formula("LblAgente"), "Agentes de Percepción");
            EXPECT_EQ(f->Formula("EmpNroIng"), "907654321");
        }
        Consultas::Ejecutar(ctx.Base, "delete from DJLiquidacion");
    }
}

TEST_F(FormularioLiq, WithoutGeneralDataNothingIsPrinted) {
    const auto liq = Guardada("900");
    ClsLiquidacion& l = *liq;
    // The general data are deleted after saving, so only Armar sees them missing; it returns an
    // empty result instead of a form.
    Consultas::Ejecutar(ctx.Base, "delete from EmpGenerales");
    EXPECT_FALSE(FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, l));
}

// The form's barcode keeps one digit for the sequence: from the tenth rectification on the
// form cannot be printed, and the user is told so; the liquidation itself is saved.
TEST_F(FormularioLiq, RectificationTenOrAboveIsToldItsFormCannotBePrinted) {
    // Every DJDatos row gets the sequence, and Actual reloads the current declaration so the
    // liquidation sees it; 9 is the last value that fits the single digit.
    for (const long secuencia : {9L, 10L, 12L}) {
        Consultas::Ejecutar(ctx.Base, "update DJDatos set Secuencia = ?", {qlonglong(secuencia)});
        Actual(CodDJ);
        const auto liq = Guardada("900");
        // The row is saved whatever the sequence: only printing is refused.
        EXPECT_EQ(FilasLiquidacion(), 1);
        if (secuencia == 9) {
            const auto f = FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, *liq);
            ASSERT_TRUE(f);
            // Barras has no spaces: form number, then control code, then the sequence digit 9.
            EXPECT_TRUE(f->Barras.startsWith("5475" + f->Control + "9"));
        } else {
            try {
                FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, *liq);
                ADD_FAILURE() << "printed rectification " << secuencia;
            } catch (const ErrorImpresion& e) {
                EXPECT_EQ(e.Descripcion(),
                          QStringLiteral("No se puede imprimir el formulario de la Rectificativa "
                                         "%1: su código de barras lleva un solo dígito para el "
                                         "número de rectificativa (de 0 a 9). La liquidación se "
                                         "guarda y el archivo de presentación se genera "
                                         "igualmente, sin el formulario.")
                              .arg(secuencia));
            }
        }
        // Clearing the lines and the saved row restores the 900,00 owed before the next sequence
        // is tried.
        Consultas::Ejecutar(ctx.Base, "delete from DedRetenciones");
        Consultas::Ejecutar(ctx.Base, "delete from DedSaldosFavor");
        Consultas::Ejecutar(ctx.Base, "delete from DJLiquidacion");
    }
}

// A line changed after the liquidation was saved (the detail screens warn and the user answers
// yes) leaves a row that may no longer match the declaration: a total cancellation of the old
// total, or an amount above what is now owed. Such a row is neither printed nor filed until it
// is saved again; a partial amount that still fits stays good.
TEST_F(FormularioLiq, ALiquidationLeftBehindByAChangedLineIsNeitherPrintedNorFiled) {
    // Each case saves with the due date as payment date, so no interest, then adds cambio to the
    // retentions. With 900,00 owed at first, a total of 900,00 goes stale once 905,00 or 895,00 is
    // owed. A partial 500,00 still fits 895,00, while a partial 900,00 now exceeds it.
    const struct {
        const char* nombre;
        const char* monto;
        bool total;
        const char* cambio;  // added to the retentions after saving
        const char* cancela; // nullptr: still good; else what the message says it cancels
    } casos[] = {
        {"total, line raised", "900", true, "5", "900,00 como Cancelación Total"},
        {"total, line lowered", "900", true, "-5", "900,00 como Cancelación Total"},
        {"partial, still below", "500", false, "-5", nullptr},
        {"partial, now above", "900", false, "-5", "900,00"},
    };
    for (const auto& c : casos) {
        Fila("DedRetenciones", "Importe", M("1000"));
        Fila("DedSaldosFavor", "Importe", M("100"));
        {
            ClsLiquidacion l(ctx.Sistema);
            l.CargarDatos();
            ASSERT_TRUE(
                l.Aceptar({M(c.monto), F("15/04/2005"), F("15/04/2005"), c.total}).Valida());
        }
        Fila("DedRetenciones", "Importe", M(c.cambio));
        ClsLiquidacion l(ctx.Sistema);
        l.CargarDatos();
        if (!c.cancela) {
            EXPECT_TRUE(l.Desactualizada().isEmpty()) << c.nombre;
            EXPECT_TRUE(FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, l)) << c.nombre;
            EXPECT_NO_THROW(DatosGeneracionDJ::DesdeLiquidacion(ctx.Sistema)) << c.nombre;
        } else {
            const QString esperado =
                QStringLiteral("La liquidación guardada no corresponde a la declaración jurada: "
                               "el monto a favor de la Dirección Gral de Rentas es %1 y la "
                               "liquidación cancela %2. Edite y acepte la liquidación nuevamente "
                               "antes de imprimir el formulario o generar el archivo.")
                    .arg(l.FavorRentas().Formatear(), QString::fromUtf8(c.cancela));
            EXPECT_EQ(l.Desactualizada(), esperado) << c.nombre;
            // The same message must stop printing, as ErrorImpresion, and filing, as
            // ErrorPresentacion.
            try {
                FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, l);
                ADD_FAILURE() << "printed: " << c.nombre;
            } catch (const ErrorImpresion& e) {
                EXPECT_EQ(e.Descripcion(), esperado) << c.nombre;
            }
            try {
                DatosGeneracionDJ::DesdeLiquidacion(ctx.Sistema);
                ADD_FAILURE() << "filed: " << c.nombre;
            } catch (const ErrorPresentacion& e) {
                EXPECT_EQ(e.Descripcion(), esperado) << c.nombre;
            }
            // Saved again, the total cancellation follows the new total and prints.
            ASSERT_TRUE(
                l.Aceptar({l.FavorRentas().Redondear(2), F("15/04/2005"), F("15/04/2005"), true})
                    .Valida());
            // Due date and payment date are the same day, so there is no interest and FTotalPagar
            // must equal the new amount owed.
            const auto f = FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, l);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->Formula("FTotalPagar"), l.FavorRentas().Formatear()) << c.nombre;
        }
        // Clearing all three tables lets each case start again from the same 1.000,00 and 100,00.
        for (const char* t : {"DedRetenciones", "DedSaldosFavor", "DJLiquidacion"})
            Consultas::Ejecutar(ctx.Base, QStringLiteral("delete from %1").arg(t));
    }
}

// The printed page: the template renders and its barcode scans back to the digits.
TEST_F(FormularioLiq, PrintedBarcodeScansBackToItsDigits) {
    const auto liq = Guardada("900");
    ClsLiquidacion& l = *liq;
    const auto f = FormularioLiquidacion::Armar(ctx.Sistema, ctx.Zaho, l);
    ASSERT_TRUE(f);
    // The template is loaded from the program folder; QFile::copy does not overwrite an existing
    // file, so this relies on a fresh folder.
    ASSERT_TRUE(QFile::copy(HerramientasPrueba::Reportes() + "/f_ppago.rpt",
                            carpeta.Programa() + "/f_ppago.rpt"));
    SinVentana vista;
    ClsPrint print(mensajes, vista);
    const QString png = carpeta.Raiz() + "/formulario.png";
    print.Inicializar(carpeta.Programa() + "/f_ppago.rpt", {}, carpeta.BaseLocal(),
                      carpeta.Catalogo(), ClsZaho::ClaveBase(), f->Titulo, {}, 0, 2,
                      MotorInforme::Png);
    // Output goes to a PNG file so the barcode can be decoded from the image.
    print.Motor().ArchivoSalida = png;
    // Every formula goes to the engine, and only CodBarras is passed with the third argument set.
    for (const auto& [nombre, valor] : f->Formulas)
        print.ARFormula(nombre, valor, nombre == "CodBarras");
    // On failure the last recorded message explains why printing returned non-zero.
    ASSERT_EQ(print.Imprimir(), 0) << mensajes.Ultimo().toStdString();
    const QStringList leidas = HerramientasPrueba::Barras(png);
    // The image may contain several readable codes, so the check is only that the decoded list
    // contains Barras.
    EXPECT_TRUE(leidas.contains(f->Barras)) << leidas.join('|').toStdString();
}
