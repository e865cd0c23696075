#include "ui_kit/CampoMascara.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// A masked box that selects its whole text when reached from the keyboard, so a value is
// retyped without first erasing the old one.
class CajaMascara : public QLineEdit {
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

CampoMascara::CampoMascara(const QString& nombre, const QString& mascara, const QString& muestra,
                           QWidget* parent)
    : QWidget(parent) {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    caja = new CajaMascara(this);
    caja->setObjectName(nombre);
    caja->setInputMask(mascara);
    caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(muestra) + 16);
    caja->installEventFilter(this);
    capa->addWidget(caja);
    setFocusProxy(caja);
    // A label's underlined letter only moves the focus to a buddy that takes focus itself.
    setFocusPolicy(caja->focusPolicy());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(caja, &QLineEdit::textChanged, this, &CampoMascara::Change);
}

bool CampoMascara::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == caja) {
        if (e->type() == QEvent::FocusIn) {
            AlEntrar();
        } else if (e->type() == QEvent::FocusOut) {
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            AlSalir(razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason);
        }
    }
    return QWidget::eventFilter(objeto, e);
}
