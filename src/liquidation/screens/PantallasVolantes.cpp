/*
 * Registers the interest, fines, payments-on-account and partial-payments screens in turn with the
 * same tree, context and parent; each class's own Registrar chooses its node.
 */
#include "liquidation/screens/PantallasVolantes.h"

#include "liquidation/screens/FrmPagosParciales.h"
#include "liquidation/screens/FrmVolMultas.h"
#include "liquidation/screens/FrmVolPagosACuenta.h"
#include "liquidation/screens/FrmVolanteInteres.h"

void RegistrarPantallasVolantes(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    FrmVolanteInteres::Registrar(arbol, ctx, padre);
    FrmVolMultas::Registrar(arbol, ctx, padre);
    FrmVolPagosACuenta::Registrar(arbol, ctx, padre);
    FrmPagosParciales::Registrar(arbol, ctx, padre);
}
