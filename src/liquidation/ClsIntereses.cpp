#include "liquidation/ClsIntereses.h"

#include "db/ValorBase.h"

#include <algorithm>

ClsIntereses::ClsIntereses(const QSqlDatabase& db) {
    tabla.Cargar(db, QStringLiteral("select * from Intereses  order by FechaDesde"));
}

void ClsIntereses::CargarIntereses() {
    piezas.clear();
    if (!FechaDesde.isValid() || !FechaHasta.isValid() || FechaDesde >= FechaHasta) return;
    if (tabla.RecordCount <= 0) return;

    auto desdeFila = [this] {
        return ValorBase::LeerFecha(tabla.Fields(QStringLiteral("FechaDesde")));
    };
    auto hastaFila = [this] {
        return ValorBase::LeerFecha(tabla.Fields(QStringLiteral("FechaHasta")));
    };

    // The range in force the day after the due date: the first closed range ending after the
    // due date, or else the last row of the table (normally the open one).
    tabla.MoveFirst();
    while (!tabla.Eof()) {
        const QDate hasta = hastaFila();
        if (hasta.isValid() && hasta > FechaDesde) break;
        tabla.MoveNext();
    }
    if (tabla.Eof()) tabla.MoveLast();

    // The first piece always starts the day after the due date with the coefficient of the
    // range found. When that range is the last row and closed before the due date, its
    // coefficient is the one in force up to the payment date (a piece cannot end before it
    // starts).
    QDate inicio = FechaDesde.addDays(1);
    QDate fin = hastaFila();
    if (!fin.isValid() || fin > FechaHasta || fin < inicio) fin = FechaHasta;

    for (;;) {
        if (fin >= inicio) {
            const double diaria = tabla.Fields(QStringLiteral("Diaria")).toDouble();
            piezas.push_back({inicio, fin, diaria, long(inicio.daysTo(fin) + 1)});
        }
        tabla.MoveNext();
        if (tabla.Eof()) break;
        // The next range counts from its own first day, so days between two ranges accrue
        // nothing, and a range starting on the payment date still gives that day. A range that
        // overlaps the previous piece starts after it, so no day is counted twice.
        const QDate ultimo = piezas.empty() ? FechaDesde : piezas.back().FechaHasta;
        QDate desde = desdeFila();
        if (!desde.isValid() || desde <= ultimo) desde = ultimo.addDays(1);
        if (desde > FechaHasta) break;
        inicio = desde;
        fin = hastaFila();
        if (!fin.isValid() || fin > FechaHasta) fin = FechaHasta;
    }
}

ResultadoInteres ClsIntereses::Resultado(Importe capital) const {
    ResultadoInteres r;
    for (const ClsInteresDato& p : piezas) {
        r.Coeficiente += p.Coeficiente * double(p.Dias);
        r.Dias += p.Dias;
    }
    r.Interes = capital.PorFactor(r.Coeficiente);
    // Callers round the interest to cents; a product that ten-thousandths rounded up onto a half
    // cent (7,33498 to 7,3350) is kept just below it, so that rounding gives the exact product's.
    if (r.Interes.Redondear(2) != capital.PorFactor(r.Coeficiente, 2))
        r.Interes -= Importe::DesdeDiezmilesimos(r.Interes.EsNegativo() ? -1 : 1);
    return r;
}

ResultadoInteres ClsIntereses::Calcular(Importe capital, const QDate& vencimiento,
                                        const QDate& pago) {
    FechaDesde = vencimiento;
    FechaHasta = pago;
    CargarIntereses();
    return Resultado(capital);
}
