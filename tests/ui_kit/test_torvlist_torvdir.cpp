/*
 * Drives a TORVList and a TORVDir through real mouse clicks, key presses and direct calls, then
 * checks what each widget shows and reports. The ListaDomicilios fixture fills a three-column list
 * with rows keyed A1 to A3 and puts it on screen, so that clicks land on real item and header
 * rectangles; its helpers read one column from top to bottom and click a header section or an
 * item. The SelectorCarpetas fixture builds a Destino/Sub tree inside a temporary folder. It
 * replaces the file-manager and text-prompt hooks with lambdas that record each call and return
 * values the test sets first, and it collects every message in a recording message box.
 */
#include "common/clsMsgBoxGrabado.h"
#include "ui_kit/TORVDir.h"
#include "ui_kit/TORVList.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Addresses as the address window lists them.
class ListaDomicilios : public ::testing::Test {
protected:
    // Each test starts from the same three rows. A3 uses the nota1 image and the other two use
    // persona, so reading the images can tell them apart.
    void SetUp() override {
        lista.AgregarColumna("Calle", 2000, 0);
        lista.AgregarColumna("Nro", 500, 1);
        lista.AgregarColumna("Localidad", 1000, 2);
        lista.AgregarItem("A1", "Mitre", TORVList::persona, {"120", "Rosario"});
        lista.AgregarItem("A2", "Belgrano", TORVList::persona, {"45", "Azul"});
        lista.AgregarItem("A3", "Sarmiento", TORVList::nota1, {"9", "Tandil"});
        lista.resize(400, 300);
        lista.show();
        // Waiting for the window to be exposed lets the view lay out its rows, so visualItemRect
        // and header section positions are real when the click helpers use them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    }
    // GetItems(int) counts rows from 1, so the loop runs from 1 to GetCantFilas() inclusive. For
    // the fixture, Columna(0) starts as Mitre, Belgrano, Sarmiento.
    QStringList Columna(int c) const {
        QStringList r;
        for (int i = 1; i <= lista.GetCantFilas(); ++i)
            r << lista.GetItems(i)->text(c);
        return r;
    }
    // Clicks 5 pixels inside the left edge of section c, half way down the header, which lands on
    // that section whatever its width.
    void ClicEncabezado(int c) {
        QHeaderView* h = lista.Lista()->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2));
    }
    void DobleClic(QTreeWidgetItem* item) {
        const QRect r = lista.Lista()->visualItemRect(item);
        QTest::mouseDClick(lista.Lista()->viewport(), Qt::LeftButton, {}, r.center());
    }
    TORVList lista;
};
} // namespace

TEST_F(ListaDomicilios, RowsAreReachedByPositionOrKey) {
    EXPECT_EQ(lista.GetCantFilas(), 3);
    EXPECT_EQ(lista.Lista()->headerItem()->text(1), "Nro");
    // The width passed to AgregarColumna is divided by 15: 2000 / 15 is 133 after integer
    // division.
    EXPECT_EQ(lista.Lista()->columnWidth(0), 2000 / 15);
    EXPECT_EQ(lista.GetItems("A2")->text(2), "Azul");
    EXPECT_EQ(TORVList::Clave(lista.GetItems(1)), "A1");
    EXPECT_EQ(TORVList::ImagenDe(lista.GetItems("A3")), TORVList::nota1);
    EXPECT_FALSE(lista.GetItems("A3")->icon(0).isNull());
    // Both an unknown key and a position past the last row (4 with 3 rows) give nullptr.
    EXPECT_EQ(lista.GetItems("A9"), nullptr);
    EXPECT_EQ(lista.GetItems(4), nullptr);

    QStringList clics;
    QObject::connect(&lista, &TORVList::ItemClick,
                     [&](QTreeWidgetItem* item) { clics << TORVList::Clave(item); });
    lista.Seleccionar("A3");
    EXPECT_EQ(TORVList::Clave(lista.GetISelectedItem()), "A3");
    lista.Seleccionar(1);
    EXPECT_EQ(TORVList::Clave(lista.GetISelectedItem()), "A1");
    EXPECT_EQ(clics.count(), 0); // selecting from code is no click

    // Only this real click fires ItemClick, so clics ends up holding just A2.
    QTest::mouseClick(lista.Lista()->viewport(), Qt::LeftButton, {},
                      lista.Lista()->visualItemRect(lista.GetItems("A2")).center());
    EXPECT_EQ(clics, QStringList{"A2"});

    lista.Eliminar("A2");
    lista.Eliminar(1);
    EXPECT_EQ(lista.GetCantFilas(), 1);
    EXPECT_EQ(TORVList::Clave(lista.GetItems(1)), "A3");
    lista.Clear();
    EXPECT_EQ(lista.GetCantFilas(), 0);
}

