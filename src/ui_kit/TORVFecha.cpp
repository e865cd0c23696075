#include "ui_kit/TORVFecha.h"

#include <QLineEdit>
#include <QRegularExpression>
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
    return cifras.trimmed().isEmpty() ? QString() : t.trimmed();
}

void TORVFecha::setText(const QString& valor) {
    QDate d = leer(valor);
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

void TORVFecha::Rechazar(const QString& texto) {
    revisando = true;
    if (mensaje)
        mensaje->Error(texto);
    else
        qWarning().noquote() << "TORVFecha:" << texto;
    caja->clear();
    caja->setFocus(Qt::OtherFocusReason);
    revisando = false;
}

void TORVFecha::Revisar() {
    QString t = Text();
    if (t.isEmpty()) return;
    // A two-digit year is read as the desktop reads it: 00–29 this century, 30–99 the last.
    static const QRegularExpression corto(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d\\d)$"));
    const auto m = corto.match(t);
    if (m.hasMatch()) {
        const int a = m.captured(3).toInt();
        t = m.captured(1) + '/' + m.captured(2) + '/' +
            QString::number(a < 30 ? 2000 + a : 1900 + a);
        caja->setText(t);
    }
    const QDate d = leer(t);
    if (!d.isValid() || t.size() != 10) {
        Rechazar(QStringLiteral("Fecha inválida: ") + t);
        return;
    }
    const QDate max = leer(maxima);
    if (max.isValid() && d > max) {
        Rechazar(errMax.isEmpty() ? QStringLiteral("La fecha no puede ser posterior al ") + maxima
                                  : errMax);
        return;
    }
    const QDate min = leer(minima);
    if (min.isValid() && d < min) {
        Rechazar(errMin.isEmpty() ? QStringLiteral("La fecha no puede ser anterior al ") + minima
                                  : errMin);
    }
}

void TORVFecha::AlSalir(bool revisar) {
    // The box loses the focus to the error message while the date is rejected.
    if (revisando) return;
    if (revisar) Revisar();
    emit LostFocus();
}
