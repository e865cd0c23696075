/*
 * Each helper fixes the title, icon, buttons and 1-based default button, then calls the one
 * virtual Mostrar. An implementation therefore supplies only that primitive.
 */
#include "common/clsMsgBox.h"

bool clsMsgBox::Error(const QString& texto) {
    // The answer is discarded; false is returned so a validation can return the call directly.
    Mostrar(texto, TituloError, Icono::Advertencia, Botones::Aceptar, 1);
    return false;
}

bool clsMsgBox::ErrorCritico(const QString& texto) {
    Mostrar(texto, TituloError, Icono::Stop, Botones::Aceptar, 1);
    return false;
}

bool clsMsgBox::Informacion(const QString& texto) {
    Mostrar(texto, TituloInformacion, Icono::Informacion, Botones::Aceptar, 1);
    return false;
}

bool clsMsgBox::Acepta(const QString& texto) {
    // Default button 2 is No, so only an explicit Yes gives true.
    return Mostrar(texto, TituloAcepta, Icono::Pregunta, Botones::SiNo, 2) == Si;
}

int clsMsgBox::SiNoCancelar(const QString& texto) {
    return Mostrar(texto, TituloAcepta, Icono::Pregunta, Botones::SiNoCancelar, 3);
}

// The title is passed on as given, even when empty.
void clsMsgBox::Simple(const QString& texto, Icono icono, const QString& titulo) {
    Mostrar(texto, titulo, icono, Botones::Aceptar, 1);
}
