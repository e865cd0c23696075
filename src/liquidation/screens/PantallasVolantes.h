#pragma once

class ClsArbol;
class Contexto;
class QWidget;

// Wires the voucher screens (interest, fines, payments on account) and the partial payments of
// a declaration to their nodes of the navigation tree.
void RegistrarPantallasVolantes(ClsArbol& arbol, Contexto& ctx, QWidget* padre);
