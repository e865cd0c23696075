/*
 * Each call returns a new helper built from the given value.
 */
#include "common/ClsGenFunciones.h"

a_c_generic ClsGenFunciones::DarGenerico(const QVariant& valor) {
    return a_c_generic(valor);
}

ClsGenValid ClsGenFunciones::DarValidador(const QVariant& valor) {
    return ClsGenValid(valor);
}
