#pragma once

class ClsArbol;
class Contexto;
class QWidget;

// Wires the agent's general data (node 4), signatory (node 5) and clients and providers (node 7)
// into the navigation tree: each node opens its screen modally over `padre`.
void RegistrarPantallasEmpresa(ClsArbol& arbol, Contexto& ctx, QWidget* padre);
