/*
 * Builds a tree from templates registered with ARB_AgregarNodo and ARB_AgregarNodoIterador and
 * rendered by ARB_CargarArbol, each template hanging under the template whose code is its Padre (0
 * for top level). Fixed templates give one node each; iterator templates run their query and give
 * one node per row, adding that row's key to the path of row keys passed down, which later queries
 * can refer to by field name. Every node is filed in nodos under a text key made from its template
 * code and row keys, and clavesArbol holds the decoded key of the node last clicked, selected,
 * chosen or refreshed. Lazy branches get a placeholder child that AlExpandir swaps for the real
 * children on first expansion.
 */
#include "ui_kit/TORVTree.h"

#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "ui_kit/IconosTORV.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Extra data kept in column 0 of each node: its key text, template code, kind, image number and,
// for lazy loading, the row keys and key field names of its path.
enum Rol {
    RolClave = Qt::UserRole,
    RolCodigo,
    RolTipo,
    RolImagen,
    RolFilas,
    RolColumnas,
};
// Kinds of visible node; the temporary child of a lazy branch is its own kind so a node whose
// caption happens to read "nodotemporal" is never mistaken for it.
enum Tipo { TipoCarpeta = 0, TipoCheck = 1, TipoSimple = 2, TipoTemporal = 3 };

QString SeisDigitos(long valor) {
    // Pads to six digits, so 42 gives "000042"; ClavesDeClave relies on that fixed width when it
    // splits a key.
    return QStringLiteral("%1").arg(valor, 6, 10, QLatin1Char('0'));
}

QVariantList ListaVariante(const QList<long>& lista) {
    QVariantList v;
    for (long x : lista)
        v << QVariant::fromValue<qlonglong>(x);
    return v;
}

QList<long> ListaLarga(const QVariant& valor) {
    QList<long> lista;
    for (const QVariant& x : valor.toList())
        lista << static_cast<long>(x.toLongLong());
    return lista;
}
} // namespace

TORVTree::TORVTree(QWidget* parent) : QWidget(parent), vista(new QTreeWidget(this)) {
    vista->setObjectName(QStringLiteral("Vista"));
    vista->setColumnCount(1);
    vista->setHeaderHidden(true);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setIconSize(QSize(16, 16));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(1, 1, 1, 1);
    capa->addWidget(vista);
    // PonerImagen indexes this list directly by image number, so numbers outside it show no icon.
    for (int i = Abierto; i <= Deducciones; ++i)
        iconos << IconosTORV::Arbol(i);

    vista->installEventFilter(this);
    vista->viewport()->installEventFilter(this);
    connect(vista, &QTreeWidget::itemExpanded, this, &TORVTree::AlExpandir);
    connect(vista, &QTreeWidget::itemCollapsed, this, &TORVTree::AlColapsar);
    connect(vista, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* nodo) { clavesArbol = ClavesDeClave(ClaveDe(nodo)); });
    // Moving to a node with the keyboard is a click on it: a screen that acts on the selected
    // node must see the one the user reached with the arrows.
    connect(vista, &QTreeWidget::itemSelectionChanged, this, [this] {
        const auto elegidos = vista->selectedItems();
        if (!elegidos.isEmpty()) clavesArbol = ClavesDeClave(ClaveDe(elegidos.first()));
    });
}

void TORVTree::ObjArbol(FuncionCheck check, FuncionCaption caption) {
    esCheck = std::move(check);
    darCaption = std::move(caption);
}

void TORVTree::ARB_AgregarNodo(long padre, long codigo, int tipoNodo, const QString& caption,
                               int imagen) {
    TreeItem t;
    t.Padre = padre;
    t.Codigo = codigo;
    t.Caption = caption;
    t.carpeta = tipoNodo == NodoCarpeta;
    t.Check = tipoNodo == NodoCheck;
    // Folders start closed and check nodes unmarked; only plain nodes keep the given image.
    t.Imagen = t.carpeta ? Cerrado : t.Check ? Vacio : imagen;
    plantillas << t;
}

void TORVTree::ARB_AgregarNodoIterador(long padre, long codigo, const QSqlDatabase& db,
                                       const QString& sql, const QVariantList& valores,
                                       const QString& claveCampo, bool cargaRetrasada, int imagen) {
    TreeItem t;
    t.Padre = padre;
    t.Codigo = codigo;
    t.Iterador = true;
    t.Db = db;
    t.sql = sql;
    t.valores = valores;
    t.ClaveCampo = claveCampo;
    t.CargaRetrasada = cargaRetrasada;
    t.Imagen = imagen;
    plantillas << t;
}

void TORVTree::ARB_CargarArbol() {
    vista->clear();
    nodos.clear();
    // Building starts with the templates whose Padre is 0 and an empty path of row keys.
    Construir(nullptr, 0, {}, {});
}

