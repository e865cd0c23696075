/*
 * Tests the date and CUIT entry fields in a shown dialog, driving them with real key clicks and
 * focus changes so that their own typing, completion and leave-time checks run. Each test starts
 * with the focus on a plain line edit. A field is entered with a Tab focus reason, typed into
 * through whatever widget then holds the focus, and checked after the focus goes back to the plain
 * edit. A recording message box collects what the fields report; it is cleared between cases and
 * compared by count and text.
 */
#include "common/clsMsgBoxGrabado.h"
#include "ui_kit/TORVCuit.h"
#include "ui_kit/TORVFecha.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class CamposFechaCuit : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout parents all three widgets to the dialog, which owns and deletes them, so the
        // raw pointers below stay valid for the whole test.
        auto* fila = new QHBoxLayout(&dialogo);
        fecha = new TORVFecha(mensajes);
        cuit = new TORVCuit(mensajes);
        otro = new QLineEdit;
        fila->addWidget(fecha);
        fila->addWidget(cuit);
        fila->addWidget(otro);
        dialogo.show();
        // Focus and key clicks are only meaningful on a shown window; the ASSERT stops SetUp if
        // the dialog never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
        // Starting on the plain edit makes the first Teclear a real entry into the field, like
        // every later one.
        otro->setFocus();
    }
    // Reaches a field with Tab as a typist does, types and leaves it.
    void Teclear(QWidget* campo, const QString& texto) {
        campo->setFocus(Qt::TabFocusReason);
        // Keys go to the focused widget rather than to campo, because these fields pass the focus
        // to an inner box (Caja), as the bounds test checks.
        QTest::keyClicks(QApplication::focusWidget(), texto);
    }
    // Moving the focus out is the step after which the tests expect completion and any message.
    void Salir() { otro->setFocus(Qt::TabFocusReason); }

    clsMsgBoxGrabado mensajes;
    QDialog dialogo;
    TORVFecha* fecha = nullptr;
    TORVCuit* cuit = nullptr;
    QLineEdit* otro = nullptr;
};
} // namespace

TEST_F(CamposFechaCuit, DateIsTypedAsDigitsAndReadAsTenCharacters) {
    EXPECT_EQ(fecha->Text(), "");
    QSignalSpy cambios(fecha, &TORVFecha::Change);
    // Slashes appear while typing: eight digits already read as "01/03/2004" before the field is
    // left.
    Teclear(fecha, "01032004");
    EXPECT_EQ(fecha->Text(), "01/03/2004");
    Salir();
    EXPECT_EQ(fecha->Fecha(), QDate(2004, 3, 1));
    // At least one Change per typed digit.
    EXPECT_GE(cambios.count(), 8);

    // Reached again from the keyboard, the old date is replaced, and a short year is expanded.
    Teclear(fecha, "150605");
    // Six digits plus two slashes, so the year is still "05" inside the field and only becomes
    // 2005 after leaving.
    EXPECT_EQ(fecha->Text().size(), 8);
    Salir();
    EXPECT_EQ(fecha->Text(), "15/06/2005");
    EXPECT_TRUE(mensajes.mensajes.isEmpty());

    // setText takes an empty string and also an ISO yyyy-MM-dd text, which is shown as dd/MM/yyyy.
    fecha->setText("");
    EXPECT_EQ(fecha->Text(), "");
    fecha->setText("2005-12-31");
    EXPECT_EQ(fecha->Text(), "31/12/2005");
}

TEST_F(CamposFechaCuit, ShortDayMonthOrYearIsCompletedOnLeaving) {
    struct Caso {
        QString tecleado, mostrado;
    };
    // Two-digit years split between 29 and 30: "29" becomes 2029 while "30" becomes 1930. A
    // one-digit day or month gets a leading zero.
    for (const Caso& c : {Caso{"5/11/2026", "05/11/2026"}, Caso{"5/1/2026", "05/01/2026"},
                          Caso{"15/6/05", "15/06/2005"}, Caso{"1/12/29", "01/12/2029"},
                          Caso{"1/12/30", "01/12/1930"}, Caso{"01032004", "01/03/2004"}}) {
        SCOPED_TRACE(c.tecleado.toStdString());
        mensajes.Limpiar();
        Teclear(fecha, c.tecleado);
        Salir();
        EXPECT_TRUE(mensajes.mensajes.isEmpty()) << mensajes.Ultimo().toStdString();
        EXPECT_EQ(fecha->Text(), c.mostrado);
        // The value read must equal the shown text parsed as dd/MM/yyyy, so the display and the
        // date cannot differ.
        EXPECT_EQ(fecha->Fecha(), QDate::fromString(c.mostrado, "dd/MM/yyyy"));
    }
}

