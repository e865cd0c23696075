/*
 * Connects the report engine to the screen. The preview hands the engine to a modal frmImpresion
 * and answers that window's result code. Printing lays the report out first, and only then asks
 * the user for a printer.
 */
#include "forms_output/screens/VistaImpresion.h"

#include "forms_output/MotorInforme.h"
#include "forms_output/screens/frmImpresion.h"

#include <QPrintDialog>
#include <QPrinter>

int VistaImpresion::Previsualizar(MotorInforme& motor) {
    frmImpresion ventana(motor, mensaje, padre);
    ventana.setWindowState(Qt::WindowMaximized);
    ventana.exec();
    return ventana.Resultado();
}

int VistaImpresion::Imprimir(MotorInforme& motor) {
    InformeMaquetado informe;
    const int codigo = motor.Preparar(informe);
    if (codigo != MotorInforme::Correcto) return codigo;
    QPrinter impresora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impresora, padre);
    // Cancelling the print dialog is not a failure: it answers Correcto without painting anything.
    if (dialogo.exec() != QDialog::Accepted) return MotorInforme::Correcto;
    return frmImpresion::ImprimirEn(informe, impresora);
}
