#pragma once

#include <QVariant>
#include <QWidget>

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
    Q_PROPERTY(double NroMax READ NroMax WRITE setNroMax)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    explicit ucnXCurrency(QWidget* parent = nullptr);
    ucnXCurrency(clsMsgBox& mensaje, QWidget* parent = nullptr);

    // Where the field's messages go; without one they are only logged.
    void setMensaje(clsMsgBox* mensaje) { this->mensaje = mensaje; }

    // The amount (a double); null when empty and SoportaNulos; 0 when the text is no number.
    QVariant Text() const;
    // Shows a number with the display format; anything else empties the box.
    void setText(const QVariant& valor);

    int Decimales() const { return decimales; }
    void setDecimales(int valor); // above 4 is ignored
    bool SoportaNulos() const { return nulos; }
    void setSoportaNulos(bool valor) { nulos = valor; }
    bool SoportaNegativos() const { return negativos; }
    void setSoportaNegativos(bool valor) { negativos = valor; }
    // A currency value: kept exactly in ten-thousandths, so the refusal message quotes the
    // maximum as it was given (99999999999999,99), not as a double approximates it.
    double NroMax() const { return double(maximo) / 10000.0; }
    void setNroMax(double valor);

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

    clsMsgBox* mensaje = nullptr;
    QLineEdit* txt = nullptr;
    int decimales = 2;
    bool nulos = false;
    bool negativos = false;
    qint64 maximo = Q_INT64_C(999999999999999900); // NroMax in ten-thousandths
    QString anterior; // the previous value, normalised ("1234.5"); null when there was none
};
