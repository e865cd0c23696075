#pragma once

#include "common/Importe.h"
#include "common/ValidacionPantalla.h"
#include "db/Consultas.h"
#include "liquidation/DocumentoVolante.h"
#include "liquidation/TablaVolantes.h"

#include <QString>
#include <optional>

class ClsIntereses;
class ClsSistema;
class ClsZaho;
struct AgenteVolante;

// One interest voucher as the screen holds it: dates are the date fields' texts
// ("dd/mm/yyyy"), empty amounts are 0.
struct DatosVolanteInteres {
    long CodInteres = 0;            // 0 while it is not stored
    bool Diferencia = false;        // false "Interés por Mora", true "Diferencia de Interés"
    std::optional<long> TipoAgente; // 1 retention, 2 perception
    QString Periodo;                // YYYYMM
    QString NroComprobante;
    QString FechaVencimiento;
    QString FechaPago;
    QString FechaPresentacion;
    Importe ImporteAbonado;
    Importe InteresAbonado;

    bool Retencion() const { return TipoAgente.value_or(0) == 1; }
};

// The figures the screen shows under the fields.
struct CalculoVolanteInteres {
    bool Calculado = false; // both dates complete
    long Dias = 0;
    double Tasa = 0;    // Σ Coeficiente × Dias
    Importe Interes;    // rounded to cents
    Importe Diferencia; // the calculated interest less the interest paid
};

// Rules of the interest vouchers, kept in VolIntereses under the live register (CodDJ 0).
class ClsVolanteInteres {
public:
    static inline const QString CboTipoAgente = QStringLiteral("CboTipoAgente");
    static inline const QString TxtPeriodo = QStringLiteral("TxtPeriodo");
    static inline const QString TxtFechaVencimiento = QStringLiteral("TxtFechaVencimiento");
    static inline const QString TxtFechaPago = QStringLiteral("TxtFechaPago");
    static inline const QString TxtImporteAbonado = QStringLiteral("TxtImporteAbonado");
    static inline const QString TxtInteresAbonado = QStringLiteral("TxtInteresAbonado");
    static inline const QString TxtFechaPresentacion = QStringLiteral("TxtFechaPresentacion");

    // The rows are read and written under the register whichever declaration is current.
    ClsVolanteInteres(ClsSistema& sistema, ClsIntereses& intereses);

    CalculoVolanteInteres Calcular(const DatosVolanteInteres& d) const;
    // The first failure in the screen's order.
    FallaValidacion Validar(const DatosVolanteInteres& d) const;
    // "Interés por Mora": the interest paid; "Diferencia de Interés": the shown difference.
    Importe ImportePagar(const DatosVolanteInteres& d) const;
    // Why a difference voucher has nothing to collect (empty when it has): the interest already
    // paid covers the calculated one, so the difference is 0,00 or less. Checked last by
    // Validar, and again before printing or filing a stored voucher.
    QString SinImporte(const DatosVolanteInteres& d) const;

    // Updates the stored row (CodInteres not 0) or adds one; returns its code. Throws ErrorBase.
    long Guardar(const DatosVolanteInteres& d);
    std::optional<DatosVolanteInteres> Leer(long codInteres) const;
    void Eliminar(long codInteres);
    void EliminarTodos();
    // The grid: CodInteres, FechaVencimiento, ImporteAbonado, FechaPresentacion.
    SQLCondicion Lista() const;

    // The control code of the voucher: the one it prints and files.
    QString Control(const DatosVolanteInteres& d, const AgenteVolante& agente) const;
    // The printed voucher (v_int.rpt). Throws ErrorImpresion when the barcode cannot be built or
    // there is nothing to pay (SinImporte).
    DocumentoVolante Documento(const DatosVolanteInteres& d, const AgenteVolante& agente) const;

private:
    ClsSistema& sistema;
    ClsIntereses& intereses;
    TablaVolantes tabla;
};