QVariantList TORVTree::ValoresDe(const TreeItem& plantilla, const QList<long>& filas,
                                 const QStringList& columnas) const {
    QVariantList valores;
    for (const QVariant& v : plantilla.valores) {
        if (v.metaType() != QMetaType::fromType<TreeItem::ClaveFila>()) {
            valores << v;
            continue;
        }
        const QString campo = v.value<TreeItem::ClaveFila>().campo;
        qsizetype nivel = -1;
        // Searching from the innermost level, the nearest level whose key field matches (ignoring
        // case) supplies the value: with columnas ["id", "Id"] and campo "ID" it is filas[1].
        for (qsizetype i = columnas.size() - 1; i >= 0 && nivel < 0; --i)
            if (columnas[i].compare(campo, Qt::CaseInsensitive) == 0) nivel = i;
        // A placeholder with no matching level throws ErrorBase, which AlExpandir catches for lazy
        // branches.
        if (nivel < 0)
            throw ErrorBase(QStringLiteral("No hay un nivel del árbol con la clave %1").arg(campo));
        valores << QVariant::fromValue<qlonglong>(filas[nivel]);
    }
    return valores;
}

void TORVTree::Construir(QTreeWidgetItem* padre, long codigoPadre, const QList<long>& filas,
                         const QStringList& columnas) {
    // Copied: building a branch never adds templates, but the list must not move under us.
    const QList<TreeItem> lista = plantillas;
    for (const TreeItem& t : lista) {
        if (t.Padre != codigoPadre) continue;
        if (!t.Iterador) {
            QTreeWidgetItem* nodo = AgregarVisible(padre, t, filas, columnas, t.Caption);
            Hijos(nodo, t, filas, columnas);
            continue;
        }
        // Read every row first: captions and marks run queries of their own.
        QList<QSqlRecord> registros;
        QSqlQuery q = Consultas::Ejecutar(t.Db, t.sql, ValoresDe(t, filas, columnas));
        while (q.next())
            registros << q.record();
        // Each row's node and its descendants see the path extended by this template's key field
        // and the row's key value.
        const QStringList columnasFila = columnas + QStringList{t.ClaveCampo};
        for (const QSqlRecord& r : registros) {
            const long clave = static_cast<long>(r.value(t.ClaveCampo).toLongLong());
            const QList<long> filasFila = filas + QList<long>{clave};
            // Without a caption hook the row's key is shown as the caption.
            const QString caption = darCaption ? darCaption(t.Codigo, r) : QString::number(clave);
            QTreeWidgetItem* nodo = AgregarVisible(padre, t, filasFila, columnasFila, caption);
            Hijos(nodo, t, filasFila, columnasFila);
        }
    }
}

void TORVTree::Hijos(QTreeWidgetItem* nodo, const TreeItem& plantilla, const QList<long>& filas,
                     const QStringList& columnas) {
    // Lazy templates get only a placeholder now; the others recurse straight away into the
    // templates under this one.
    if (plantilla.CargaRetrasada)
        AgregarTemporal(nodo, filas);
    else
        Construir(nodo, plantilla.Codigo, filas, columnas);
}

QTreeWidgetItem* TORVTree::AgregarVisible(QTreeWidgetItem* padre, const TreeItem& t,
                                          const QList<long>& filas, const QStringList& columnas,
                                          const QString& caption) {
    // The key ends with the template code, so template code 5 under rows 12 and 7 gives
    // "A000012000007000005", filed in nodos for lookups by key.
    const QString clave = ClaveNodo(QList<long>{t.Codigo} + filas);
    auto* nodo = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(vista);
    nodo->setText(0, caption);
    nodo->setData(0, RolClave, clave);
    nodo->setData(0, RolCodigo, QVariant::fromValue<qlonglong>(t.Codigo));
    nodo->setData(0, RolTipo, t.carpeta ? TipoCarpeta : t.Check ? TipoCheck : TipoSimple);
    nodo->setData(0, RolFilas, ListaVariante(filas));
    nodo->setData(0, RolColumnas, columnas);
    nodos.insert(clave, nodo);
    if (t.Check)
        PonerImagen(nodo, esCheck && esCheck(t.Codigo, filas) ? Lleno : Vacio);
    else
        PonerImagen(nodo, t.carpeta ? Cerrado : t.Imagen);
    return nodo;
}

void TORVTree::AgregarTemporal(QTreeWidgetItem* nodo, const QList<long>& filas) {
    // Placeholder codes count up from ultimoTemporal, so after Clear the first is 1001; each is
    // filed in nodos like any other node.
    const long codigo = ++ultimoTemporal;
    auto* temporal = new QTreeWidgetItem(nodo);
    const QString clave = ClaveNodo(QList<long>{codigo} + filas);
    temporal->setText(0, NodoTemporal);
    temporal->setData(0, RolClave, clave);
    temporal->setData(0, RolCodigo, QVariant::fromValue<qlonglong>(codigo));
    temporal->setData(0, RolTipo, TipoTemporal);
    nodos.insert(clave, temporal);
}

void TORVTree::QuitarNodo(QTreeWidgetItem* nodo) {
    // Children go first so every key under the node leaves nodos before the items are deleted.
    while (nodo->childCount() > 0)
        QuitarNodo(nodo->child(0));
    nodos.remove(ClaveDe(nodo));
    delete nodo;
}

