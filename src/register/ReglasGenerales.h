#pragma once

#include "common/ValidacionPantalla.h"

#include <QString>
#include <optional>

class ClsSistema;

// What the general data screen shows and stores: the codes chosen in its lists (none when
// nothing is selected), the inscription numbers and the state-body flag.
struct DatosGenerales {
    std::optional<long> TipoOrganizacion;
    std::optional<long> TipoAgente;
    std::optional<long> SedeDependencia;
    std::optional<long> ModalidadPago;
    QString NroInscripcionRetencion;
    QString NroInscripcionPercepcion;
    bool OrganismoEstado = false;
};

// The agent's general data in its EmpGenerales row of the current declaration filter: the code
// lists, which fields the organisation and agent-kind rules show, the validation order and the
// row written. No widgets, so every rule runs without a window.
class ReglasGenerales {
public:
    // The controls the validation sends the focus to (their objectNames on the screen).
    static inline const QString CboTipoOrganizacion = QStringLiteral("CboTipoOrganizacion");
    static inline const QString CboTipoAgente = QStringLiteral("CboTipoAgente");
    static inline const QString TxtNroInscRetencion = QStringLiteral("TxtNroInscRetencion");
    static inline const QString TxtNroInscPercepcion = QStringLiteral("TxtNroInscPercepcion");
    static inline const QString ChkOrganismoEstado = QStringLiteral("ChkOrganismoEstado");
    static inline const QString CboSedeDependencia = QStringLiteral("CboSedeDependencia");
    static inline const QString CboModalidadPago = QStringLiteral("CboModalidadPago");

    static const QList<ItemCodigo>& TiposOrganizacion();
    static const QList<ItemCodigo>& TiposAgente();
    static const QList<ItemCodigo>& Dependencias(); // 0 to 99 shown "00" to "99"
    static const QList<ItemCodigo>& Modalidades();

    // The modality that only a state body paying per act may choose.
    static constexpr long ModalidadPorActo = 1;

    // Only a legal person (a valid CUIT of mask 2) has an organisation type.
    static bool OrganizacionVisible(const QString& cuitAgente);
    // The agent-kind rule; with no kind chosen both numbers are shown.
    static bool RetencionVisible(std::optional<long> tipoAgente) { return tipoAgente != 2; }
    static bool PercepcionVisible(std::optional<long> tipoAgente) { return tipoAgente != 1; }
    static bool OrganismoVisible(std::optional<long> tipoAgente) { return tipoAgente == 1; }

    // The row of the current filter, or nothing when it has none. An empty code reads as 0.
    static std::optional<DatosGenerales> Leer(const ClsSistema& sistema);

    // The first failure in the screen's order. Valid inscription numbers are also kept by the
    // current-declaration state, as its validator does.
    static FallaValidacion Validar(ClsSistema& sistema, const DatosGenerales& datos);

    // Writes the general columns of the current filter's row, adding the row when missing.
    // A list without selection stores 0; a number or flag the rules hide stores empty.
    static void Guardar(ClsSistema& sistema, const DatosGenerales& datos);
};
