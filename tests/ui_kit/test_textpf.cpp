/*
 * Checks TextPF, a period field made of a month box and a year box, from the keyboard inside a
 * real dialog. clsMsgBoxGrabado records each message instead of showing it. The fixture puts the
 * period, a plain line edit and a TORVBot in state 2 in one row, shows the dialog and focuses the
 * period. Teclear and Tab then act on whatever holds focus, as a user would. The plain TEST cases
 * build a TextPF alone to check how text is split by layout and how the year range limits the
 * list.
 */
#include "common/clsMsgBoxGrabado.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TextPF.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// An editing screen: a period field, another field after it, and the button bar.
class PantallaPeriodo : public ::testing::Test {
protected:
    void SetUp() override {
        auto* fila = new QHBoxLayout(&dialogo);
        // Messages go to the recorder, so tests can read them without any box blocking.
        periodo = new TextPF(mensajes);
        periodo->setSelector(3);
        otro = new QLineEdit;
        bot = new TORVBot;
        // With Nuevo set, state 2 shows Aceptar, which the Enter test relies on.
        bot->setBot_Nuevo(true);
        bot->setEstado(2);
        fila->addWidget(periodo);
        fila->addWidget(otro);
        fila->addWidget(bot);
        dialogo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
        // Focus is given only after the window is exposed, so it lands on the month box.
        periodo->setFocus();
    }
    QWidget* Foco() const { return QApplication::focusWidget(); }
    // Focus is read once per call, so keys go on to the same widget even after a box moves focus.
    // Tests therefore split their typing wherever focus moves.
    void Teclear(const QString& texto) { QTest::keyClicks(Foco(), texto); }
    void Tab() { QTest::keyClick(Foco(), Qt::Key_Tab); }

    clsMsgBoxGrabado mensajes;
    QDialog dialogo;
    TextPF* periodo = nullptr;
    QLineEdit* otro = nullptr;
    TORVBot* bot = nullptr;
};
} // namespace

TEST_F(PantallaPeriodo, TypingMonthAndYearWithoutTheMouseComposesThePeriod) {
    QSignalSpy cambios(periodo, &TextPF::Change);
    EXPECT_EQ(Foco(), periodo->Mes());
    Teclear("03");
    EXPECT_EQ(Foco(), periodo->Año()); // two valid digits move on
    Teclear("2004");
    EXPECT_EQ(periodo->Text(), "200403");
    Tab();
    EXPECT_EQ(Foco(), otro);
    // DataTexto holds the composed period once focus has left the field.
    EXPECT_EQ(periodo->DataTexto().toString(), "200403");
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
    // Only a lower bound is fixed: typing may raise Change more than once per box.
    EXPECT_GE(cambios.count(), 2);

    // Coming back selects the box, so typing replaces the year at once.
    QTest::keyClick(otro, Qt::Key_Backtab);
    EXPECT_EQ(Foco(), periodo->Año());
    Teclear("2005");
    EXPECT_EQ(periodo->Text(), "200503");
}

TEST_F(PantallaPeriodo, BoxesTakeOnlyDigitsAndDashUpToTheirLength) {
    // Letters are dropped without a message: "a1b" leaves "1", and "x20045" keeps the first four
    // digits, "2004".
    Teclear("a1b");
    EXPECT_EQ(periodo->Mes()->currentText(), "1");
    periodo->Año()->setFocus();
    Teclear("x20045");
    EXPECT_EQ(periodo->Año()->currentText(), "2004");
    EXPECT_TRUE(mensajes.mensajes.isEmpty());

    periodo->setLocked(true); // shown, not changed
    periodo->Año()->lineEdit()->selectAll();
    Teclear("1999");
    // Down would step a list to another year if the field were not locked.
    QTest::keyClick(Foco(), Qt::Key_Down);
    EXPECT_EQ(periodo->Año()->currentText(), "2004");
}

