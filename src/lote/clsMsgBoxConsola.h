#pragma once

#include "common/clsMsgBox.h"

#include <QTextStream>

// Messages of a run without windows: each text goes to the error stream, one line per message,
// and every question takes its default answer (No, or Cancel), so a script never changes
// anything it did not ask for by an option.
class clsMsgBoxConsola : public clsMsgBox {
public:
    explicit clsMsgBoxConsola(QTextStream& errores) : errores(errores) {}
    int Mostrar(const QString& texto, const QString& titulo, Icono icono, Botones botones,
                int defecto) override;

private:
    QTextStream& errores;
};
