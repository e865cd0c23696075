#pragma once

#include <functional>

class QWidget;

// The way the detail and clients screens reach the import screen, which lives in a subsystem
// above theirs: the program registers the opener once at start-up; the screens ask for it.
namespace AccesoImportacion {
// Opens the import of type `tipo` over `padre`; true when rows were added.
using Abridor = std::function<bool(QWidget* padre, long tipo)>;

void Registrar(Abridor abridor);
bool Disponible();
// False when nothing is registered.
bool Abrir(QWidget* padre, long tipo);
} // namespace AccesoImportacion
