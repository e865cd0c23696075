/*
 * Registers three screens with the navigation tree. Each tree node gets a callback that builds its
 * dialog on the stack and runs it modally, so every opening starts from a fresh screen.
 */
#include "register/screens/FrmEmpPantallas.h"

#include "register/screens/FrmEmpClieProv.h"
#include "register/screens/FrmEmpFirmante.h"
#include "register/screens/FrmEmpGenerales.h"
#include "shell/ClsArbol.h"

namespace {
// The callback captures `ctx` by reference, so the context must outlive every callback registered
// with the tree.
template <class Pantalla> ClsArbol::AbrirPantalla abrir(Contexto& ctx, QWidget* padre) {
    return [&ctx, padre] {
        Pantalla pantalla(ctx, padre);
        pantalla.exec();
    };
}
} // namespace

void RegistrarPantallasEmpresa(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    arbol.RegistrarPantalla(ClsArbol::NodoDatosEmpresa, abrir<FrmEmpGenerales>(ctx, padre));
    arbol.RegistrarPantalla(ClsArbol::NodoFirmante, abrir<FrmEmpFirmante>(ctx, padre));
    arbol.RegistrarPantalla(ClsArbol::NodoProveedoresClientes, abrir<FrmEmpClieProv>(ctx, padre));
}
