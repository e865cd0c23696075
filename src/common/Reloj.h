#pragma once

#include <QDateTime>

// The program's one clock. Rules such as "not after today" ask it, never the system directly,
// so tests can fix the day.
namespace Reloj {
QDateTime Ahora();
QDate Hoy();
// Fixes the clock at the given moment; an invalid moment gives the system clock back.
void Fijar(const QDateTime& momento);
} // namespace Reloj
