#pragma once

#include "declarations/ClsDedRetenciones.h"
#include "declarations/ImpresionRetenciones.h"
#include "declarations/screens/FrmDedDetalle.h"

class ModeloConstancias;

// "Carga de Retenciones": the retention lines of the current declaration, one per certificate.
// Viewing (bar 0 with lines, 1 without) and editing (bar 2). The subject is found by its CUIT in
// the live register; the aliquot of the concept in force on the line's date is proposed for it.
// Agents that pay each retention with its own voucher get their certificates numbered here.
class FrmDedRetenciones : public FrmDedDetalle {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 31;
    static inline const QString TooltipImportar =
        QStringLiteral("Disponible cuando se incorpore la importación");
    static inline const QString MsgActivacion = QStringLiteral(
        "A partir del mes de Septiembre-2013 los contribuyentes de Ingresos Brutos Directos - "
        "Regimen Simplificado, no son sujetos pasibles de retenciones. Verifique en "
        "www.rentas.valdora.gob.ar el régimen del proveedor (Servicios en Linea – Constancia de "
        "inscripcion) y la normativa vigente.");

    explicit FrmDedRetenciones(Contexto& ctx, QWidget* parent = nullptr);

    void ImprimirConstancia();
    void ImprimirPagoPorActo();

    ModeloConstancias* Modelo() const { return constancias; }
    bool EsPagoPorActo() const { return pagoPorActo; }

protected:
    bool event(QEvent* e) override;

private:
    void MostrarLinea() override;
    void Limpiar() override;
    QWidget* PrimerCampo() const override;
    FallaValidacion Validar() override;
    long Guardar() override;
    void EliminarLinea(long codigo) override;
    void EliminarLineas() override;
    PapelesTrabajo Papeles() override;
    void CamposEnModo(bool editar) override;
    void AlEditar() override;
    void AlNuevo() override;

    void ModificarSecuenciador();
    DatosRetencion Valores() const;
    DatosImpresionRetencion ValoresImpresion() const;
    void ImprimirDocumento(const std::optional<DocumentoDetalle>& doc, const QString& error);

    bool pagoPorActo = false;
    bool avisar = true;         // the notice is due: once per opening
    QString constanciaGuardada; // the stored number of the edited line

    ModeloConstancias* constancias;
    QLineEdit* TxtNroConstancia;
    QPushButton* BotModifSecuen;
    QGroupBox* FraComprobante;
};
