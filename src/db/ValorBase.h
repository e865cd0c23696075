#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

// The one place where values cross into and out of the database. Dates are ISO text
// ("YYYY-MM-DD", or with " HH:MM:SS"), so text order is date order; Booleans are 0/1. Money is
// an integer of ten-thousandths, so sums are exact: Importe::ABase and Importe::DesdeBase.
namespace ValorBase {
QVariant Fecha(const QDate& fecha);             // null for an invalid date
QVariant FechaHora(const QDateTime& momento);   // null for an invalid moment
QDate LeerFecha(const QVariant& valor);         // invalid for null or unreadable text
QDateTime LeerFechaHora(const QVariant& valor); // invalid for null or unreadable text

// A text column's value: an empty text is stored as '' (what the screens' rules say), never as
// NULL. Readers still treat NULL and '' alike (LeerTexto).
QVariant Texto(const QString& texto);
QString LeerTexto(const QVariant& valor); // "" for null

QVariant Logico(bool valor);
bool LeerLogico(const QVariant& valor); // null and 0 are false
} // namespace ValorBase