// Each case starts from an empty period and a cleared recorder, with mes00 deciding whether 00 is
// valid. Without it, 13 and 00 give one Stop message titled "Dato incorrecto", empty the box and
// keep focus. 00 with mes00, and 12, pass and move on to the year.
TEST_F(PantallaPeriodo, AWrongMonthIsReportedEmptiedAndKeepsTheFocus) {
    struct Caso {
        bool mes00;
        QString tecleado;
        bool valido;
    };
    for (const Caso& c : {Caso{false, "13", false}, Caso{false, "00", false},
                          Caso{true, "00", true}, Caso{false, "12", true}}) {
        SCOPED_TRACE(c.tecleado.toStdString());
        mensajes.Limpiar();
        periodo->setText("");
        periodo->setAceptarMes00(c.mes00);
        periodo->Mes()->setFocus();
        Teclear(c.tecleado);
        if (c.valido) {
            EXPECT_TRUE(mensajes.mensajes.isEmpty());
            EXPECT_EQ(periodo->Mes()->currentText(), c.tecleado);
            EXPECT_EQ(Foco(), periodo->Año());
        } else {
            ASSERT_EQ(mensajes.mensajes.size(), 1);
            EXPECT_EQ(mensajes.Ultimo(), "Mes inválido: " + c.tecleado);
            EXPECT_EQ(mensajes.mensajes[0].titulo, "Dato incorrecto");
            EXPECT_EQ(mensajes.mensajes[0].icono, clsMsgBox::Icono::Stop);
            EXPECT_EQ(periodo->Mes()->currentText(), "");
            EXPECT_EQ(Foco(), periodo->Mes());
        }
    }
}

// Two-digit years expand on leaving the box: 97 becomes 1997 and 05 becomes 2005. 1949 lies below
// the default minimum of 1950 named in the message. -5 is refused as invalid, and only on leaving.
TEST_F(PantallaPeriodo, ShortYearsExpandOnLeavingAndYearsOutOfRangeAreRefused) {
    periodo->Año()->setFocus();
    Teclear("97");
    periodo->Mes()->setFocus();
    EXPECT_EQ(periodo->Año()->currentText(), "1997");
    periodo->Año()->setFocus();
    Teclear("05");
    periodo->Mes()->setFocus();
    EXPECT_EQ(periodo->Año()->currentText(), "2005");
    EXPECT_TRUE(mensajes.mensajes.isEmpty());

    periodo->Año()->setFocus();
    Teclear("1949"); // checked as soon as the fourth digit is typed
    EXPECT_EQ(mensajes.Ultimo(), "Año no permitido\n\nAño máximo : 2999\nAño mínimo : 1950");
    EXPECT_EQ(periodo->Año()->currentText(), "");
    EXPECT_EQ(Foco(), periodo->Año());

    // The year box was emptied and kept focus, so these keys land there.
    Teclear("-5");
    periodo->Mes()->setFocus();
    EXPECT_EQ(mensajes.Ultimo(), "Año inválido: -5");
}

// With only the month, leaving asks for the year and moves focus there. With only the year, set as
// "2004  " with a blank month part, Text gives "2004" and leaving asks for the month. With both
// empty, leaving gives no message and DataTexto is null.
TEST_F(PantallaPeriodo, LeavingWithOnlyOneBoxFilledAsksForTheOther) {
    Teclear("03");
    EXPECT_EQ(periodo->Text(), "03");
    otro->setFocus();
    EXPECT_EQ(mensajes.Ultimo(), "Debe ingresar el año");
    EXPECT_EQ(Foco(), periodo->Año());

    mensajes.Limpiar();
    periodo->setText("2004  ");
    EXPECT_EQ(periodo->Text(), "2004");
    periodo->Año()->setFocus();
    otro->setFocus();
    EXPECT_EQ(mensajes.Ultimo(), "Debe ingresar el mes");
    EXPECT_EQ(Foco(), periodo->Mes());

    mensajes.Limpiar();
    periodo->setText("");
    periodo->Mes()->setFocus();
    otro->setFocus();
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
    EXPECT_TRUE(periodo->DataTexto().isNull());
}

