#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "common/Importe.h"

// The digits of the barcode of every payment document. Each layout yields its fields in order;
// with `espacios` one blank separates consecutive fields, with `verificador` the check digit is
// appended (after a blank when `espacios`). Amounts are N(w): |value| in centavos, rounded half
// away from zero, zero-padded to w digits. An amount wider than its field, or a missing date,
// raises ErrorImpresion: a barcode never carries a cut amount or a field with digits missing.
namespace CodBarras {
// Sum of digit × weight (weights 1..9, 11..19, 21.. — every number not divisible by 10) mod 10.
int DigitoVerificador(const QString& digitos);

QString N(const Importe& importe, int ancho);
// The same for a whole number (exact for CUITs and dates of 14 digits).
QString NEntero(qint64 entero, int ancho);
// "200503" → "0503".
QString AAMM(const QString& periodo);
// A date as DDMMYY; an empty (invalid) date is refused.
QString DDMMAA(const QDate& fecha);
// "30-71234567-1" → "30712345671".
QString SinGuiones(const QString& cuit);

// Joins the fields and, when asked, appends K computed over the fields without blanks.
QString Componer(const QStringList& campos, bool espacios, bool verificador);

// Liquidation (both forms): F, CC, S.
QString Liquidacion(int formulario, const QString& control, long secuencia, bool espacios,
                    bool verificador);
// Interest voucher. `diferencia` false is "Interés por Mora" (T = 0), true "Diferencia de
// Interés" (T = 1). Retention puts the period before the inscription number, perception after.
QString VolanteInteres(bool retencion, int formulario, const QString& cuit, const QString& control,
                       const QString& periodo, const QString& inscripcion, bool diferencia,
                       const Importe& importe, const QDate& presentacion, bool espacios,
                       bool verificador);
// Fine voucher: F, CUIT, CC, YYMM of the resolution period, fine-type code, N(9) fine,
// N(8) interest, DDMMYY of the payment date.
QString VolanteMulta(int formulario, const QString& cuit, const QString& control,
                     const QString& periodoResolucion, const QString& tipoMulta,
                     const Importe& multa, const Importe& intereses, const QDate& pago,
                     bool espacios, bool verificador);
// Payment on account: F, CUIT, CC, YYMM, N(8) amount, "00000000", DDMMYY of the due date.
QString PagoACuenta(int formulario, const QString& cuit, const QString& control,
                    const QString& periodo, const Importe& importe, const QDate& vencimiento,
                    bool espacios, bool verificador);
// Partial payment: F, CUIT, CC, YYMM, N(10) capital, N(8) interest, DDMMYY of the payment date.
QString PagoParcial(int formulario, const QString& cuit, const QString& control,
                    const QString& periodo, const Importe& capital, const Importe& intereses,
                    const QDate& pago, bool espacios, bool verificador);
// Retention payment voucher: 5496, CUIT, CC, YYMM, the subject's CUIT as 11 digits, N(9) of
// the retention. Its printed line puts a blank after every field and one more before K.
QString RetencionPorActo(const QString& cuit, const QString& control, const QString& periodo,
                         const QString& cuitSujeto, const Importe& importe, bool espacios,
                         bool verificador);
} // namespace CodBarras
