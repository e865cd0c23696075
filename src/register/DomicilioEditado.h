#pragma once

#include <QMap>
#include <QString>

// The values of the address window, without the window: what is shown, validated and saved.
struct DomicilioEditado {
    long CodDomicilio = 0;     // 0 for an address not saved yet
    bool Fiscal = false;       // "&Fiscal" chosen (else "&Otro")
    QMap<int, QString> Textos; // text of each text-box position
    QString Provincia;         // code of the chosen province, "" when none
    bool SinNumero = false;    // the "Sin Número" box

    QString Texto(int posicion) const { return Textos.value(posicion); }
};