TEST_F(ListaDomicilios, HeaderClicksSortAndEachColumnRemembersItsOrder) {
    // Starting from insertion order, the first click on column 0 sorts it ascending.
    ClicEncabezado(0);
    EXPECT_EQ(Columna(0), (QStringList{"Belgrano", "Mitre", "Sarmiento"}));
    ClicEncabezado(0); // the sorted column again: reversed
    EXPECT_EQ(Columna(0), (QStringList{"Sarmiento", "Mitre", "Belgrano"}));
    ClicEncabezado(2); // another column: ascending the first time
    EXPECT_EQ(Columna(2), (QStringList{"Azul", "Rosario", "Tandil"}));
    ClicEncabezado(0); // back: in the order it had last
    EXPECT_EQ(Columna(0), (QStringList{"Sarmiento", "Mitre", "Belgrano"}));
    ClicEncabezado(0);
    EXPECT_EQ(Columna(0), (QStringList{"Belgrano", "Mitre", "Sarmiento"}));

    // Called directly, Ordenar(1, 2) is expected to leave column 2 descending, the reverse of what
    // the first header click on it gave.
    lista.Ordenar(1, 2);
    EXPECT_EQ(Columna(2), (QStringList{"Tandil", "Rosario", "Azul"}));
}

TEST_F(ListaDomicilios, DoubleClickMarksRowsOnlyInCheckMode) {
    QTreeWidgetItem* fila = lista.GetItems("A1");
    lista.setImagen(fila, TORVList::desmarcado);
    DobleClic(fila);
    EXPECT_EQ(TORVList::ImagenDe(fila), TORVList::desmarcado);

    lista.SetCheckList();
    DobleClic(fila);
    EXPECT_EQ(TORVList::ImagenDe(fila), TORVList::marcado);
    DobleClic(fila);
    EXPECT_EQ(TORVList::ImagenDe(fila), TORVList::desmarcado);
    // Space toggles the mark as well. The row must be selected and the view focused for the key to
    // reach it.
    lista.Seleccionar("A1");
    lista.Lista()->setFocus();
    QTest::keyClick(lista.Lista(), Qt::Key_Space);
    EXPECT_EQ(TORVList::ImagenDe(fila), TORVList::marcado);
}

namespace {
class SelectorCarpetas : public ::testing::Test {
protected:
    void SetUp() override {
        // Destino/Sub gives setPath a folder that exists and gives the folder list a subfolder to
        // open.
        ASSERT_TRUE(QDir(raiz.path()).mkpath("Destino/Sub"));
        dir.setPath(raiz.path() + "/Destino");
        // The hooks keep every call inside the test. Each call is recorded and answered with
        // explorar or respuesta, which a test changes before clicking.
        dir.AbrirExplorador = [this](const QString& c) {
            abiertas << c;
            return explorar;
        };
        dir.PedirTexto = [this](const QString& texto, const QString& titulo) {
            preguntas << texto + "|" + titulo;
            return respuesta;
        };
    }
    QString Destino() const { return QDir::cleanPath(raiz.path() + "/Destino"); }

    QTemporaryDir raiz;
    clsMsgBoxGrabado mensajes;
    // TORVDir is built with mensajes, so mensajes must be declared, and therefore constructed,
    // before dir.
    TORVDir dir{mensajes};
    bool explorar = true;
    QString respuesta;
    QStringList abiertas, preguntas;
};
} // namespace

TEST_F(SelectorCarpetas, ShowsTheChosenFolderAndMovesOnlyToFoldersThatExist) {
    EXPECT_EQ(dir.Caption(), "Destino");
    EXPECT_EQ(dir.Path(), Destino());
    EXPECT_EQ(dir.Etiqueta()->text(), QDir::toNativeSeparators(Destino()));
    // A folder that does not exist is ignored and the current path stays.
    dir.setPath(raiz.path() + "/NoExiste");
    EXPECT_EQ(dir.Path(), Destino());

    // Opening a subfolder from the list.
    QListWidgetItem* sub = dir.Carpetas()->findItems("Sub", Qt::MatchEndsWith).value(0);
    ASSERT_NE(sub, nullptr);
    // Emitting itemActivated directly does what activating the entry would do, without needing the
    // widget on screen.
    emit dir.Carpetas()->itemActivated(sub);
    EXPECT_EQ(dir.Path(), Destino() + "/Sub");
    EXPECT_EQ(dir.Etiqueta()->text(), QDir::toNativeSeparators(Destino() + "/Sub"));
}

