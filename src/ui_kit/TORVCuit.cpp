#include "ui_kit/TORVCuit.h"

#include "common/ClsGenValid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// A masked box that selects its whole text when reached from the keyboard.
class CajaCuit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        if (e->reason() != Qt::MouseFocusReason) selectAll();
    }
    void keyPressEvent(QKeyEvent* e) override {
        // An empty field is typed from its first place, wherever the caret was left.
        if (!e->text().isEmpty() && text().remove(QRegularExpression("[-/ ]")).isEmpty())
            setCursorPosition(0);
        QLineEdit::keyPressEvent(e);
    }
};
} // namespace

TORVCuit::TORVCuit(clsMsgBox& mensaje, QWidget* parent) : TORVCuit(parent) {
    setMensaje(&mensaje);
}

TORVCuit::TORVCuit(QWidget* parent) : QWidget(parent) {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    caja = new CajaCuit(this);
    caja->setObjectName(QStringLiteral("txtCuit"));
    caja->setInputMask(QStringLiteral("00-00000000-0"));
    caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("00-00000000-00")) +
                          16);
    caja->installEventFilter(this);
    capa->addWidget(caja);
    setFocusProxy(caja);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(caja, &QLineEdit::textChanged, this, &TORVCuit::Change);
}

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
    return d.size() == 11 && CuitCorrecto(d);
}

bool TORVCuit::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == caja && e->type() == QEvent::FocusOut && !mensajeError.isEmpty() && mensaje) {
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason &&
            !Digitos().isEmpty() && !CuitValido())
            mensaje->Error(mensajeError);
    }
    return QWidget::eventFilter(objeto, e);
}
