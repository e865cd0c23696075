#pragma once

class QAbstractItemModel;
class QTableView;
class QWidget;

// The list of an editing screen: read-only rows over `modelo`, one whole row selected at a time,
// no row numbers, and Tab leaving the grid instead of walking its cells.
QTableView* CrearGrillaRegistros(QAbstractItemModel* modelo, QWidget* padre);
