#pragma once

#include <QString>
#include <functional>

// Named points inside operations that must survive the program being killed half-way (a file
// rewritten, a catalogue updated). Each point calls the installed observer, if any; tests install
// one that ends the process at a chosen point and then check that a restart finds sound files.
// With no observer installed a point costs one test of an empty function.
namespace PuntoFallo {
void Fijar(std::function<void(const QString& punto)> observador);
void Quitar();
void Pasar(const QString& punto);
} // namespace PuntoFallo
