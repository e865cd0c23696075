/*
 * Passes the text to ClsGenValid, accepting either of the two kinds of person named by the flags.
 */
#include "common/ValidacionPantalla.h"

#include "common/ClsGenValid.h"

bool ValidacionPantalla::CuitValido(const QString& cuit) {
    return ClsGenValid(cuit).ValidarCUIT(ClsGenValid::PersonaFisica | ClsGenValid::PersonaJuridica);
}
