/*
 * Reports a validation failure in the error box and focuses the child control it names.
 */
#include "register/screens/MostrarFalla.h"

#include "common/clsMsgBox.h"

#include <QWidget>

bool MostrarFalla(QWidget* pantalla, clsMsgBox& mensaje, const FallaValidacion& falla) {
    if (falla.Valida()) return false;
    mensaje.Error(falla.mensaje);
    // If no child has that objectName, the message is still shown and the focus stays where it
    // was.
    if (auto* w = pantalla->findChild<QWidget*>(falla.campo)) w->setFocus();
    return true;
}
