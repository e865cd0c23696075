/*
 * Runs the whole start-up through IniciarPrograma::Ejecutar with a CUIT on the command line. It
 * then inspects the main window, the shared database connection in the Contexto, and the messages
 * recorded by clsMsgBoxGrabado. CerrarModales closes whatever modal window is active every 20 ms
 * and counts the closings, so a welcome screen cannot block a test. Arranque builds the test
 * folder, the recorder, the context and the start-up object in the order their constructors need.
 * The fixture's TearDown clears the three regional variables and reloads Regional, so a case that
 * set one cannot leak it into the next test.
 */
#include "common/Regional.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/Consultas.h"
#include "programa/screens/IniciarPrograma.h"
#include "programa/screens/frmPrincipal.h"
#include "shell/CandadoInstancia.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"
#include "ui_kit/frmAyuda.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Answers every modal window the start-up opens (the welcome screen) by closing it.
struct CerrarModales {
    QTimer timer;
    int cerradas = 0;
    CerrarModales() {
        // A modal window runs its own event loop, so the timer still fires while the start-up
        // waits on it. When no modal widget is active, the tick does nothing.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ++cerradas;
                w->close();
            }
        });
        timer.start(20);
    }
};

// Members are built top to bottom: ctx takes msg, and inicio takes ctx and the folder's program
// path. They are destroyed in reverse order, so the start-up goes first.
struct Arranque {
    CarpetaPrueba carpeta;
    clsMsgBoxGrabado msg;
    Contexto ctx{msg};
    IniciarPrograma inicio{ctx, carpeta.Programa()};
};

class InicioPrograma : public ::testing::Test {
protected:
    void TearDown() override {
        qunsetenv("KESTAL_SEPARADOR_MILES");
        qunsetenv("KESTAL_SEPARADOR_DECIMAL");
        qunsetenv("KESTAL_FORMATO_FECHA");
        Regional::Recargar();
    }
};
} // namespace

TEST_F(InicioPrograma, StartsShowsTheAgentAndRemembersTheWelcomeChoice) {
    Arranque a;
    CerrarModales cerrar;
    // On failure the last recorded message explains why.
    ASSERT_TRUE(a.inicio.Ejecutar("30712345671")) << a.msg.Ultimo().toStdString();
    EXPECT_TRUE(a.msg.mensajes.isEmpty());
    frmPrincipal* p = a.inicio.Principal();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), "Agentes de Retención - Provincia de Valdora");
    EXPECT_EQ(p->Descripcion(),
              "CUIT: 30712345671" + QString(20, ' ') + "Constructora del Sur S.A.");
    // Exactly one modal closed means the welcome screen was shown once and nothing else blocked.
    EXPECT_EQ(cerrar.cerradas, 1); // the welcome screen, shown on a first start
    EXPECT_TRUE(QFile::exists(a.carpeta.BaseLocal()));
    // The shared connection is open on the local database with the catalogue attached.
    EXPECT_EQ(Consultas::Valor(a.ctx.Base, "select Descripcion from Provincias where Codigo = 16")
                  .toString(),
              "Valdora");
    // A freshly created local database has no general data for the agent.
    EXPECT_EQ(Consultas::Valor(a.ctx.Base, "select count(*) from EmpGenerales").toInt(), 0);

    // "&Pantalla" follows and stores the setting.
    const bool marcado = p->AccionPantalla()->isChecked();
    EXPECT_EQ(marcado, a.ctx.Sistema.MostrarPantalla("PantallaInicio"));
    // The setting is stored as off and the mark is cleared, so the trigger below toggles the
    // checkable action on. The handler must then store "1".
    a.ctx.Sistema.MostrarPantalla("PantallaInicio", false);
    p->AccionPantalla()->setChecked(false);
    p->AccionPantalla()->trigger();
    EXPECT_TRUE(p->AccionPantalla()->isChecked());
    EXPECT_EQ(
        Consultas::Valor(a.ctx.Base, "select Valor1 from Config where CodConfig = 'PantallaInicio'")
            .toString(),
        "1");
    p->close();
}

