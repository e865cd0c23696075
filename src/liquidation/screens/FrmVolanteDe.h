#pragma once

#include "liquidation/screens/FrmVolanteBase.h"

// A voucher screen whose rows one rules class keeps: the list, the checks, the saving, the
// deletions and the document all go to `Reglas` with the voucher as the fields hold it.
// `Codigo` is the voucher's code field, which says which stored row an edit replaces.
template <class Reglas, class DatosVolante, long DatosVolante::*Codigo>
class FrmVolanteDe : public FrmVolanteBase {
public:
    // The voucher as the fields hold it, with the code of the row being edited (0 for a new one).
    DatosVolante Datos() const {
        DatosVolante d = Campos();
        d.*Codigo = modo == Modo::Editando ? CodigoActual() : 0;
        return d;
    }

protected:
    // `reglas` belongs to the screen; only its reference is kept here.
    FrmVolanteDe(Contexto& ctx, QWidget* parent, const QString& nombre, const QString& caption,
                 const QString& marco, int contextoAyuda, Reglas& reglas)
        : FrmVolanteBase(ctx, parent, nombre, caption, marco, contextoAyuda),
          reglasVolante(reglas) {}

    // The fields read into a voucher; its code is left to Datos().
    virtual DatosVolante Campos() const = 0;

    SQLCondicion Lista() const override { return reglasVolante.Lista(); }
    FallaValidacion Validar() override { return reglasVolante.Validar(Datos()); }
    long Guardar(long codigoEditado) override {
        DatosVolante d = Datos();
        d.*Codigo = codigoEditado;
        return reglasVolante.Guardar(d);
    }
    void BorrarFila(long codigo) override { reglasVolante.Eliminar(codigo); }
    void BorrarTodas() override { reglasVolante.EliminarTodos(); }
    DocumentoVolante DocumentoPara(const AgenteVolante& agente) override {
        return reglasVolante.Documento(Datos(), agente);
    }
    // Files the selected voucher as stored: `archivo` builds its file for the agent.
    void GenerarDesdeFila(
        const std::function<ArchivoVolante(const DatosVolante&, const AgenteVolante&)>& archivo) {
        std::optional<DatosVolante> d;
        GenerarArchivo([&] { return (d = reglasVolante.Leer(CodigoActual())).has_value(); },
                       [&](const AgenteVolante& agente) { return archivo(*d, agente); });
    }

private:
    Reglas& reglasVolante;
};
