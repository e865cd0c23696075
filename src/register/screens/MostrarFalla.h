#pragma once

#include "common/ValidacionPantalla.h"

class QWidget;
class clsMsgBox;

// Shows a validation failure in the error box and puts the focus on the control it names
// (a child of `pantalla` by objectName). True when there was a failure to show.
bool MostrarFalla(QWidget* pantalla, clsMsgBox& mensaje, const FallaValidacion& falla);
