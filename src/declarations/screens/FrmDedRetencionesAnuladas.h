#pragma once

#include "declarations/ClsDedRetencionesAnuladas.h"
#include "declarations/ImpresionRetenciones.h"
#include "register/screens/FrmEmpClieProv.h"

#include <QDialog>
#include <optional>

class Contexto;
class ModeloConstancias;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TORVBot;
class TORVCuit;
class TORVFecha;
class VistaInforme;
class ucnXCurrency;

// "Carga de Retenciones Anuladas": the annulments of retentions declared in the current
// declaration, each with its annulment certificate and the certificate it annuls. Agents that pay
// each retention by voucher get the annulment certificates numbered from the retention sequencer.
class FrmDedRetencionesAnuladas : public QDialog, public FrmEmpClieProv::Formulario {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 38;
    static constexpr int ContextoAyudaBarra = 14;
    static inline const QString TooltipImportar =
        QStringLiteral("Disponible cuando se incorpore la importación");

    explicit FrmDedRetencionesAnuladas(Contexto& ctx, QWidget* parent = nullptr);

    void Nuevo();
    void Editar();
    void Aceptar();
    void Cancelar();
    void EliminarDato();
    void EliminarTodos();
    void PapelesDeTrabajo();
    void ImprimirConstancia();
    void Salir();

    // After an import the caller reloads the list.
    void Refrescar();
    QPushButton* BotImportar() const { return botImportar; }

    TORVBot* Barra() const { return Bot; }
    QTableView* Lista() const { return Grilla; }
    int Filas() const;
    bool Editando() const { return editando; }
    bool Autonumera() const { return autonumera; }
    std::optional<long> CodigoActual() const;
    void Ordenar(int columnaVista);

    void FijarVista(VistaInforme* vista) { vistaPrueba = vista; }

    TORVCuit* TxtNroCUIT() override { return CuitSujeto; }
    void TxtNroCUIT_Change() override;

protected:
    void reject() override;

private:
    template <class F> bool Intentar(F&& paso);
    void Leer();
    void IrA(long codigo);
    void Modo(bool editar);
    void MostrarLinea();
    void Limpiar();
    void Permitir();
    void Agregar();
    void ModificarSecuenciador();
    DatosRetencionAnulada Valores() const;

    Contexto& ctx;
    VistaInforme* vistaPrueba = nullptr;
    bool autonumera = false;
    bool editando = false;
    std::optional<long> editado;
    QString constanciaGuardada;
    long codClieProv = 0;

    ModeloConstancias* modelo;
    QTableView* Grilla;
    QGroupBox* FraAnulacion;
    TORVFecha* TxtFechaAnulacion;
    QLineEdit* TxtNroConstanciaAnulacion;
    QPushButton* BotModifSecuen;
    ucnXCurrency* TxtMontoAnulado;
    QGroupBox* FraRetencion;
    QLineEdit* TxtNroConstanciaRet;
    TORVFecha* TxtFechaRet;
    ucnXCurrency* TxtMontoRetencion;
    QGroupBox* FraContribuyente;
    TORVCuit* CuitSujeto;
    QLabel* LblNroIB;
    QPlainTextEdit* TxtNombre;
    QPushButton* BotAgregar;
    TORVBot* Bot;
    QPushButton* botImportar;
};
