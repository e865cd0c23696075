#pragma once

#include "common/clsMsgBox.h"

#include <QString>
#include <exception>
#include <functional>

// What a handler the user started does when the engine (or anything below it) fails: it shows
// the engine's text under a sentence saying what was being done, and the window goes on working.
namespace AccionSegura {
// "No se pudo guardar la preferencia.\n\nDetalle: database is locked"
QString Texto(const QString& queSeHacia, const QString& detalle);
// The description an error carries: the engine's own text for ErrorBase, the money type's
// message for ErrorImporte, what() for any other standard error.
QString Detalle(const std::exception& error);

// Runs `accion`; true when it ended normally. An error is shown through `mensaje` with
// `queSeHacia` ("No se pudo …") and false is returned; nothing escapes to the caller.
bool Ejecutar(clsMsgBox& mensaje, const QString& queSeHacia, const std::function<void()>& accion);
} // namespace AccionSegura
