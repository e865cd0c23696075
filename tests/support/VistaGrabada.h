#pragma once

#include "forms_output/MotorInforme.h"
#include "forms_output/VistaInforme.h"

// A preview that shows nothing: it runs the engine as the window would and keeps the result.
struct VistaGrabada : VistaInforme {
    int previsualizaciones = 0;
    int impresiones = 0;
    int codigo = -1;
    QString detalle;
    InformeMaquetado informe;

    int Previsualizar(MotorInforme& motor) override {
        ++previsualizaciones;
        return codigo = motor.Preparar(informe, &detalle);
    }
    int Imprimir(MotorInforme& motor) override {
        ++impresiones;
        return codigo = motor.Preparar(informe, &detalle);
    }
};
