#include "common/Importe.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/ErrorBase.h"
#include "ui_kit/AplicacionKestal.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// A window whose handler fails as a handler over a busy database does.
class VentanaQueFalla : public QWidget {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw ErrorBase(QStringLiteral("database is locked"));
        if (e->type() == QEvent::User + 1) throw ErrorImporte();
        return QWidget::event(e);
    }
};
} // namespace

TEST(AplicacionKestal, AnErrorThrownByAHandlerIsShownAndTheEventDropped) {
    clsMsgBoxGrabado mensajes;
    VentanaQueFalla ventana;
    const struct {
        int tipo;
        QString detalle;
    } casos[] = {
        {QEvent::User, "database is locked"},
        {QEvent::User + 1, ErrorImporte().Descripcion()},
    };
    for (const auto& c : casos) {
        mensajes.Limpiar();
        // Dispatched through Qt as the event loop does; the guard sits around the dispatch.
        QEvent evento(QEvent::Type(c.tipo));
        bool tomado = true;
        EXPECT_NO_THROW(tomado = AplicacionKestal::Resguardar(
                            &mensajes, [&] { return QApplication::sendEvent(&ventana, &evento); }));
        EXPECT_FALSE(tomado);
        ASSERT_EQ(mensajes.mensajes.size(), 1);
        EXPECT_EQ(mensajes.Ultimo(),
                  AplicacionKestal::TextoInesperado + "\n\nDetalle: " + c.detalle);
        EXPECT_EQ(mensajes.mensajes[0].icono, clsMsgBox::Icono::Stop);
    }
    // Events that do not fail pass through untouched, with their result.
    QEvent normal(QEvent::UpdateRequest);
    mensajes.Limpiar();
    EXPECT_TRUE(AplicacionKestal::Resguardar(
        &mensajes, [&] { return QApplication::sendEvent(&ventana, &normal); }));
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
    // Without a message box the error is still caught.
    EXPECT_NO_THROW(AplicacionKestal::Resguardar(nullptr, [&]() -> bool { throw 42; }));
}

TEST(AplicacionKestal, QtsOwnDialogsAndMenusSpeakSpanish) {
    // Qt's texts before and after: the file dialog's "Look in:" and the editors' "&Paste".
    ASSERT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
    ASSERT_TRUE(AplicacionKestal::InstalarTraduccionesQt());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Ver en:");
    EXPECT_NE(QCoreApplication::translate("QLineEdit", "&Paste"), "&Paste");
    EXPECT_TRUE(AplicacionKestal::InstalarTraduccionesQt()); // a second call changes nothing

    // The region's words over Spain's: "archivo", never "fichero", and the key as it reads.
    struct Caso {
        const char* contexto;
        const char* texto;
        QString esperado;
    };
    for (const Caso& c :
         {Caso{"QFileDialog", "Files of type:", "Archivos de tipo:"},
          Caso{"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
               "%1\nArchivo no encontrado.\nVerifique que el nombre del archivo es "
               "correcto."},
          Caso{"QFileDialog", "Look in:", "Ver en:"}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(QCoreApplication::translate(c.contexto, c.texto), c.esperado);
    }
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_T).toString(QKeySequence::NativeText), "Ctrl+T");
}
