#pragma once

#include <QString>

// The sort order of the clients and providers list. It opens sorted by name, descending; a click
// on the header of the sorted column reverses the order, a click on the other column sorts by
// it ascending. Refreshing the list keeps the order.
class OrdenClieProv {
public:
    // Grid columns as the header reports them.
    enum Columna { Nombre = 0, Cuit = 1 };

    void ClickEncabezado(int columna);
    Columna ColumnaOrden() const { return columna; }
    bool Descendente() const { return descendente; }
    // " order by <column> Asc|Desc" with the row code as tie-break, so equal names keep one order.
    QString Clausula() const;

private:
    Columna columna = Nombre;
    bool descendente = true;
};
