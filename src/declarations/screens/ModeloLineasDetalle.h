#pragma once

#include "declarations/OrdenDetalle.h"

#include <QSqlQueryModel>

#include <optional>

class QSqlDatabase;
class QTableView;
struct SQLCondicion;

// The list of a detail screen: a hidden row code, a date, a certificate number when the lines
// carry one, and an amount, fetched lazily so a declaration with many lines opens at once. Dates
// show as dd/mm/yyyy and amounts, stored in ten-thousandths, with the screen pattern. A list with
// certificate numbers is sorted by a click on the date, number or amount header; one without
// keeps the table's own order.
class ModeloLineasDetalle : public QSqlQueryModel {
public:
    static constexpr int ColCodigo = 0;
    static constexpr int ColFecha = 1;

    // Names come from the screens' fixed lists: the table, its row code, the date column, the
    // certificate column (empty when the lines have none) and the amount column.
    ModeloLineasDetalle(QString tabla, QString codigo, QString fecha, QString constancia,
                        QString importe, QObject* parent = nullptr);

    // The certificate column, when the list has one, and the amount column.
    std::optional<int> ColumnaConstancia() const;
    int ColumnaImporte() const { return constancia.isEmpty() ? ColFecha + 1 : ColFecha + 2; }

    // Captions and least widths (twips) of the date and amount columns.
    void Titulos(const QString& fecha, int anchoFecha, const QString& importe, int anchoImporte);

    // Reloads the declaration's lines in the current order. Throws ErrorBase.
    void Cargar(const QSqlDatabase& base, const SQLCondicion& filtro);
    // A click on the view's column; true when the order changed (the caller reloads). A list
    // without certificate numbers is not sorted.
    bool ClicEncabezado(int columnaVista);
    const OrdenDetalle& Orden() const { return orden; }

    // The row of the line with that code (fetching further as needed), or -1.
    int FilaDe(long codigo);
    long Codigo(int fila) const;
    // Hides the code column, sets captions, widths and alignments.
    void Disponer(QTableView& grilla);

    QVariant data(const QModelIndex& indice, int rol) const override;

private:
    void PonerTitulos();

    QString tabla, codigo, fecha, constancia, importe;
    QString tituloFecha = QStringLiteral("Fecha");
    QString tituloImporte = QStringLiteral("Importe");
    int anchoFecha = 800;
    int anchoImporte = 1600;
    OrdenDetalle orden;
};