TEST_F(SelectorCarpetas, CreatesAFolderInsideTheCurrentOneOrSaysWhyNot) {
    // The surrounding spaces are trimmed: the folder is created as "Enero 2005" and becomes the
    // current path.
    respuesta = "  Enero 2005 ";
    dir.findChild<QPushButton*>("cmdCrear")->click();
    EXPECT_EQ(preguntas.value(0), "Ingrese el nombre para la carpeta nueva|Nueva carpeta");
    EXPECT_TRUE(QDir(Destino() + "/Enero 2005").exists());
    EXPECT_EQ(dir.Path(), Destino() + "/Enero 2005");
    EXPECT_TRUE(mensajes.mensajes.isEmpty());

    dir.setPath(Destino());
    // An existing folder, a name holding a separator, and the parent reference each must give
    // exactly one error quoting the full path, and each must leave the path unchanged.
    for (const QString& nombre : {QString("Sub"), QString("a/b"), QString("..")}) {
        SCOPED_TRACE(nombre.toStdString());
        mensajes.Limpiar();
        respuesta = nombre;
        dir.findChild<QPushButton*>("cmdCrear")->click();
        ASSERT_EQ(mensajes.mensajes.size(), 1);
        EXPECT_EQ(mensajes.Ultimo(), "Imposible crear la carpeta " +
                                         QDir::toNativeSeparators(Destino() + "/") + nombre);
        EXPECT_EQ(mensajes.mensajes[0].titulo, "Error:");
        EXPECT_EQ(dir.Path(), Destino());
    }
    mensajes.Limpiar();
    // An empty answer counts as a cancelled prompt, so nothing is created and no message is shown.
    respuesta = ""; // cancelled
    dir.findChild<QPushButton*>("cmdCrear")->click();
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
}

TEST_F(SelectorCarpetas, ExamineOpensTheFileManagerOnTheFolderOrTheProgramsOwnView) {
    QStringList vistas;
    QString elegida;
    dir.VerCarpeta = [&](const QString& c) {
        vistas << c;
        return elegida;
    };
    // With explorar true, the file manager hook receives the current folder and the program's own
    // view is never opened.
    dir.findChild<QPushButton*>("cmdExaminar")->click();
    EXPECT_EQ(abiertas, QStringList{Destino()});
    EXPECT_TRUE(vistas.isEmpty());

    // No file manager: the own view opens on the folder; cancelled, nothing changes.
    explorar = false;
    dir.findChild<QPushButton*>("cmdExaminar")->click();
    EXPECT_EQ(vistas, QStringList{Destino()});
    EXPECT_EQ(dir.Path(), Destino());
    // A folder chosen there becomes the chosen one.
    elegida = Destino() + "/Sub";
    dir.findChild<QPushButton*>("cmdExaminar")->click();
    EXPECT_EQ(dir.Path(), Destino() + "/Sub");
    EXPECT_TRUE(mensajes.mensajes.isEmpty()) << mensajes.Ultimo().toStdString();
}

TEST_F(SelectorCarpetas, TheOwnFolderViewIsAQtDialogOnTheFolderThatSaysWhy) {
    explorar = false;
    QString titulo, carpeta;
    // The click blocks inside the dialog's own event loop, so a 10 ms timer polls from within that
    // loop for the modal QFileDialog. It reads the dialog's title and folder, then rejects it so
    // the click can return.
    QTimer sondeo;
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        auto* vista = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!vista) return;
        sondeo.stop();
        titulo = vista->windowTitle();
        carpeta = QDir::cleanPath(vista->directory().absolutePath());
        vista->reject();
    });
    // If no QFileDialog ever turns up, this 5 second watchdog closes whatever modal widget is
    // open, so the test fails instead of hanging.
    QTimer vigia;
    vigia.setSingleShot(true);
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (auto* m = QApplication::activeModalWidget()) m->close();
    });
    vigia.start(5000);
    sondeo.start(10);
    dir.findChild<QPushButton*>("cmdExaminar")->click();
    EXPECT_EQ(titulo, "Examinar carpeta (no hay un explorador de archivos instalado)");
    EXPECT_EQ(carpeta, Destino());
    EXPECT_EQ(dir.Path(), Destino());
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
}

TEST_F(SelectorCarpetas, AnUnreadableDriveLeavesNoFolderChosen) {
    // The second drive points at a path that was never created, so reading it fails.
    dir.CargarUnidades({raiz.path(), raiz.path() + "/unidad-ausente"});
    dir.ElegirUnidad(1);
    EXPECT_EQ(mensajes.Ultimo(), "No se puede leer la unidad seleccionada.");
    EXPECT_EQ(mensajes.mensajes.last().titulo, "Error:");
    EXPECT_EQ(dir.Path(), "");
    EXPECT_EQ(dir.Etiqueta()->text(), "");

    // Choosing the readable drive again selects its root, and the combo box index follows.
    dir.ElegirUnidad(0);
    EXPECT_EQ(dir.Path(), QDir::cleanPath(raiz.path()));
    EXPECT_EQ(dir.Unidades()->currentIndex(), 0);
}
