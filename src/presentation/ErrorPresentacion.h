#pragma once

#include <QString>

#include <stdexcept>

// A failure while a file for the agency is written or delivered: a value that does not fit its
// field, a query or a file that fails. `Descripcion` is the text shown to the user.
class ErrorPresentacion : public std::runtime_error {
public:
    explicit ErrorPresentacion(const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), texto(descripcion) {}
    QString Descripcion() const { return texto; }

private:
    QString texto;
};