// A second connection takes an exclusive transaction and holds the write lock. Saving the setting
// must then fail with a message that carries the database's "locked" detail, and the window must
// stay usable.
TEST_F(InicioPrograma, ABusyDatabaseUnderAMenuActionIsShownAndTheWindowGoesOn) {
    Arranque a;
    CerrarModales cerrar;
    ASSERT_TRUE(a.inicio.Ejecutar("30712345671")) << a.msg.Ultimo().toStdString();
    frmPrincipal* p = a.inicio.Principal();
    const bool antes = p->AccionPantalla()->isChecked();
    {
        // Another program holds the local database for writing.
        QSqlDatabase otra = CarpetaPrueba::Abrir(a.carpeta.BaseLocal());
        Consultas::Ejecutar(otra, "begin exclusive");
        p->AccionPantalla()->trigger();
        ASSERT_EQ(a.msg.mensajes.size(), 1);
        EXPECT_TRUE(a.msg.Ultimo().startsWith(
            "No se pudo guardar si se muestra la pantalla de inicio.\n\nDetalle: "))
            << a.msg.Ultimo().toStdString();
        EXPECT_TRUE(a.msg.Ultimo().contains("locked")) << a.msg.Ultimo().toStdString();
        // After the failed save the check mark goes back to the stored value rather than the
        // clicked one.
        EXPECT_EQ(p->AccionPantalla()->isChecked(), antes); // the mark says what is stored
        // Rolling back releases the lock before the second trigger.
        Consultas::Ejecutar(otra, "rollback");
    }
    // Free again: the same action works in the same window.
    p->AccionPantalla()->trigger();
    // The count is still one, so the retry added no message.
    EXPECT_EQ(a.msg.mensajes.size(), 1);
    EXPECT_EQ(p->AccionPantalla()->isChecked(), !antes);
    EXPECT_EQ(a.ctx.Sistema.MostrarPantalla("PantallaInicio"), !antes);
    p->close();
}

TEST_F(InicioPrograma, WelcomeScreenIsSkippedWhenTheSettingIsOff) {
    CarpetaPrueba carpeta;
    clsMsgBoxGrabado msg;
    {
        // The block destroys the first run's objects before the second run starts on the same
        // folder.
        Contexto ctx(msg);
        IniciarPrograma inicio(ctx, carpeta.Programa());
        CerrarModales cerrar;
        ASSERT_TRUE(inicio.Ejecutar("30712345671"));
        ctx.Sistema.MostrarPantalla("PantallaInicio", false);
        inicio.Principal()->close();
    }
    Contexto ctx(msg);
    IniciarPrograma inicio(ctx, carpeta.Programa());
    CerrarModales cerrar;
    ASSERT_TRUE(inicio.Ejecutar("30712345671")) << msg.Ultimo().toStdString();
    // The stored setting is off, so no modal window appeared to be closed.
    EXPECT_EQ(cerrar.cerradas, 0);
    EXPECT_FALSE(inicio.Principal()->AccionPantalla()->isChecked());
    inicio.Principal()->close();
}

TEST_F(InicioPrograma, StopsBeforeCreatingAnythingOnBadSettingsOrCommandLine) {
    struct Caso {
        const char* variable;
        const char* valor;
        QString linea;
        QString comienzo;
    };
    // The first three cases each set one regional variable that Regional treats as a bad Windows
    // setting: a comma thousands separator, a dot decimal separator, or a two-digit year. The last
    // two pass a bad command line: an empty one, and a CUIT the host database does not hold.
    const Caso casos[] = {
        {"KESTAL_SEPARADOR_MILES", ",", "30712345671",
         "ERROR DE CONFIGURACION DE WINDOWS \r\nPara que el sistema"},
        {"KESTAL_SEPARADOR_DECIMAL", ".", "30712345671",
         "ERROR DE CONFIGURACION DE WINDOWS \r\nPara que el sistema"},
        {"KESTAL_FORMATO_FECHA", "dd/MM/yy", "30712345671",
         "ERROR DE CONFIGURACION DE WINDOWS \r\nSu sistema Windows"},
        {nullptr, nullptr, "", "El ingreso al sistema se debe realizar por medio del módulo Zaho"},
        {nullptr, nullptr, "20999999999",
         "Imposible localizar los datos del contribuyente 20999999999"},
    };
    for (const Caso& c : casos) {
        if (c.variable) qputenv(c.variable, c.valor);
        // Reload so the variable set just above takes effect.
        Regional::Recargar();
        Arranque a;
        EXPECT_FALSE(a.inicio.Ejecutar(c.linea));
        ASSERT_FALSE(a.msg.mensajes.isEmpty());
        EXPECT_TRUE(a.msg.Ultimo().startsWith(c.comienzo)) << a.msg.Ultimo().toStdString();
        // Every refusal happens before the local database file is created and before a main window
        // exists.
        EXPECT_FALSE(QFile::exists(a.carpeta.BaseLocal()));
        EXPECT_EQ(a.inicio.Principal(), nullptr);
        // Unset now, because the next case must see only its own variable.
        if (c.variable) qunsetenv(c.variable);
    }
}

