#pragma once

#include "declarations/OrdenDetalle.h"

#include <QSqlQueryModel>

class QSqlDatabase;
class QTableView;
struct SQLCondicion;

// The list of a certificate screen: a hidden row code, a date, a certificate number and an
// amount, in the order the user chose by clicking a header, fetched lazily so a declaration with
// many lines opens at once.
class ModeloConstancias : public QSqlQueryModel {
public:
    static constexpr int ColCodigo = 0;
    static constexpr int ColFecha = 1;
    static constexpr int ColConstancia = 2;
    static constexpr int ColImporte = 3;

    // Names come from the screens' fixed lists: the table, its row code, and the date,
    // certificate and amount columns (which are also the three sortable columns).
    ModeloConstancias(QString tabla, QString codigo, QString fecha, QString constancia,
                      QString importe, QObject* parent = nullptr);

    // Reloads the declaration's lines in the current order. Throws ErrorBase.
    void Cargar(const QSqlDatabase& base, const SQLCondicion& filtro);
    // A click on the view's column; true when the order changed (the caller reloads).
    bool ClicEncabezado(int columnaVista) { return orden.Clic(columnaVista - ColFecha); }
    const OrdenDetalle& Orden() const { return orden; }

    // The row of the line with that code (fetching further as needed), or -1.
    int FilaDe(long codigo);
    long Codigo(int fila) const;
    // Hides the code column, sets captions, widths (twips) and alignments.
    void Disponer(QTableView& grilla) const;

    QVariant data(const QModelIndex& indice, int rol) const override;

private:
    QString tabla, codigo, fecha, constancia, importe;
    OrdenDetalle orden;
};
