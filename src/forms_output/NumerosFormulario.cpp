/*
 * Maps each payment document, and whether it is a retention, to the fixed form and tax numbers.
 * DarNroFormulario builds on NroFormulario, and DarNroImpuestoInt builds on DarNroImpuesto.
 */
#include "forms_output/NumerosFormulario.h"

namespace NumerosFormulario {

int NroFormulario(Documento documento, bool retencion) {
    switch (documento) {
    case Documento::PresentacionYPago:
        return retencion ? 5475 : 5480;
    case Documento::SoloPresentacion:
        return retencion ? 5476 : 5481;
    case Documento::VolanteInteres:
        return retencion ? 5479 : 5484;
    case Documento::VolanteMulta:
        return retencion ? 5497 : 5498;
    case Documento::PagoACuenta:
    // Payment on account and partial payment share one pair of numbers.
    case Documento::PagoParcial:
        return retencion ? 5477 : 5482;
    // Ignores retencion: the same number for both.
    case Documento::RetencionPorActo:
        return 5496;
    }
    return 0;
}

int FormularioMagico(Documento documento, bool retencion) {
    switch (documento) {
    case Documento::PresentacionYPago:
    case Documento::SoloPresentacion:
    case Documento::VolanteInteres:
    case Documento::VolanteMulta:
        // These four documents give the same value whatever retencion is.
        return 5479;
    case Documento::PagoACuenta:
    case Documento::PagoParcial:
        return retencion ? 5477 : 5482;
    case Documento::RetencionPorActo:
        return 5496;
    }
    return 0;
}

int DarNroFormulario(Documento documento, bool retencion, int tipoPresentacion) {
    switch (documento) {
    case Documento::PresentacionYPago:
    case Documento::SoloPresentacion:
        // Either liquidation document is resolved by tipoPresentacion alone: 2 means presentation
        // only and any other value means presentation and payment, so SoloPresentacion with type 1
        // and no retention gives 5480.
        return NroFormulario(tipoPresentacion == 2 ? Documento::SoloPresentacion
                                                   : Documento::PresentacionYPago,
                             retencion);
    case Documento::VolanteInteres:
    case Documento::VolanteMulta:
    case Documento::PagoParcial:
        return NroFormulario(documento, retencion);
    case Documento::PagoACuenta:
    case Documento::RetencionPorActo:
        return 0;
    }
    return 0;
}

int DarNroImpuesto(int impuesto, bool retencion) {
    switch (impuesto) {
    case Capital:
        return retencion ? 5475 : 5478;
    case Interes:
        return retencion ? 5476 : 5479;
    case Multa:
        return retencion ? 5477 : 5480;
    }
    // Any impuesto other than Capital, Interes and Multa gives 0.
    return 0;
}

int DarNroImpuestoInt(bool retencion) {
    return DarNroImpuesto(Interes, retencion);
}

} // namespace NumerosFormulario
