#pragma once

class ClsArbol;
class Contexto;
class QWidget;

// Wires the perceptions (node 20), annulled perceptions (node 21) and balance in favour (node 23)
// of a declaration into the navigation tree: each node opens its screen modally over `padre`.
void RegistrarPantallasPercepcionesSaldos(ClsArbol& arbol, Contexto& ctx, QWidget* padre);
