/*
 * Checks how TORVTree builds a tree from node templates, some of which repeat once per row of a
 * SQL query, and how each node's key string encodes its code and the row keys above it. The
 * ArbolDatos fixture opens a small database of parent and child rows and hooks two callbacks into
 * the tree. One answers whether a check node is filled and records the code and row keys it was
 * asked with; the other builds a repeating row's caption from its code and Nombre. Templates are
 * added first, then ARB_CargarArbol builds the nodes, and a lazy repeating node gets only a
 * placeholder child until it is expanded. Other tests drive clicks and keys on the shown view and
 * compare node icons with the IconosTORV pictures.
 */
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "support/CarpetaPrueba.h"
#include "ui_kit/IconosTORV.h"
#include "ui_kit/TORVTree.h"

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Two parent rows (keys 12 and 30, the second with a quote in its name to show the value is
// bound) and child rows for the nested level.
class ArbolDatos : public ::testing::Test {
protected:
    void SetUp() override {
        // Row 40 is in group otro, so the bound group parameter must leave it out of the x'y
        // queries.
        db = CarpetaPrueba::Abrir(carpeta.Raiz() + "/arbol.db");
        Consultas::EjecutarScript(db,
                                  "CREATE TABLE Padres (Clave INTEGER, Grupo TEXT, Nombre TEXT);"
                                  "CREATE TABLE Hijos (Padre INTEGER, Num INTEGER);"
                                  "INSERT INTO Padres VALUES (12, 'x''y', 'doce');"
                                  "INSERT INTO Padres VALUES (30, 'x''y', 'treinta');"
                                  "INSERT INTO Padres VALUES (40, 'otro', 'cuarenta');"
                                  "INSERT INTO Hijos VALUES (12, 7), (30, 8), (30, 9)");
        arbol.ObjArbol(
            [this](long codigo, const QList<long>& filas) {
                preguntas << QList<long>{codigo} + filas;
                return llenos.contains(codigo);
            },
            [](long codigo, const QSqlRecord& fila) {
                // For example, row 12 under code 14000 gets the caption 14000:doce.
                return QString::number(codigo) + ":" + fila.value("Nombre").toString();
            });
    }

    // Folder 1 holds a plain node, a check node and one lazy repeating node per parent row of
    // the group; each row holds folder 3 with check node 4.
    void Plantillas(bool retrasada) {
        arbol.ARB_AgregarNodo(0, 1, TORVTree::NodoCarpeta, "Raiz");
        arbol.ARB_AgregarNodo(1, 13, TORVTree::NodoSimple, "Plano", TORVTree::Carga);
        arbol.ARB_AgregarNodo(1, 5, TORVTree::NodoCheck, "Dato");
        arbol.ARB_AgregarNodoIterador(1, 14000, db,
                                      "select * from Padres where Grupo = ? order by Clave",
                                      {"x'y"}, "Clave", retrasada, TORVTree::Agregar);
        arbol.ARB_AgregarNodo(14000, 3, TORVTree::NodoCarpeta, "Carpeta");
        arbol.ARB_AgregarNodo(3, 4, TORVTree::NodoCheck, "Hoja");
    }

    QStringList Textos(QTreeWidgetItem* nodo) const {
        QStringList t;
        for (int i = 0; i < nodo->childCount(); ++i)
            t << nodo->child(i)->text(0);
        return t;
    }

    CarpetaPrueba carpeta{false, false};
    QSqlDatabase db;
    TORVTree arbol;
    QList<long> llenos;
    QList<QList<long>> preguntas;
};

TEST(TORVTreeClaves, KeysCarryRowKeysOutermostFirstAndTheCodeLast) {
    struct Caso {
        QList<long> claves;
        QString clave;
    };
    // The list is the node code followed by the row keys, outermost first. The string is A, then
    // each row key, then the code, six digits each: {1001, 3, 40, 9} gives A 000003 000040 000009
    // 001001.
    const QList<Caso> casos = {
        {{4}, "A000004"},
        {{4, 12}, "A000012000004"},
        {{14000, 12}, "A000012014000"},
        {{5, 12, 7}, "A000012000007000005"},
        {{1001, 3, 40, 9}, "A000003000040000009001001"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TORVTree::ClaveNodo(c.claves), c.clave);
        EXPECT_EQ(TORVTree::ClavesDeClave(c.clave), c.claves) << c.clave.toStdString();
    }
    // A string whose digits do not split into groups of six, or an empty string, decodes to an
    // empty list.
    EXPECT_TRUE(TORVTree::ClavesDeClave("A00001").isEmpty());
    EXPECT_TRUE(TORVTree::ClavesDeClave("").isEmpty());
}

TEST_F(ArbolDatos, BuildsNodesWithKeysCaptionsAndImagesInTheOrderAdded) {
    // Only check node 5 is filled, so its image is Lleno while the check nodes under the rows stay
    // Vacio.
    llenos = {5};
    Plantillas(false);
    arbol.ARB_CargarArbol();

    QTreeWidget* v = arbol.Vista();
    ASSERT_EQ(v->topLevelItemCount(), 1);
    QTreeWidgetItem* raiz = v->topLevelItem(0);
    EXPECT_EQ(arbol.ClaveDe(raiz), "A000001");
    // Children come in the order they were added, with one repeating node per matching row in
    // Clave order, 12 before 30.
    EXPECT_EQ(Textos(raiz), QStringList({"Plano", "Dato", "14000:doce", "14000:treinta"}));
    EXPECT_EQ(arbol.ImagenDe(raiz), TORVTree::Cerrado);
    EXPECT_EQ(arbol.ImagenDe(arbol.Nodo("A000013")), TORVTree::Carga);
    EXPECT_EQ(arbol.ImagenDe(arbol.Nodo("A000005")), TORVTree::Lleno);
    EXPECT_EQ(arbol.ImagenDe(arbol.Nodo("A000030014000")), TORVTree::Agregar);

    // Each row has its own copy of the branch, keyed by the row.
    QTreeWidgetItem* hoja = arbol.Nodo("A000030000004");
    ASSERT_NE(hoja, nullptr);
    EXPECT_EQ(hoja->parent(), arbol.Nodo("A000030000003"));
    EXPECT_EQ(hoja->parent()->parent(), arbol.Nodo("A000030014000"));
    EXPECT_EQ(arbol.ImagenDe(hoja), TORVTree::Vacio);
    EXPECT_NE(arbol.Nodo("A000012000004"), nullptr);
    // Row 40 belongs to group otro, so no node is keyed with it.
    EXPECT_EQ(arbol.Nodo("A000040014000"), nullptr);

    // The marks were asked with the row keys of each check node.
    EXPECT_TRUE(preguntas.contains(QList<long>({5})));
    // A check node outside any repeating level is asked with its code alone; one under a row gets
    // that row's Clave after the code.
    EXPECT_TRUE(preguntas.contains(QList<long>({4, 12})));
    EXPECT_TRUE(preguntas.contains(QList<long>({4, 30})));
}

TEST_F(ArbolDatos, LazyBranchIsBuiltOnFirstExpansionOnly) {
    // With the lazy flag set, each row node holds only a NodoTemporal child until it is first
    // expanded.
    Plantillas(true);
    arbol.ARB_CargarArbol();
    QTreeWidgetItem* fila = arbol.Nodo("A000030014000");
    ASSERT_NE(fila, nullptr);
    EXPECT_EQ(Textos(fila), QStringList{TORVTree::NodoTemporal});
    // Temporary codes count from 1001 in the order the rows were added.
    EXPECT_NE(arbol.Nodo("A000012001001"), nullptr);
    EXPECT_NE(arbol.Nodo("A000030001002"), nullptr);
    EXPECT_EQ(arbol.Nodo("A000030000004"), nullptr);
    // Only the check node outside the repeating level was asked during load, because the check
    // nodes inside the unbuilt branches do not exist yet.
    EXPECT_EQ(preguntas, QList<QList<long>>({{5}}));
    preguntas.clear();

    // Expanding replaces the placeholder with the template's children and asks the new check node
    // once.
    fila->setExpanded(true);
    EXPECT_EQ(Textos(fila), QStringList{"Carpeta"});
    EXPECT_EQ(arbol.Nodo("A000030001002"), nullptr);
    QTreeWidgetItem* hoja = arbol.Nodo("A000030000004");
    ASSERT_NE(hoja, nullptr);
    EXPECT_EQ(preguntas, QList<QList<long>>({{4, 30}}));
    // The other row is still waiting.
    EXPECT_EQ(Textos(arbol.Nodo("A000012014000")), QStringList{TORVTree::NodoTemporal});

    // Collapsing and expanding again must not rebuild: the child count stays 1 and the same leaf
    // pointer comes back.
    fila->setExpanded(false);
    fila->setExpanded(true);
    EXPECT_EQ(fila->childCount(), 1);
    EXPECT_EQ(arbol.Nodo("A000030000004"), hoja);

    // Clear drops the templates as well as the nodes, and placeholder codes start again at 1001 on
    // the next load.
    arbol.Clear();
    EXPECT_EQ(arbol.Vista()->topLevelItemCount(), 0);
    EXPECT_TRUE(arbol.Plantillas().isEmpty());
    Plantillas(true);
    arbol.ARB_CargarArbol();
    EXPECT_NE(arbol.Nodo("A000012001001"), nullptr);
}

TEST_F(ArbolDatos, NestedRepeatingLevelReadsItsParentRowKey) {
    arbol.ARB_AgregarNodoIterador(0, 100, db, "select * from Padres where Grupo = ?", {"x'y"},
                                  "Clave", false, TORVTree::Agregar);
    arbol.ARB_AgregarNodoIterador(100, 200, db,
                                  "select Num, 'n' || Num as Nombre from Hijos where Padre = ?",
                                  {TreeItem::ValorClave("Clave")}, "Num", true, TORVTree::Agregar);
    arbol.ARB_AgregarNodo(200, 9, TORVTree::NodoCheck, "Dato");
    arbol.ARB_CargarArbol();

    EXPECT_EQ(Textos(arbol.Nodo("A000012000100")), QStringList({"200:n7"}));
    EXPECT_EQ(Textos(arbol.Nodo("A000030000100")), QStringList({"200:n8", "200:n9"}));
    // Expanding a nested lazy row rebuilds both levels' keys from the node.
    QTreeWidgetItem* fila = arbol.Nodo("A000030000009000200");
    ASSERT_NE(fila, nullptr);
    fila->setExpanded(true);
    QTreeWidgetItem* dato = arbol.Nodo("A000030000009000009");
    ASSERT_NE(dato, nullptr);
    // The check node inside is asked with code 9, then outer row 30, then inner row 9, which is
    // the same list its key decodes to.
    EXPECT_EQ(preguntas.last(), QList<long>({9, 30, 9}));
    EXPECT_EQ(TORVTree::ClavesDeClave(arbol.ClaveDe(dato)), QList<long>({9, 30, 9}));
}

TEST_F(ArbolDatos, FailedLazyQueryIsReportedAndCanBeRetried) {
    arbol.ARB_AgregarNodo(0, 1, TORVTree::NodoCarpeta, "Raiz");
    arbol.ARB_AgregarNodoIterador(1, 14000, db, "select * from Padres", {}, "Clave", true,
                                  TORVTree::Agregar);
    // The inner level's query runs only when a lazy outer row expands. Renaming its table after
    // the load therefore makes that first expansion fail.
    arbol.ARB_AgregarNodoIterador(14000, 200, db, "select Num from Hijos where Padre = ?",
                                  {TreeItem::ValorClave("Clave")}, "Num", false, TORVTree::Agregar);
    arbol.ARB_CargarArbol();
    QSignalSpy errores(&arbol, &TORVTree::ErrorDatos);
    Consultas::EjecutarScript(db, "ALTER TABLE Hijos RENAME TO Otros");
    QTreeWidgetItem* fila = arbol.Nodo("A000012014000");
    ASSERT_NE(fila, nullptr);
    fila->setExpanded(true);
    // The failure is reported once through ErrorDatos and the placeholder stays, so the branch can
    // still be built later.
    EXPECT_EQ(errores.count(), 1);
    EXPECT_EQ(Textos(fila), QStringList{TORVTree::NodoTemporal});

    Consultas::EjecutarScript(db, "ALTER TABLE Otros RENAME TO Hijos");
    // With the table back, a second expansion builds the branch and reports no new error.
    fila->setExpanded(true);
    EXPECT_EQ(errores.count(), 1);
    EXPECT_EQ(fila->childCount(), 1);
    EXPECT_NE(arbol.Nodo("A000012000007000200"), nullptr);

    // A query naming a level that does not enclose it is an error, not a silent null.
    arbol.Clear();
    // At top level there is no enclosing row with a Clave to bind, so loading throws ErrorBase.
    arbol.ARB_AgregarNodoIterador(0, 200, db, "select Num from Hijos where Padre = ?",
                                  {TreeItem::ValorClave("Clave")}, "Num", false, 0);
    EXPECT_THROW(arbol.ARB_CargarArbol(), ErrorBase);
}

TEST_F(ArbolDatos, FoldersOpenAndCloseAndMarksRefresh) {
    Plantillas(false);
    arbol.ARB_CargarArbol();
    // ARB_Expandir finds a node by its code followed by its row keys, as ClaveNodo does. Opening a
    // folder switches its image to Abierto and closing it switches it back to Cerrado.
    arbol.ARB_Expandir(true, {1});
    QTreeWidgetItem* raiz = arbol.Nodo("A000001");
    EXPECT_TRUE(raiz->isExpanded());
    EXPECT_EQ(arbol.ImagenDe(raiz), TORVTree::Abierto);
    arbol.ARB_Expandir(true, {3, 30});
    EXPECT_TRUE(arbol.Nodo("A000030000003")->isExpanded());
    arbol.ARB_Expandir(false, {1});
    EXPECT_EQ(arbol.ImagenDe(raiz), TORVTree::Cerrado);

    EXPECT_EQ(arbol.ImagenDe(arbol.Nodo("A000030000004")), TORVTree::Vacio);
    llenos = {4};
    preguntas.clear();
    // The refresh asks the callback again only for the node with these keys, so the same template
    // under row 12 keeps its old Vacio image.
    arbol.ARB_RefrescarNodo({4, 30});
    EXPECT_EQ(arbol.ImagenDe(arbol.Nodo("A000030000004")), TORVTree::Lleno);
    EXPECT_EQ(arbol.ImagenDe(arbol.Nodo("A000012000004")), TORVTree::Vacio);
    EXPECT_EQ(preguntas, QList<QList<long>>({{4, 30}}));
    EXPECT_EQ(arbol.ARB_ClavesArbol(), QList<long>({4, 30}));
    // Refreshing a missing node or a folder asks nothing.
    arbol.ARB_RefrescarNodo({4, 99});
    arbol.ARB_RefrescarNodo({3, 30});
    // Neither a key list with no matching node nor a folder asks the callback, so only the refresh
    // above was recorded.
    EXPECT_EQ(preguntas.size(), 1);
}

TEST_F(ArbolDatos, DoubleClickAndEnterChooseTheSelectedNode) {
    Plantillas(false);
    arbol.ARB_CargarArbol();
    arbol.resize(300, 400);
    arbol.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&arbol));
    QTreeWidget* v = arbol.Vista();
    v->expandAll();
    QSignalSpy elegidos(&arbol, &TORVTree::ArbolSeleccion);
    QWidget* vp = v->viewport();
    auto centro = [v](const QString& clave, TORVTree& a) {
        return v->visualItemRect(a.Nodo(clave)).center();
    };
    // A real double click: press and release, then the second press as a double click.
    auto dobleClic = [vp](Qt::MouseButton boton, QPoint donde) {
        QTest::mouseClick(vp, boton, {}, donde);
        QTest::mouseDClick(vp, boton, {}, donde);
    };

    // A single click only records the keys.
    QTest::mouseClick(vp, Qt::LeftButton, {}, centro("A000030000004", arbol));
    // A single click updates the keys ARB_ClavesArbol returns but does not emit ArbolSeleccion.
    EXPECT_EQ(arbol.ARB_ClavesArbol(), QList<long>({4, 30}));
    EXPECT_EQ(elegidos.count(), 0);

    dobleClic(Qt::LeftButton, centro("A000005", arbol));
    ASSERT_EQ(elegidos.count(), 1);
    EXPECT_EQ(arbol.ARB_ClavesArbol(), QList<long>({5}));

    // A right-button double click chooses nothing.
    dobleClic(Qt::RightButton, centro("A000012000004", arbol));
    EXPECT_EQ(elegidos.count(), 1);

    // A double click below the last node chooses nothing.
    v->setCurrentItem(arbol.Nodo("A000005"));
    // This point sits 3 pixels above the bottom of the viewport. The assert confirms no node is
    // there, since every node fits above it in the 400 pixel tall widget.
    const QPoint vacio(10, vp->height() - 3);
    ASSERT_EQ(v->itemAt(vacio), nullptr);
    dobleClic(Qt::LeftButton, vacio);
    EXPECT_EQ(elegidos.count(), 1);
    // Nor one whose first press was on another node than the one now selected.
    QTest::mouseClick(vp, Qt::LeftButton, {}, centro("A000013", arbol));
    // The current node moves to 5 between the click on 13 and the double click on 13, so the two
    // presses no longer match the selected node.
    v->setCurrentItem(arbol.Nodo("A000005"));
    QTest::mouseDClick(vp, Qt::LeftButton, {}, centro("A000013", arbol));
    EXPECT_EQ(elegidos.count(), 1);

    v->setCurrentItem(arbol.Nodo("A000012000004"));
    // Return and Enter both choose the current node and record its keys.
    QTest::keyClick(v, Qt::Key_Return);
    ASSERT_EQ(elegidos.count(), 2);
    EXPECT_EQ(arbol.ARB_ClavesArbol(), QList<long>({4, 12}));
    v->setCurrentItem(arbol.Nodo("A000013"));
    QTest::keyClick(v, Qt::Key_Enter);
    EXPECT_EQ(elegidos.count(), 3);
    EXPECT_EQ(arbol.ARB_ClavesArbol(), QList<long>({13}));
}

