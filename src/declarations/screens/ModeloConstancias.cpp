/*
 * Loads a certificate list (date, certificate number and amount, plus a hidden row code) from the
 * named table into a Qt SQL model and formats it for display. Cargar builds the query from the
 * column names, the caller's filter and the current sort, then sets the captions. FilaDe and
 * Codigo map between row codes and rows, fetching further rows when needed. Disponer sizes the
 * view's columns, and data formats dates and amounts and sets alignment.
 */
#include "declarations/screens/ModeloConstancias.h"

#include "common/Importe.h"
#include "common/a_c_generic.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

#include <algorithm>

// The sort keys are date, certificate and amount, in that order.
ModeloConstancias::ModeloConstancias(QString tabla, QString codigo, QString fecha,
                                     QString constancia, QString importe, QObject* parent)
    : QSqlQueryModel(parent), tabla(std::move(tabla)), codigo(std::move(codigo)),
      fecha(std::move(fecha)), constancia(std::move(constancia)), importe(std::move(importe)),
      orden({this->fecha, this->constancia, this->importe}) {}

void ModeloConstancias::Cargar(const QSqlDatabase& base, const SQLCondicion& filtro) {
    QSqlQuery q(base);
    // Column and table names are spliced into the text; only the filter's values are bound,
    // positionally, in the order of filter.valores.
    if (!q.prepare(QStringLiteral("select %1, %2, %3, %4 from %5 where ")
                       .arg(codigo, fecha, constancia, importe, tabla) +
                   filtro.texto + QStringLiteral(" order by ") + orden.Sql()))
        throw ErrorBase(q.lastError().text());
    for (const QVariant& v : filtro.valores)
        q.addBindValue(v);
    if (!q.exec()) throw ErrorBase(q.lastError().text());
    setQuery(std::move(q));
    // Errors are checked again after setQuery, separately from exec.
    if (lastError().isValid()) throw ErrorBase(lastError().text());
    setHeaderData(ColFecha, Qt::Horizontal, QStringLiteral("Fecha"));
    setHeaderData(ColConstancia, Qt::Horizontal, QStringLiteral("Constancia"));
    setHeaderData(ColImporte, Qt::Horizontal, QStringLiteral("Importe"));
}

int ModeloConstancias::FilaDe(long buscado) {
    // Walks the loaded rows; when it runs out it asks for the next batch, and returns -1 when no
    // more rows come.
    for (int fila = 0;; ++fila) {
        if (fila >= rowCount()) {
            if (!canFetchMore()) return -1;
            fetchMore();
            if (fila >= rowCount()) return -1;
        }
        if (Codigo(fila) == buscado) return fila;
    }
}

long ModeloConstancias::Codigo(int fila) const {
    if (fila < 0 || fila >= rowCount()) return 0;
    return long(QSqlQueryModel::data(index(fila, ColCodigo)).toLongLong());
}

void ModeloConstancias::Disponer(QTableView& grilla) const {
    grilla.setColumnHidden(ColCodigo, true);
    // Widths come in twips (15 a pixel); a full date and a 13-digit number must still fit.
    const QFontMetrics fm = grilla.horizontalHeader()->fontMetrics();
    // Each width is the larger of the twips floor (800/15 = 53 and 1600/15 = 106 pixels) and the
    // sample text plus 16 pixels of margin; a date sample of 60 pixels gives max(53, 76) = 76.
    grilla.setColumnWidth(
        ColFecha, std::max(800 / 15, fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 16));
    grilla.setColumnWidth(
        ColConstancia,
        std::max(1600 / 15, fm.horizontalAdvance(QStringLiteral("0000000000000")) + 16));
    grilla.setColumnWidth(
        ColImporte,
        std::max(1600 / 15, fm.horizontalAdvance(QStringLiteral("999.999.999,99")) + 16));
}

QVariant ModeloConstancias::data(const QModelIndex& indice, int rol) const {
    if (rol == Qt::DisplayRole && indice.column() == ColFecha)
        return a_c_generic(QSqlQueryModel::data(indice, rol)).Str_FechaMostrar();
    if (rol == Qt::DisplayRole && indice.column() == ColImporte)
        return Importe::DesdeBase(QSqlQueryModel::data(indice, rol)).Formatear();
    // Amounts are right-aligned, certificate numbers centred and the rest left-aligned, all
    // vertically centred.
    if (rol == Qt::TextAlignmentRole) {
        const Qt::Alignment h = indice.column() == ColImporte      ? Qt::AlignRight
                                : indice.column() == ColConstancia ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
        return int(h | Qt::AlignVCenter);
    }
    return QSqlQueryModel::data(indice, rol);
}
