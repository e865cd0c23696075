#include "programa/screens/frmDatosEmp.h"

#include "declarations/screens/FrmDDJJ.h"
#include "declarations/screens/PantallasPercepcionesSaldos.h"
#include "declarations/screens/PantallasRetenciones.h"
#include "import_export/screens/MostrarImportacion.h"
#include "liquidation/screens/FrmDJLiquidacion.h"
#include "liquidation/screens/PantallasVolantes.h"
#include "register/screens/FrmEmpPantallas.h"
#include "register/screens/FrmEmpSucursales.h"

#include "shell/Contexto.h"
#include "ui_kit/TORVTree.h"

#include <QVBoxLayout>

frmDatosEmp::frmDatosEmp(Contexto& ctx, QWidget* parent)
    : QWidget(parent), ctx(ctx), arbol(new TORVTree(this)), controlador(ctx.Sistema) {
    setObjectName(QStringLiteral("frmDatosEmp"));
    setWindowTitle(QStringLiteral("Datos y Liquidaciones"));
    setProperty("ContextoAyuda", ContextoAyuda);
    arbol->setObjectName(QStringLiteral("Arbol"));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(1, 1, 1, 1);
    capa->addWidget(arbol);
    // 8500 twips wide at the usual 15 twips a pixel.
    resize(567, 480);

    control = std::make_unique<ControlArbolTORV>(*arbol, controlador, ctx.Mensaje);
    controlador.ArbolDato = control.get();
    RegistrarPantallas();
    controlador.CargarArbol();
}

frmDatosEmp::~frmDatosEmp() {
    // The controller must not reach the adapter once it is gone.
    controlador.ArbolDato = nullptr;
}

// Each subsystem wires the screens its tree nodes open; a node without a screen runs its
// precondition and opens nothing.
void frmDatosEmp::RegistrarPantallas() {
    RegistrarPantallasEmpresa(controlador, ctx, this);
    FrmEmpSucursales::Registrar(controlador, ctx, this);
    FrmDDJJ::Registrar(controlador, ctx, this);
    RegistrarPantallasPercepcionesSaldos(controlador, ctx, this);
    RegistrarPantallasRetenciones(controlador, ctx, this);
    FrmDJLiquidacion::Registrar(controlador, ctx, this);
    RegistrarPantallasVolantes(controlador, ctx, this);
    RegistrarImportacion(ctx, this);
}
