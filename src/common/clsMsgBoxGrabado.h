#pragma once

#include "common/clsMsgBox.h"

#include <QList>
#include <QQueue>

// A message box that shows nothing: it records every message and answers from a script.
// With no scripted answer left it answers the box's default button, as a user pressing Enter.
class clsMsgBoxGrabado : public clsMsgBox {
public:
    struct Mensaje {
        QString texto;
        QString titulo;
        Icono icono;
        Botones botones;
    };

    QList<Mensaje> mensajes;
    QQueue<int> respuestas;

    int Mostrar(const QString& texto, const QString& titulo, Icono icono, Botones botones,
                int defecto) override;

    // The text of the last message, or empty when none was shown.
    QString Ultimo() const { return mensajes.isEmpty() ? QString() : mensajes.last().texto; }
    void Limpiar() {
        mensajes.clear();
        respuestas.clear();
    }
};
