/*
 * Shows the retention sequencer read by Declaraciones::LeerSecuenciador and lets the user
 * overwrite it. The field starts locked with the bar in state 0. Editar unlocks it, Aceptar saves
 * and locks it again only when the save succeeds, and Cancelar locks it and rereads the stored
 * value. Reads and saves both go through Intentar, which reports a failure as a warning.
 */
#include "declarations/screens/FrmModifSecuen.h"

#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/ErrorBase.h"
#include "declarations/Declaraciones.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

FrmModifSecuen::FrmModifSecuen(Contexto& ctx, QWidget* parent) : QDialog(parent), ctx(ctx) {
    setObjectName(QStringLiteral("FrmModifSecuen"));
    setWindowTitle(QStringLiteral("Modificar Secuenciador"));

    auto* marco = new QGroupBox(this);
    TxtSecuenciadorRet = new QLineEdit(marco);
    TxtSecuenciadorRet->setObjectName(QStringLiteral("TxtSecuenciadorRet"));
    TxtSecuenciadorRet->setAlignment(Qt::AlignRight);
    TxtSecuenciadorRet->setMaxLength(10);
    // Up to ten digits, which always fit the long long used when saving.
    TxtSecuenciadorRet->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,10}")), TxtSecuenciadorRet));
    auto* etiqueta = new QLabel(QStringLiteral("Modificar secuenciador de retenciones:"), marco);
    etiqueta->setBuddy(TxtSecuenciadorRet);
    auto* fila = new QHBoxLayout(marco);
    fila->addWidget(etiqueta);
    fila->addWidget(TxtSecuenciadorRet);

    Bot = new TORVBot(this);
    Bot->setBot_Editar(true);
    Bot->setBot_Salir(true);
    connect(Bot, &TORVBot::BotonEditar, this, &FrmModifSecuen::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmModifSecuen::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmModifSecuen::Cancelar);
    // Salir only closes the dialog; an edit in progress is not saved.
    connect(Bot, &TORVBot::BotonSalir, this, &FrmModifSecuen::close);

    auto* principal = new QHBoxLayout(this);
    principal->addWidget(marco, 1);
    principal->addWidget(Bot);

    Mostrar();
    TxtSecuenciadorRet->setEnabled(false);
    Bot->setEstado(0);
}

// Runs the step under AccionSegura with a warning icon; Aceptar takes a false result as a failed
// save and stops.
template <class F> bool FrmModifSecuen::Intentar(F&& paso) {
    return AccionSegura::Intentar(ctx.Mensaje, paso, {{}, clsMsgBox::Icono::Advertencia});
}

void FrmModifSecuen::Mostrar() {
    Intentar([this] { TxtSecuenciadorRet->setText(Declaraciones::LeerSecuenciador(ctx.Sistema)); });
}

void FrmModifSecuen::Editar() {
    TxtSecuenciadorRet->setEnabled(true);
    Bot->setEstado(2);
    TxtSecuenciadorRet->setFocus();
}

void FrmModifSecuen::Aceptar() {
    // An empty field is refused before any save, and focus goes back to it.
    if (TxtSecuenciadorRet->text().isEmpty()) {
        ctx.Mensaje.Simple(MsgVacio);
        TxtSecuenciadorRet->setFocus();
        return;
    }
    if (!Intentar([this] {
            // Going through toLongLong drops leading zeros, so "0042" is stored as "42".
            Declaraciones::GrabarSecuenciador(
                ctx.Sistema, QString::number(TxtSecuenciadorRet->text().toLongLong()));
        }))
        return;
    // Reached only after a successful save; a failed save leaves the field editable.
    TxtSecuenciadorRet->setEnabled(false);
    Bot->setEstado(0);
}

void FrmModifSecuen::Cancelar() {
    TxtSecuenciadorRet->setEnabled(false);
    Mostrar();
    Bot->setEstado(0);
}
