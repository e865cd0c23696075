#pragma once

#include "liquidation/DocumentoVolante.h"

#include <QString>
#include <optional>

class ClsLiquidacion;
class ClsSistema;
class ClsZaho;

// The declaration form of a liquidation as it is printed: "Presentación y Pago" (f_ppago.rpt)
// when an amount is paid, "Solo Presentación" (f_pspago.rpt) when it is 0, with the formulas in
// the order they are handed to the engine, the control code and the barcode digits. It is
// printed the same way as a voucher.
struct FormularioLiquidacion : DocumentoVolante {
    bool ConPago = false;
    int NroFormulario = 0;

    // The form of the liquidation as it stands (its saved FechaCreacion feeds the control code),
    // or nothing when the register's general data have not been entered. Throws ErrorBase, and
    // ErrorImpresion, with the reason for the user, when the liquidation no longer matches the
    // declaration (ClsLiquidacion::Desactualizada) or the barcode cannot carry the sequence (a
    // rectification above 9).
    static std::optional<FormularioLiquidacion>
    Armar(const ClsSistema& sistema, const ClsZaho& zaho, const ClsLiquidacion& liquidacion);

    // The control code of the liquidation: the same inputs as the printed form, so the file and
    // the paper agree until the liquidation is saved again.
    static QString DevolverMagico(const ClsSistema& sistema, const ClsLiquidacion& liquidacion);
    // "F" + this number names the presentation file: 1 presentation and payment, 2 presentation
    // only.
    static int DarNroFormulario(bool retencion, int tipoPresentacion);
};

// The message of every form printed before the general data exist.
inline const QString MsgFaltanDatosGenerales = QStringLiteral("Debe completar los datos generales");
