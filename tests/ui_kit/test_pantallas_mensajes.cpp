/*
 * Drives clsMsgBoxQt's real modal boxes from start to finish. Each test builds a Respondedor
 * before calling a clsMsgBox method, so its timers are already polling when the call blocks inside
 * the box's event loop. The responder copies what the box showed into a Visto, then presses a key
 * or clicks a button by its caption. The test compares that view and the returned number with the
 * expected case. A watchdog closes any box still open and sets vencido, so a box that ignores its
 * answer fails the test instead of hanging it.
 */
#include "ui_kit/clsMsgBoxQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {
// What the user saw in the box.
struct Visto {
    // Responder fills these fields at the moment it answers. The defaults stay if no box ever
    // appears, so a timed-out case shows an empty title and NoIcon.
    QString titulo;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    QStringList botones;
    QString defecto;
    bool flechaMientras = false; // no hourglass over the box
    Qt::TextFormat formato = Qt::AutoText;
    QString texto;
};

// Waits for the modal box, records it and answers it: `tecla` pressed, or the button whose
// caption is `boton`. A box still open after five seconds is closed so the test fails.
class Respondedor {
public:
    // An empty boton means the responder presses tecla with modificadores instead of clicking.
    // Both timers start here, so the object must exist before the blocking call. They only fire
    // while an event loop runs, and the modal box supplies that loop.
    Respondedor(QString boton, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
        : boton(std::move(boton)), tecla(tecla), modificadores(modificadores) {
        // Polls every 10 ms. Early ticks, before the box is up or active, do nothing, and
        // Responder stops the poll only once it has answered.
        QObject::connect(&sondeo, &QTimer::timeout, [this] { Responder(); });
        sondeo.start(10);
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            // Closing the box ends its event loop, so the blocked call returns and the test sees
            // vencido set.
            if (auto* m = QApplication::activeModalWidget()) m->close();
            vencido = true;
        });
        vigia.setSingleShot(true);
        vigia.start(5000);
    }

    // Public so the test can read what was seen, and whether the watchdog fired, after the call
    // returns.
    Visto visto;
    bool vencido = false;

private:
    void Responder() {
        // The cast gives null when no modal widget is up yet or when the modal widget is not a
        // message box; the tick then just waits.
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        // Shortcut letters reach only the active window, as for a user: wait until it is.
        if (QApplication::activeWindow() != caja) {
            caja->activateWindow();
            return;
        }
        // Stopped before recording and answering, so a later tick cannot answer the same box a
        // second time.
        sondeo.stop();
        visto.titulo = caja->windowTitle();
        visto.icono = caja->icon();
        visto.formato = caja->textFormat();
        visto.texto = caja->text();
        for (QAbstractButton* b : caja->buttons())
            visto.botones << b->text();
        // Sorted so the platform's button order does not matter. The expected lists are sorted the
        // same way, e.g. {"&Cancelar", "&No", "&Sí"}.
        visto.botones.sort();
        visto.defecto = caja->defaultButton() ? caja->defaultButton()->text() : QString();
        const QCursor* c = QGuiApplication::overrideCursor();
        // Read while the box is open. Either no override cursor at all or an arrow on top counts
        // as the arrow being shown.
        visto.flechaMientras = !c || c->shape() == Qt::ArrowCursor;
        // Matches captions exactly, ampersand included, e.g. "&Sí". A caption that matches no
        // button leaves the box open until the watchdog closes it.
        if (!boton.isEmpty()) {
            for (QAbstractButton* b : caja->buttons())
                if (b->text() == boton) b->click();
        } else {
            // The key goes to the box itself: Return presses its default button, Escape its escape
            // button, and Alt plus a letter reaches a mnemonic only because the box was made
            // active first.
            QTest::keyClick(caja, tecla, modificadores);
        }
    }

    QString boton;
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores;
    QTimer sondeo;
    QTimer vigia;
};

using Operacion = std::function<int(clsMsgBox&)>;
} // namespace

