#pragma once

#include "common/Importe.h"
#include "declarations/DatosLineaImporte.h"
#include "declarations/Operaciones.h"

#include <QDate>
#include <QString>
#include <optional>

class ClsSistema;

// The base, aliquot and amount of a retention or perception line, for the detail screens and the
// batch command alike: the aliquot in force proposed for the line's concept and subject, the
// amount it gives, both rounded as they are shown and copied into the line, and the checks of
// the three amounts in the screen's order.
class ImportesLinea {
public:
    enum class Tipo { Retencion, Percepcion };
    // The field a failed check names.
    enum class Campo { Ninguno, Base, Alicuota, Importe };
    struct Falla {
        QString mensaje;
        Campo campo = Campo::Ninguno;
    };

    // What the proposal depends on. A subject code of 0 means none is identified.
    struct Entrada {
        std::optional<long> Concepto;
        QDate Fecha;
        long CodClieProv = 0;
        long SituacionIB = 0;
        bool EsConvenio = false;
        QString NroIB;
        Importe Base;
    };

    struct Propuesta {
        // The aliquot in force to two decimals: what is shown and copied into the line.
        Importe Alicuota;
        // Base × aliquot in force ÷ 100, unrounded: what the maximum is checked against.
        Importe Exacto;
        // The amount to the cent, as shown and copied; none above the maximum.
        std::optional<Importe> Monto;
    };

    // The refusal of a proposal past the maximum, the maximum written as the screens write money
    // ("… mayor a 9.999.999.999,00").
    static QString MsgPropuestoMayor();

    // The concepts in force for the current declaration. Throws ErrorBase.
    void Cargar(const ClsSistema& sistema, Tipo tipo);

    // None while the line lacks a subject or a concept (or, for a retention, a date). Throws
    // ErrorImporte for an aliquot no amount can hold.
    std::optional<Propuesta> Proponer(const Entrada& entrada);

    // What the screen shows as the proposed amount: the amount to the cent, or, past the maximum,
    // the amount with the reason no amount is proposed ("15.000.000.000,00 (supera el máximo de
    // 9.999.999.999,00)").
    static QString TextoPropuesto(const Propuesta& propuesta);

    // The first failed check of base, aliquot and amount: each must be given, not negative and
    // with at most two decimals, as the amount fields take them. `msgSinBase` is the caller's
    // text for a missing base.
    static std::optional<Falla> Validar(const DatosLineaImporte& datos, const QString& msgSinBase);
    // The proposal of the line may not pass the maximum.
    static std::optional<Falla> ValidarPropuesto(const DatosLineaImporte& datos);

    // The screen control of a field ("" for none).
    static QString Control(Campo campo);

private:
    Tipo tipo = Tipo::Retencion;
    Operaciones conceptos;
};
