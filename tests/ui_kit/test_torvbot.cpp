/*
 * Tests TORVBot, the button bar placed beside an editing screen. It covers which buttons each
 * state shows, which presses ask the screen for permission, how clicks and Enter or Escape become
 * its Boton signals, its layout and its per-button operations. Botones pairs each button index
 * with its signal and with whether pressing it first emits PermitePresionarBoton. A handler that
 * calls setPuedePresionarBoton(false) then stops the signal. Pantalla puts the bar in a dialog
 * beside a line edit for tests that need focus and real geometry.
 */
#include "ui_kit/TORVBot.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// pidePermiso true means a press emits PermitePresionarBoton before the button's own signal.
struct Caso {
    int indice;
    const char* senal;
    bool pidePermiso;
};

// Each button's event and whether the screen is asked before it.
const QList<Caso> Botones{
    {1, "BotonNuevo", true},           {2, "BotonEditar", true},
    {4, "BotonEliminarDato", true},    {5, "BotonEliminarItem", true},
    {6, "BotonEliminarTodos", true},   {9, "BotonPapelesdeTrabajo", false},
    {10, "BotonImprimirDecla", false}, {11, "BotonImportar", true},
    {12, "BotonGenerar", false},       {14, "BotonBuscar", true},
    {15, "BotonCopiar", true},         {16, "BotonOpciones", false},
    {20, "BotonCancelar", false},      {21, "BotonAceptar", true},
    {22, "BotonBuscarEditando", true}, {23, "BotonRespaldo", true},
    {24, "BotonRestauracion", true},   {25, "BotonCompactar", true},
    {26, "BotonExportar", true},       {27, "BotonCheck", true},
    {28, "BotonMigrar", true},         {30, "BotonSalir", false},
    {31, "BotonExportarExcel", true},
};

// Builds the signal in the string form QSignalSpy accepts for a signal chosen at run time, so one
// loop can spy on each button.
QByteArray firma(const char* senal) {
    return QByteArray("2") + senal + "()";
}

// isHidden reflects only the button's own hide or show, so the state can be checked on a bar that
// was never shown. The order follows TORVBot::Indices.
QList<int> visibles(const TORVBot& bot) {
    QList<int> r;
    for (int i : TORVBot::Indices())
        if (!bot.BotonDe(i)->isHidden()) r << i;
    return r;
}

// A screen: a dialog with a text field and the bar on its right edge.
struct Pantalla {
    QDialog dialogo;
    // Created without a parent; the layout reparents both to the dialog, which then deletes them.
    QLineEdit* campo = new QLineEdit;
    TORVBot* bot = new TORVBot;
    Pantalla() {
        auto* fila = new QHBoxLayout(&dialogo);
        fila->addWidget(campo);
        fila->addWidget(bot);
        // A fixed size, so positions can be compared against half the bar's height.
        dialogo.resize(400, 500);
    }
    void Mostrar() {
        dialogo.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
        campo->setFocus();
    }
};
} // namespace

// State 0 shows the required browse buttons, Editar 2 and Salir 30. State 1 leaves only Salir.
// State 2 shows Cancelar 20 and Aceptar 21 and binds Enter and Escape to them. State 7 is stored
// as given but shows like state 1, with no Escape button.
TEST(TORVBot, ShowsTheButtonsOfEachState) {
    TORVBot bot;
    bot.setBot_Editar(true); // brings Aceptar and Cancelar with it
    bot.setBot_Salir(true);
    bot.setEstado(0);
    EXPECT_EQ(visibles(bot), (QList<int>{2, 30}));
    bot.setEstado(1);
    EXPECT_EQ(visibles(bot), (QList<int>{30}));
    bot.setEstado(2);
    EXPECT_EQ(visibles(bot), (QList<int>{20, 21}));
    EXPECT_EQ(bot.BotonEnter(), bot.BotonDe(TORVBot::Aceptar));
    EXPECT_EQ(bot.BotonEsc(), bot.BotonDe(TORVBot::Cancelar));
    bot.setEstado(7); // any other value behaves as empty
    EXPECT_EQ(visibles(bot), (QList<int>{30}));
    EXPECT_EQ(bot.Estado(), 7);
    EXPECT_EQ(bot.BotonEsc(), nullptr);
}

