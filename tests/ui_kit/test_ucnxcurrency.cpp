/*
 * Tests ucnXCurrency, an amount field that shows values with a point for thousands and a comma for
 * decimals. While focused it drops the thousands separators and filters typed keys and pasted text
 * against its decimals, sign support and maximum. The CampoImporte fixture places the field beside
 * a plain line edit in a shown dialog, so that tests can move focus in and out with a tab reason
 * and paste through the system clipboard, while messages go to a recording message box. The plain
 * TEST cases build fields without a dialog to check formatting, nulls and exact large amounts.
 */
#include "common/clsMsgBoxGrabado.h"
#include "ui_kit/ucnXCurrency.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class CampoImporte : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout parents both widgets to the dialog. Focus starts on the other edit, so Entrar
        // is a real focus change.
        auto* fila = new QHBoxLayout(&dialogo);
        importe = new ucnXCurrency(mensajes);
        otro = new QLineEdit;
        fila->addWidget(importe);
        fila->addWidget(otro);
        dialogo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
        otro->setFocus();
    }
    QLineEdit* Caja() const { return importe->Caja(); }
    void Entrar() { importe->setFocus(Qt::TabFocusReason); }
    void Salir() { otro->setFocus(Qt::TabFocusReason); }
    void Teclear(const QString& t) { QTest::keyClicks(Caja(), t); }
    void Pegar(const QString& t) {
        QApplication::clipboard()->setText(t);
        // Pasting goes through the Ctrl+V shortcut, so the field's own paste handling runs.
        QTest::keyClick(Caja(), Qt::Key_V, Qt::ControlModifier);
    }

    clsMsgBoxGrabado mensajes;
    QDialog dialogo;
    ucnXCurrency* importe = nullptr;
    QLineEdit* otro = nullptr;
};
} // namespace

