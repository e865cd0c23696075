#pragma once

#include <QString>
#include <stdexcept>

// An error of the database engine, with the description the user is shown.
class ErrorBase : public std::runtime_error {
public:
    explicit ErrorBase(const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), texto(descripcion) {}
    QString Descripcion() const { return texto; }

private:
    QString texto;
};
