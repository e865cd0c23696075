#pragma once

#include "common/Importe.h"
#include "declarations/DocumentoDetalle.h"

#include <QString>
#include <optional>

class ClsSistema;
class ClsZaho;

// What a retention screen shows of the selected line, as it is printed.
struct DatosImpresionRetencion {
    long CodRetencion = 0;
    QString NroConstancia;
    QString CuitSujeto;
    QString NroInscSujeto; // the inscription label
    QString NombreSujeto;
    QString FechaTexto;                       // the date field's text
    QString TipoComprobante, Letra, Concepto; // the selected texts of the lists
    QString NroComprobante;
    Importe Base;
    double Alicuota = 0;
    Importe Monto;
};

// What an annulled-retention screen shows of the selected line.
struct DatosImpresionAnulacion {
    QString NroConstaciaAnulacion;
    QString NroConstanciaRet;
    QString CuitSujeto, NroInscSujeto, NombreSujeto;
    QString FechaAnulacionTexto;
    Importe MontoAnulado;
};

// The retention certificate, the annulment certificate and the per-act payment voucher. Each
// needs the agent's live general data; without them the message is returned in `error`.
namespace ImpresionRetenciones {
inline const QString MsgSinGenerales = QStringLiteral("Debe completar los datos generales");
inline const QString MsgAvisoVolante = QStringLiteral(
    "Si el Volante de Pago a imprimir se cancelara con posterioridad a la fecha de vencimiento "
    "del presente período, se deberá generar un Volante para ingresar los intereses "
    "correspondientes.");
constexpr int FormularioPorActo = 5496;

std::optional<DocumentoDetalle> Constancia(const ClsSistema& sistema, const ClsZaho& zaho,
                                           const DatosImpresionRetencion& datos, QString* error);
std::optional<DocumentoDetalle> ConstanciaAnulacion(const ClsSistema& sistema, const ClsZaho& zaho,
                                                    const DatosImpresionAnulacion& datos,
                                                    QString* error);
// Also throws ErrorImpresion when the amount does not fit the barcode's field.
std::optional<DocumentoDetalle> VolantePorActo(const ClsSistema& sistema, const ClsZaho& zaho,
                                               const DatosImpresionRetencion& datos,
                                               QString* error);
} // namespace ImpresionRetenciones
