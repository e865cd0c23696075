/*
 * Wraps a QTreeWidget with clickable headers as a flat list whose rows carry a key and an image
 * number in column 0's data roles. Columns are added one at a time, each appending its sort order
 * and alignment, so AgregarItem and the header click can index them by column. GetItems resolves a
 * key or a 1-based position, and Eliminar and Seleccionar go through it. Clicks and keyboard moves
 * become ItemClick signals, and in check mode double clicks and Space toggle the row's mark.
 */
#include "ui_kit/TORVList.h"

#include "ui_kit/IconosTORV.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int RolClave = Qt::UserRole;
// The image number is kept apart from the icon so ImagenDe and Alternar can read which mark a row
// shows.
constexpr int RolImagen = Qt::UserRole + 1;
} // namespace

TORVList::TORVList(QWidget* parent) : QWidget(parent) {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(1, 1, 1, 1);
    lista = new QTreeWidget(this);
    lista->setObjectName(QStringLiteral("Lista"));
    lista->setRootIsDecorated(false);
    lista->setUniformRowHeights(true);
    lista->setAllColumnsShowFocus(true);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setColumnCount(0);
    lista->header()->setSectionsClickable(true);
    lista->header()->setSortIndicatorShown(false);
    lista->installEventFilter(this);
    capa->addWidget(lista);
    setFocusProxy(lista);
    // A label's underlined letter only moves the focus to a buddy that takes focus itself.
    setFocusPolicy(lista->focusPolicy());

    connect(lista->header(), &QHeaderView::sectionClicked, this, &TORVList::ClicEncabezado);
    connect(lista, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { emit ItemClick(i); });
    // Moving through the rows with the keyboard is a click on each.
    connect(lista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* actual) {
        // Mouse presses already raise itemClicked, so the left-button test keeps a click from
        // emitting ItemClick twice; selections made by code set eligiendo, and rows that change
        // while the list has no focus are skipped too.
        if (!eligiendo && actual && lista->hasFocus() &&
            !(QApplication::mouseButtons() & Qt::LeftButton))
            emit ItemClick(actual);
    });
    connect(lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) {
        if (modoCheck) Alternar(i);
    });
}

void TORVList::AgregarColumna(const QString& texto, int ancho, int centrar) {
    const int n = lista->columnCount();
    QTreeWidgetItem* cabecera = lista->headerItem();
    lista->setColumnCount(n + 1);
    cabecera->setText(n, texto);
    const Qt::Alignment a = centrar == 2   ? Qt::AlignHCenter
                            : centrar == 1 ? Qt::AlignRight
                                           : Qt::AlignLeft;
    cabecera->setTextAlignment(n, a | Qt::AlignVCenter);
    // Widths come in twips at 15 per pixel: 1500 gives a 100-pixel column.
    lista->setColumnWidth(n, ancho / 15);
    // New columns start ascending, so their first header click sorts ascending.
    ordenes << Qt::AscendingOrder;
    alineaciones << a;
}

QTreeWidgetItem* TORVList::AgregarItem(const QString& clave, const QString& texto, int imagen,
                                       const QVariantList& datos) {
    auto* item = new QTreeWidgetItem(lista);
    item->setData(0, RolClave, clave);
    item->setText(0, texto);
    setImagen(item, imagen);
    for (int i = 0; i < datos.size(); ++i)
        item->setText(i + 1, datos[i].toString());
    // Only the alignments of the columns added so far are applied, so a row added before a later
    // AgregarColumna keeps the default alignment in that column.
    for (int c = 0; c < alineaciones.size(); ++c)
        item->setTextAlignment(c, alineaciones[c] | Qt::AlignVCenter);
    return item;
}

void TORVList::setImagen(QTreeWidgetItem* item, int imagen) {
    if (!item) return;
    item->setData(0, RolImagen, imagen);
    item->setIcon(0, IconosTORV::Lista(imagen));
}

QString TORVList::Clave(const QTreeWidgetItem* item) {
    return item ? item->data(0, RolClave).toString() : QString();
}

int TORVList::ImagenDe(const QTreeWidgetItem* item) {
    return item ? item->data(0, RolImagen).toInt() : -1;
}

void TORVList::Clear() {
    lista->clear();
}

QTreeWidgetItem* TORVList::GetItems(const QVariant& indice) const {
    if (indice.typeId() == QMetaType::QString) {
        const QString clave = indice.toString();
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            if (Clave(lista->topLevelItem(i)) == clave) return lista->topLevelItem(i);
        return nullptr;
    }
    bool ok = false;
    const int posicion = indice.toInt(&ok);
    // Positions are 1-based: 1 is the first row, and 0 or a number past the end gives topLevelItem
    // an out-of-range index, which yields nullptr.
    return ok ? lista->topLevelItem(posicion - 1) : nullptr;
}

void TORVList::Eliminar(const QVariant& indice) {
    // An unknown key or position gives nullptr, and deleting it does nothing.
    delete GetItems(indice);
}

void TORVList::Seleccionar(const QVariant& indice) {
    QTreeWidgetItem* item = GetItems(indice);
    if (!item) return;
    eligiendo = true;
    lista->setCurrentItem(item);
    lista->scrollToItem(item);
    eligiendo = false;
}

QTreeWidgetItem* TORVList::GetISelectedItem() const {
    const auto elegidos = lista->selectedItems();
    return elegidos.isEmpty() ? nullptr : elegidos.first();
}

int TORVList::GetCantFilas() const {
    return lista->topLevelItemCount();
}

void TORVList::Ordenar(int tipoOrden, int columna) {
    if (columna < 0 || columna >= lista->columnCount()) return;
    const Qt::SortOrder orden = tipoOrden == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    ordenes[columna] = orden;
    columnaOrden = columna;
    lista->sortItems(columna, orden);
    lista->header()->setSortIndicatorShown(true);
    lista->header()->setSortIndicator(columna, orden);
}

void TORVList::ClicEncabezado(int columna) {
    if (columna < 0 || columna >= ordenes.size()) return;
    Qt::SortOrder orden = ordenes[columna];
    // Only the column already sorted flips: clicking a new column reuses the order it last had,
    // and clicking it again reverses that.
    if (columna == columnaOrden)
        orden = orden == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    Ordenar(orden == Qt::DescendingOrder ? 1 : 0, columna);
}

void TORVList::SetCheckList() {
    modoCheck = true;
}

void TORVList::Alternar(QTreeWidgetItem* item) {
    if (!item) return;
    // Any image other than marcado, a plain one included, toggles to marcado.
    setImagen(item, ImagenDe(item) == marcado ? desmarcado : marcado);
}

bool TORVList::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == lista && modoCheck && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space && lista->currentItem()) {
        Alternar(lista->currentItem());
        // Space is consumed so the tree does not act on it as well.
        return true;
    }
    return QWidget::eventFilter(objeto, e);
}
