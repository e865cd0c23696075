#pragma once

#include <QString>

// The program's version; the catalogue file name and the migration thresholds derive from it.
namespace Version {
inline constexpr int Mayor = 1;
inline constexpr int Menor = 0;
inline constexpr int Revision = 2;

// "1.0.2": the three numbers without leading zeros, as shown to the user.
inline QString Texto() {
    return QStringLiteral("%1.%2.%3").arg(Mayor).arg(Menor).arg(Revision);
}
} // namespace Version
