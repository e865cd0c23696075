/*
 * Shows a small progress dialog whose clock hand advances every 200 ms. A single-shot timer, fired
 * 100 ms after the dialog is shown, runs the stored operation on the GUI thread. Any exception is
 * captured, the dialog accepts itself, and Ejecutar rethrows the exception once exec returns.
 * Close requests and Escape are refused until the operation is over.
 */
#include "ui_kit/frmReloj.h"

#include "ui_kit/a_c_graph.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace {
// One frame of the clock: the hand at the given step of a full turn.
QPixmap Cuadro(int paso, int pasos) {
    const int lado = 32;
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x1f, 0x3a, 0x5f), 2.5));
    g.setBrush(QColor(0xfb, 0xfa, 0xf4));
    g.drawEllipse(QPointF(16, 16), 13, 13);
    g.setPen(QPen(QColor(0x8a, 0x9b, 0xb3), 1.5));
    // Draws four ticks, at i = 0, 3, 6 and 9, the twelve, three, six and nine o'clock marks.
    for (int i = 0; i < 12; i += 3) {
        const double a = i * M_PI / 6;
        g.drawLine(QPointF(16 + 10 * std::sin(a), 16 - 10 * std::cos(a)),
                   QPointF(16 + 12 * std::sin(a), 16 - 12 * std::cos(a)));
    }
    // Example: step 2 of 8 gives pi/2, so the hand points to three o'clock, ending at (25,16).
    const double a = 2 * M_PI * paso / pasos;
    g.setPen(QPen(QColor(0xa0, 0x30, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(16, 16), QPointF(16 + 9 * std::sin(a), 16 - 9 * std::cos(a)));
    return p;
}
} // namespace

frmReloj::frmReloj(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmReloj"));
    setWindowTitle(QStringLiteral("Kestal"));
    for (int i = 0; i < CantidadImagenes; ++i)
        imagenes.append(Cuadro(i, CantidadImagenes));

    ImgReloj = new QLabel;
    ImgReloj->setObjectName(QStringLiteral("ImgReloj"));
    ImgReloj->setPixmap(imagenes.first());
    LblMensaje = new QLabel(QStringLiteral("Generando archivo, por favor espere..."));
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    auto* todo = new QHBoxLayout(this);
    todo->setContentsMargins(16, 10, 16, 10);
    todo->addWidget(ImgReloj);
    todo->addSpacing(8);
    todo->addWidget(LblMensaje, 1);
    todo->setSizeConstraint(QLayout::SetFixedSize); // the compact size

    TmrAnimacion = new QTimer(this);
    TmrAnimacion->setObjectName(QStringLiteral("TmrAnimacion"));
    TmrAnimacion->setInterval(200);
    connect(TmrAnimacion, &QTimer::timeout, this, &frmReloj::Avanzar);
    TmrGenerar = new QTimer(this);
    TmrGenerar->setObjectName(QStringLiteral("TmrGenerar"));
    TmrGenerar->setSingleShot(true);
    // The short delay lets the dialog paint before the operation blocks the thread.
    TmrGenerar->setInterval(100);
    connect(TmrGenerar, &QTimer::timeout, this, &frmReloj::Generar);
}

void frmReloj::Ejecutar(std::function<void()> trabajo, QWidget* padre) {
    frmReloj f(padre);
    f.objPasar = std::move(trabajo);
    f.exec();
    // Rethrown only after exec has returned and the dialog is off screen.
    if (f.error) std::rethrow_exception(f.error);
}

void frmReloj::showEvent(QShowEvent* e) {
    a_c_graph::CentrarFormulario(this);
    // A later showing neither restarts the timers nor runs the operation again.
    if (!terminado && !TmrGenerar->isActive()) {
        TmrAnimacion->start();
        TmrGenerar->start();
    }
    QDialog::showEvent(e);
}

void frmReloj::Avanzar() {
    // Cycles 1 to 8: from 8, 8 % 8 + 1 gives 1.
    imagen = imagen % CantidadImagenes + 1;
    ImgReloj->setPixmap(imagenes.at(imagen - 1));
}

void frmReloj::Generar() {
    TmrGenerar->stop();
    // The operation runs on this thread while the window is on screen. Nothing it throws may
    // cross the event loop: keep it for the caller.
    try {
        if (objPasar) objPasar();
    } catch (...) {
        error = std::current_exception();
    }
    TmrAnimacion->stop();
    terminado = true;
    // Accepting ends exec in Ejecutar, whether or not the operation failed.
    accept();
}

void frmReloj::closeEvent(QCloseEvent* e) {
    // The user cannot walk away from a file half written.
    if (terminado)
        QDialog::closeEvent(e);
    else
        e->ignore();
}

void frmReloj::reject() {
    // Escape is ignored while the operation runs.
    if (terminado) QDialog::reject();
}
