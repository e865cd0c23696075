/*
 * Every call is appended to mensajes before it is answered, so the record is complete even when a
 * scripted answer is used.
 */
#include "common/clsMsgBoxGrabado.h"

int clsMsgBoxGrabado::Mostrar(const QString& texto, const QString& titulo, Icono icono,
                              Botones botones, int defecto) {
    mensajes.append({texto, titulo, icono, botones});
    // Scripted answers are consumed in the order they were queued.
    if (!respuestas.isEmpty()) return respuestas.dequeue();
    switch (botones) {
    case Botones::Aceptar:
        return Aceptar;
    case Botones::SiNo:
        // The 1-based default picks the answer, e.g. SiNo with defecto 2 answers No.
        return defecto == 1 ? Si : No;
    case Botones::SiNoCancelar:
        return defecto == 1 ? Si : (defecto == 2 ? No : Cancelar);
    case Botones::AceptarCancelar:
        return defecto == 1 ? Aceptar : Cancelar;
    case Botones::ReintentarCancelar:
        return defecto == 1 ? Reintentar : Cancelar;
    }
    return Cancelar;
}
