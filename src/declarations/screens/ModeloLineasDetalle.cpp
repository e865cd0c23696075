/*
 * Backs the detail lists with a Qt SQL model whose columns depend on whether the lines carry a
 * certificate number: code, date, an optional certificate, then amount. Titulos stores captions
 * and least widths, which PonerTitulos applies again after every load and in Disponer. After
 * ClicEncabezado changes the sort, the caller reloads with Cargar, which orders by it only when
 * certificates exist. FilaDe and Codigo map between codes and rows, fetching batches as needed,
 * and data formats dates and amounts and aligns the cells.
 */
#include "declarations/screens/ModeloLineasDetalle.h"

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

ModeloLineasDetalle::ModeloLineasDetalle(QString tabla, QString codigo, QString fecha,
                                         QString constancia, QString importe, QObject* parent)
    : QSqlQueryModel(parent), tabla(std::move(tabla)), codigo(std::move(codigo)),
      fecha(std::move(fecha)), constancia(std::move(constancia)), importe(std::move(importe)),
      orden({this->fecha, this->constancia, this->importe}) {}

std::optional<int> ModeloLineasDetalle::ColumnaConstancia() const {
    if (constancia.isEmpty()) return std::nullopt;
    // The certificate sits right after the date, at column 2, which pushes the amount to column 3.
    return ColFecha + 1;
}

void ModeloLineasDetalle::Titulos(const QString& fechaTitulo, int fechaAncho,
                                  const QString& importeTitulo, int importeAncho) {
    tituloFecha = fechaTitulo;
    anchoFecha = fechaAncho;
    tituloImporte = importeTitulo;
    anchoImporte = importeAncho;
    PonerTitulos();
}

void ModeloLineasDetalle::PonerTitulos() {
    setHeaderData(ColFecha, Qt::Horizontal, tituloFecha);
    if (const auto c = ColumnaConstancia())
        setHeaderData(*c, Qt::Horizontal, QStringLiteral("Constancia"));
    setHeaderData(ColumnaImporte(), Qt::Horizontal, tituloImporte);
}

bool ModeloLineasDetalle::ClicEncabezado(int columnaVista) {
    // Turns the view column into a sort key index: date 1 gives 0, certificate 2 gives 1, amount 3
    // gives 2. Without certificates the order is never touched and the result is false.
    return !constancia.isEmpty() && orden.Clic(columnaVista - ColFecha);
}

void ModeloLineasDetalle::Cargar(const QSqlDatabase& base, const SQLCondicion& filtro) {
    // Without a certificate column only three columns are selected, so the amount lands at column
    // 2, as ColumnaImporte expects.
    const QString columnas =
        constancia.isEmpty()
            ? QStringLiteral("%1, %2, %3").arg(codigo, fecha, importe)
            : QStringLiteral("%1, %2, %3, %4").arg(codigo, fecha, constancia, importe);
    QString sql = QStringLiteral("select %1 from %2 where ").arg(columnas, tabla) + filtro.texto;
    if (!constancia.isEmpty()) sql += QStringLiteral(" order by ") + orden.Sql();
    QSqlQuery q(base);
    // QSqlQueryModel reads rows by position, which a forward-only query does not allow.
    q.setForwardOnly(false);
    if (!q.prepare(sql)) throw ErrorBase(q.lastError().text());
    for (const QVariant& v : filtro.valores)
        q.addBindValue(v);
    if (!q.exec()) throw ErrorBase(q.lastError().text());
    setQuery(std::move(q));
    if (lastError().isValid()) throw ErrorBase(lastError().text());
    // Captions are applied again after setQuery, so each load ends with the stored captions in
    // place.
    PonerTitulos();
}

int ModeloLineasDetalle::FilaDe(long buscado) {
    // Codes of 0 or less are refused at once; Codigo also returns 0 for a row out of range.
    if (buscado <= 0) return -1;
    for (int fila = 0;; ++fila) {
        if (fila >= rowCount()) {
            if (!canFetchMore()) return -1;
            fetchMore();
            if (fila >= rowCount()) return -1;
        }
        if (Codigo(fila) == buscado) return fila;
    }
}

long ModeloLineasDetalle::Codigo(int fila) const {
    if (fila < 0 || fila >= rowCount()) return 0;
    return long(QSqlQueryModel::data(index(fila, ColCodigo)).toLongLong());
}

void ModeloLineasDetalle::Disponer(QTableView& grilla) {
    PonerTitulos();
    grilla.setColumnHidden(ColCodigo, true);
    // Widths come in twips (15 a pixel); the captions, a full date, a 13-digit number and the
    // largest amount must still fit.
    const QFontMetrics fm = grilla.horizontalHeader()->fontMetrics();
    const auto ancho = [&fm](const QString& texto) { return fm.horizontalAdvance(texto) + 16; };
    // The date width is the largest of the twips floor (800 gives 53 pixels), the date sample and
    // the caption, each sample with 16 pixels of margin.
    grilla.setColumnWidth(ColFecha, std::max({anchoFecha / 15, ancho(QStringLiteral("00/00/0000")),
                                              ancho(tituloFecha)}));
    if (const auto c = ColumnaConstancia())
        grilla.setColumnWidth(*c, std::max(1600 / 15, ancho(QStringLiteral("0000000000000"))));
    grilla.setColumnWidth(ColumnaImporte(),
                          std::max({anchoImporte / 15, ancho(QStringLiteral("999.999.999,99")),
                                    ancho(tituloImporte)}));
}

QVariant ModeloLineasDetalle::data(const QModelIndex& indice, int rol) const {
    const int columna = indice.column();
    if (rol == Qt::DisplayRole && columna == ColFecha)
        return a_c_generic(QSqlQueryModel::data(indice, rol)).Str_FechaMostrar();
    if (rol == Qt::DisplayRole && columna == ColumnaImporte())
        return Importe::DesdeBase(QSqlQueryModel::data(indice, rol)).Formatear();
    if (rol == Qt::TextAlignmentRole) {
        // The comparison with the optional is false when there is no certificate column, so then
        // only the amount column differs from left alignment.
        const Qt::Alignment h = columna == ColumnaImporte()      ? Qt::AlignRight
                                : columna == ColumnaConstancia() ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
        return int(h | Qt::AlignVCenter);
    }
    return QSqlQueryModel::data(indice, rol);
}
