#pragma once

#include "declarations/ClsDedRetenciones.h"
#include "declarations/ImpresionRetenciones.h"
#include "declarations/Operaciones.h"
#include "register/screens/FrmEmpClieProv.h"

#include <QDialog>
#include <optional>

class Contexto;
class ModeloConstancias;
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

// "Carga de Retenciones": the retention lines of the current declaration, one per certificate.
// Viewing (bar 0 with lines, 1 without) and editing (bar 2). The subject is found by its CUIT in
// the live register; the aliquot of the concept in force on the line's date is proposed for it.
// Agents that pay each retention with its own voucher get their certificates numbered here.
class FrmDedRetenciones : public QDialog, public FrmEmpClieProv::Formulario {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 31;
    static constexpr int ContextoAyudaBarra = 14;
    static inline const QString TooltipImportar =
        QStringLiteral("Disponible cuando se incorpore la importación");
    static inline const QString MsgActivacion = QStringLiteral(
        "A partir del mes de Septiembre-2013 los contribuyentes de Ingresos Brutos Directos - "
        "Regimen Simplificado, no son sujetos pasibles de retenciones. Verifique en "
        "www.rentas.valdora.gob.ar el régimen del proveedor (Servicios en Linea – Constancia de "
        "inscripcion) y la normativa vigente.");

    explicit FrmDedRetenciones(Contexto& ctx, QWidget* parent = nullptr);

    // The bar's events.
    void Nuevo();
    void Editar();
    void Aceptar();
    void Cancelar();
    void EliminarDato();
    void EliminarTodos();
    void PapelesDeTrabajo();
    void ImprimirConstancia();
    void ImprimirPagoPorActo();
    void Salir();

    // The import's entry: false, after telling the user, while the month is marked without
    // operations. After an import the caller reloads the list with Refrescar.
    bool PuedeImportar();
    void Refrescar();
    // The bar's import button ("BotImportar"): enabled once the program registers the import.
    QPushButton* BotImportar() const { return botImportar; }

    TORVBot* Barra() const { return Bot; }
    QTableView* Lista() const { return Grilla; }
    ModeloConstancias* Modelo() const { return modelo; }
    int Filas() const;
    bool Editando() const { return editando; }
    bool EsPagoPorActo() const { return pagoPorActo; }
    std::optional<long> CodigoActual() const;
    // A click on a header of the list.
    void Ordenar(int columnaVista);

    // Tests print into a recording preview instead of the window.
    void FijarVista(VistaInforme* vista) { vistaPrueba = vista; }

    TORVCuit* TxtNroCUIT() override { return CuitSujeto; }
    void TxtNroCUIT_Change() override;

protected:
    bool event(QEvent* e) override;
    void reject() override;

private:
    template <class F> bool Intentar(F&& paso);
    void Leer();
    void IrA(long codigo);
    void Modo(bool editar);
    void MostrarLinea();
    void Limpiar();
    void Proponer();
    void ReglaComprobante();
    void ClickSinMovimiento();
    void Permitir();
    void Agregar();
    void ModificarSecuenciador();
    DatosRetencion Valores() const;
    DatosImpresionRetencion ValoresImpresion() const;
    void Imprimir(const std::optional<DocumentoDetalle>& doc, const QString& error);

    Contexto& ctx;
    VistaInforme* vistaPrueba = nullptr;
    Operaciones operaciones;
    bool pagoPorActo = false;
    bool editando = false;
    bool avisar = true; // the activation notice is due
    std::optional<long> editado;
    QString constanciaGuardada; // the stored number of the edited line
    long codClieProv = 0;
    long situacionIB = 0;
    bool esConvenio = false;
    std::optional<Importe> propuesto;

    QCheckBox* ChkSinMovimiento;
    ModeloConstancias* modelo;
    QTableView* Grilla;
    QGroupBox* FraDatos;
    TORVCbo* CboConcepto;
    TORVFecha* TxtFecha;
    QLineEdit* TxtNroConstancia;
    QPushButton* BotModifSecuen;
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
    QPushButton* botImportar;
};
