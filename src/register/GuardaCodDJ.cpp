/*
 * Sets the system's CodDJ to 0 and back; the dentro flag makes repeated Entrar or Salir calls do
 * nothing.
 */
#include "register/GuardaCodDJ.h"

#include "shell/ClsSistema.h"

void GuardaCodDJ::Entrar() {
    if (dentro) return;
    guardado = sistema.CodDJ;
    sistema.CodDJ = 0;
    dentro = true;
}

void GuardaCodDJ::Salir() {
    if (!dentro) return;
    sistema.CodDJ = guardado;
    dentro = false;
}
