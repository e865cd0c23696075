#pragma once

#include <QWidget>

#include "common/clsMsgBox.h"

class QLineEdit;

// What the date and CUIT fields share: one masked box, typed straight through from its first
// place and selected whole when reached from the keyboard, whose text changes raise Change. The
// field hears when its box gains or loses the focus, to check itself on the way out.
class CampoMascara : public QWidget {
    Q_OBJECT

public:
    void setMensaje(clsMsgBox* mensaje) { this->mensaje = mensaje; }

    QLineEdit* Caja() const { return caja; }

signals:
    void Change();

protected:
    // `nombre` is the box's objectName, `muestra` a text a little wider than the widest value.
    CampoMascara(const QString& nombre, const QString& mascara, const QString& muestra,
                 QWidget* parent);

    bool eventFilter(QObject* objeto, QEvent* e) override;
    virtual void AlEntrar() {}
    // `revisar` is false when a popup or another window took the focus: the user did not leave.
    virtual void AlSalir(bool revisar) { Q_UNUSED(revisar); }

    clsMsgBox* mensaje = nullptr;
    QLineEdit* caja = nullptr;
};