void TORVTree::PonerImagen(QTreeWidgetItem* nodo, int imagen) {
    nodo->setData(0, RolImagen, imagen);
    nodo->setIcon(0, imagen >= 0 && imagen < iconos.size() ? iconos[imagen] : QIcon());
}

void TORVTree::AlExpandir(QTreeWidgetItem* nodo) {
    if (nodo->data(0, RolTipo).toInt() == TipoCarpeta) PonerImagen(nodo, Abierto);
    // Only a branch whose sole child is the placeholder loads; one already loaded just expands.
    if (nodo->childCount() != 1 || nodo->child(0)->data(0, RolTipo).toInt() != TipoTemporal) return;
    QuitarNodo(nodo->child(0));
    const QList<long> filas = ListaLarga(nodo->data(0, RolFilas));
    const QStringList columnas = nodo->data(0, RolColumnas).toStringList();
    try {
        // The rows and key fields stored on the node let the lazy build resume with the same path
        // the eager build would have used.
        Construir(nodo, static_cast<long>(nodo->data(0, RolCodigo).toLongLong()), filas, columnas);
    } catch (const ErrorBase& e) {
        // Leave the branch as it was, so expanding it again tries again.
        while (nodo->childCount() > 0)
            QuitarNodo(nodo->child(0));
        AgregarTemporal(nodo, filas);
        // The placeholder is put back before collapsing, so the next expansion passes the
        // single-placeholder test above.
        nodo->setExpanded(false);
        emit ErrorDatos(e.Descripcion());
    }
}

void TORVTree::AlColapsar(QTreeWidgetItem* nodo) {
    if (nodo->data(0, RolTipo).toInt() == TipoCarpeta) PonerImagen(nodo, Cerrado);
}

void TORVTree::ARB_Expandir(bool expandir, const QList<long>& claves) {
    if (QTreeWidgetItem* nodo = Nodo(ClaveNodo(claves))) nodo->setExpanded(expandir);
}

void TORVTree::ARB_RefrescarNodo(const QList<long>& claves) {
    clavesArbol = claves;
    QTreeWidgetItem* nodo = Nodo(ClaveNodo(claves));
    // Only existing check nodes are refreshed; claves[0] is the template code and the rest the row
    // path, as ClaveNodo expects. clavesArbol is updated even when no node is found.
    if (!nodo || nodo->data(0, RolTipo).toInt() != TipoCheck || claves.isEmpty()) return;
    PonerImagen(nodo, esCheck && esCheck(claves[0], claves.mid(1)) ? Lleno : Vacio);
}

void TORVTree::Clear() {
    vista->clear();
    nodos.clear();
    plantillas.clear();
    clavesArbol.clear();
    // Clear also drops the templates, so the tree must be registered again before ARB_CargarArbol,
    // which on its own keeps them.
    ultimoTemporal = 1000;
}

QString TORVTree::ClaveNodo(const QList<long>& claves) {
    // An empty list gives ""; every filed key starts with "A".
    if (claves.isEmpty()) return {};
    QString clave = QStringLiteral("A");
    for (qsizetype i = 1; i < claves.size(); ++i)
        clave += SeisDigitos(claves[i]);
    return clave + SeisDigitos(claves[0]);
}

QList<long> TORVTree::ClavesDeClave(const QString& clave) {
    // The key must be "A" plus whole six-digit groups, and anything else decodes to an empty list.
    // The last group is the template code and goes first: "A000012000007000005" gives 5, 12, 7.
    if (clave.size() < 7 || (clave.size() - 1) % 6 != 0) return {};
    QList<long> claves{clave.right(6).toLong()};
    for (qsizetype i = 1; i + 6 < clave.size(); i += 6)
        claves << clave.mid(i, 6).toLong();
    return claves;
}

QString TORVTree::ClaveDe(const QTreeWidgetItem* nodo) const {
    return nodo ? nodo->data(0, RolClave).toString() : QString();
}

int TORVTree::ImagenDe(const QTreeWidgetItem* nodo) const {
    return nodo ? nodo->data(0, RolImagen).toInt() : -1;
}

void TORVTree::Elegir(QTreeWidgetItem* nodo) {
    clavesArbol = ClavesDeClave(ClaveDe(nodo));
    emit ArbolSeleccion();
}

bool TORVTree::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == vista->viewport()) {
        if (evento->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(evento);
            // The press position and button are kept for the double click that follows.
            posicionPulsada = m->position().toPoint();
            pulsadoDerecho = m->button() == Qt::RightButton;
        } else if (evento->type() == QEvent::MouseButtonDblClick) {
            // Only a left double click on the node that the first press selected chooses it.
            QTreeWidgetItem* actual = vista->currentItem();
            if (actual && actual->isSelected() && !pulsadoDerecho &&
                vista->itemAt(posicionPulsada) == actual)
                Elegir(actual);
        }
    } else if (objeto == vista && evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            QTreeWidgetItem* actual = vista->currentItem();
            if (actual && actual->isSelected()) Elegir(actual);
            // Return and Enter are consumed even when no node is selected.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
