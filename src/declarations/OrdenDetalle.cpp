/*
 * Keeps the ORDER BY text of a three-column list and toggles its direction on repeated header
 * clicks.
 */
#include "declarations/OrdenDetalle.h"

OrdenDetalle::OrdenDetalle(QStringList columnasDadas) : columnas(std::move(columnasDadas)) {
    // Opening counts as a repeated click on the date with direction "A": newest first.
    Aplicar(true);
}

bool OrdenDetalle::Clic(int nueva) {
    if (nueva < 0 || nueva >= columnas.size()) return false;
    // ultimoClic starts at -1, so even a click on column 0 right after opening counts as a first
    // click and drops the direction suffix.
    const bool repetir = nueva == ultimoClic;
    ultimoClic = nueva;
    columna = nueva;
    Aplicar(repetir);
    return true;
}

void OrdenDetalle::Aplicar(bool repetir) {
    QString sentido;
    if (repetir) {
        if (direccion == QLatin1Char('A')) {
            direccion = QLatin1Char('D');
            sentido = QStringLiteral(" Desc");
        } else {
            direccion = QLatin1Char('A');
            sentido = QStringLiteral(" Asc");
        }
    }
    texto = columnas.value(columna) + sentido;
}
