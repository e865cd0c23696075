/*
 * Exercises the secondary windows through a_c_graph and their own classes: the start-up splash and
 * about screen, the welcome message with its help button, the closing window and the clock that
 * runs an operation. EnModal is created before each blocking call. Its 10 ms poll finds the modal
 * window once it is visible and runs the test's action on it. Its five-second watchdog closes
 * whatever modal window remains and sets vencido. Children are found through Hijo by object name,
 * so the tests depend on those names.
 */
#include "ui_kit/ContextosAyuda.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/frmAyuda.h"
#include "ui_kit/frmReloj.h"
#include "ui_kit/frmXAcercaDe.h"
#include "ui_kit/frmXCerrando.h"
#include "ui_kit/frmXInicioMensaje.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// Runs `accion` on the modal window once it is up. A modal window still open after five
// seconds is closed, so a screen that would hang fails the test instead.
class EnModal {
public:
    // The action runs once only, because the poll stops before calling it. An empty action keeps
    // just the watchdog, for windows expected to close by themselves.
    explicit EnModal(std::function<void(QWidget*)> accion) : accion(std::move(accion)) {
        QObject::connect(&sondeo, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            // Visibility is checked too, since a window can already be the active modal widget
            // before it is shown.
            if (!m || !m->isVisible()) return;
            sondeo.stop();
            // this-> names the member; the constructor parameter of the same name was moved from.
            this->accion(m);
        });
        sondeo.start(10);
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            if (auto* m = QApplication::activeModalWidget()) m->close();
            vencido = true;
        });
        vigia.setSingleShot(true);
        vigia.start(5000);
    }
    bool vencido = false;

private:
    std::function<void(QWidget*)> accion;
    QTimer sondeo;
    QTimer vigia;
};

// Searches children only, and returns null when no child of type T has that object name.
template <typename T> T* Hijo(QWidget* w, const char* nombre) {
    return w->findChild<T*>(QString::fromLatin1(nombre));
}

const QString descripcion = "Agentes de Retención Provincia de Valdora";
} // namespace

// With true as the fourth argument, AcercaDe_Mostrar returns while the window stays up and
// non-modal. Clicks, Escape and even close() must leave it visible until AcercaDe_Descargar
// removes it.
TEST(frmXAcercaDe, TheSplashIgnoresClicksAndEscapeUntilStartUpUnloadsIt) {
    a_c_graph graficos;
    graficos.AcercaDe_Mostrar("", "1.0.2", "", true, "Kestal", descripcion);
    frmXAcercaDe* f = graficos.AcercaDe();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_FALSE(f->isModal());
    EXPECT_FALSE(Hijo<QLabel>(f, "LblDerechos")->isVisible());

    QTest::mouseClick(Hijo<QLabel>(f, "ImgLogo"), Qt::LeftButton);
    QTest::mouseClick(Hijo<QLabel>(f, "LblTitulo"), Qt::LeftButton);
    // Clicks the window's own corner, outside any label.
    QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(f, Qt::Key_Escape);
    f->close();
    EXPECT_TRUE(f->isVisible());

    graficos.AcercaDe_Actualizar("Cargando contribuyente....");
    EXPECT_EQ(Hijo<QLabel>(f, "LblEstado")->text(), "Cargando contribuyente....");

    // A QPointer turns null once the window is deleted, showing that unloading destroys it rather
    // than hiding it.
    QPointer<frmXAcercaDe> vigilado(f);
    graficos.AcercaDe_Descargar();
    EXPECT_EQ(graficos.AcercaDe(), nullptr);
    EXPECT_TRUE(vigilado.isNull());
}

// Opened with false, the window is modal and the call blocks. The loop clicks a picture, a label
// and the window itself; each click must close it and clear a_c_graph's reference.
TEST(frmXAcercaDe, FromTheMenuItIsModalAndAnyClickClosesIt) {
    for (const char* destino : {"ImgLogo", "LblSubtitulo", "frmXAcercaDe"}) {
        SCOPED_TRACE(destino);
        a_c_graph graficos;
        bool derechos = false, modal = false;
        // Read inside the action, because the window is gone by the time AcercaDe_Mostrar returns.
        EnModal al([&](QWidget* m) {
            modal = qobject_cast<frmXAcercaDe*>(m) != nullptr;
            derechos =
                Hijo<QLabel>(m, "LblDerechos") && Hijo<QLabel>(m, "LblDerechos")->isVisible();
            // The third target is the window's own object name, which Hijo cannot find because
            // findChild searches children only.
            QWidget* w = m->objectName() == destino ? m : Hijo<QWidget>(m, destino);
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        });
        graficos.AcercaDe_Mostrar("", "1.0.2", "", false, "Kestal", descripcion);
        EXPECT_FALSE(al.vencido) << "a click must close the about screen";
        EXPECT_TRUE(modal);
        EXPECT_TRUE(derechos);
        EXPECT_EQ(graficos.AcercaDe(), nullptr);
    }
}

