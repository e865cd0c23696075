/*
 * Collects every stored voucher of the agent into one list of FilaVolante rows, kind by kind.
 * Interest and fine vouchers are listed by code from the register's rows, then each is read back
 * through its rules class, so their amounts are what those rules compute. Payments on account and
 * partial payments come straight from their tables. The rules objects live in an inner block that
 * ends before the payment queries run.
 */
#include "liquidation/ListaVolantes.h"

#include "db/Consultas.h"
#include "liquidation/ClsVolanteInteres.h"
#include "liquidation/ClsVolanteMulta.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

namespace ListaVolantes {

QList<FilaVolante> Leer(ClsSistema& sistema, ClsIntereses& intereses) {
    QList<FilaVolante> filas;
    // Every query below binds only the agent's CUIT.
    const QVariantList agente{sistema.Cuit()};
    {
        ClsVolanteInteres interes(sistema, intereses);
        ClsVolanteMulta multa(sistema, intereses);
        QSqlQuery q = Consultas::Ejecutar(
            sistema.Base(),
            QStringLiteral("select CodInteres from VolIntereses where CUIT = ? and CodDJ = 0 "
                           "order by CodInteres"),
            agente);
        // A listed code for which Leer returns nothing is skipped, so that row is left out of the
        // list.
        while (q.next())
            if (const auto d = interes.Leer(long(q.value(0).toLongLong())))
                filas.append({QStringLiteral("interes"), d->CodInteres, 0, d->Periodo,
                              interes.ImportePagar(*d)});
        q = Consultas::Ejecutar(sistema.Base(),
                                QStringLiteral("select Codmulta from VolMultas where CUIT = ? and "
                                               "CodDJ = 0 order by Codmulta"),
                                agente);
        while (q.next())
            if (const auto d = multa.Leer(long(q.value(0).toLongLong()))) {
                // Calculado is false until the due date is complete and a payment date is entered;
                // such a fine shows its bare amount instead of amount plus interest.
                const CalculoVolanteMulta c = multa.Calcular(*d);
                filas.append({QStringLiteral("multa"), d->CodMulta, 0, d->PeriodoResolucion,
                              c.Calculado ? c.Total : d->Monto});
            }
    }

    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select idpago, Periodo, Importe from PagosACuenta where CUIT = ? and "
                       "CodDJ = 0 order by idpago"),
        agente);
    while (q.next())
        filas.append({QStringLiteral("pago-a-cuenta"), long(q.value(0).toLongLong()), 0,
                      q.value(1).toString(), Importe::DesdeBase(q.value(2))});
    // Partial payments are taken from every declaration of the agent, not only CodDJ 0. The left
    // join keeps a payment even when its declaration has no DJDatos row.
    q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select p.CodPagoParcial, p.CodDJ, d.Año, d.mes, p.Capitalpagado "
                       "from DJPagosParciales p left join DJDatos d "
                       "on d.CUIT = p.CUIT and d.CodDJ = p.CodDJ "
                       "where p.CUIT = ? order by p.CodDJ, p.CodPagoParcial"),
        agente);
    // Year and month are zero-padded into YYYYMM, e.g. 2005 and 3 give "200503". A null year or
    // month from the left join reads as 0 and gives zeros in its place.
    while (q.next())
        filas.append({QStringLiteral("pago-parcial"), long(q.value(0).toLongLong()),
                      long(q.value(1).toLongLong()),
                      QStringLiteral("%1%2")
                          .arg(q.value(2).toLongLong(), 4, 10, QLatin1Char('0'))
                          .arg(q.value(3).toLongLong(), 2, 10, QLatin1Char('0')),
                      Importe::DesdeBase(q.value(4))});
    return filas;
}

} // namespace ListaVolantes