// With every button required, state 1 still shows only Nuevo 1, Importar 11 and Salir 30, and
// Enter goes to Nuevo. State 0 shows everything except 20 and 21. Without Nuevo, state 0 has no
// Enter button.
TEST(TORVBot, EmptyListKeepsNewImportAndExitOnly) {
    TORVBot bot;
    for (int i : TORVBot::Indices())
        bot.setRequerido(i, true);
    bot.setEstado(1);
    EXPECT_EQ(visibles(bot), (QList<int>{1, 11, 30}));
    EXPECT_EQ(bot.BotonEnter(), bot.BotonDe(TORVBot::Nuevo));

    bot.setEstado(0);
    QList<int> todosMenosEdicion = TORVBot::Indices();
    todosMenosEdicion.removeAll(20);
    todosMenosEdicion.removeAll(21);
    EXPECT_EQ(visibles(bot), todosMenosEdicion);

    bot.setRequerido(TORVBot::Nuevo, false);
    // Applied again so visibility and the Enter binding are recomputed after the required flag
    // changes.
    bot.setEstado(0);
    EXPECT_EQ(bot.BotonEnter(), nullptr);
}

// Calling setRequerido for Nuevo or Editar, even with false, makes Aceptar and Cancelar required
// while the button itself takes the value given. Salir alone does not.
TEST(TORVBot, NewOrEditWithEitherValueMakesAcceptAndCancelRequired) {
    for (int indice : {int(TORVBot::Nuevo), int(TORVBot::Editar)}) {
        TORVBot bot;
        bot.setRequerido(indice, false);
        EXPECT_TRUE(bot.Bot_Aceptar());
        EXPECT_TRUE(bot.Bot_Cancelar());
        EXPECT_FALSE(bot.Requerido(indice));
    }
    TORVBot bot;
    bot.setBot_Salir(true);
    EXPECT_FALSE(bot.Bot_Aceptar());
}

// Presses through HacerOperacion(Presionar) without showing any window. The handler refuses each
// request, so a button that asks never emits, and one that does not ask emits once.
TEST(TORVBot, AsksThePermissionHookExceptForPrintGenerateOptionsCancelAndExit) {
    for (const Caso& c : Botones) {
        SCOPED_TRACE(c.senal);
        TORVBot bot;
        QSignalSpy evento(&bot, firma(c.senal).constData());
        int preguntas = 0;
        QObject::connect(&bot, &TORVBot::PermitePresionarBoton, [&] {
            ++preguntas;
            bot.setPuedePresionarBoton(false); // a declaration with partial payments
        });
        bot.HacerOperacion(TORVBot::Presionar, c.indice);
        EXPECT_EQ(preguntas, c.pidePermiso ? 1 : 0);
        EXPECT_EQ(evento.count(), c.pidePermiso ? 0 : 1);
    }
}

// Real clicks: Nuevo asks and is allowed, because the handler leaves permission alone; Salir does
// not ask. That makes one question in total.
TEST(TORVBot, AClickRaisesTheButtonsEventOnceWhenAllowed) {
    Pantalla p;
    p.bot->setBot_Nuevo(true);
    p.bot->setBot_Salir(true);
    p.bot->setEstado(1);
    p.Mostrar();
    int preguntas = 0;
    QObject::connect(p.bot, &TORVBot::PermitePresionarBoton, [&] { ++preguntas; });
    QSignalSpy nuevo(p.bot, &TORVBot::BotonNuevo);
    QSignalSpy salir(p.bot, &TORVBot::BotonSalir);
    QTest::mouseClick(p.bot->BotonDe(TORVBot::Nuevo), Qt::LeftButton);
    QTest::mouseClick(p.bot->BotonDe(TORVBot::Salir), Qt::LeftButton);
    EXPECT_EQ(nuevo.count(), 1);
    EXPECT_EQ(salir.count(), 1);
    EXPECT_EQ(preguntas, 1);
}

