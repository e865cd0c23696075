#pragma once

#include "shell/ClsArbol.h"
#include "ui_kit/ControlArbolTORV.h"

#include <QWidget>
#include <memory>

class Contexto;
class TORVTree;

// "Datos y Liquidaciones": the window inside the main window that holds the navigation tree,
// through which every screen of the program is reached.
class frmDatosEmp : public QWidget {
    Q_OBJECT

public:
    // The help page of the tree.
    static constexpr int ContextoAyuda = 30;

    explicit frmDatosEmp(Contexto& ctx, QWidget* parent = nullptr);
    ~frmDatosEmp() override;

    ClsArbol& Arbol() { return controlador; }
    TORVTree& ArbolVista() const { return *arbol; }

private:
    void RegistrarPantallas();

    Contexto& ctx;
    TORVTree* arbol;
    ClsArbol controlador;
    std::unique_ptr<ControlArbolTORV> control;
};
