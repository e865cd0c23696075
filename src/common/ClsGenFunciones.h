#pragma once

#include "common/ClsGenValid.h"
#include "common/a_c_generic.h"

#include <QVariant>

// Accessors that load a helper with a value: `ClsGenFunciones::DarGenerico(v).Num_NVL()`.
// Each call gives its own object, so two calls inside one expression cannot overwrite each
// other's value (a single shared object could, since C++ may evaluate both calls first).
namespace ClsGenFunciones {
a_c_generic DarGenerico(const QVariant& valor);
ClsGenValid DarValidador(const QVariant& valor);
} // namespace ClsGenFunciones
