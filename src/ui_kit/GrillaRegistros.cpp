/*
 * Builds the read-only, one-row-at-a-time table view used by editing screens.
 */
#include "ui_kit/GrillaRegistros.h"

#include <QHeaderView>
#include <QTableView>

// The view is parented to `padre`, which deletes it; setModel does not take ownership of `modelo`.
QTableView* CrearGrillaRegistros(QAbstractItemModel* modelo, QWidget* padre) {
    auto* grilla = new QTableView(padre);
    grilla->setObjectName(QStringLiteral("Grilla"));
    grilla->setModel(modelo);
    grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grilla->setTabKeyNavigation(false);
    grilla->verticalHeader()->hide();
    return grilla;
}
