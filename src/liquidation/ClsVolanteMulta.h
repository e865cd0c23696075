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
struct AgenteVolante;

// One fine as the screen holds it (dates as the date fields' texts).
struct DatosVolanteMulta {
    long CodMulta = 0; // 0 while it is not stored
    std::optional<long> TipoAgente;
    std::optional<long> TipoMulta;
    QString NroResolucion;
    QString PeriodoResolucion; // YYYYMM
    QString FechaVencimiento;
    Importe Monto;
    QString FechaPago;

    bool Retencion() const { return TipoAgente.value_or(0) == 1; }
};

struct CalculoVolanteMulta {
    bool Calculado = false; // due date complete and payment date entered
    Importe Interes;        // rounded to cents
    Importe Total;          // fine plus interest
};

// Rules of the fine vouchers, kept in VolMultas under the live register.
class ClsVolanteMulta {
public:
    static inline const QString CboTipoAgente = QStringLiteral("CboTipoAgente");
    static inline const QString CboTipoMulta = QStringLiteral("CboTipoMulta");
    static inline const QString TxtNroResolucion = QStringLiteral("TxtNroResolucion");
    static inline const QString TxtPeriodo = QStringLiteral("TxtPeriodo");
    static inline const QString TxtFechaVencimiento = QStringLiteral("TxtFechaVencimiento");
    static inline const QString TxtMonto = QStringLiteral("TxtMonto");
    static inline const QString TxtFechaPago = QStringLiteral("TxtFechaPago");
    static constexpr int LargoResolucion = 7;

    ClsVolanteMulta(ClsSistema& sistema, ClsIntereses& intereses);

    CalculoVolanteMulta Calcular(const DatosVolanteMulta& d) const;
    FallaValidacion Validar(const DatosVolanteMulta& d) const;

    long Guardar(const DatosVolanteMulta& d);
    std::optional<DatosVolanteMulta> Leer(long codMulta) const;
    void Eliminar(long codMulta);
    void EliminarTodos();
    // The grid: Codmulta, FechaVencimiento, MontoMulta, FechaPago.
    SQLCondicion Lista() const;
    // The fine types of the catalogue, and the text of one.
    QList<ItemCodigo> TiposMulta() const;
    QString DescripcionMulta(long codigo) const;

    QString Control(const DatosVolanteMulta& d, const AgenteVolante& agente) const;
    DocumentoVolante Documento(const DatosVolanteMulta& d, const AgenteVolante& agente) const;

private:
    ClsSistema& sistema;
    ClsIntereses& intereses;
    TablaVolantes tabla;
};
