/*
 * Registers the perceptions, annulled perceptions and balance in favour screens with the
 * navigation tree through one shared helper.
 */
#include "declarations/screens/PantallasPercepcionesSaldos.h"

#include "declarations/screens/FrmDedPercepciones.h"
#include "declarations/screens/FrmDedPercepcionesAnuladas.h"
#include "declarations/screens/FrmDedSaldosFavor.h"
#include "shell/ClsArbol.h"

namespace {
template <class Pantalla> ClsArbol::AbrirPantalla abrir(Contexto& ctx, QWidget* padre) {
    // ctx is captured by reference, so it must outlive the tree. Each run builds a new dialog on
    // the stack, runs it modally and destroys it on return.
    return [&ctx, padre] {
        Pantalla pantalla(ctx, padre);
        pantalla.exec();
    };
}
} // namespace

void RegistrarPantallasPercepcionesSaldos(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    arbol.RegistrarPantalla(ClsArbol::NodoPercepciones, abrir<FrmDedPercepciones>(ctx, padre));
    arbol.RegistrarPantalla(ClsArbol::NodoPercepcionesAnuladas,
                            abrir<FrmDedPercepcionesAnuladas>(ctx, padre));
    arbol.RegistrarPantalla(ClsArbol::NodoSaldosFavor, abrir<FrmDedSaldosFavor>(ctx, padre));
}