TEST_F(InicioPrograma, RefusesASecondCopy) {
    Arranque a;
    // Another holder takes the lock on the same program folder first.
    CandadoInstancia otro(a.carpeta.Programa());
    ASSERT_EQ(otro.Tomar(), CandadoInstancia::Estado::Tomado);
    EXPECT_FALSE(a.inicio.Ejecutar("30712345671"));
    EXPECT_EQ(a.msg.Ultimo(), "Ya existe una instancia de esta aplicación en ejecución");
    EXPECT_EQ(a.msg.mensajes.last().titulo, "Atención:");
}

TEST_F(InicioPrograma, TableUpdateFromTheMenuReopensTheLocalDatabase) {
    Arranque a;
    CerrarModales cerrar;
    ASSERT_TRUE(a.inicio.Ejecutar("30712345671"));
    a.msg.Limpiar();
    // Updating from the attached catalogue itself is refused.
    a.inicio.Principal()->ActualizarTablasDesde(a.carpeta.Catalogo());
    ASSERT_EQ(a.msg.mensajes.size(), 1);
    EXPECT_EQ(a.msg.Ultimo(),
              "La base de datos de actualización no puede ser la misma que la de sistema");
    EXPECT_EQ(a.msg.mensajes[0].titulo, "Error en el proceso de Actualización:");
    // The 24 provinces still read through the shared connection, so the database was reopened with
    // the catalogue attached after the refusal.
    EXPECT_EQ(Consultas::Valor(a.ctx.Base, "select count(*) from Provincias").toInt(), 24);
    a.inicio.Principal()->close();
}

TEST_F(InicioPrograma, ClosingTheMainWindowEndsTheProgramWithTheHelpWindowOpen) {
    Arranque a;
    CerrarModales cerrar;
    ASSERT_TRUE(a.inicio.Ejecutar("30712345671"));
    // Emitting the signal opens the help window as a separate top-level window.
    emit a.inicio.Principal()->AyudaPedida(2);
    ASSERT_NE(frmAyuda::Actual(), nullptr);
    ASSERT_TRUE(frmAyuda::Actual()->isVisible());
    a.inicio.Principal()->close();
    // Lets the closings queued by the main window run before the windows are checked.
    QCoreApplication::processEvents();
    // No window of the run outlives the main window, so nothing keeps the program alive.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(InicioPrograma, AProgramFolderThatCannotBeWrittenIsNotTakenForASecondCopy) {
    // No lock can be written in a folder that is not there; no other copy holds one either.
    CarpetaPrueba carpeta(false, false);
    clsMsgBoxGrabado msg;
    Contexto ctx(msg);
    // A folder that does not exist cannot hold the lock file. The refusal must name the unwritable
    // folder, not claim that another copy is running.
    IniciarPrograma inicio(ctx, carpeta.Raiz() + "/no_existe");
    EXPECT_FALSE(inicio.Ejecutar("30712345671"));
    EXPECT_EQ(msg.Ultimo(),
              "No se puede escribir en la carpeta del programa: " + carpeta.Raiz() + "/no_existe");
}
