/*
 * Holds a CUIT typed through CampoMascara's box: the digits are pulled out of the box text,
 * rewritten with dashes when set, and checked by ClsGenValid for natural and legal persons when
 * the field is left.
 */
#include "ui_kit/TORVCuit.h"

#include "common/ClsGenValid.h"

#include <QLineEdit>

TORVCuit::TORVCuit(clsMsgBox& mensaje, QWidget* parent) : TORVCuit(parent) {
    setMensaje(&mensaje);
}

TORVCuit::TORVCuit(QWidget* parent)
    : CampoMascara(QStringLiteral("txtCuit"), QStringLiteral("00-00000000-0"),
                   QStringLiteral("00-00000000-00"), parent) {}

QString TORVCuit::Digitos() const {
    QString d;
    for (QChar c : caja->text())
        if (c.isDigit()) d += c;
    return d;
}

QString TORVCuit::Text() const {
    const QString d = Digitos();
    if (!conSeparador || d.isEmpty()) return d;
    return caja->text().trimmed();
}

void TORVCuit::setText(const QString& valor) {
    QString d;
    for (QChar c : valor)
        if (c.isDigit()) d += c;
    if (d.isEmpty())
        caja->clear();
    else
        caja->setText(d.left(2) + '-' + d.mid(2, 8) + '-' + d.mid(10, 1));
}

// Natural persons (20, 23, 24, 27) and legal persons (30, 33, 34) with the modulus-11 digit.
bool TORVCuit::CuitCorrecto(const QString& once) {
    ClsGenValid validador(once);
    return validador.ValidarCUIT(ClsGenValid::PersonaFisica | ClsGenValid::PersonaJuridica);
}

bool TORVCuit::CuitValido() const {
    const QString d = Digitos();
    // Fewer or more than eleven digits fail before the rule runs.
    return d.size() == 11 && CuitCorrecto(d);
}

void TORVCuit::AlSalir(bool revisar) {
    // Nothing is shown for an empty field, an empty message or a missing message box.
    if (revisar && !mensajeError.isEmpty() && mensaje && !Digitos().isEmpty() && !CuitValido())
        mensaje->Error(mensajeError);
}
