#pragma once

#include "declarations/ClsDedRetencionesAnuladas.h"
#include "declarations/ImpresionRetenciones.h"
#include "declarations/screens/FrmDedDetalle.h"

class TORVFecha;

// "Carga de Retenciones Anuladas": the annulments of retentions declared in the current
// declaration, each with its annulment certificate and the certificate it annuls. Agents that pay
// each retention by voucher get the annulment certificates numbered from the retention sequencer.
class FrmDedRetencionesAnuladas : public FrmDedDetalle {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 38;
    static inline const QString TooltipImportar =
        QStringLiteral("Disponible cuando se incorpore la importación");

    explicit FrmDedRetencionesAnuladas(Contexto& ctx, QWidget* parent = nullptr);

    void ImprimirConstancia();
    bool Autonumera() const { return autonumera; }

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
    // Shown as a number: "0" when the subject has none, no leading zeros.
    QString Inscripcion(const SujetoDetalle& sujeto) const override;

    void ModificarSecuenciador();
    DatosRetencionAnulada Valores() const;

    bool autonumera = false;
    QString constanciaGuardada;

    QGroupBox* FraAnulacion;
    TORVFecha* TxtFechaAnulacion;
    QLineEdit* TxtNroConstanciaAnulacion;
    QPushButton* BotModifSecuen;
    ucnXCurrency* TxtMontoAnulado;
    QGroupBox* FraRetencion;
    QLineEdit* TxtNroConstanciaRet;
    TORVFecha* TxtFechaRet;
    ucnXCurrency* TxtMontoRetencion;
};