TEST_F(CamposFechaCuit, WrongDatesAreReportedAndKeptOutOfBoundsOnesEmptied) {
    fecha->setFechamax("31/12/2050");
    fecha->setMensajeerrmax("La fecha no puede superar el 31/12/2050");
    // No text is given for the minimum, so its message below is the field's own.
    fecha->setFechamin("01/01/1990");
    struct Caso {
        QString tecleado, mensaje, queda;
    };
    const QString forma = ". Escriba la fecha como DD/MM/AAAA";
    // Malformed dates keep what was typed and are reported with the format hint, while dates
    // outside a bound are emptied. "1/1/89" is first completed to 1989, so it fails the minimum
    // rather than the format.
    for (const Caso& c : {Caso{"31022004", "Fecha inválida: 31/02/2004" + forma, "31/02/2004"},
                          Caso{"0101205", "Fecha inválida: 01/01/205" + forma, "01/01/205"},
                          Caso{"5/13/2026", "Fecha inválida: 5/13/2026" + forma, "5/13/2026"},
                          Caso{"5/11/2", "Fecha inválida: 5/11/2" + forma, "5/11/2"},
                          Caso{"01012051", "La fecha no puede superar el 31/12/2050", ""},
                          Caso{"31121989", "La fecha no puede ser anterior al 01/01/1990", ""},
                          Caso{"1/1/89", "La fecha no puede ser anterior al 01/01/1990", ""}}) {
        SCOPED_TRACE(c.tecleado.toStdString());
        // The previous case left its text and the focus in the field.
        fecha->setText("");
        Salir();
        mensajes.Limpiar();
        Teclear(fecha, c.tecleado);
        Salir();
        // Exactly one message per case.
        ASSERT_EQ(mensajes.mensajes.size(), 1);
        EXPECT_EQ(mensajes.Ultimo(), c.mensaje);
        EXPECT_EQ(fecha->Text(), c.queda);
        EXPECT_EQ(QApplication::focusWidget(), fecha->Caja());
        EXPECT_FALSE(fecha->Caja()->hasSelectedText()) << "kept to be corrected, not retyped";
    }
    fecha->setText("");
    Salir();
    mensajes.Limpiar();
    // The maximum itself is accepted, so the bound is inclusive.
    Teclear(fecha, "31122050");
    Salir();
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
    EXPECT_EQ(fecha->Text(), "31/12/2050");
}

TEST_F(CamposFechaCuit, CuitIsShownWithDashesReadWithoutThemAndCheckedByItsDigit) {
    // Shown split 2-8-1 with dashes; Text() gives the bare digits until setConseparador(true).
    Teclear(cuit, "20123456786");
    EXPECT_EQ(cuit->Caja()->text(), "20-12345678-6");
    EXPECT_EQ(cuit->Text(), "20123456786");
    EXPECT_TRUE(cuit->CuitValido());
    cuit->setConseparador(true);
    EXPECT_EQ(cuit->Text(), "20-12345678-6");
    Salir();
    EXPECT_TRUE(mensajes.mensajes.isEmpty());

    struct Caso {
        QString cuit;
        bool valido;
    };
    for (const Caso& c : {Caso{"30712345671", true},  // legal person
                          Caso{"30712345672", false}, // wrong check digit
                          Caso{"20000000060", true},  // remainder 0 wants 0
                          Caso{"20000000010", false}, // remainder 1: no digit is right
                          Caso{"20000000019", false}, Caso{"50123456786", false}, // no such prefix
                          Caso{"2012345678", false},                              // ten digits
                          Caso{"", false}}) {
        SCOPED_TRACE(c.cuit.toStdString());
        cuit->setText(c.cuit);
        EXPECT_EQ(cuit->CuitValido(), c.valido);
    }
    cuit->setText("30-71234567-1");
    cuit->setConseparador(false);
    EXPECT_EQ(cuit->Text(), "30712345671");
}

TEST_F(CamposFechaCuit, WrongCuitShowsItsMessageOnlyWhenTheScreenGaveOne) {
    // A wrong check digit stays silent while no message is set. Once it is set, entering and
    // leaving again without typing checks the kept value and shows exactly that text.
    Teclear(cuit, "20123456787");
    Salir();
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
    cuit->setMensajeerr("CUIT inválido");
    cuit->setFocus(Qt::TabFocusReason);
    Salir();
    EXPECT_EQ(mensajes.Ultimo(), "CUIT inválido");
}