// Return and keypad Enter both accept, and Escape cancels. The dialog must not treat Escape as a
// reject.
TEST(TORVBot, EnterAcceptsAndEscCancelsWhileEditingWithoutClosingTheDialog) {
    Pantalla p;
    p.bot->setBot_Nuevo(true);
    p.bot->setBot_Salir(true);
    p.bot->setEstado(2);
    p.Mostrar();
    QSignalSpy aceptar(p.bot, &TORVBot::BotonAceptar);
    QSignalSpy cancelar(p.bot, &TORVBot::BotonCancelar);
    QSignalSpy rechazado(&p.dialogo, &QDialog::rejected);
    QTest::keyClicks(p.campo, "abc");
    QTest::keyClick(p.campo, Qt::Key_Return);
    QTest::keyClick(p.campo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(aceptar.count(), 2);
    QTest::keyClick(p.campo, Qt::Key_Escape);
    EXPECT_EQ(cancelar.count(), 1);
    EXPECT_EQ(rechazado.count(), 0);
    EXPECT_TRUE(p.dialogo.isVisible());

    // Browsing: Enter is New's; a refused permission stops it.
    p.bot->setEstado(0);
    QSignalSpy nuevo(p.bot, &TORVBot::BotonNuevo);
    QTest::keyClick(p.campo, Qt::Key_Return);
    EXPECT_EQ(nuevo.count(), 1);
    // From here on every request is refused, so the next Return emits neither Nuevo nor Aceptar.
    QObject::connect(p.bot, &TORVBot::PermitePresionarBoton,
                     [&] { p.bot->setPuedePresionarBoton(false); });
    QTest::keyClick(p.campo, Qt::Key_Return);
    EXPECT_EQ(nuevo.count(), 1);
    EXPECT_EQ(aceptar.count(), 2);
}

// Required buttons stack in index order from the top, and Salir sits in the lower half, inside the
// bar. While editing, Aceptar sits above Cancelar in the lower half, and the focus chain runs from
// Aceptar to Cancelar.
TEST(TORVBot, LaysRequiredButtonsOutTopDownWithAcceptAboveCancelAndExitAtTheBottom) {
    Pantalla p;
    p.bot->setBot_Nuevo(true);
    p.bot->setBot_Editar(true);
    p.bot->setBot_EliminarDato(true);
    p.bot->setBot_Salir(true);
    p.bot->setEstado(0);
    p.Mostrar();
    auto y = [&](int i) { return p.bot->BotonDe(i)->geometry().top(); };
    EXPECT_LT(y(1), y(2));
    EXPECT_LT(y(2), y(4));
    EXPECT_GT(y(30), p.bot->height() / 2);
    EXPECT_LE(p.bot->BotonDe(30)->geometry().bottom(), p.bot->height());

    p.bot->setEstado(2);
    // Lets the layout run after the state change before geometry is read.
    QTest::qWait(0);
    EXPECT_LT(y(21), y(20));
    EXPECT_GT(y(21), p.bot->height() / 2);
    EXPECT_EQ(p.bot->BotonDe(21)->nextInFocusChain(), p.bot->BotonDe(20));
}

TEST(TORVBot, OperationsFocusEnableHideAndRetitleAButton) {
    Pantalla p;
    p.bot->setBot_PapelesdeTrabajo(true);
    p.bot->setBot_Salir(true);
    p.bot->setEstado(0);
    p.Mostrar();
    QPushButton* imprimir = p.bot->BotonDe(TORVBot::PapelesdeTrabajo);
    EXPECT_EQ(imprimir->toolTip(), "Imprimir");
    // HacerOperacion takes a button index, so 9 here is PapelesdeTrabajo and 30 below is Salir.
    p.bot->HacerOperacion(TORVBot::Tooltip, 9, "Imprimir Papeles de Trabajo");
    EXPECT_EQ(imprimir->toolTip(), "Imprimir Papeles de Trabajo");

    p.bot->HacerOperacion(TORVBot::DarFoco, 9);
    EXPECT_TRUE(imprimir->hasFocus());
    p.bot->HacerOperacion(TORVBot::Habilitar, 30, false);
    EXPECT_FALSE(p.bot->BotonDe(30)->isEnabled());
    p.campo->setFocus();
    // Focus goes only to an enabled button; the disabled Salir leaves it on the line edit.
    p.bot->HacerOperacion(TORVBot::DarFoco, 30); // disabled: the focus stays
    EXPECT_TRUE(p.campo->hasFocus());
    p.bot->HacerOperacion(TORVBot::Mostrar, 9, false);
    EXPECT_TRUE(imprimir->isHidden());
    p.bot->HacerOperacion(TORVBot::Mostrar, 99, false); // unknown index: ignored
    // Reapplying the state undoes the hide done through Mostrar.
    p.bot->ChequearEstado();                            // the state shows it again
    EXPECT_FALSE(imprimir->isHidden());
}

TEST(TORVBot, ClickBesideTheButtonsIsAClickOnThePicture) {
    Pantalla p;
    p.bot->setBot_Salir(true);
    p.Mostrar();
    QSignalSpy imagen(p.bot, &TORVBot::ClickImagen);
    // A point at the bar's left edge, a third of the way down, lies outside the buttons and must
    // raise ClickImagen.
    QTest::mouseClick(p.bot, Qt::LeftButton, {}, QPoint(2, p.bot->height() / 3));
    EXPECT_EQ(imagen.count(), 1);
}
