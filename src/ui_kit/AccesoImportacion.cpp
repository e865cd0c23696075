/*
 * The opener is a function-local static, made on first use. Registrar replaces it, and Abrir gives
 * false while it is empty.
 */
#include "ui_kit/AccesoImportacion.h"

namespace {
AccesoImportacion::Abridor& abridor() {
    static AccesoImportacion::Abridor a;
    return a;
}
} // namespace

void AccesoImportacion::Registrar(Abridor a) {
    abridor() = std::move(a);
}

bool AccesoImportacion::Disponible() {
    return static_cast<bool>(abridor());
}

bool AccesoImportacion::Abrir(QWidget* padre, long tipo) {
    return abridor() ? abridor()(padre, tipo) : false;
}