// Return presses the default button, so alPulsarEnter is the default's answer. It is 0 for the
// single-button boxes and for Acepta, whose default is "&No", and clsMsgBox::Cancelar for
// SiNoCancelar.
TEST(clsMsgBoxQt, ShowsEachBoxWithItsTitleIconButtonsAndDefault) {
    struct Caso {
        const char* nombre;
        Operacion op;
        QString titulo;
        QMessageBox::Icon icono;
        QStringList botones; // sorted
        QString defecto;
        int alPulsarEnter;
    };
    const QList<Caso> casos = {
        {"Error",
         [](clsMsgBox& m) { return int(m.Error("e")); },
         "Atención:",
         QMessageBox::Warning,
         {"&Aceptar"},
         "&Aceptar",
         0},
        {"ErrorCritico",
         [](clsMsgBox& m) { return int(m.ErrorCritico("e")); },
         "Atención:",
         QMessageBox::Critical,
         {"&Aceptar"},
         "&Aceptar",
         0},
        {"Informacion",
         [](clsMsgBox& m) { return int(m.Informacion("i")); },
         "Advertencia:",
         QMessageBox::Information,
         {"&Aceptar"},
         "&Aceptar",
         0},
        {"Acepta",
         [](clsMsgBox& m) { return int(m.Acepta("¿?")); },
         "Advertencia:",
         QMessageBox::Question,
         {"&No", "&Sí"},
         "&No",
         0},
        {"SiNoCancelar",
         [](clsMsgBox& m) { return m.SiNoCancelar("¿?"); },
         "Advertencia:",
         QMessageBox::Question,
         {"&Cancelar", "&No", "&Sí"},
         "&Cancelar",
         clsMsgBox::Cancelar},
        {"Simple sin título",
         [](clsMsgBox& m) {
             // Simple yields no answer to check, so the lambda returns 0 to fit Operacion.
             m.Simple("s");
             return 0;
         },
         "Kestal",
         QMessageBox::NoIcon,
         {"&Aceptar"},
         "&Aceptar",
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh box and responder for each case keep one case's timers and recorded view out of
        // the next.
        clsMsgBoxQt mensaje;
        Respondedor r({}, Qt::Key_Return);
        // Blocks until the box closes; the responder records and answers it during this call.
        EXPECT_EQ(c.op(mensaje), c.alPulsarEnter);
        EXPECT_FALSE(r.vencido);
        EXPECT_EQ(r.visto.titulo, c.titulo);
        EXPECT_EQ(r.visto.icono, c.icono);
        EXPECT_EQ(r.visto.botones, c.botones);
        EXPECT_EQ(r.visto.defecto, c.defecto);
    }
}

// An empty caption means Escape. Acepta must map Escape to 0 and SiNoCancelar to Cancelar, the
// same answers as their negative buttons.
TEST(clsMsgBoxQt, AnswersWithTheNumberOfTheButtonChosen) {
    struct Caso {
        const char* nombre;
        Operacion op;
        QString boton; // empty: the Escape key
        int respuesta;
    };
    const QList<Caso> casos = {
        {"Sí en Acepta", [](clsMsgBox& m) { return int(m.Acepta("?")); }, "&Sí", 1},
        {"Escape en Acepta", [](clsMsgBox& m) { return int(m.Acepta("?")); }, "", 0},
        {"Sí", [](clsMsgBox& m) { return m.SiNoCancelar("?"); }, "&Sí", clsMsgBox::Si},
        {"No", [](clsMsgBox& m) { return m.SiNoCancelar("?"); }, "&No", clsMsgBox::No},
        {"Cancelar", [](clsMsgBox& m) { return m.SiNoCancelar("?"); }, "&Cancelar",
         clsMsgBox::Cancelar},
        {"Escape", [](clsMsgBox& m) { return m.SiNoCancelar("?"); }, "", clsMsgBox::Cancelar},
        {"Aceptar",
         [](clsMsgBox& m) {
             return m.Mostrar("x", "t", clsMsgBox::Icono::Ninguno, clsMsgBox::Botones::Aceptar, 1);
         },
         "&Aceptar", clsMsgBox::Aceptar},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsMsgBoxQt mensaje;
        // Key_Escape is used only when c.boton is empty.
        Respondedor r(c.boton, Qt::Key_Escape);
        EXPECT_EQ(c.op(mensaje), c.respuesta);
        EXPECT_FALSE(r.vencido);
    }
}

// Alt plus the letter after each ampersand, e.g. Alt+S for "&Sí", must answer exactly as a click
// would. This includes the AceptarCancelar and ReintentarCancelar sets that only Mostrar offers.
TEST(clsMsgBoxQt, EachButtonAnswersToItsAltLetter) {
    struct Caso {
        const char* nombre;
        Operacion op;
        Qt::Key letra;
        int respuesta;
    };
    const QList<Caso> casos = {
        {"Sí en Acepta", [](clsMsgBox& m) { return int(m.Acepta("?")); }, Qt::Key_S, 1},
        {"No en Acepta", [](clsMsgBox& m) { return int(m.Acepta("?")); }, Qt::Key_N, 0},
        {"Sí", [](clsMsgBox& m) { return m.SiNoCancelar("?"); }, Qt::Key_S, clsMsgBox::Si},
        {"No", [](clsMsgBox& m) { return m.SiNoCancelar("?"); }, Qt::Key_N, clsMsgBox::No},
        {"Cancelar", [](clsMsgBox& m) { return m.SiNoCancelar("?"); }, Qt::Key_C,
         clsMsgBox::Cancelar},
        {"Aceptar de Aceptar/Cancelar",
         [](clsMsgBox& m) {
             return m.Mostrar("x", "t", clsMsgBox::Icono::Pregunta,
                              clsMsgBox::Botones::AceptarCancelar, 2);
         },
         Qt::Key_A, clsMsgBox::Aceptar},
        {"Reintentar",
         [](clsMsgBox& m) {
             return m.Mostrar("x", "t", clsMsgBox::Icono::Pregunta,
                              clsMsgBox::Botones::ReintentarCancelar, 2);
         },
         Qt::Key_R, clsMsgBox::Reintentar},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsMsgBoxQt mensaje;
        Respondedor r({}, c.letra, Qt::AltModifier);
        EXPECT_EQ(c.op(mensaje), c.respuesta);
        EXPECT_FALSE(r.vencido);
    }
}

// Error gets two stacked wait cursors and must leave none behind. Acepta gets one, must show the
// arrow while asking, and must put the wait cursor back afterwards.
TEST(clsMsgBoxQt, MessagesDropTheHourglassAndQuestionsLendTheArrow) {
    clsMsgBoxQt mensaje;
    // Pushed twice to check that an error message clears every level of the stack, not just the
    // top one.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // Scoped so the responder and its timers are gone before the cursor is checked.
        Respondedor r({}, Qt::Key_Return);
        mensaje.Error("fallo a mitad de un proceso largo");
        EXPECT_TRUE(r.visto.flechaMientras);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        Respondedor r({}, Qt::Key_Return);
        mensaje.Acepta("¿Continuar?");
        EXPECT_TRUE(r.visto.flechaMientras);
    }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Pops the one cursor left, so later tests start with no override cursor.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// With Qt::AutoText this string would be taken as rich text and its tags rendered. The box must
// use PlainText and hand back the string unchanged.
TEST(clsMsgBoxQt, OutsideDataIsShownAsPlainTextNeverAsMarkup) {
    // A name typed by a user or read from a file, quoted in a message.
    const QString texto = "No existe la sucursal <b>Centro</b> & <img src=x>";
    clsMsgBoxQt mensaje;
    Respondedor r({}, Qt::Key_Return);
    mensaje.Error(texto);
    EXPECT_FALSE(r.vencido);
    EXPECT_EQ(r.visto.formato, Qt::PlainText);
    EXPECT_EQ(r.visto.texto, texto);
}
