/*
 * Registers the retentions and annulled retentions screens with the navigation tree. Each handler
 * holds ctx by reference and builds, runs modally and destroys a new dialog on every call.
 */
#include "declarations/screens/PantallasRetenciones.h"

#include "declarations/screens/FrmDedRetenciones.h"
#include "declarations/screens/FrmDedRetencionesAnuladas.h"
#include "shell/ClsArbol.h"

void RegistrarPantallasRetenciones(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    arbol.RegistrarPantalla(ClsArbol::NodoRetenciones, [&ctx, padre] {
        FrmDedRetenciones pantalla(ctx, padre);
        pantalla.exec();
    });
    arbol.RegistrarPantalla(ClsArbol::NodoRetencionesAnuladas, [&ctx, padre] {
        FrmDedRetencionesAnuladas pantalla(ctx, padre);
        pantalla.exec();
    });
}
