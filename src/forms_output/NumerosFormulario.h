#pragma once

// Form and tax numbers of the payment documents. `retencion` is decided per document: the
// liquidation and partial payments by the declaration type, the vouchers by their agent list.
namespace NumerosFormulario {
enum class Documento {
    PresentacionYPago, // f_ppago: amount to cancel not 0
    SoloPresentacion,  // f_pspago: amount 0
    VolanteInteres,
    VolanteMulta,
    PagoACuenta,
    PagoParcial,
    RetencionPorActo, // retention only
};

// The printed form number, which is also the form number inside the barcode.
int NroFormulario(Documento documento, bool retencion);
// The `Formulario` handed to the control code.
int FormularioMagico(Documento documento, bool retencion);

// Form number of the generated files ("F" + number names them). The liquidation goes by its
// presentation type (1 presentation and payment, 2 presentation only); documents that generate
// no file (payment on account, retention payment voucher) give 0.
int DarNroFormulario(Documento documento, bool retencion, int tipoPresentacion = 1);

// Tax numbers of the payment records.
enum Impuesto { Capital = 1, Interes = 2, Multa = 3 };
int DarNroImpuesto(int impuesto, bool retencion);
// The interest line of a voucher file.
int DarNroImpuestoInt(bool retencion);
} // namespace NumerosFormulario
