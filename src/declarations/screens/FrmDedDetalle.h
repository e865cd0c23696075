#pragma once

#include "common/Importe.h"
#include "common/ValidacionPantalla.h"
#include "declarations/DatosLineaImporte.h"
#include "declarations/ImportesLinea.h"
#include "declarations/PapelesTrabajo.h"
#include "register/screens/FrmEmpClieProv.h"

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <optional>

class Contexto;
struct DocumentoDetalle;
class ModeloLineasDetalle;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
struct SujetoDetalle;
class TORVBot;
class TORVCbo;
class TORVCuit;
class TORVFecha;
class VistaInforme;
class ucnXCurrency;

// What the detail screens of a declaration share: the list of lines over a lazy model, the bar
// and its events (new, edit, accept with the liquidation question, cancel, delete one or all,
// working papers, import), the subject found by its CUIT in the live register, and the optional
// voucher, amount and "no operations" parts. Each screen builds its own fields, reads and writes
// its own line, and keeps its own checks, captions and messages.
class FrmDedDetalle : public QDialog, public FrmEmpClieProv::Formulario {
    Q_OBJECT

public:
    static constexpr int ContextoAyudaBarra = 14;

    // The bar's events.
    void Nuevo();
    void Editar();
    void Aceptar();
    void Cancelar();
    void EliminarDato();
    void EliminarTodos();
    void PapelesDeTrabajo();
    void Salir();

    // The import's entry: false, after telling the user, while the month is marked without
    // operations. After an import the list is reloaded with Refrescar.
    bool PuedeImportar();
    void Refrescar();
    // The bar's import button ("BotImportar"): enabled once the program registers the import.
    QPushButton* BotImportar() const { return botImportar; }

    TORVBot* Barra() const { return Bot; }
    QTableView* Lista() const { return Grilla; }
    int Filas() const;
    bool Editando() const { return editando; }
    std::optional<long> CodigoActual() const;
    // A click on a header of the list (only lists with certificate numbers are sorted).
    void Ordenar(int columnaVista);

    // Tests print into a recording preview instead of the window.
    void FijarVista(VistaInforme* vista) { vistaPrueba = vista; }

    TORVCuit* TxtNroCUIT() override { return CuitSujeto; }
    void TxtNroCUIT_Change() override;

protected:
    // The texts of the shared events; the "no operations" ones only where the screen has the box.
    struct Textos {
        QString confirmaEliminar;
        QString confirmaEliminarTodos;
        QString sinOperacionesNuevo;
        QString sinOperacionesImportar;
        QString sinOperacionesConLineas;
    };

    FrmDedDetalle(Contexto& ctx, Textos textos, QWidget* parent);
    void reject() override;

    // Building, in this order: the parts the screen uses, its own frames, the bar, the layout,
    // then Iniciar once every list of choices is loaded.
    void CrearLista(ModeloLineasDetalle* lista);
    QCheckBox* CrearSinMovimiento();
    QGroupBox* CrearContribuyente(const QString& titulo, const QString& nombreCuit);
    // The voucher's type, letter (shown only for the types that carry one) and number, made in
    // `padre`; CrearFraComprobante also lays them out in a frame of their own.
    void CrearComprobante(QWidget* padre, const QList<ItemCodigo>& tipos);
    QGroupBox* CrearFraComprobante(const QList<ItemCodigo>& tipos);
    // Base, proposed and typed aliquot and amount; the arrows copy the proposals.
    QGroupBox* CrearFraImporte(const QString& etiquetaBase, int anchoBase);
    // The frame of the concept and the date of a line with an amount; the screen may add rows.
    QFormLayout* CrearFraDatos(const QString& titulo);
    void CrearBarra(int tipoImportacion, const QString& tooltipImportar);
    void Armar(std::initializer_list<QWidget*> izquierda);
    // The height a detail screen opens with: a 768-pixel screen less a title bar and a panel,
    // with room to spare.
    static constexpr int AltoInicial = 620;
    void Iniciar();

