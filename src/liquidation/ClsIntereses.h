#pragma once

#include "common/Importe.h"
#include "db/ClsIter.h"
#include "liquidation/ClsInteresDato.h"

#include <QDate>
#include <QSqlDatabase>
#include <vector>

// What every caller shows of an interest computation: the amount (unrounded, ten-thousandths),
// the summed coefficient Σ Coeficiente × Dias and the days Σ Dias.
struct ResultadoInteres {
    Importe Interes;
    double Coeficiente = 0;
    long Dias = 0;
};

// Splits the days from the day after a due date up to a payment date into pieces, each inside
// one range of the rate table Intereses, and computes the interest of a capital over them.
// The table is read once, when the object is built, so a catalogue update takes effect only for
// instances built afterwards.
class ClsIntereses {
public:
    // Reads the rate table through `db`. Throws ErrorBase on an engine error.
    explicit ClsIntereses(const QSqlDatabase& db);

    QDate FechaDesde; // the due date: interest accrues from the following day
    QDate FechaHasta; // the payment date: the last day that accrues interest

    // Rebuilds ColecIntereses for FechaDesde and FechaHasta. A payment on the due date or
    // before it, an invalid date or an empty table give no pieces.
    void CargarIntereses();
    const std::vector<ClsInteresDato>& ColecIntereses() const { return piezas; }

    // Σ Coeficiente × Dias and Σ Dias over the current pieces, and `capital` times that
    // coefficient, kept to ten-thousandths (rounding to cents is the caller's, by Redondear).
    ResultadoInteres Resultado(Importe capital) const;
    // Sets both dates, splits and computes in one call: the one formula every caller uses.
    ResultadoInteres Calcular(Importe capital, const QDate& vencimiento, const QDate& pago);

private:
    ClsIter tabla;
    std::vector<ClsInteresDato> piezas;
};
