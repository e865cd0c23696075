#pragma once

#include <QVariant>
#include <QWidget>

#include "common/Importe.h"
#include "common/clsMsgBox.h"

class QLineEdit;
class QKeyEvent;

// The amount field: a right-aligned box that takes a decimal number with a fixed number of
// decimals, shows it with the regional thousands and decimal separators (1.234,50) and yields it
// as a value. Keys that would make a wrong amount are refused as they are typed.
class ucnXCurrency : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant Text READ Text WRITE setText USER true)
    Q_PROPERTY(int Decimales READ Decimales WRITE setDecimales)
    Q_PROPERTY(bool SoportaNulos READ SoportaNulos WRITE setSoportaNulos)
    Q_PROPERTY(bool SoportaNegativos READ SoportaNegativos WRITE setSoportaNegativos)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    explicit ucnXCurrency(QWidget* parent = nullptr);
    ucnXCurrency(clsMsgBox& mensaje, QWidget* parent = nullptr);

    // Where the field's messages go; without one they are only logged.
    void setMensaje(clsMsgBox* mensaje) { this->mensaje = mensaje; }

    // The amount as a double (the nearest one to the exact amount); null when empty and
    // SoportaNulos; 0 when the text is no number. New code reads ValorImporte instead.
    QVariant Text() const;
    // Shows a number (an integer, a double taken as typed to 15 digits, or a text read with the
    // regional separators) with the display format; anything else empties the box.
    void setText(const QVariant& valor);

    // The exact amount shown; 0 when the box is empty or holds no amount.
    Importe ValorImporte() const;
    // Shows the amount with the display format; above NroMax it is refused with the message.
    void setImporte(const Importe& valor);

    int Decimales() const { return decimales; }
    void setDecimales(int valor); // above 4 is ignored
    bool SoportaNulos() const { return nulos; }
    void setSoportaNulos(bool valor) { nulos = valor; }
    bool SoportaNegativos() const { return negativos; }
    void setSoportaNegativos(bool valor) { negativos = valor; }
    // The largest amount accepted, quoted exactly in the refusal message (99999999999999,99).
    Importe NroMax() const { return maximo; }
    void setNroMax(const Importe& valor) { maximo = valor; }

    // Disabled means locked: the box stays focusable (its text can be read and copied).
    bool Enabled() const;
    void SetEnabled(bool valor);

    QLineEdit* Caja() const { return txt; }

signals:
    void Change();
    void KeyDown(QKeyEvent* e);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QString Formato() const;
    bool Tecla(QKeyEvent* e);
    void Cambio(const QString& texto);
    void Entrar();
    void Salir();
    void Avisar(const QString& texto);
    QString MensajeMaximo() const;
    void Mostrar(const Importe& valor);

    clsMsgBox* mensaje = nullptr;
    QLineEdit* txt = nullptr;
    int decimales = 2;
    bool nulos = false;
    bool negativos = false;
    Importe maximo = Importe::DesdeDiezmilesimos(Q_INT64_C(999999999999999900));
    QString anterior; // the previous value, normalised ("1234.5"); null when there was none
};
