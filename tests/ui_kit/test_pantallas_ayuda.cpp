/*
 * Tests the help window. Each help context maps to a page file, one shared window shows the pages,
 * F1 picks the context of the nearest widget that declares one, and every link between help pages
 * resolves inside the help folder. The fixture points the window at the sources' help folder
 * before each test. Afterwards it deletes the shared window and clears the folder, so nothing
 * carries over to the next test.
 */
#include "ui_kit/ContextosAyuda.h"
#include "ui_kit/frmAyuda.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

namespace {
const QString carpetaAyuda = QStringLiteral(KESTAL_FUENTES "/help");

class Ayuda : public ::testing::Test {
protected:
    void SetUp() override { frmAyuda::FijarCarpeta(carpetaAyuda); }
    void TearDown() override {
        // Deleting the current window makes the next test's first Mostrar create a fresh one; the
        // F1 test relies on Actual() starting null.
        delete frmAyuda::Actual();
        frmAyuda::FijarCarpeta({});
    }
    // Only the file name, so the check does not depend on where the folder lies.
    static QString PaginaAbierta() {
        return frmAyuda::Actual() ? frmAyuda::Actual()->Pagina().fileName() : QString();
    }
};
} // namespace

TEST_F(Ayuda, EachContextOpensItsPageInOneSharedWindow) {
    struct Caso {
        int contexto;
        const char* pagina;
    };
    // Unknown numbers, large or negative, fall back to the contents page.
    const Caso casos[] = {{ContextosAyuda::Principal, "principal.html"},
                          {ContextosAyuda::Bienvenida, "bienvenida.html"},
                          {ContextosAyuda::Contenido, "contenido.html"},
                          {999, "contenido.html"},
                          {-1, "contenido.html"}};
    frmAyuda* primera = nullptr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contexto);
        EXPECT_EQ(ContextosAyuda::Pagina(c.contexto), c.pagina);
        frmAyuda* v = frmAyuda::Mostrar(c.contexto);
        if (!primera) primera = v;
        // Every call returns the window from the first call, so the pages replace each other in
        // one window.
        EXPECT_EQ(v, primera);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(PaginaAbierta(), c.pagina);
        // A loaded page has a title; the links test requires a <title> in every page.
        EXPECT_FALSE(v->Navegador()->documentTitle().isEmpty()) << "the page was not loaded";
    }
}

TEST_F(Ayuda, AMissingPageSaysSoInsteadOfShowingNothing) {
    QTemporaryDir vacia;
    // An empty folder, so no page exists and the window's text must name the missing file.
    frmAyuda::FijarCarpeta(vacia.path());
    frmAyuda* v = frmAyuda::Mostrar(ContextosAyuda::Principal);
    EXPECT_TRUE(v->Navegador()->toPlainText().contains("principal.html"));
}

TEST_F(Ayuda, F1OpensTheContextOfTheNearestWidgetThatDeclaresOne) {
    QWidget principal;
    principal.setProperty(frmAyuda::Propiedad, ContextosAyuda::Principal);
    auto* campo = new QLineEdit(&principal);
    auto* marco = new QFrame(&principal);
    marco->setProperty(frmAyuda::Propiedad, ContextosAyuda::Bienvenida);
    auto* enMarco = new QLineEdit(marco);
    // The dialog has no property of its own, so F1 inside it walks up its parent chain to
    // principal's context.
    QDialog dialogo(&principal); // a screen opened over the main window, with no own context
    auto* enDialogo = new QLineEdit(&dialogo);
    QWidget ajena;
    auto* campoAjeno = new QLineEdit(&ajena);
    frmAyuda::InstalarF1(&principal);

    QTest::keyClick(campoAjeno, Qt::Key_F1);
    EXPECT_EQ(frmAyuda::Actual(), nullptr) << "F1 outside the installed window is not ours";

    struct Caso {
        QWidget* w;
        const char* pagina;
    };
    for (const Caso& c : {Caso{campo, "principal.html"}, Caso{enMarco, "bienvenida.html"},
                          Caso{enDialogo, "principal.html"}}) {
        QTest::keyClick(c.w, Qt::Key_F1);
        EXPECT_EQ(PaginaAbierta(), c.pagina);
    }
    // With no context anywhere up the chain, the table of contents.
    EXPECT_EQ(frmAyuda::ContextoDe(&ajena), ContextosAyuda::Contenido);
}

TEST(PaginasAyuda, EveryLinkLeadsToAPageOfTheHelpFolder) {
    const QDir carpeta(carpetaAyuda);
    // Any other html file in the folder is checked for a title and links too.
    const QStringList paginas = carpeta.entryList({"*.html"}, QDir::Files);
    for (const char* necesaria :
         {"contenido.html", "principal.html", "bienvenida.html", "actualizacion_tablas.html"})
        EXPECT_TRUE(paginas.contains(necesaria)) << necesaria;

    const QRegularExpression enlace(QStringLiteral("href=\"([^\"]*)\""));
    for (const QString& pagina : paginas) {
        QFile f(carpeta.filePath(pagina));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pagina.toStdString();
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(html.contains("<title>")) << pagina.toStdString();
        for (const auto& m : enlace.globalMatch(html)) {
            const QUrl destino(m.captured(1));
            // Links with a scheme (web or mail) or with no path, such as a bare "#anchor", are
            // skipped. Every other link must name a file relative to the folder.
            if (!destino.scheme().isEmpty() || destino.path().isEmpty()) continue;
            EXPECT_TRUE(carpeta.exists(destino.path()))
                << pagina.toStdString() << " -> " << destino.path().toStdString();
        }
    }
}
