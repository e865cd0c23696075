/*
 * Answers message boxes without a user, printing the text to the error stream and deriving the
 * reply from the default button.
 */
#include "lote/clsMsgBoxConsola.h"

int clsMsgBoxConsola::Mostrar(const QString& texto, const QString&, Icono, Botones botones,
                              int defecto) {
    errores << texto << Qt::endl;
    switch (botones) {
    case Botones::Aceptar:
        return Aceptar;
    case Botones::SiNo:
        return defecto == 1 ? Si : No;
    case Botones::SiNoCancelar:
        // defecto 1 gives Si, 2 gives No, and anything else gives Cancelar.
        return defecto == 1 ? Si : defecto == 2 ? No : Cancelar;
    case Botones::AceptarCancelar:
        return defecto == 1 ? Aceptar : Cancelar;
    case Botones::ReintentarCancelar:
        return defecto == 1 ? Reintentar : Cancelar;
    }
    return Cancelar;
}
