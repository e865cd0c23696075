#pragma once

#include "db/Consultas.h"

#include <QDate>
#include <QString>

class ClsSistema;

// File names of the program folder and the period functions shared by many screens.
namespace Inicial {
QString NombreBaseSistema(); // "Si010002.mdb"
QString PathBaseSistema(const QString& carpetaPrograma);
QString PathBaseDatos(const QString& carpetaPrograma); // ".../Kestal.mdb"

// The 15th of the following month, moved off a weekend.
QDate FechaVencimientoDJ(long año, long mes);
// Concepts valid in the current declaration's month ("1 = 1" on the live register).
SQLCondicion FiltroVigencia(const ClsSistema& sistema);
// True, after showing the refusal, when the current declaration has partial payments.
bool TienePagosParciales(const ClsSistema& sistema);
} // namespace Inicial