TEST(frmXInicioMensaje, AnswersWhetherToShowItAgainFromTheBox) {
    for (const bool marcar : {false, true}) {
        SCOPED_TRACE(marcar);
        a_c_graph graficos;
        EnModal al([&](QWidget* m) {
            if (marcar) QTest::mouseClick(Hijo<QCheckBox>(m, "ChkNoMostrar"), Qt::LeftButton);
            QTest::mouseClick(Hijo<QPushButton>(m, "CmdSalir"), Qt::LeftButton);
        });
        // The result means "show it again": true unless ChkNoMostrar was ticked before leaving.
        EXPECT_EQ(graficos.InicioMensaje_Mostrar(descripcion, ContextosAyuda::Bienvenida), !marcar);
        EXPECT_FALSE(al.vencido);
    }
    // Closing the window by other means still honours the box.
    a_c_graph graficos;
    // Ticks the box in code and closes the window without CmdSalir.
    EnModal al([](QWidget* m) {
        Hijo<QCheckBox>(m, "ChkNoMostrar")->setChecked(true);
        m->close();
    });
    EXPECT_FALSE(graficos.InicioMensaje_Mostrar(descripcion, ContextosAyuda::Bienvenida));
}

TEST(frmXInicioMensaje, HelpButtonOpensAUsableHelpWindowAtItsContext) {
    // Points the help window at the source tree's help folder, so a real page loads.
    frmAyuda::FijarCarpeta(QStringLiteral(KESTAL_FUENTES "/help"));
    a_c_graph graficos;
    QPointer<frmAyuda> ayuda;
    QString paginaAbierta;
    int contextoTrasClic = -1;
    EnModal al([&](QWidget* m) {
        QTest::mouseClick(Hijo<QPushButton>(m, "CmdAyuda"), Qt::LeftButton);
        // Found through frmAyuda::Actual rather than Hijo, because the help window is not a child
        // of the welcome screen.
        ayuda = frmAyuda::Actual();
        if (ayuda) {
            paginaAbierta = ayuda->Pagina().fileName();
            // The welcome screen is modal: the help window must still take the user's input.
            QTest::mouseClick(Hijo<QPushButton>(ayuda, "CmdContenido"), Qt::LeftButton);
            contextoTrasClic = ayuda->Contexto();
        }
        QTest::mouseClick(Hijo<QPushButton>(m, "CmdSalir"), Qt::LeftButton);
    });
    graficos.InicioMensaje_Mostrar(descripcion, ContextosAyuda::Bienvenida);
    EXPECT_FALSE(al.vencido);
    EXPECT_EQ(paginaAbierta, "bienvenida.html");
    EXPECT_EQ(contextoTrasClic, ContextosAyuda::Contenido);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_FALSE(ayuda.isNull()) << "the help window outlives the welcome screen";
    // Without a parent it survives the welcome screen, so the test deletes it itself.
    EXPECT_EQ(ayuda->parentWidget(), nullptr);
    EXPECT_TRUE(ayuda->isVisible());
    delete ayuda.data();
}

TEST(frmXCerrando, ClosesItselfOnceOnScreenRaisingItsEvent) {
    frmXCerrando f(a_c_graph::IconoKestal());
    QSignalSpy activado(&f, &frmXCerrando::Activado);
    EnModal vigia([](QWidget*) {});
    // exec blocks until the window closes by itself. The empty EnModal only guards against it
    // never doing so, and Activado must fire exactly once.
    f.exec();
    EXPECT_FALSE(vigia.vencido);
    EXPECT_EQ(activado.count(), 1);

    a_c_graph graficos;
    // A fresh guard for the second blocking call, made through a_c_graph.
    EnModal otra([](QWidget*) {});
    graficos.Cerrando_Mostrar(a_c_graph::IconoKestal());
    EXPECT_FALSE(otra.vencido);
}

TEST(frmReloj, RunsTheOperationOnceWhileOnScreenThenCloses) {
    int veces = 0;
    bool visible = false;
    int imagenInicial = 0, imagenDespues = 0;
    EnModal vigia([](QWidget*) {});
    // Ejecutar shows the clock modally and runs the operation inside it. The operation finds the
    // clock as the active modal widget and reads frame 1. It then lets 700 ms of events pass,
    // after which the frame must be above 1 and at most CantidadImagenes.
    frmReloj::Ejecutar([&] {
        ++veces;
        auto* f = qobject_cast<frmReloj*>(QApplication::activeModalWidget());
        visible = f && f->isVisible();
        // Without the clock there is nothing to read; visible stays false and the expectations
        // report it.
        if (!f) return;
        imagenInicial = f->Imagen();
        // An operation that lets events through sees the clock move.
        QTest::qWait(700);
        imagenDespues = f->Imagen();
    });
    EXPECT_FALSE(vigia.vencido);
    EXPECT_EQ(veces, 1);
    EXPECT_TRUE(visible);
    EXPECT_EQ(imagenInicial, 1);
    EXPECT_GT(imagenDespues, 1);
    EXPECT_LE(imagenDespues, frmReloj::CantidadImagenes);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(frmReloj, AFailingOperationClosesTheWindowAndReachesTheCaller) {
    EnModal vigia([](QWidget*) {});
    // The exception must reach the caller, and the clock must close on the way out, leaving no
    // modal widget.
    EXPECT_THROW(frmReloj::Ejecutar([] { throw std::runtime_error("disco lleno"); }),
                 std::runtime_error);
    EXPECT_FALSE(vigia.vencido);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
