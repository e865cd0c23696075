#pragma once

#include "declarations/ClsDedPercepcionesAnuladas.h"
#include "register/screens/FrmEmpClieProv.h"

#include <QDialog>
#include <optional>

class Contexto;
class ModeloLineasDetalle;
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

// "Carga de Percepciones Anuladas": the annulments of perceptions of the current declaration,
// each with its date, amount, the annulled perception's date and voucher, and the subject.
class FrmDedPercepcionesAnuladas : public QDialog, public FrmEmpClieProv::Formulario {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 34;
    static constexpr int ContextoAyudaBarra = 14;
    static inline const QString TooltipImportar =
        QStringLiteral("Importar (la importación de percepciones anuladas aún no está disponible)");

    explicit FrmDedPercepcionesAnuladas(Contexto& ctx, QWidget* parent = nullptr);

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
    void ReglaComprobante();
    void Permitir();
    void Agregar();
    DatosPercepcionAnulada Valores() const;

    Contexto& ctx;
    VistaInforme* vistaPrueba = nullptr;
    bool editando = false;
    std::optional<long> editado;
    long codClieProv = 0;

    ModeloLineasDetalle* modelo;
    QTableView* Grilla;
    QGroupBox* FraAnulacion;
    TORVFecha* TxtFechaAnulacion;
    ucnXCurrency* TxtMontoAnulado;
    TORVCbo* CboComprobante;
    QLabel* LblLetra;
    TORVCbo* CboLetra;
    QLineEdit* TxtNroComprobante;
    QGroupBox* FraPercepcion;
    TORVFecha* TxtFechaPer;
    QGroupBox* FraContribuyente;
    TORVCuit* CuitSujeto;
    QLabel* LblNroIB;
    QPlainTextEdit* TxtNombre;
    QPushButton* BotAgregar;
    TORVBot* Bot;
};
