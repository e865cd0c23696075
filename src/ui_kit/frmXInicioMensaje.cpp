/*
 * Builds the welcome dialog: a framed panel with a title naming the described system and a text
 * pointing to the help, a column on the right with the logo, the help button and the exit button,
 * and a check box below. The help button opens the help at the context given to the constructor
 * without closing the dialog; the exit button accepts it. However the dialog ends, done records
 * the check box, so MostrarDeNuevo is read after exec returns.
 */
#include "ui_kit/frmXInicioMensaje.h"

#include "ui_kit/a_c_graph.h"
#include "ui_kit/frmAyuda.h"

#include <QCheckBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmXInicioMensaje::frmXInicioMensaje(const QString& descripcion, int contextoAyuda, QWidget* parent)
    : QDialog(parent), contextoAyuda(contextoAyuda) {
    setObjectName(QStringLiteral("frmXInicioMensaje"));
    setWindowTitle(QStringLiteral("Bienvenido"));
    setWindowIcon(a_c_graph::IconoKestal());
    // The context is kept twice: in the field the ContextoAyuda getter returns and as a dynamic
    // property of the same name on the dialog.
    setProperty("ContextoAyuda", contextoAyuda);

    LblTitulo = new QLabel(QStringLiteral("¡ Bienvenido a ") + descripcion + QStringLiteral(" !"));
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    LblTitulo->setWordWrap(true);
    QFont f = LblTitulo->font();
    // Half as large again as the label's font, for example 8 points becomes 12.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    LblTitulo->setFont(f);
    LblTitulo->setStyleSheet(QStringLiteral("color: #14305a;"));
    // The title is drawn twice, the copy offset behind it as a shadow.
    auto* sombra = new QGraphicsDropShadowEffect(LblTitulo);
    // Zero blur gives a hard-edged copy instead of a soft shadow.
    sombra->setBlurRadius(0);
    sombra->setOffset(2, 2);
    sombra->setColor(QColor(0x9f, 0xb3, 0xcc));
    LblTitulo->setGraphicsEffect(sombra);

    LblMensaje = new QLabel(QStringLiteral("Antes de comenzar a utilizar la aplicación,") +
                            QStringLiteral(" le recomendamos que lea atentamente la ayuda del "
                                           "sistema.") +
                            QStringLiteral(" Allí encontrará toda la información que necesita "
                                           "para poder") +
                            QStringLiteral(" utilizar el aplicativo y obtener resultados "
                                           "satisfactorios.") +
                            QStringLiteral(" Puede acceder a la ayuda presionando el botón que "
                                           "está a ") +
                            QStringLiteral("la derecha de este cuadro o en cualquier momento "
                                           "presionando") +
                            QStringLiteral(" la tecla F1."));
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    LblMensaje->setWordWrap(true);
    // Wrapped labels do not ask their layout for the height they need: give it to them.
    for (QLabel* l : {LblTitulo, LblMensaje}) {
        l->setMinimumWidth(440);
        // Measured at the minimum width, where the wrapped text takes the most lines, so the label
        // is never shorter than its text.
        l->setMinimumHeight(l->heightForWidth(440));
    }

    CmdAyuda = new QPushButton(QStringLiteral("Ver ayuda"));
    CmdAyuda->setObjectName(QStringLiteral("CmdAyuda"));
    // Not auto-default, so focusing it does not make it the default: Enter still goes to CmdSalir
    // instead of reopening the help.
    CmdAyuda->setAutoDefault(false);
    CmdSalir = new QPushButton(QStringLiteral("Salir y ejecutar el sistema"));
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setDefault(true);
    ChkNoMostrar =
        new QCheckBox(QStringLiteral("No mostrar esta ventana cada vez que inicia el sistema"));
    ChkNoMostrar->setObjectName(QStringLiteral("ChkNoMostrar"));

    auto* marco = new QFrame;
    marco->setObjectName(QStringLiteral("FraMensaje"));
    marco->setFrameShape(QFrame::StyledPanel);
    auto* izquierda = new QVBoxLayout(marco);
    izquierda->addWidget(LblTitulo);
    izquierda->addSpacing(8);
    izquierda->addWidget(LblMensaje);
    // Keeps the title and text at the top of the frame when the dialog grows.
    izquierda->addStretch(1);

    auto* derecha = new QVBoxLayout;
    auto* logo = new QLabel;
    logo->setPixmap(a_c_graph::DibujoKestal(64));
    logo->setAlignment(Qt::AlignCenter);
    derecha->addWidget(logo);
    derecha->addWidget(CmdAyuda);
    // Pushes CmdSalir to the bottom of the right column.
    derecha->addStretch(1);
    derecha->addWidget(CmdSalir);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(marco, 1);
    arriba->addLayout(derecha);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba, 1);
    todo->addWidget(ChkNoMostrar);

    connect(CmdAyuda, &QPushButton::clicked, this, &frmXInicioMensaje::VerAyuda);
    // Accepting goes through done, which stores the check box.
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::accept);
}

void frmXInicioMensaje::showEvent(QShowEvent* e) {
    a_c_graph::CentrarFormulario(this);
    QDialog::showEvent(e);
}

void frmXInicioMensaje::done(int r) {
    // However the screen is left, the box decides whether it comes back next time.
    mostrarDeNuevo = !ChkNoMostrar->isChecked();
    QDialog::done(r);
}

void frmXInicioMensaje::VerAyuda() {
    // The wait cursor covers the time frmAyuda::Mostrar takes and is restored once it returns.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    frmAyuda::Mostrar(contextoAyuda);
    QGuiApplication::restoreOverrideCursor();
}
