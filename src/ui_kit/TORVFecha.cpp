/*
 * Keeps a dd/MM/yyyy date in CampoMascara's box: setText and setFecha write it in that format, and
 * Text and Fecha read it back. On leaving, Revisar reads what was typed through Regional, rewrites
 * it in full and checks it against the text bounds, with Rechazar reporting any failure and
 * keeping the focus in the box.
 */
#include "ui_kit/TORVFecha.h"

#include "common/Regional.h"

#include <QLineEdit>
#include <QtDebug>

namespace {
const QString Formato = QStringLiteral("dd/MM/yyyy");

QDate leer(const QString& texto) {
    return QDate::fromString(texto.trimmed(), Formato);
}
} // namespace

TORVFecha::TORVFecha(clsMsgBox& mensaje, QWidget* parent) : TORVFecha(parent) {
    setMensaje(&mensaje);
}

TORVFecha::TORVFecha(QWidget* parent)
    : CampoMascara(QStringLiteral("txtFecha"), QStringLiteral("00/00/0000"),
                   QStringLiteral("00/00/00000"), parent) {}

QString TORVFecha::Text() const {
    const QString t = caja->text();
    QString cifras = t;
    cifras.remove(QLatin1Char('/'));
    // A box holding only slashes and blanks counts as empty and returns "".
    return cifras.trimmed().isEmpty() ? QString() : t.trimmed();
}

void TORVFecha::setText(const QString& valor) {
    QDate d = leer(valor);
    // The ISO fallback reads only the first ten characters, so "2004-03-01T10:00" still fills
    // 01/03/2004.
    if (!d.isValid()) d = QDate::fromString(valor.trimmed().left(10), Qt::ISODate);
    if (d.isValid())
        caja->setText(d.toString(Formato));
    else
        caja->clear();
}

QDate TORVFecha::Fecha() const {
    return leer(Text());
}

void TORVFecha::setFecha(const QDate& fecha) {
    if (fecha.isValid())
        caja->setText(fecha.toString(Formato));
    else
        caja->clear();
}

void TORVFecha::Rechazar(const QString& texto, bool conservar) {
    // Set for the whole rejection so that the AlSalir call set off by the message does not check
    // the date a second time.
    revisando = true;
    if (mensaje)
        mensaje->Error(texto);
    else
        qWarning().noquote() << "TORVFecha:" << texto;
    if (!conservar) caja->clear();
    caja->setFocus(Qt::OtherFocusReason);
    // A mistyped date stays to be corrected, the caret after it rather than all of it selected.
    if (conservar) caja->end(false);
    revisando = false;
}

void TORVFecha::Revisar() {
    const QString t = Text();
    if (t.isEmpty()) return;
    const QDate d = Regional::LeerFechaTecleada(t);
    if (!d.isValid()) {
        Rechazar(QStringLiteral("Fecha inválida: %1. Escriba la fecha como DD/MM/AAAA").arg(t),
                 true);
        return;
    }
    // "5/11/26" is shown as the date it was read as.
    caja->setText(d.toString(Formato));
    // An empty or unreadable bound parses as an invalid date and is skipped; the upper bound is
    // checked first, so when both fail only the maximum is reported.
    const QDate max = leer(maxima);
    if (max.isValid() && d > max) {
        Rechazar(errMax.isEmpty() ? QStringLiteral("La fecha no puede ser posterior al ") + maxima
                                  : errMax,
                 false);
        return;
    }
    const QDate min = leer(minima);
    if (min.isValid() && d < min) {
        Rechazar(errMin.isEmpty() ? QStringLiteral("La fecha no puede ser anterior al ") + minima
                                  : errMin,
                 false);
    }
}

void TORVFecha::AlSalir(bool revisar) {
    // The box loses the focus to the error message while the date is rejected.
    if (revisando) return;
    if (revisar) Revisar();
    // LostFocus is emitted whether or not the date was checked, but not while a rejection is
    // shown.
    emit LostFocus();
}
