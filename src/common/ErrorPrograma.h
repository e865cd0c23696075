#pragma once

#include <QString>
#include <stdexcept>

// The root of every error the program raises: each carries the Spanish text the user is shown,
// so one handler (AccionSegura) can show any of them the same way. The kinds derive from it
// (ErrorBase, ErrorImporte, ErrorImpresion, ErrorPresentacion, ErrorUso) where a caller needs to
// tell them apart.
class ErrorPrograma : public std::runtime_error {
public:
    explicit ErrorPrograma(const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), descripcion(descripcion) {}

    // The text the user is shown.
    QString Descripcion() const { return descripcion; }

private:
    QString descripcion;
};
