#pragma once

#include <QColor>
#include <QVariant>
#include <QWidget>

#include "common/clsMsgBox.h"

class QComboBox;
class QHBoxLayout;
class QKeyEvent;
class QMouseEvent;

// The period field: a month box and a year box that together give a period text such as
// "200403". Both are editable lists that only take digits, check themselves with the messages
// users know ("Mes inválido: 13") and move the focus on, so a period is typed without the mouse.
class TextPF : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)
    Q_PROPERTY(int Estilo READ Estilo WRITE setEstilo)
    Q_PROPERTY(int FormatoCampo READ FormatoCampo WRITE setFormatoCampo)
    Q_PROPERTY(int Selector READ Selector WRITE setSelector)
    Q_PROPERTY(bool AceptarMes00 READ AceptarMes00 WRITE setAceptarMes00)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)

public:
    explicit TextPF(QWidget* parent = nullptr);
    TextPF(clsMsgBox& mensaje, QWidget* parent = nullptr);

    // Where the field's messages go; without one they are only logged.
    void setMensaje(clsMsgBox* mensaje) { this->mensaje = mensaje; }

    // 0 month and year, 1 year and month, 2 month only, 3 year only.
    int Estilo() const { return estilo; }
    void setEstilo(int valor);
    // 0 YYYYMM, 1 MMYYYY, 2 YYYY-MM, 3 MM-YYYY.
    int FormatoCampo() const { return formato; }
    void setFormatoCampo(int valor);
    // Hides the drop-down buttons: 1 the year's, 2 the month's, 3 both.
    int Selector() const { return selector; }
    void setSelector(int valor);
    bool AceptarMes00() const { return primerMes == 0; }
    void setAceptarMes00(bool valor);
    int AñoMin() const { return añoMin; }
    void setAñoMin(int valor);
    int AñoMax() const { return añoMax; }
    void setAñoMax(int valor);

    // The period composed from the boxes in the FormatoCampo layout ("" when both are blank); a
    // one- or two-digit year reads as the four-digit year it stands for.
    QString Text() const;
    // Stores the data text, splits it into the boxes and raises Change.
    void setText(const QString& valor);
    // The stored data text trimmed, or null when blank.
    QVariant DataTexto() const;
    void setDataTexto(const QVariant& valor);

    bool Locked() const { return bloqueado; }
    void setLocked(bool valor);
    QColor BackColor() const;
    void setBackColor(const QColor& valor);
    QColor ForeColor() const { return colorTexto; }
    void setForeColor(const QColor& valor) { colorTexto = valor; }
    QString ToolTipText() const { return textoAyuda; }
    void setToolTipText(const QString& valor) { textoAyuda = valor; }

    // T(0) and T(1).
    QComboBox* Mes() const { return cajas[0]; }
    QComboBox* Año() const { return cajas[1]; }

signals:
    void Change();
    void Click();
    void DblClick();
    void KeyDown(QKeyEvent* e);
    void KeyPress(QKeyEvent* e);
    void KeyUp(QKeyEvent* e);
    void MouseDown(QMouseEvent* e);
    void MouseMove(QMouseEvent* e);
    void MouseUp(QMouseEvent* e);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    enum { CajaMes = 0, CajaAño = 1 };
    struct Revision {
        bool valido;
        QString normalizado;
        QString mensaje;
    };

    Revision RevisarMes(const QString& texto) const;
    Revision RevisarAño(const QString& texto) const;
    bool Chequear(int caja, bool normalizar);
    void Componer();
    void SalirCaja(int caja);
    void SalirControl();
    bool Tecla(int caja, QKeyEvent* e);
    void Tecleado(int caja, const QString& texto);
    void Elegido(int caja);
    void LlenarMeses();
    void LlenarAños();
    void Distribuir();
    void PonerCaja(int caja, const QString& texto);
    bool Visible(int caja) const;
    bool Vacia(int caja) const;
    void Avisar(const QString& texto);

    clsMsgBox* mensaje = nullptr;
    QComboBox* cajas[2];
    QHBoxLayout* fila = nullptr;
    int estilo = 0;
    int formato = 0;
    int selector = 0;
    int primerMes = 1;
    int añoMin = 1950;
    int añoMax = 2999;
    QString dataTexto;
    bool bloqueado = false;
    QColor colorTexto;
    QString textoAyuda;
    bool revisando = false;
    int alturaNatural = 0;
};
