#pragma once

#include "common/Importe.h"
#include "common/ValidacionPantalla.h"

#include <QString>
#include <optional>

class ClsSistema;

// What the balance screen shows and stores.
struct DatosSaldoFavor {
    QString Periodo;         // YYYYMM of the previous declaration
    QString CodigoSecuencia; // the sequence list's code ("" none, "0".."9", "O")
    QString NroSecuencia;    // the number typed beside "Rectificativa"
    QString ImporteTexto;    // the amount field's text, with the regional separators
};

// The stored balance of a declaration.
struct SaldoFavor {
    QString Periodo;
    long Secuencia = 0;
    Importe Monto;
};

// The single balance in favour a declaration carries from the previous one: at most one
// DedSaldosFavor row per declaration.
class ReglasSaldosFavor {
public:
    static inline const QString TxtPeriodo = QStringLiteral("TxtPeriodo");
    static inline const QString CboSecuencia = QStringLiteral("CboSecuencia");
    static inline const QString TxtSecuencia = QStringLiteral("TxtSecuencia");
    static inline const QString TxtImporte = QStringLiteral("TxtImporte");

    // The month before the declared one, YYYYMM (January gives December of the year before).
    static QString PeriodoAnterior(long año, long mes);
    // The current declaration's row, or nothing. Throws ErrorBase.
    static std::optional<SaldoFavor> Leer(const ClsSistema& sistema);
    // What the screen shows: the stored row, or the previous month with no sequence or amount.
    static DatosSaldoFavor Mostrar(const ClsSistema& sistema);
    // The first failure in the screen's order.
    static FallaValidacion Validar(const DatosSaldoFavor& datos);
    // Validates and writes the row, editing it when it exists; the period is a number, so a
    // text that is not one is refused. Returns the failure (nothing written) or an empty one.
    // Throws ErrorBase on an engine error.
    static FallaValidacion Guardar(ClsSistema& sistema, const DatosSaldoFavor& datos);
};
