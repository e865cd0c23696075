#pragma once

#include "common/ValidacionPantalla.h"

#include <QList>
#include <QString>
#include <optional>

class ClsSistema;
class ClsZaho;

// What the payment documents print and file about the agent: the general data of the live
// register (CodDJ 0) and the name the host application gives.
struct AgenteVolante {
    QString Cuit;
    QString RazonSocial;
    long CodTipoAgente = 0; // 1 retention, 2 perception, 3 both
    QString NroInscripcionRetencion;
    QString NroInscripcionPercepcion;

    // The register's general data, or nothing when they have not been entered. Throws ErrorBase.
    static std::optional<AgenteVolante> Leer(const ClsSistema& sistema, const ClsZaho& zaho);
    // The agent-type list of the voucher screens: "Agente de Retención" (1) when the agent
    // withholds, "Agente de Percepción" (2) when it perceives. Nothing without general data.
    static QList<ItemCodigo> TiposAgente(long codTipoAgente);
    // Reads the register's CodTipoAgente; 0 when there are no general data. Throws ErrorBase.
    static long LeerCodTipoAgente(const ClsSistema& sistema);

    // By document: code 1 is retention, anything else perception.
    QString Inscripcion(bool retencion) const {
        return retencion ? NroInscripcionRetencion : NroInscripcionPercepcion;
    }
    static QString LblAgente(bool retencion) {
        return retencion ? QStringLiteral("Agentes de Retención")
                         : QStringLiteral("Agentes de Percepción");
    }
};

// The message of every payment document printed before the general data exist.
inline const QString MsgDatosGenerales = QStringLiteral("Debe completar los datos generales");
