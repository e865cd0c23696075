#pragma once

#include <QString>
#include <QStringList>

// The order of a detail screen's list: one of three columns (date, certificate number, amount),
// chosen by a click on its header. The list opens by date, newest first. A first click on a
// header sorts ascending; each further click on the same header turns the direction round.
class OrdenDetalle {
public:
    // `columnas`: the table's columns for header 0, 1 and 2 (fixed lists of the screens).
    explicit OrdenDetalle(QStringList columnas);

    // A click on header `columna` (other headers are ignored). Returns whether the order changed.
    bool Clic(int columna);
    // What follows "order by": the column and, when one applies, " Desc" or " Asc".
    QString Sql() const { return texto; }
    int Columna() const { return columna; }

private:
    void Aplicar(bool repetir);

    QStringList columnas;
    int columna = 0;
    int ultimoClic = -1;
    QChar direccion = QLatin1Char('A');
    QString texto;
};
