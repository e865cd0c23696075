#pragma once

#include "common/Importe.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

class ClsSistema;

// Services the detail screens of a declaration share: the retention certificate number and its
// yearly sequencer, the stamp on a liquidation that a change makes stale, rounding and the first
// value of a query. Every function works on the current declaration of `sistema`.
namespace Declaraciones {

inline const QString CodConfigSecuenciador = QStringLiteral("ConstanciaRetenc");

inline const QString MsgLargoConstancia =
    QStringLiteral("El Número de constancia debe ser de 13 posiciones");
inline const QString MsgAñoConstancia =
    QStringLiteral("Los caracteres del 3 al 4 del número de constancia se deben corresponder con "
                   "el año de la DJ ingresada");
// Certificate and voucher numbers travel to the agency as digits: a letter or a dash would be
// written there as zeros or as another number.
inline const QString MsgConstanciaDigitos =
    QStringLiteral("El número de constancia debe contener sólo dígitos");
inline const QString MsgComprobanteDigitos =
    QStringLiteral("El número de comprobante debe contener sólo dígitos");
inline const QString MsgConfirmaLiquidacion = QStringLiteral(
    "Advertencia Ud. Ya posee una liquidación y esta modificación producirá el cambio del Número "
    "Verificador del Formulario por lo que tendrá que volver a generar la liquidación. ¿Confirma "
    "la modificación? ");

// The next certificate number (13 digits): the branch of the declaration's general data ("00"),
// the last two digits of its year and the sequencer ("000000000").
QString ProponerNroConstancia(const ClsSistema& sistema);
// "" when valid, else the message. Year 0 means the current declaration's year.
QString ValidarNroConstancia(const ClsSistema& sistema, const QString& numero, long año);
// Whether the text is made of the digits 0 to 9 alone (an empty text is).
bool SoloDigitos(const QString& numero);
// "" when the voucher number (which may be empty) holds digits alone, else the message.
QString ValidarNroComprobante(const QString& numero);

// The sequencer of the current declaration's year, "1" when the agent has none for that year.
QString LeerSecuenciador(const ClsSistema& sistema);
// Stores the value, creating the year's row when missing.
void GrabarSecuenciador(const ClsSistema& sistema, const QString& valor);
// One step after a proposed number was saved: a missing row becomes "2" (number 1 was used).
void AvanzarSecuenciador(const ClsSistema& sistema);

// Whether the current declaration has been liquidated.
bool TieneLiquidacion(const ClsSistema& sistema);
// Before a change to a liquidated declaration the user confirms that the form's verifier will
// change; true when there is no liquidation or the user agreed.
bool ConfirmaCambioLiquidada(const ClsSistema& sistema);
// Marks the liquidation as older than the declaration's last change (its creation date := now).
void SellarFechaLiquidacion(const ClsSistema& sistema);

// The one rounding of the program, half away from zero on the decimal value.
Importe Redondear(Importe valor, int decimales);
// The same for a loose value: null or empty text is 0, a number is taken as typed (2.125 → 2.13),
// a text is read as a decimal with '.' or the regional separator (other text is 0). Columns of
// money must be read with Importe::DesdeBase first, since they hold ten-thousandths.
Importe Redondear(const QVariant& valor, int decimales);

// The first column of the first row of the query, null when there is no row.
QVariant DarPrimerValor(const QSqlDatabase& base, const QString& sql,
                        const QVariantList& valores = {});

} // namespace Declaraciones
