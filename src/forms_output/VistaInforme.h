#pragma once

class MotorInforme;

// What the window layer provides to the engine: the modal preview window and the printer (the
// system's print dialog). Each answers the engine's result code.
class VistaInforme {
public:
    virtual ~VistaInforme() = default;
    // Opens the preview modally; returns when it is closed. The window reports its own failures.
    virtual int Previsualizar(MotorInforme& motor) = 0;
    // Runs the report on a printer chosen by the user.
    virtual int Imprimir(MotorInforme& motor) = 0;
};
