#pragma once

#include <QDateTime>
#include <QString>

#include "common/Importe.h"

// The six-digit control code ("NroVerificador") of every payment document, computed with the
// agency's control-code library (tools/codigo_control, whose README gives modulus and factor).
class ClsMagico {
public:
    static constexpr unsigned Modulo = 15;
    static constexpr unsigned Factor = 65536;

    // Builds the four 15-digit texts: the CUIT (dashes removed), the amount, the digits of
    // `periodo` followed by those of `formulario` plus `secuencia` / 100, and `fechaPago` as
    // ddmmyyyyhhmmss — each as |value| × 100, zero-padded to 15, leftmost 15 kept. The amount is
    // its centavos rounded half away from zero, as the barcode and the form print it.
    static QString Magico_App(const QString& cuit, const Importe& monto, qint64 periodo,
                              qint64 secuencia, const QDateTime& fechaPago, int formulario,
                              bool variabilidad = true);
    // Calls the library with the texts in order 1-2-3-4 and 4-3-2-1; the code is the first
    // result's low 16 bits plus (the second's low 16 bits mod Modulo) × Factor, six digits.
    // Without `variabilidad` only the first call counts.
    static QString Magico_Basico(const QString& param1, const QString& param2,
                                 const QString& param3, const QString& param4,
                                 bool variabilidad = true);
};
