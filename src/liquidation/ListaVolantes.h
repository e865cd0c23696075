#pragma once

#include "common/Importe.h"

#include <QList>
#include <QString>

class ClsIntereses;
class ClsSistema;

// One stored voucher of the agent, of any kind: "interes", "multa", "pago-a-cuenta" (kept in
// the register, CodDJ 0) or "pago-parcial" (kept with its declaration).
struct FilaVolante {
    QString Tipo;
    long Codigo = 0;
    long CodDJ = 0;
    QString Periodo; // YYYYMM: the period paid, the resolution's, or the declaration's
    Importe Monto;   // what the voucher pays
};

namespace ListaVolantes {
// Every voucher of the agent, kind by kind in the order above, each kind in code order. Throws
// ErrorBase.
QList<FilaVolante> Leer(ClsSistema& sistema, ClsIntereses& intereses);
} // namespace ListaVolantes
