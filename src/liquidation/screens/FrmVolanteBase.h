#pragma once

#include "db/Consultas.h"
#include "register/ValidacionPantalla.h"

#include <QDialog>

class Contexto;
class QGroupBox;
class QSqlQueryModel;
class QTableView;
class TORVBot;
class TORVCbo;
struct DocumentoVolante;

// What the voucher screens share: a grid of the stored rows over one frame of fields, the
// button bar, browsing and editing states, the deletions with their repositioning, and the
// printing of a document. Each screen supplies its fields and rules through the hooks.
class FrmVolanteBase : public QDialog {
    Q_OBJECT

public:
    enum class Modo { Mostrando, Agregando, Editando };
    Modo ModoActual() const { return modo; }
    TORVBot* Barra() const { return Bot; }
    QTableView* Tabla() const { return Grilla; }
    // The code of the selected row (column 0 of the grid), 0 when none.
    long CodigoActual() const;
    int Filas() const;
    void IrA(long codigo);

    void Nuevo();
    void Editar();
    void Aceptar();
    void Cancelar();
    void EliminarDato();
    void EliminarTodos();
    void Imprimir();

    void reject() override;

protected:
    enum class Columna { Texto, Fecha, Importe };
    struct DefColumna {
        QString titulo;
        Columna tipo;
        Qt::Alignment alineacion;
        int twips;
    };

    FrmVolanteBase(Contexto& ctx, QWidget* parent, const QString& nombre, const QString& caption,
                   const QString& marco, int contextoAyuda);

    // Lays the screen out once the subclass has put its fields into FraDatos, and shows the
    // first row. `columnas` describes the grid's columns after the hidden code.
    void Armar(const QList<DefColumna>& columnas);

    virtual SQLCondicion Lista() const = 0;
    // Fills the fields from a stored row; 0 clears them.
    virtual void MostrarCodigo(long codigo) = 0;
    virtual FallaValidacion Validar() = 0;
    // Stores the fields (the selected row when editing, a new row otherwise); returns its code.
    virtual long Guardar(long codigoEditado) = 0;
    virtual void BorrarFila(long codigo) = 0;
    virtual void BorrarTodas() = 0;
    virtual QString ConfirmaEliminar() const = 0;
    virtual QString ConfirmaEliminarTodos() const = 0;
    // The document as the fields stand; nothing when it cannot be printed (already reported).
    virtual std::optional<DocumentoVolante> DocumentoActual() = 0;
    virtual QWidget* PrimerCampo() const = 0;
    // After the bar changed state (fields enabled or not).
    virtual void AlCambiarEstado() {}

    // A voucher's file is made from its stored row: with edits pending the user is asked to
    // save them first. True when the selected row is stored and may be generated.
    bool GuardarAntesDeGenerar();
    // Runs a step that reaches the database or builds a document; its failure is shown and
    // the screen stays usable.
    bool Intentar(const std::function<void()>& paso);
    // Shows a validation failure and focuses its field (by objectName).
    bool MostrarFalla(const FallaValidacion& falla);
    // Fills an agent-type list from the register's general data.
    void LlenarTiposAgente(TORVCbo* lista);
    void Leer();
    void EstadoMostrar();

    Contexto& ctx;
    Modo modo = Modo::Mostrando;
    // Optional widgets above the grid and below the frame of fields, set before Armar.
    QWidget* Encabezado = nullptr;
    QWidget* Pie = nullptr;
    QGroupBox* FraDatos;
    TORVBot* Bot;

private:
    void IrAFila(int fila);

    QTableView* Grilla;
    QSqlQueryModel* modelo;
    QList<DefColumna> columnas;
};
