#pragma once

#include "common/Importe.h"

#include <QString>
#include <QVariant>

// The fixed-width field formatter of every file handed to the agency: store a value in `Valor`,
// then `FI` gives its field text.
//
// Numbers are written without sign, scaled by their decimals, rounded half away from zero on
// the decimal value and padded with zeros. A number with more digits than its field raises
// ErrorPresentacion: cutting it would hand the agency a different amount.
class ClsInterface {
public:
    enum Tipo { Ninguno = 0, Numero = 1, Fecha = 2, Texto = 3 };

    QVariant Valor;

    QString FI(long AnchoTotal, int CantDecimales = 0, bool Signado = false,
               long ForzarTipoA = Ninguno) const;

    // The field kinds of the record layouts.
    static QString N(const QVariant& valor, long ancho, int decimales = 0);
    static QString D(const QVariant& valor);
    static QString T(const QVariant& valor, long ancho);
    static QString A(const QVariant& valor, long ancho);
    // An amount from its exact stored value (Unidades of the decimals, no floating point).
    static QString N(Importe importe, long ancho, int decimales = 2, bool signado = false);

    // The digits of |numero| × 10^decimales rounded half away from zero on the number's
    // 15-significant-digit decimal value ("0" for zero); empty when the number is not finite.
    static QString DigitosRedondeados(double numero, int decimales);
};
