#pragma once

#include "register/GuardaCodDJ.h"
#include "register/OrdenClieProv.h"
#include "register/ReglasClieProv.h"

#include <QDialog>
#include <optional>

class Contexto;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QTableView;
class TORVBot;
class TORVCbo;
class TORVCuit;
class ucnDom;

// "Carga de Clientes y Proveedores": the register of the subjects the agent withholds from or
// perceives on. It always works on the live register: whatever declaration is current when it
// opens, CodDJ is 0 while it is open and the previous code is current again on every way out.
//
// Register mode (from the tree): the list of subjects with New, Edit, Delete, Delete all.
// Add mode (from a detail-entry screen): set MostrarAgregar and the opener before showing; the
// screen opens on a new subject and, on Accept, writes its CUIT into the opener's TxtNroCUIT and
// calls the opener's TxtNroCUIT_Change, then closes.
class FrmEmpClieProv : public QDialog {
    Q_OBJECT

public:
    // What the add mode needs of the screen that opens it.
    class Formulario {
    public:
        virtual ~Formulario() = default;
        virtual TORVCuit* TxtNroCUIT() = 0;
        // Looks the subject of TxtNroCUIT up.
        virtual void TxtNroCUIT_Change() = 0;
    };

    static constexpr int ContextoAyuda = 93;
    static constexpr int ContextoAyudaBarra = 14;
    static inline const QString TooltipImportar = QStringLiteral(
        "Importar (la importación de clientes y proveedores aún no está disponible)");

    explicit FrmEmpClieProv(Contexto& ctx, QWidget* parent = nullptr);
    ~FrmEmpClieProv() override;

    bool MostrarAgregar() const { return agregar; }
    void setMostrarAgregar(bool valor) { agregar = valor; }
    void setFormulario(Formulario* opener) { formulario = opener; }

    // The bar's events.
    void Nuevo();
    void Editar();
    void Aceptar();
    void Cancelar();
    void EliminarDato();
    void EliminarTodos();
    void Salir();

    bool Editando() const { return editando; }
    // The code of the list's current row, none when the list is empty.
    std::optional<long> CodigoActual() const;
    TORVBot* Barra() const { return Bot; }
    QTableView* Lista() const { return Grilla; }
    ucnDom* ControlDomicilio() const { return Domicilio; }
    const OrdenClieProv& Orden() const { return orden; }

protected:
    void showEvent(QShowEvent* e) override;
    // Every way out: a pending address edit is undone and the previous declaration restored.
    void done(int resultado) override;

private:
    void Cargar();
    void LeerLista(std::optional<long> irA = std::nullopt);
    void IrACodigo(long codigo);
    void IrAUltima();
    void ColumnasGrilla();
    void AplicarEstado();
    void MostrarFila();
    void VaciarCampos();
    void ReglaSituacion();
    void CambioConvenio();
    void ClickEncabezado(int columna);
    int Filas() const;
    DatosClieProv Valores() const;
    void DeshacerDomicilio();

    Contexto& ctx;
    GuardaCodDJ guarda;
    OrdenClieProv orden;
    bool agregar = false;
    Formulario* formulario = nullptr;
    bool cargado = false;
    bool editando = false;
    bool nuevo = false;
    bool domicilioTocado = false;

    QTableView* Grilla;
    QSqlQueryModel* modelo;
    QGroupBox* FraDatos;
    QLineEdit* TxtApellidoYNombre;
    TORVCuit* TxtCuitProv;
    TORVCbo* CboSituacionIB;
    QLabel* LblNroIB;
    QLineEdit* TxtNroIB;
    QCheckBox* ChkEsConvenio;
    ucnDom* Domicilio;
    TORVBot* Bot;
};