TEST(ucnXCurrency, ShowsValuesWithTheRegionalSeparatorsAndItsDecimals) {
    struct Caso {
        int decimales;
        QVariant valor;
        QString mostrado;
        double leido;
    };
    // Amounts are rounded to the field's decimals, e.g. 1234567.5 with 0 decimals shows 1.234.568.
    // A string is parsed with the same separators, and a string that is not a number leaves the
    // box empty but reads as 0.
    const QList<Caso> casos{
        {2, 1234567.5, "1.234.567,50", 1234567.5},
        {0, 1234567.5, "1.234.568", 1234568},
        {4, 0.125, "0,1250", 0.125},
        {2, -5, "0,00", 0}, // no negatives unless supported: the previous value stays
        {2, QString("1.234,5"), "1.234,50", 1234.5},
        {2, QString("abc"), "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        ucnXCurrency campo;
        EXPECT_EQ(campo.Caja()->text(), "0,00"); // a new field holds 0
        campo.setDecimales(c.decimales);
        campo.setText(c.valor);
        EXPECT_EQ(campo.Caja()->text(), c.mostrado);
        EXPECT_DOUBLE_EQ(campo.Text().toDouble(), c.leido);
    }
    ucnXCurrency campo;
    campo.setDecimales(5);
    // A count of 5 is refused and the default of 2 stays.
    EXPECT_EQ(campo.Decimales(), 2);
    campo.setSoportaNegativos(true);
    campo.setText(-1234.5);
    EXPECT_EQ(campo.Caja()->text(), "-1.234,50");
}

TEST(ucnXCurrency, EmptyFieldIsNullOnlyWhenNullsAreSupported) {
    ucnXCurrency campo;
    // An empty value empties the box. Text() still gives 0 until nulls are supported, and after
    // that gives a null QVariant.
    campo.setText(QVariant());
    EXPECT_EQ(campo.Caja()->text(), "");
    EXPECT_FALSE(campo.Text().isNull());
    EXPECT_EQ(campo.Text().toDouble(), 0.0);
    campo.setSoportaNulos(true);
    EXPECT_TRUE(campo.Text().isNull());
}

TEST_F(CampoImporte, TypingAnAmountWithAPointGivesTheDecimalCommaAndAtMostTwoDecimals) {
    QSignalSpy cambios(importe, &ucnXCurrency::Change);
    importe->setText(1234.5);
    Entrar();
    EXPECT_EQ(Caja()->text(), "1234,50"); // thousands separators go while editing
    // Entering selects the whole text, so the keys typed next replace it.
    EXPECT_EQ(Caja()->selectedText(), "1234,50");
    // The point becomes the decimal comma and the x is dropped, giving 1234,56.
    Teclear("1234.5x6");
    EXPECT_EQ(Caja()->text(), "1234,56");
    Teclear("7"); // a third decimal
    Teclear(","); // a second separator
    EXPECT_EQ(Caja()->text(), "1234,56");
    Salir();
    EXPECT_EQ(Caja()->text(), "1.234,56");
    EXPECT_DOUBLE_EQ(importe->Text().toDouble(), 1234.56);
    EXPECT_GE(cambios.count(), 2);
    EXPECT_TRUE(mensajes.mensajes.isEmpty());

    // The integer part can still grow while two decimals are there.
    Entrar();
    // With the cursor at the start, a digit is still accepted even though two decimals are already
    // present.
    QTest::keyClick(Caja(), Qt::Key_Home);
    Teclear("9");
    EXPECT_EQ(Caja()->text(), "91234,56");
}

TEST_F(CampoImporte, MinusPassesOnlyWhenNegativesAreSupported) {
    Entrar();
    // Without negatives the minus key is dropped. Once negatives are supported, only a leading
    // minus passes and a trailing one is refused.
    Teclear("-12");
    EXPECT_EQ(Caja()->text(), "12");
    importe->setSoportaNegativos(true);
    Caja()->selectAll();
    Teclear("-12-");
    EXPECT_EQ(Caja()->text(), "-12");
    Salir();
    EXPECT_DOUBLE_EQ(importe->Text().toDouble(), -12);
}

TEST_F(CampoImporte, PastedTextIsCleanedAndAPastedNegativeGivesThePreviousValue) {
    importe->setText(40);
    Entrar();
    // A pasted negative is refused, so the field keeps 40.
    Pegar("-7");
    EXPECT_DOUBLE_EQ(importe->Text().toDouble(), 40);
    Caja()->selectAll();
    // Characters that are not digits are stripped from pasted text, leaving 15. A paste of letters
    // only then leaves 15 in place.
    Pegar("$ 15a");
    Salir();
    EXPECT_EQ(Caja()->text(), "15,00");
    Entrar();
    Pegar("xyz");
    Salir();
    EXPECT_EQ(Caja()->text(), "15,00");
}

TEST_F(CampoImporte, AmountsAboveTheMaximumAreRefusedWithTheirMessages) {
    // With a maximum of 1000 and no decimals, the fifth key of 10000 would exceed the limit, so it
    // is refused with one warning quoting the maximum.
    importe->setNroMax(Importe::DesdeUnidades(1000));
    importe->setDecimales(0);
    Entrar();
    Teclear("10000");
    EXPECT_EQ(Caja()->text(), "1000");
    ASSERT_EQ(mensajes.mensajes.size(), 1);
    EXPECT_EQ(mensajes.Ultimo(), "El número ingresado supera el máximo permitido 1000");
    EXPECT_EQ(mensajes.mensajes[0].titulo, "Error:");
    EXPECT_EQ(mensajes.mensajes[0].icono, clsMsgBox::Icono::Advertencia);

    importe->setText(5000); // from code: nothing changes
    EXPECT_EQ(Caja()->text(), "1000");
    // The refused value set from code still adds a message, the second one.
    EXPECT_EQ(mensajes.mensajes.size(), 2);

    mensajes.Limpiar();
    Caja()->selectAll();
    // A paste is not refused key by key. 2500 stays in the box, and leaving the field reports
    // "Dato incorrecto.".
    Pegar("2500");
    Salir();
    EXPECT_EQ(mensajes.Ultimo(), "Dato incorrecto.");
    EXPECT_EQ(Caja()->text(), "2500"); // left as typed for the user to correct

    // 995000 ten-thousandths is 99,5. With 1 selected on entry, typing 100 goes over that limit at
    // the third key.
    importe->setNroMax(Importe::DesdeDiezmilesimos(995000));
    importe->setDecimales(2);
    importe->setText(1);
    mensajes.Limpiar();
    Entrar();
    Teclear("100");
    EXPECT_EQ(mensajes.Ultimo(), "El número ingresado supera el máximo permitido 99,5");
}

TEST_F(CampoImporte, DefaultMaximumIsQuotedExactlyWhenAFifteenthDigitIsTyped) {
    Entrar();
    // The default maximum allows 14 integer digits, so the fifteenth key is refused.
    Teclear("100000000000000");
    EXPECT_EQ(Caja()->text(), "10000000000000");
    ASSERT_EQ(mensajes.mensajes.size(), 1);
    EXPECT_EQ(mensajes.Ultimo(),
              "El número ingresado supera el máximo permitido 99999999999999,99");
    // The largest amount itself is accepted as it is typed.
    Caja()->selectAll();
    Teclear("99999999999999,99");
    EXPECT_EQ(Caja()->text(), "99999999999999,99");
    EXPECT_EQ(mensajes.mensajes.size(), 1);

    // 12345678 ten-thousandths is 1234,5678, and the message quotes all four decimal places.
    importe->setNroMax(Importe::DesdeDiezmilesimos(12345678));
    importe->setText(1300);
    EXPECT_EQ(mensajes.Ultimo(), "El número ingresado supera el máximo permitido 1234,5678");
}

TEST_F(CampoImporte, DisabledFieldKeepsItsValueAndStaysFocusable) {
    importe->setText(10);
    importe->SetEnabled(false);
    EXPECT_FALSE(importe->Enabled());
    Entrar();
    EXPECT_TRUE(Caja()->hasFocus());
    // While the field is disabled, typing leaves 10,00 unchanged even though the box has focus.
    Teclear("99");
    EXPECT_EQ(Caja()->text(), "10,00");
    importe->SetEnabled(true);
    EXPECT_TRUE(importe->Enabled());
}

TEST(ucnXCurrency, CarriesTheLargestAmountsExactlyBothWays) {
    ucnXCurrency campo;
    // A double has no exact 99999999999999,99: the field keeps the amount, not the double.
    campo.setImporte(Importe::DesdeDiezmilesimos(Q_INT64_C(999999999999999900)));
    EXPECT_EQ(campo.Caja()->text(), "99.999.999.999.999,99");
    EXPECT_EQ(campo.ValorImporte(), Importe::DesdeDiezmilesimos(Q_INT64_C(999999999999999900)));
    campo.setText(12345678901234.56); // a 16-digit amount through the old double property
    EXPECT_EQ(campo.Caja()->text(), "12.345.678.901.234,56");
    // 0,285 is rounded to two decimals when set, so the stored amount is 2900 ten-thousandths, not
    // 2850.
    campo.setText(QString("0,285"));
    EXPECT_EQ(campo.Caja()->text(), "0,29"); // shown rounded half away from zero
    EXPECT_EQ(campo.ValorImporte(), Importe::DesdeDiezmilesimos(2900));
    campo.setText(Q_INT64_C(5));
    EXPECT_EQ(campo.ValorImporte(), Importe::DesdeUnidades(5));

    clsMsgBoxGrabado mensajes;
    // setMensaje gives this field a message box, so the refusal of the out-of-range double below
    // can be read.
    campo.setMensaje(&mensajes);
    campo.setText(1e300); // past the range: refused with the maximum, the amount stays
    EXPECT_EQ(mensajes.Ultimo(),
              "El número ingresado supera el máximo permitido 99999999999999,99");
    EXPECT_EQ(campo.ValorImporte(), Importe::DesdeUnidades(5));
}