TEST_F(ArbolDatos, ReachingANodeWithTheArrowKeysRecordsItsKeysWithoutChoosingIt) {
    Plantillas(false);
    arbol.ARB_CargarArbol();
    arbol.resize(300, 400);
    arbol.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&arbol));
    QTreeWidget* v = arbol.Vista();
    v->expandAll();
    QSignalSpy elegidos(&arbol, &TORVTree::ArbolSeleccion);

    // Taking the focus makes a node current without selecting it: nothing is chosen yet.
    v->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(arbol.ARB_ClavesArbol().isEmpty());

    v->setCurrentItem(arbol.Nodo("A000012000003"));
    // With every node expanded, Down from folder 3 under row 12 reaches that row's check node 4.
    // The next Down reaches the following visible node, row 30's repeating node.
    QTest::keyClick(v, Qt::Key_Down);
    EXPECT_EQ(arbol.ARB_ClavesArbol(), QList<long>({4, 12}));
    QTest::keyClick(v, Qt::Key_Down);
    EXPECT_EQ(arbol.ARB_ClavesArbol(), QList<long>({14000, 30}));
    EXPECT_EQ(elegidos.count(), 0);
}

QImage Imagen(const QIcon& icono) {
    // Draws the icon at 16×16 so that icons can be compared pixel by pixel.
    return icono.pixmap(16, 16).toImage();
}

