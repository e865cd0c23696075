#pragma once

#include "common/Importe.h"

// An exact amount written as a number in a test: 12.5_p is twelve and a half, read from the
// literal's own digits, never through a double.
inline Importe operator""_p(const char* texto) {
    return *Importe::LeerDecimal(QString::fromLatin1(texto), QLatin1Char('.'));
}