    // The frames enabled while editing.
    void Marcos(std::initializer_list<QGroupBox*> lista) { marcos = lista; }

    // Runs a step, telling the user of a database, amount or printing failure; false then.
    bool Intentar(const std::function<void()>& paso);
    void Leer();
    void IrA(long codigo);
    void Modo(bool editar);
    // Shows the subject of a stored line.
    void MostrarSujeto(long codigo);
    void LimpiarSujeto();
    void LimpiarComprobante();
    // The shared fields of a line with an amount (concept, date, voucher, subject, amounts).
    void MostrarLineaImporte(const DatosLineaImporte& d);
    void LeerLineaImporte(DatosLineaImporte& d) const;
    void LimpiarLineaImporte();
    void ReglaComprobante();
    void Proponer();
    std::optional<long> CodigoDe(const TORVCbo& lista) const;
    void Imprimir(const DocumentoDetalle& doc);

    // Labelled, numeric and amount fields, as every detail screen makes them.
    static QLabel* Etiqueta(const QString& texto, QWidget* campo, QWidget* padre);
    static QLineEdit* Numero(const QString& nombre, int largo, QWidget* padre);
    ucnXCurrency* Monto(const QString& nombre, QWidget* padre);

    // What each screen does its own way.
    virtual void MostrarLinea() = 0;
    virtual void Limpiar() = 0;
    virtual QWidget* PrimerCampo() const = 0;
    // The first failed check of the typed line, then the write (after the liquidation question)
    // returning the line's code. Both may throw.
    virtual FallaValidacion Validar() = 0;
    virtual long Guardar() = 0;
    virtual void EliminarLinea(long codigo) = 0;
    virtual void EliminarLineas() = 0;
    virtual PapelesTrabajo Papeles() = 0;
    // Hooks around the shared events.
    virtual void CamposEnModo(bool /*editar*/) {}
    virtual void AlEditar() {}
    virtual void AlNuevo() {}
    virtual void DialogoCerrado() {}
    // How the subject's registration number is shown.
    virtual QString Inscripcion(const SujetoDetalle& sujeto) const;

    Contexto& ctx;
    Textos textos;
    VistaInforme* vistaPrueba = nullptr;
    bool editando = false;
    std::optional<long> editado; // the line Accept updates; none for a new line
    long codClieProv = 0;
    long situacionIB = 0;
    bool esConvenio = false;
    // The proposal of the amount part, loaded by the screens that have one.
    ImportesLinea importes;
    std::optional<ImportesLinea::Propuesta> propuesta;

    QList<QGroupBox*> marcos;
    ModeloLineasDetalle* modelo = nullptr;
    QTableView* Grilla = nullptr;
    QCheckBox* ChkSinMovimiento = nullptr;
    QGroupBox* FraContribuyente = nullptr;
    TORVCuit* CuitSujeto = nullptr;
    QLabel* LblNroIB = nullptr;
    QPlainTextEdit* TxtNombre = nullptr;
    QPushButton* BotAgregar = nullptr;
    TORVCbo* CboComprobante = nullptr;
    QLabel* LblLetra = nullptr;
    TORVCbo* CboLetra = nullptr;
    QLineEdit* TxtNroComprobante = nullptr;
    QGroupBox* FraDatos = nullptr;
    TORVCbo* CboConcepto = nullptr;
    TORVFecha* TxtFecha = nullptr;
    QGroupBox* FraImporte = nullptr;
    ucnXCurrency* TxtBase = nullptr;
    QLabel* LblAlicuotaPropuesta = nullptr;
    QPushButton* BotCopiarAlicuota = nullptr;
    ucnXCurrency* TxtAlicuota = nullptr;
    QLabel* LblImportePropuesto = nullptr;
    QPushButton* BotCopiarImporte = nullptr;
    ucnXCurrency* TxtImporte = nullptr;
    TORVBot* Bot = nullptr;
    QPushButton* botImportar = nullptr;

private:
    void Agregar();
    void Permitir();
    void ClickSinMovimiento();
    void IrAPrimera();
};
