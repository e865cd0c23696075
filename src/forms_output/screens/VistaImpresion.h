#pragma once

#include "forms_output/VistaInforme.h"

class QWidget;
class clsMsgBox;

// The window layer's preview and printer for ClsPrint: the preview opens frmImpresion
// maximised and modal; the printer goes through the system's print dialog.
class VistaImpresion : public VistaInforme {
public:
    VistaImpresion(clsMsgBox& mensaje, QWidget* padre = nullptr) : mensaje(mensaje), padre(padre) {}

    int Previsualizar(MotorInforme& motor) override;
    int Imprimir(MotorInforme& motor) override;

private:
    clsMsgBox& mensaje;
    QWidget* padre;
};
