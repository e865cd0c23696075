#pragma once

#include "declarations/ReglasDDJJ.h"
#include "shell/ClsArbol.h"

#include <QDialog>
#include <memory>

class Contexto;
class ControlArbolTORV;
class QGroupBox;
class QLabel;
class QSqlQueryModel;
class QTableView;
class TextPF;
class TORVBot;
class TORVCbo;
class TORVTree;
class ucnXCurrency;

// "Datos de la Declaración Jurada": the agent's declarations, each with its own tree of items.
// New declarations start from a copy of the live register; a declaration is copied into
// another sequence through frmDDJJCopiar, deleted whole, or emptied one item at a time. While
// open, the tree controller drives this screen's tree; on leaving it drives the main tree again.
class FrmDDJJ : public QDialog {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 27;
    static constexpr int ContextoAyudaBarra = 14;

    FrmDDJJ(Contexto& ctx, ClsArbol& arbol, QWidget* parent = nullptr);
    ~FrmDDJJ() override;

    // Wires the screen to the node "Carga de Declaraciones Juradas" of the navigation tree.
    static void Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre);

    bool Editando() const { return editando; }
    TORVBot* Barra() const { return Bot; }
    TORVTree* ArbolDJ() const { return Arbol; }
    // The CodDJ of the selected grid row, 0 when none.
    long CodigoActual() const;
    int Filas() const;

    void Nuevo();
    void Aceptar();
    void Cancelar();
    void EliminarDato();
    void EliminarItem();
    void Copiar();
    // Selects the grid row of a declaration (fetching further rows as needed).
    void IrA(long codDJ);

    // Closing while editing is a Cancel first; leaving gives the tree controller its main tree.
    void done(int resultado) override;

private:
    void Leer();
    void Modo(bool editar);
    void MostrarFila();
    void LimpiarCampos();
    void AplicarSecuencia();
    void IrAFila(int fila);
    QString ValorFila(const char* columna) const;
    template <class F> bool Intentar(F&& paso);

    Contexto& ctx;
    ClsArbol& arbol;
    ReglasDDJJ reglas;
    bool editando = false;
    bool restaurado = false;

    QTableView* Grilla;
    QSqlQueryModel* modelo;
    TORVTree* Arbol;
    std::unique_ptr<ControlArbolTORV> control;
    ClsArbol::Control* anterior = nullptr; // the tree the controller drove before
    QGroupBox* FraDatos;
    TextPF* TxtPeriodo;
    TORVCbo* CboSecuencia;
    QLabel* LblSecuencia;
    ucnXCurrency* TxtSecuencia;
    TORVCbo* CboConcepto;
    TORVBot* Bot;
};
