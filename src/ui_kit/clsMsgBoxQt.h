#pragma once

#include "common/clsMsgBox.h"

// The message boxes as the user sees them: a modal QMessageBox over the active window, with
// Spanish button captions and the requested default button.
class clsMsgBoxQt : public clsMsgBox {
public:
    // The title of a box asked for without one.
    static inline const QString NombreAplicacion = QStringLiteral("Kestal");

    int Mostrar(const QString& texto, const QString& titulo, Icono icono, Botones botones,
                int defecto) override;
};
