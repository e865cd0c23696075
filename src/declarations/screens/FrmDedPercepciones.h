#pragma once

#include "declarations/ClsDedPercepciones.h"
#include "declarations/screens/FrmDedDetalle.h"

// "Carga de Percepciones": the perception lines of the current declaration. Viewing (bar 0 with
// lines, 1 without) and editing (bar 2); the subject is found by its CUIT in the live register,
// and the aliquot of the chosen concept is proposed for it.
class FrmDedPercepciones : public FrmDedDetalle {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 33;
    static inline const QString TooltipImportar =
        QStringLiteral("Importar (la importación de percepciones aún no está disponible)");

    explicit FrmDedPercepciones(Contexto& ctx, QWidget* parent = nullptr);

private:
    void MostrarLinea() override;
    void Limpiar() override;
    QWidget* PrimerCampo() const override;
    FallaValidacion Validar() override;
    long Guardar() override;
    void EliminarLinea(long codigo) override;
    void EliminarLineas() override;
    PapelesTrabajo Papeles() override;

    DatosPercepcion Valores() const;

    QGroupBox* FraComprobante;
};
