#pragma once

#include "declarations/ClsDedPercepciones.h"
#include "declarations/Operaciones.h"
#include "register/screens/FrmEmpClieProv.h"

#include <QDialog>
#include <optional>

class Contexto;
class ModeloLineasDetalle;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TORVBot;
class TORVCbo;
class TORVCuit;
class TORVFecha;
class VistaInforme;
class ucnXCurrency;

// "Carga de Percepciones": the perception lines of the current declaration. Viewing (bar 0 with
// lines, 1 without) and editing (bar 2); the subject is found by its CUIT in the live register,
// and the aliquot of the chosen concept is proposed for it.
class FrmDedPercepciones : public QDialog, public FrmEmpClieProv::Formulario {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 33;
    static constexpr int ContextoAyudaBarra = 14;
    static inline const QString TooltipImportar =
        QStringLiteral("Importar (la importación de percepciones aún no está disponible)");

    explicit FrmDedPercepciones(Contexto& ctx, QWidget* parent = nullptr);

    void Nuevo();
    void Editar();
    void Aceptar();
    void Cancelar();
    void EliminarDato();
    void EliminarTodos();
    void PapelesDeTrabajo();
    void Salir();

    TORVBot* Barra() const { return Bot; }
    int Filas() const;
    bool Editando() const { return editando; }

    // Tests print into a recording preview instead of the window.
    void FijarVista(VistaInforme* vista) { vistaPrueba = vista; }

    TORVCuit* TxtNroCUIT() override { return CuitSujeto; }
    void TxtNroCUIT_Change() override;

protected:
    void reject() override;

private:
    template <class F> bool Intentar(F&& paso);
    void Leer();
    void IrA(long codigo);
    long CodigoActual() const;
    void Modo(bool editar);
    void MostrarLinea();
    void Limpiar();
    void Proponer();
    void ReglaComprobante();
    void ClickSinMovimiento();
    void Permitir();
    // False, after telling the user, while the month is marked without operations.
    bool PuedeImportar();
    void Agregar();
    DatosPercepcion Valores() const;

    Contexto& ctx;
    VistaInforme* vistaPrueba = nullptr;
    Operaciones operaciones;
    bool editando = false;
    std::optional<long> editado; // the line Accept updates; none for a new line
    long codClieProv = 0;
    long situacionIB = 0;
    bool esConvenio = false;
    std::optional<Importe> propuesto;
    bool poniendoMarca = false;

    QCheckBox* ChkSinMovimiento;
    ModeloLineasDetalle* modelo;
    QTableView* Grilla;
    QGroupBox* FraDatos;
    TORVCbo* CboConcepto;
    TORVFecha* TxtFecha;
    QGroupBox* FraComprobante;
    TORVCbo* CboComprobante;
    QLabel* LblLetra;
    TORVCbo* CboLetra;
    QLineEdit* TxtNroComprobante;
    QGroupBox* FraContribuyente;
    TORVCuit* CuitSujeto;
    QLabel* LblNroIB;
    QPlainTextEdit* TxtNombre;
    QPushButton* BotAgregar;
    QGroupBox* FraImporte;
    ucnXCurrency* TxtBase;
    QLabel* LblAlicuotaPropuesta;
    QPushButton* BotCopiarAlicuota;
    ucnXCurrency* TxtAlicuota;
    QLabel* LblImportePropuesto;
    QPushButton* BotCopiarImporte;
    ucnXCurrency* TxtImporte;
    TORVBot* Bot;
};
