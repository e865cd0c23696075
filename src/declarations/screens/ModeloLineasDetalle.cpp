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
                                         QString importe, QObject* parent)
    : QSqlQueryModel(parent), tabla(std::move(tabla)), codigo(std::move(codigo)),
      fecha(std::move(fecha)), importe(std::move(importe)) {}

void ModeloLineasDetalle::Cargar(const QSqlDatabase& base, const SQLCondicion& filtro) {
    QSqlQuery q(base);
    q.setForwardOnly(false);
    if (!q.prepare(
            QStringLiteral("select %1, %2, %3 from %4 where ").arg(codigo, fecha, importe, tabla) +
            filtro.texto))
        throw ErrorBase(q.lastError().text());
    for (const QVariant& v : filtro.valores)
        q.addBindValue(v);
    if (!q.exec()) throw ErrorBase(q.lastError().text());
    setQuery(std::move(q));
    if (lastError().isValid()) throw ErrorBase(lastError().text());
}

int ModeloLineasDetalle::FilaDe(long buscado) {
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

void ModeloLineasDetalle::Disponer(QTableView& grilla, const QString& tituloFecha, int anchoFecha,
                                   const QString& tituloImporte, int anchoImporte) const {
    auto* modelo = const_cast<ModeloLineasDetalle*>(this);
    modelo->setHeaderData(ColFecha, Qt::Horizontal, tituloFecha);
    modelo->setHeaderData(ColImporte, Qt::Horizontal, tituloImporte);
    grilla.setColumnHidden(ColCodigo, true);
    // Widths come in twips (15 a pixel); the captions and a full date must still fit.
    const QFontMetrics fm = grilla.horizontalHeader()->fontMetrics();
    grilla.setColumnWidth(
        ColFecha,
        std::max({anchoFecha / 15, fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 16,
                  fm.horizontalAdvance(tituloFecha) + 16}));
    grilla.setColumnWidth(ColImporte,
                          std::max({anchoImporte / 15, fm.horizontalAdvance(tituloImporte) + 16,
                                    fm.horizontalAdvance(QStringLiteral("999.999.999,99")) + 16}));
}

QVariant ModeloLineasDetalle::data(const QModelIndex& indice, int rol) const {
    if (rol == Qt::DisplayRole && indice.column() == ColFecha)
        return a_c_generic(QSqlQueryModel::data(indice, rol)).Str_FechaMostrar();
    if (rol == Qt::DisplayRole && indice.column() == ColImporte)
        return Importe::DesdeBase(QSqlQueryModel::data(indice, rol)).Formatear();
    if (rol == Qt::TextAlignmentRole)
        return int((indice.column() == ColImporte ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    return QSqlQueryModel::data(indice, rol);
}
