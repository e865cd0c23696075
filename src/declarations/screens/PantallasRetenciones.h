#pragma once

class ClsArbol;
class Contexto;
class QWidget;

// Wires the retentions (node 18) and annulled retentions (node 19) of a declaration into the
// navigation tree: each node opens its screen modally over `padre`.
void RegistrarPantallasRetenciones(ClsArbol& arbol, Contexto& ctx, QWidget* padre);