// Enter in the year box emits TORVBot's BotonAceptar once. The slot connected later reads Text
// during that signal, so a "97" typed just before Enter must already read "1997".
TEST_F(PantallaPeriodo, EnterInABoxPressesTheScreensAcceptButton) {
    QSignalSpy aceptar(bot, &TORVBot::BotonAceptar);
    Teclear("03");
    Teclear("2004");
    QTest::keyClick(Foco(), Qt::Key_Return);
    EXPECT_EQ(aceptar.count(), 1);
    EXPECT_EQ(periodo->Año()->currentText(), "2004");

    // A two-digit year typed just before Enter is the year it stands for.
    QString leido;
    QObject::connect(bot, &TORVBot::BotonAceptar, [&] { leido = periodo->Text(); });
    // Returns focus to the month box, as the fixture did at the start.
    periodo->setFocus();
    Teclear("11");
    Teclear("97");
    QTest::keyClick(Foco(), Qt::Key_Return);
    EXPECT_EQ(aceptar.count(), 2);
    EXPECT_EQ(leido, "199711");
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
}

// Down in the month box picks the next list entry, 03 to 04. This raises Click and updates
// DataTexto at once.
TEST_F(PantallaPeriodo, PickingFromTheListComposesAtOnce) {
    periodo->setText("200403");
    QSignalSpy clic(periodo, &TextPF::Click);
    periodo->Mes()->setFocus();
    QTest::keyClick(periodo->Mes(), Qt::Key_Down);
    EXPECT_EQ(clic.count(), 1);
    EXPECT_EQ(periodo->DataTexto().toString(), "200404");
    EXPECT_EQ(Foco(), periodo->Mes()); // picked, not typed: the focus stays
}

// Formats 0 to 3 read YYYYMM, MMYYYY, YYYY-MM and MM-YYYY, as the cases show. Estilo 2 keeps only
// the month and estilo 3 only the year. Every setText, empty ones included, raises Change exactly
// once.
TEST(TextPF, WritingTextSplitsItByTheFieldLayoutAndRaisesChange) {
    struct Caso {
        int formato, estilo;
        QString escrito, mes, año, leido;
    };
    const QList<Caso> casos{
        {0, 0, "200403", "03", "2004", "200403"},
        {1, 0, "032004", "03", "2004", "032004"},
        {2, 0, "2004-03", "03", "2004", "2004-03"},
        {3, 0, "03-2004", "03", "2004", "03-2004"},
        {0, 2, "200403", "03", "", "03"}, // the hidden year box is cleared
        {0, 3, "200403", "", "2004", "2004"},
        {0, 0, "    03", "03", "", "03"}, // a blank part clears its box
        {0, 0, "", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito.toStdString());
        TextPF pf;
        pf.setFormatoCampo(c.formato);
        pf.setEstilo(c.estilo);
        QSignalSpy cambios(&pf, &TextPF::Change);
        pf.setText(c.escrito);
        EXPECT_EQ(cambios.count(), 1);
        EXPECT_EQ(pf.Mes()->currentText(), c.mes);
        EXPECT_EQ(pf.Año()->currentText(), c.año);
        EXPECT_EQ(pf.Text(), c.leido);
    }
}

// The year list holds one entry per year from minimum to maximum inclusive, so 2000 to 2010 gives
// 11. Each setter that would invert the range is refused with a message and keeps the old bound,
// two messages in all. Accepting 00 puts it first, making 13 months.
TEST(TextPF, YearRangeCannotBeInvertedAndLimitsTheList) {
    clsMsgBoxGrabado mensajes;
    TextPF pf(mensajes);
    pf.setAñoMin(2000);
    pf.setAñoMax(2010);
    EXPECT_EQ(pf.Año()->count(), 11);
    pf.setAñoMax(1999);
    EXPECT_EQ(mensajes.Ultimo(), "El año máximo no puede ser menor al mínimo");
    EXPECT_EQ(mensajes.mensajes.last().titulo, "Dato incorrecto");
    EXPECT_EQ(pf.AñoMax(), 2010);
    pf.setAñoMin(2011);
    EXPECT_EQ(pf.AñoMin(), 2000);
    EXPECT_EQ(mensajes.mensajes.size(), 2);

    pf.setAceptarMes00(true);
    EXPECT_EQ(pf.Mes()->itemText(0), "00");
    EXPECT_EQ(pf.Mes()->count(), 13);
}
