/*
 * Keeps one observer for the whole process in a function-local static: Fijar replaces it, Quitar
 * empties it, and Pasar calls it with the point's name only while it is set.
 */
#include "common/PuntoFallo.h"

namespace {
std::function<void(const QString&)>& Observador() {
    static std::function<void(const QString&)> observador;
    return observador;
}
} // namespace

void PuntoFallo::Fijar(std::function<void(const QString&)> observador) {
    Observador() = std::move(observador);
}

void PuntoFallo::Quitar() {
    Observador() = nullptr;
}

void PuntoFallo::Pasar(const QString& punto) {
    if (const auto& o = Observador()) o(punto);
}
