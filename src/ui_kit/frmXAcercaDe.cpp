/*
 * Builds the about screen as a frameless dialog of labels and a picture, styled through
 * object-name selectors. The same screen serves as the start-up splash when Comienzo is set; then
 * clicks, close requests and Escape are refused until Descargar raises its unloading flag. Llenar
 * sets the texts, Estado writes the status line, and each showing resizes and centres the screen.
 */
#include "ui_kit/frmXAcercaDe.h"

#include "ui_kit/a_c_graph.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
QLabel* Etiqueta(QWidget* padre, const char* nombre) {
    auto* l = new QLabel(padre);
    // Object names are what the style sheet selectors match, so renaming a label loses its style.
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}
} // namespace

frmXAcercaDe::frmXAcercaDe(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmXAcercaDe"));
    setWindowTitle(QStringLiteral("Acerca de Kestal"));
    // The selectors name this class and the labels' object names.
    setStyleSheet(QStringLiteral(
        "frmXAcercaDe { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff,"
        " stop:1 #dfe8f3); border: 2px solid #1f3a5f; }"
        "QLabel#LblTitulo { color: #14305a; }"
        "QLabel#LblSubtitulo { color: #1f3a5f; }"
        "QLabel#LblEstado { color: #333333; border-top: 1px solid #9fb3cc; padding-top: 4px; }"
        "QLabel#LblBeta1, QLabel#LblBeta2 { color: #a03020; font-weight: bold; }"));

    ImgLogo = Etiqueta(this, "ImgLogo");
    ImgLogo->setAlignment(Qt::AlignCenter);
    LblTitulo = Etiqueta(this, "LblTitulo");
    QFont f = LblTitulo->font();
    // The title is 2.6 times the default size and bold; the subtitle below is 1.2 times.
    f.setPointSizeF(f.pointSizeF() * 2.6);
    f.setBold(true);
    LblTitulo->setFont(f);
    LblSubtitulo = Etiqueta(this, "LblSubtitulo");
    QFont fs = LblSubtitulo->font();
    fs.setPointSizeF(fs.pointSizeF() * 1.2);
    LblSubtitulo->setFont(fs);
    LblSubtitulo->setMinimumWidth(340);
    LblVersion = Etiqueta(this, "LblVersion");
    LblRelease = Etiqueta(this, "LblRelease");
    LblBeta1 = Etiqueta(this, "LblBeta1");
    LblBeta2 = Etiqueta(this, "LblBeta2");
    LblDerechos = Etiqueta(this, "LblDerechos");
    LblDerechos->setText(QStringLiteral("Derechos reservados"));
    LblEstado = Etiqueta(this, "LblEstado");
    LblEstado->setMinimumWidth(380);

    auto* textos = new QVBoxLayout;
    textos->addWidget(LblTitulo);
    textos->addWidget(LblSubtitulo);
    textos->addSpacing(12);
    textos->addWidget(LblVersion);
    textos->addWidget(LblRelease);
    textos->addWidget(LblBeta1);
    textos->addStretch(1);
    textos->addWidget(LblDerechos);

    auto* cuerpo = new QHBoxLayout;
    // The second beta label tags the picture.
    auto* imagen = new QVBoxLayout;
    imagen->addWidget(ImgLogo);
    imagen->addWidget(LblBeta2, 0, Qt::AlignHCenter);
    imagen->addStretch(1);
    cuerpo->addLayout(imagen);
    cuerpo->addSpacing(18);
    cuerpo->addLayout(textos, 1);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(22, 20, 22, 12);
    todo->addLayout(cuerpo, 1);
    todo->addSpacing(10);
    todo->addWidget(LblEstado);
}

void frmXAcercaDe::Llenar(const QString& release, const QString& version, const QString& beta,
                          const QString& nombre, const QString& descripcion,
                          const QPixmap& imagen) {
    LblRelease->setText(release);
    // An empty version leaves the label empty instead of showing "Versión " alone.
    LblVersion->setText(version.isEmpty() ? QString() : QStringLiteral("Versión ") + version);
    LblBeta1->setText(beta);
    LblBeta2->setText(beta);
    // Both beta labels show only when a beta text is given.
    LblBeta1->setVisible(!beta.isEmpty());
    LblBeta2->setVisible(!beta.isEmpty());
    LblTitulo->setText(nombre);
    LblSubtitulo->setText(descripcion);
    ImgLogo->setPixmap(imagen);
}

void frmXAcercaDe::Estado(const QString& texto) {
    LblEstado->setText(texto);
}

void frmXAcercaDe::Descargar() {
    // The flag lifts the splash's refusal in closeEvent and reject before the dialog is finished.
    descargando = true;
    done(QDialog::Accepted);
}

void frmXAcercaDe::showEvent(QShowEvent* e) {
    // The rights line is hidden on the splash; the size is fitted after that change and before
    // centring.
    LblDerechos->setVisible(!Comienzo);
    adjustSize();
    a_c_graph::CentrarFormulario(this);
    raise();
    activateWindow();
    QDialog::showEvent(e);
}

void frmXAcercaDe::mousePressEvent(QMouseEvent* e) {
    // The labels and the picture pass their clicks on to the screen.
    e->accept();
    // Only the modal about screen closes on a click; the splash ignores it.
    if (!Comienzo) accept();
}

void frmXAcercaDe::closeEvent(QCloseEvent* e) {
    // The splash refuses to close unless it is being unloaded.
    if (Comienzo && !descargando)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void frmXAcercaDe::reject() {
    // Same rule for Escape.
    if (!Comienzo || descargando) QDialog::reject();
}
