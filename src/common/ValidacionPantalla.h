#pragma once

#include <QList>
#include <QString>

// One entry of a coded list: the code stored in the database and the text the user sees.
struct ItemCodigo {
    long codigo;
    QString texto;
};

// The first failure of a screen's validation: the message for the error box and the objectName
// of the control that receives the focus. An empty message means the data are valid.
struct FallaValidacion {
    QString mensaje;
    QString campo;

    bool Valida() const { return mensaje.isEmpty(); }
};

namespace ValidacionPantalla {
// What the CUIT-entry control calls a valid CUIT: eleven digits of a natural or legal person
// whose last one is the modulus-11 digit of the ten before it.
bool CuitValido(const QString& cuit);
} // namespace ValidacionPantalla
