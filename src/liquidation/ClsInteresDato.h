#pragma once

#include <QDate>

// One piece of an interest span: a run of days, both ends included, inside one rate range.
struct ClsInteresDato {
    QDate FechaDesde;
    QDate FechaHasta;
    double Coeficiente = 0; // the range's daily coefficient
    long Dias = 0;          // FechaHasta - FechaDesde + 1
};
