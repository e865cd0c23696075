#pragma once

#include "declarations/screens/ModeloLineasDetalle.h"

// The list of a certificate screen: code, date, certificate number and amount, sorted by a click
// on a header.
class ModeloConstancias : public ModeloLineasDetalle {
public:
    static constexpr int ColConstancia = ColFecha + 1;
    static constexpr int ColImporte = ColFecha + 2;

    // Names come from the screens' fixed lists: the table, its row code, and the date,
    // certificate and amount columns (which are also the three sortable columns).
    ModeloConstancias(QString tabla, QString codigo, QString fecha, QString constancia,
                      QString importe, QObject* parent = nullptr)
        : ModeloLineasDetalle(std::move(tabla), std::move(codigo), std::move(fecha),
                              std::move(constancia), std::move(importe), parent) {}
};
