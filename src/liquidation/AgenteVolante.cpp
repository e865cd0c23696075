/*
 * Reads the agent data that payment documents print from the EmpGenerales row picked by the
 * live-register filter, adds the system's CUIT and the host's description, and turns a stored
 * agent type into the list the voucher screens offer.
 */
#include "liquidation/AgenteVolante.h"

#include "db/Consultas.h"
#include "shell/ClsSistema.h"
#include "shell/ClsZaho.h"

#include <QSqlQuery>

std::optional<AgenteVolante> AgenteVolante::Leer(const ClsSistema& sistema, const ClsZaho& zaho) {
    const SQLCondicion filtro = sistema.SQLFiltroDJCero();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select CodTipoAgente, NroInscripcionRetencion, NroInscripcionPercepcion "
                       "from EmpGenerales where ") +
            filtro.texto,
        filtro.valores);
    // No row under the filter means the general data were never entered, so the caller gets
    // nothing rather than a zero-filled agent.
    if (!q.next()) return std::nullopt;
    AgenteVolante a;
    a.Cuit = sistema.Cuit();
    a.RazonSocial = zaho.Descripcion;
    a.CodTipoAgente = long(q.value(0).toLongLong());
    a.NroInscripcionRetencion = q.value(1).toString().trimmed();
    a.NroInscripcionPercepcion = q.value(2).toString().trimmed();
    return a;
}

long AgenteVolante::LeerCodTipoAgente(const ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltroDJCero();
    return long(Consultas::Valor(sistema.Base(),
                                 QStringLiteral("select CodTipoAgente from EmpGenerales where ") +
                                     filtro.texto,
                                 filtro.valores)
                    .toLongLong());
}

QList<ItemCodigo> AgenteVolante::TiposAgente(long codTipoAgente) {
    QList<ItemCodigo> lista;
    // Code 3 passes both checks and gives both entries, retention first; any other code, such as
    // 0, gives an empty list.
    if (codTipoAgente == 1 || codTipoAgente == 3)
        lista.append({1, QStringLiteral("Agente de Retención")});
    if (codTipoAgente == 2 || codTipoAgente == 3)
        lista.append({2, QStringLiteral("Agente de Percepción")});
    return lista;
}
