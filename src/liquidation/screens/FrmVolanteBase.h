#pragma once

#include "common/ValidacionPantalla.h"
#include "db/Consultas.h"
#include "shell/ClsArbol.h"

#include <QDialog>
#include <optional>

class ArchivoVolante;
class Contexto;
class QFormLayout;
class QGroupBox;
class QSqlQueryModel;
class QTableView;
class TORVBot;
class TORVCbo;
class TORVFecha;
class ucnXCurrency;
struct AgenteVolante;
class Importe;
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
    // The document as the fields stand, for the register's agent.
    virtual DocumentoVolante DocumentoPara(const AgenteVolante& agente) = 0;
    virtual QWidget* PrimerCampo() const = 0;
    // After the bar changed state (fields enabled or not).
    virtual void AlCambiarEstado() {}

    // Opens the screen `Pantalla` from the tree's node `nodo`.
    template <class Pantalla>
    static void RegistrarEn(ClsArbol& arbol, long nodo, Contexto& ctx, QWidget* padre) {
        arbol.RegistrarPantalla(nodo, [&ctx, padre] {
            Pantalla pantalla(ctx, padre);
            pantalla.exec();
        });
    }

    // The bar of a screen whose vouchers are also filed: browsing, editing, deleting, printing
    // and Generar, which runs `generar`.
    void BotonesConArchivo(const std::function<void()>& generar);
    // A row of the frame of fields: its caption, a label whose shortcut reaches `campo`.
    QLabel* FilaDatos(QFormLayout* filas, const QString& texto, QWidget* campo);
    // Reminds the user to check the due dates the first time `fecha` gets the focus in each
    // edit (the box gives the focus back to the field, so once is enough).
    void AvisarVencimientos(TORVFecha* fecha);
    // Selects the item of `codigo` in `lista`, none when there is none.
    static void SeleccionarCodigo(TORVCbo* lista, std::optional<long> codigo);
    // Shows a stored amount, or clears the field when no row was read.
    static void MostrarImporte(ucnXCurrency* campo, bool leido, const Importe& valor);
    // The register's agent for a document or a file; nothing when the general data have not
    // been entered, which the user is told.
    std::optional<AgenteVolante> AgenteDelRegistro();
    // A voucher's file is made from its stored row: with edits pending the user is asked to
    // save them first. True when the selected row is stored and may be generated.
    bool GuardarAntesDeGenerar();
    // Files the selected voucher through the media writer: `leer` reads its stored row (false
    // when it is gone) and `archivo` builds the file for the agent.
    void GenerarArchivo(const std::function<bool()>& leer,
                        const std::function<ArchivoVolante(const AgenteVolante&)>& archivo);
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

    bool avisado = false;

    QTableView* Grilla;
    QSqlQueryModel* modelo;
    QList<DefColumna> columnas;
};
