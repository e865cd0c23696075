#pragma once

#include <QDate>

#include "ui_kit/CampoMascara.h"

// The date field: eight digits typed straight through ("01032004" shows 01/03/2004), read as
// "dd/mm/yyyy" or "" when empty. On leaving it completes a date typed with one-digit day or month
// or a two-digit year ("5/11/26" shows 05/11/2026); a text that is no date is reported with the
// form expected and kept to be corrected; a date past its bounds fechamin/fechamax shows
// mensajeerrmin/mensajeerrmax and empties the field. The focus stays in either case.
class TORVFecha : public CampoMascara {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)

public:
    explicit TORVFecha(QWidget* parent = nullptr);
    TORVFecha(clsMsgBox& mensaje, QWidget* parent = nullptr);

    // "dd/mm/yyyy" when complete, "" when empty, something shorter while half typed.
    QString Text() const;
    // "" clears; a "dd/mm/yyyy" text (or an ISO "yyyy-mm-dd") fills; anything else clears.
    void setText(const QString& valor);
    QDate Fecha() const; // invalid unless complete and valid
    void setFecha(const QDate& fecha);

    QString separador() const { return QStringLiteral("/"); }
    // Bounds as date texts ("31/12/2050"); empty means unbounded.
    QString fechamin() const { return minima; }
    void setFechamin(const QString& valor) { minima = valor; }
    QString fechamax() const { return maxima; }
    void setFechamax(const QString& valor) { maxima = valor; }
    QString mensajeerrmin() const { return errMin; }
    void setMensajeerrmin(const QString& valor) { errMin = valor; }
    QString mensajeerrmax() const { return errMax; }
    void setMensajeerrmax(const QString& valor) { errMax = valor; }

signals:
    void GotFocus();
    void LostFocus();

protected:
    void AlEntrar() override { emit GotFocus(); }
    void AlSalir(bool revisar) override;

private:
    void Revisar();
    void Rechazar(const QString& texto, bool conservar);

    QString minima, maxima, errMin, errMax;
    bool revisando = false;
};
