#pragma once

#include "common/Importe.h"
#include "common/ValidacionPantalla.h"
#include "db/Consultas.h"
#include "liquidation/ClsLiquidacion.h"
#include "liquidation/DocumentoVolante.h"
#include "liquidation/TablaVolantes.h"

#include <QString>
#include <optional>

class ClsSistema;
struct AgenteVolante;

// One partial payment as the screen holds it.
struct DatosPagoParcial {
    long CodPagoParcial = 0; // 0 while it is not stored
    QString FechaPago;       // the date field's text
    Importe Monto;           // the capital paid
};

struct CalculoPagoParcial {
    Importe Interes; // unrounded; shown and filed rounded to cents
    Importe Total;   // capital plus interest, as shown (cents)
    Importe Saldo;   // "Capital Adeudado" less the partial payments stored
    Importe InteresMostrado() const { return Interes.Redondear(2); }
};

// The partial payments of the current declaration (DJPagosParciales): the capital still owed
// after its liquidation paid in later instalments, each with the interest from the
// declaration's due date. While rows exist the declaration's detail lines are locked.
class ClsPagosParciales {
public:
    static inline const QString TxtFechaPago = QStringLiteral("TxtFechaPago");
    static inline const QString TxtMonto = QStringLiteral("TxtMonto");

    // `sistema` stands on the declaration the payments belong to.
    explicit ClsPagosParciales(ClsSistema& sistema);

    // Loads the liquidation and fixes "Capital Adeudado" from its saved amount to cancel.
    // Throws ErrorBase.
    void Cargar();
    QDate Vencimiento() const { return liquidacion.FechaVencimiento; }
    Importe CapitalAdeudado() const { return capitalAdeudado; }
    bool Retencion() const;

    // Recomputes with the stored partial-payment total reloaded.
    CalculoPagoParcial Calcular(const DatosPagoParcial& d);
    FallaValidacion Validar(const DatosPagoParcial& d);

    long Guardar(const DatosPagoParcial& d);
    std::optional<DatosPagoParcial> Leer(long codPagoParcial) const;
    void Eliminar(long codPagoParcial);
    void EliminarTodos();
    // The grid: CodPagoParcial, FechaPago, MontoPagado.
    SQLCondicion Lista() const;

    QString Control(const DatosPagoParcial& d, const AgenteVolante& agente);
    DocumentoVolante Documento(const DatosPagoParcial& d, const AgenteVolante& agente);

private:
    ClsSistema& sistema;
    ClsLiquidacion liquidacion;
    Importe capitalAdeudado;
    TablaVolantes tabla;
};
