/*
 * Shows a small window with the application icon and a closing message, and closes it by itself
 * once it is on screen. Terminar ends it, called either a queued moment after the window becomes
 * active or by a 1.5-second single-shot timer started at each show, whichever comes first. The
 * terminando flag lets only the first of those calls stop the timer, emit Activado and accept.
 */
#include "ui_kit/frmXCerrando.h"

#include "ui_kit/a_c_graph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

frmXCerrando::frmXCerrando(const QIcon& icono, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmXCerrando"));
    setWindowTitle(QStringLiteral("Kestal"));
    setWindowIcon(icono);

    auto* imagen = new QLabel;
    imagen->setObjectName(QStringLiteral("ImgIcono"));
    imagen->setPixmap(icono.pixmap(48, 48));
    LblMensaje = new QLabel(QStringLiteral("Espere mientras se cierra el sistema..."));
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    QFont f = LblMensaje->font();
    f.setBold(true);
    LblMensaje->setFont(f);
    LblRecordatorio =
        new QLabel(QStringLiteral("Recuerde realizar diariamente un respaldo de la información."));
    LblRecordatorio->setObjectName(QStringLiteral("LblRecordatorio"));

    auto* textos = new QVBoxLayout;
    textos->addWidget(LblMensaje);
    textos->addWidget(LblRecordatorio);
    auto* todo = new QHBoxLayout(this);
    todo->setContentsMargins(18, 14, 18, 14);
    todo->addWidget(imagen);
    todo->addSpacing(10);
    todo->addLayout(textos, 1);

    // Where the window system never activates the screen, it still closes.
    TmrReserva = new QTimer(this);
    TmrReserva->setSingleShot(true);
    TmrReserva->setInterval(1500);
    connect(TmrReserva, &QTimer::timeout, this, &frmXCerrando::Terminar);
}

void frmXCerrando::showEvent(QShowEvent* e) {
    a_c_graph::CentrarFormulario(this);
    // Cleared on each show, so a screen shown again can close once more.
    terminando = false;
    TmrReserva->start();
    QDialog::showEvent(e);
}

bool frmXCerrando::event(QEvent* e) {
    const bool r = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) {
        // Painted at once so the reminder is on screen before the window goes away.
        LblRecordatorio->repaint();
        // Leave the activation handling first, then close.
        QTimer::singleShot(0, this, &frmXCerrando::Terminar);
    }
    return r;
}

void frmXCerrando::Terminar() {
    if (terminando || !isVisible()) return;
    terminando = true;
    TmrReserva->stop();
    emit Activado();
    accept();
}
