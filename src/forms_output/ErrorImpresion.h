#pragma once

#include "common/ErrorPrograma.h"

// A run-time error raised to the printing screen, with the number, source and description the
// user is shown (the screen catches it and shows Texto() instead of crashing).
class ErrorImpresion : public ErrorPrograma {
public:
    ErrorImpresion(int numero, const QString& origen, const QString& descripcion)
        : ErrorPrograma(descripcion), numero(numero), origen(origen) {}

    int Numero() const { return numero; }
    QString Origen() const { return origen; }
    // "Error 380 (NumeroBarras): La longitud de la cadena es impar"
    QString Texto() const {
        return QStringLiteral("Error %1 (%2): %3").arg(numero).arg(origen, Descripcion());
    }

private:
    int numero;
    QString origen;
};