TEST(TORVTreeImagenes, EveryImageIndexHasAPictureOfItsOwn) {
    QList<QImage> vistas;
    // Every index from Abierto to Deducciones must draw a non-null picture unlike all earlier
    // ones, and the index just past Deducciones draws nothing.
    for (int i = TORVTree::Abierto; i <= TORVTree::Deducciones; ++i) {
        ASSERT_FALSE(IconosTORV::Arbol(i).isNull()) << i;
        const QImage imagen = Imagen(IconosTORV::Arbol(i));
        for (qsizetype j = 0; j < vistas.size(); ++j)
            EXPECT_NE(imagen, vistas[j]) << i << " looks like " << j;
        vistas << imagen;
    }
    EXPECT_TRUE(IconosTORV::Arbol(TORVTree::Deducciones + 1).isNull());
}

TEST_F(ArbolDatos, NodesShowThePictureOfTheirImage) {
    llenos = {5};
    Plantillas(false);
    arbol.ARB_CargarArbol();
    auto dibujo = [this](const QString& clave) { return Imagen(arbol.Nodo(clave)->icon(0)); };
    for (const QString& clave :
         QStringList{"A000001", "A000013", "A000005", "A000030014000", "A000030000004"})
        EXPECT_EQ(dibujo(clave), Imagen(IconosTORV::Arbol(arbol.ImagenDe(arbol.Nodo(clave)))))
            << clave.toStdString();
    EXPECT_EQ(dibujo("A000001"), Imagen(IconosTORV::Arbol(TORVTree::Cerrado)));
    // A change of image through expansion or refresh must also change the drawn icon, not just the
    // index.
    arbol.ARB_Expandir(true, {1});
    EXPECT_EQ(dibujo("A000001"), Imagen(IconosTORV::Arbol(TORVTree::Abierto)));
    llenos = {4};
    arbol.ARB_RefrescarNodo({4, 30});
    EXPECT_EQ(dibujo("A000030000004"), Imagen(IconosTORV::Arbol(TORVTree::Lleno)));
}

} // namespace
