#pragma once

#include "common/Importe.h"
#include "common/ValidacionPantalla.h"
#include "db/Consultas.h"
#include "liquidation/DocumentoVolante.h"
#include "liquidation/TablaVolantes.h"

#include <QString>
#include <optional>

class ClsSistema;
struct AgenteVolante;

// One payment on account as the screen holds it.
struct DatosPagoACuenta {
    long IdPago = 0; // 0 while it is not stored
    std::optional<long> TipoAgente;
    QString Periodo;          // YYYYMM
    QString FechaVencimiento; // stored as FechaPago
    Importe Monto;

    bool Retencion() const { return TipoAgente.value_or(0) == 1; }
};

// Rules of the payment-on-account vouchers, kept in PagosACuenta under the live register. They
// are printed only; no file is generated for them.
class ClsVolPagoACuenta {
public:
    static inline const QString CboTipoAgente = QStringLiteral("CboTipoAgente");
    static inline const QString TxtPeriodo = QStringLiteral("TxtPeriodo");
    static inline const QString TxtFechaVencimiento = QStringLiteral("TxtFechaVencimiento");
    static inline const QString TxtMonto = QStringLiteral("TxtMonto");

    explicit ClsVolPagoACuenta(ClsSistema& sistema);

    FallaValidacion Validar(const DatosPagoACuenta& d) const;

    long Guardar(const DatosPagoACuenta& d);
    std::optional<DatosPagoACuenta> Leer(long idPago) const;
    void Eliminar(long idPago);
    void EliminarTodos();
    // The grid: idpago, tipoAg, Periodo, FechaPago, Importe.
    SQLCondicion Lista() const;

    DocumentoVolante Documento(const DatosPagoACuenta& d, const AgenteVolante& agente) const;

private:
    ClsSistema& sistema;
    TablaVolantes tabla;
};
