#pragma once

#include <QString>
#include <stdexcept>

// A run-time error raised to the printing screen, with the number, source and description the
// user is shown (the screen catches it and shows Texto() instead of crashing).
class ErrorImpresion : public std::runtime_error {
public:
    ErrorImpresion(int numero, const QString& origen, const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), numero(numero), origen(origen),
          descripcion(descripcion) {}

    int Numero() const { return numero; }
    QString Origen() const { return origen; }
    QString Descripcion() const { return descripcion; }
    // "Error 380 (NumeroBarras): La longitud de la cadena es impar"
    QString Texto() const {
        return QStringLiteral("Error %1 (%2): %3").arg(numero).arg(origen, descripcion);
    }

private:
    int numero;
    QString origen;
    QString descripcion;
};
