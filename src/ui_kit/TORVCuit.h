#pragma once

#include "ui_kit/CampoMascara.h"

// The CUIT field: eleven digits typed straight through and shown with dashes (20-12345678-6).
// Its text carries the dashes only with conseparador; CuitValido tells whether the digits form a
// CUIT with a right check digit.
class TORVCuit : public CampoMascara {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)

public:
    explicit TORVCuit(QWidget* parent = nullptr);
    TORVCuit(clsMsgBox& mensaje, QWidget* parent = nullptr);

    // The digits typed ("" when empty), with dashes when conseparador is true.
    QString Text() const;
    // Takes the CUIT with or without dashes; anything else than digits and dashes is dropped.
    void setText(const QString& valor);

    bool conseparador() const { return conSeparador; }
    void setConseparador(bool valor) { conSeparador = valor; }
    // Shown on leaving a complete but wrong CUIT; "" shows nothing (the screen checks itself).
    QString mensajeerr() const { return mensajeError; }
    void setMensajeerr(const QString& valor) { mensajeError = valor; }

    bool CuitValido() const;
    // The CUIT rule the field applies to eleven digits.
    static bool CuitCorrecto(const QString& once);

protected:
    void AlSalir(bool revisar) override;

private:
    QString Digitos() const;

    bool conSeparador = false;
    QString mensajeError;
};
