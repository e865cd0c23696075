#pragma once

#include "declarations/ClsDedPercepcionesAnuladas.h"
#include "declarations/screens/FrmDedDetalle.h"

class TORVFecha;

// "Carga de Percepciones Anuladas": the annulments of perceptions of the current declaration,
// each with its date, amount, the annulled perception's date and voucher, and the subject.
class FrmDedPercepcionesAnuladas : public FrmDedDetalle {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 34;
    static inline const QString TooltipImportar =
        QStringLiteral("Importar (la importación de percepciones anuladas aún no está disponible)");

    explicit FrmDedPercepcionesAnuladas(Contexto& ctx, QWidget* parent = nullptr);

private:
    void MostrarLinea() override;
    void Limpiar() override;
    QWidget* PrimerCampo() const override;
    FallaValidacion Validar() override;
    long Guardar() override;
    void EliminarLinea(long codigo) override;
    void EliminarLineas() override;
    PapelesTrabajo Papeles() override;

    DatosPercepcionAnulada Valores() const;

    QGroupBox* FraAnulacion;
    TORVFecha* TxtFechaAnulacion;
    ucnXCurrency* TxtMontoAnulado;
    QGroupBox* FraPercepcion;
    TORVFecha* TxtFechaPer;
};
