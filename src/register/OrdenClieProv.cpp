/*
 * Tracks the sort column and direction of the clients and providers list and turns them into an
 * order-by clause.
 */
#include "register/OrdenClieProv.h"

void OrdenClieProv::ClickEncabezado(int clic) {
    // Any index other than Cuit's 1 counts as the name column.
    const Columna nueva = clic == Cuit ? Cuit : Nombre;
    if (nueva == columna) {
        descendente = !descendente;
    } else {
        columna = nueva;
        descendente = false;
    }
}

QString OrdenClieProv::Clausula() const {
    const QString campo =
        columna == Cuit ? QStringLiteral("CuitProv") : QStringLiteral("ApellidoYNombre");
    const QString sentido = descendente ? QStringLiteral(" Desc") : QStringLiteral(" Asc");
    return QStringLiteral(" order by ") + campo + sentido + QStringLiteral(", CodClieProv") +
           sentido;
}
