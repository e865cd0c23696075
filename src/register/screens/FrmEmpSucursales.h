#pragma once

#include "register/ClsSucursales.h"

#include <QDialog>

class ClsArbol;
class Contexto;
class QGroupBox;
class QSqlQueryModel;
class QTableView;
class TORVBot;
class TORVFecha;
class ucnDom;
class ucnXCurrency;

// "Carga de Sucursales": the agent's branches of the current declaration filter (the live
// register, or a declaration's own copy), each with its establishment number, registration date
// and address. The address edits of one branch edit are confirmed or undone with it.
class FrmEmpSucursales : public QDialog {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 92;
    static constexpr int ContextoAyudaBarra = 14;

    FrmEmpSucursales(Contexto& ctx, QWidget* parent = nullptr);

    // Wires the screen to its node of the navigation tree.
    static void Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre);

    enum class Modo { Mostrando, Agregando, Editando };
    Modo ModoActual() const { return modo; }
    TORVBot* Barra() const { return Bot; }
    // The CodSucursal of the current row, 0 when none.
    long CodigoActual() const;

    void Nuevo();
    void Editar();
    void Aceptar();
    void Cancelar();
    void EliminarDato();
    void EliminarTodos();

    // Closing while editing is a Cancel first.
    void reject() override;

private:
    void Leer();
    void EstadoMostrar();
    void MostrarFila();
    void IrA(long codSucursal);
    void IrAFila(int fila);
    int Filas() const;
    // Runs a step that reaches the database; an engine error is shown and the screen stays.
    template <class F> bool Intentar(F&& paso);

    Contexto& ctx;
    ClsSucursales reglas;
    Modo modo = Modo::Mostrando;

    QTableView* Grilla;
    QSqlQueryModel* modelo;
    QGroupBox* FraDatos;
    ucnXCurrency* TxtNroEstablecimiento;
    TORVFecha* TxtFechaAlta;
    ucnDom* Dom;
    TORVBot* Bot;
};
