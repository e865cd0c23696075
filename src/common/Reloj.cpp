/*
 * A function-local static holds the fixed moment; while it is invalid, as it is at the start,
 * Ahora reads the system clock.
 */
#include "common/Reloj.h"

namespace {
QDateTime& fijado() {
    static QDateTime momento;
    return momento;
}
} // namespace

QDateTime Reloj::Ahora() {
    return fijado().isValid() ? fijado() : QDateTime::currentDateTime();
}

QDate Reloj::Hoy() {
    return Ahora().date();
}

void Reloj::Fijar(const QDateTime& momento) {
    fijado() = momento;
}
