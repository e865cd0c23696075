#pragma once

#include <QSqlQueryModel>

class QSqlDatabase;
class QTableView;
struct SQLCondicion;

// The list of a detail screen: a hidden row code, a date and an amount, fetched lazily so a
// declaration with many lines opens at once. Dates show as dd/mm/yyyy and amounts, stored in
// ten-thousandths, with the screen pattern.
class ModeloLineasDetalle : public QSqlQueryModel {
public:
    static constexpr int ColCodigo = 0;
    static constexpr int ColFecha = 1;
    static constexpr int ColImporte = 2;

    // `tabla`, `codigo`, `fecha` and `importe` come from the screens' fixed names.
    ModeloLineasDetalle(QString tabla, QString codigo, QString fecha, QString importe,
                        QObject* parent = nullptr);

    // Reloads the declaration's lines. Throws ErrorBase.
    void Cargar(const QSqlDatabase& base, const SQLCondicion& filtro);
    // The row of the line with that code (fetching further as needed), or -1.
    int FilaDe(long codigo);
    long Codigo(int fila) const;
    // Hides the code column and sets the captions and widths of the other two.
    void Disponer(QTableView& grilla, const QString& tituloFecha, int anchoFecha,
                  const QString& tituloImporte, int anchoImporte) const;

    QVariant data(const QModelIndex& indice, int rol) const override;

private:
    QString tabla, codigo, fecha, importe;
};
