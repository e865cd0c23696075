#pragma once

#include "common/clsMsgBox.h"

#include <QString>
#include <exception>
#include <functional>

// What a handler the user started does when the engine (or anything below it) fails: it shows
// the error's description, under a sentence saying what was being done when there is one, and
// the window goes on working.
namespace AccionSegura {
// "No se pudo guardar la preferencia.\n\nDetalle: database is locked"
QString Texto(const QString& queSeHacia, const QString& detalle);
// The description an error carries: Descripcion() for every error of the program (ErrorPrograma
// and the kinds derived from it), what() for any other standard error.
QString Detalle(const std::exception& error);

// How a screen shows an error that stopped what it started.
struct Aviso {
    QString queSeHacia; // "No se pudo …" above the description; empty: the description alone
    clsMsgBox::Icono icono = clsMsgBox::Icono::Ninguno;
};

// Where a screen starts an action: runs `paso`; true when it ended normally. An error of the
// program is shown through `mensaje` as `aviso` says and false is returned. Anything else (a
// fault, not an error the program raises) goes on to the application's last resort.
bool Intentar(clsMsgBox& mensaje, const std::function<void()>& paso, const Aviso& aviso = {});

// Runs `accion`; true when it ended normally. Any error is shown through `mensaje` with
// `queSeHacia` ("No se pudo …") and false is returned; nothing escapes to the caller.
bool Ejecutar(clsMsgBox& mensaje, const QString& queSeHacia, const std::function<void()>& accion);
} // namespace AccionSegura
