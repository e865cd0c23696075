/*
 * Asks which sequence a copy of the current declaration should get, then makes the copy. Origen
 * shows the current declaration's period and sequence; Destino repeats the period and offers the
 * sequence list, plus a number field that AplicarEntrada shows only for the 'other' entry. Aceptar
 * validates the chosen entry and number with ReglasDDJJ, copies on success, keeps the new code for
 * CodigoNuevo and closes as accepted. Any failure keeps the dialog open.
 */
#include "declarations/screens/frmDDJJCopiar.h"

#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "declarations/SecuenciasDJ.h"
#include "register/screens/MostrarFalla.h"
#include "shell/Contexto.h"
#include "ui_kit/frmAyuda.h"
#include "ui_kit/ucnXCurrency.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// "Original", "Rectificativa 1" .. "Rectificativa 9", or "Rectificativa " with the number shown
// apart from 10 on.
QString TextoSecuencia(long secuencia) {
    // 0 gives "Original", 3 gives "Rectificativa 3", and 12 gives "Rectificativa ", to which the
    // constructor adds a framed 12.
    if (secuencia == 0) return QStringLiteral("Original");
    if (secuencia >= 1 && secuencia <= 9)
        return QStringLiteral("Rectificativa ") + QString::number(secuencia);
    return QStringLiteral("Rectificativa ");
}

// Month and year of the current declaration; the month is left out when it is 0.
void PonerPeriodo(QGridLayout* capa, QWidget* marco, const ClsSistema& s, const char* sufijo) {
    int columna = 0;
    // With a month the year takes columns 2 and 3, without one columns 0 and 1; a month of 3 shows
    // as "03".
    if (s.MesDJ != 0) {
        auto* etiqueta = new QLabel(QStringLiteral("Mes:"), marco);
        auto* mes = new QLabel(QStringLiteral("%1").arg(s.MesDJ, 2, 10, QLatin1Char('0')), marco);
        // The suffix keeps the Origen and Destino labels apart by object name.
        mes->setObjectName(QStringLiteral("lblMes") + QString::fromLatin1(sufijo));
        capa->addWidget(etiqueta, 0, columna++);
        capa->addWidget(mes, 0, columna++);
    }
    auto* etiqueta = new QLabel(QStringLiteral("Año:"), marco);
    auto* año = new QLabel(QString::number(s.AñoDJ), marco);
    año->setObjectName(QStringLiteral("lblAño") + QString::fromLatin1(sufijo));
    capa->addWidget(etiqueta, 0, columna++);
    capa->addWidget(año, 0, columna++);
}
} // namespace

frmDDJJCopiar::frmDDJJCopiar(Contexto& ctx, QWidget* parent)
    : QDialog(parent), ctx(ctx), reglas(ctx.Sistema) {
    setObjectName(QStringLiteral("frmDDJJCopiar"));
    setWindowTitle(QStringLiteral("Copia de Declaraciones Juradas"));
    setProperty(frmAyuda::Propiedad, ContextoAyuda);
    setModal(true);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    const ClsSistema& s = ctx.Sistema;

    auto* origen = new QGroupBox(QStringLiteral("Origen"), this);
    origen->setObjectName(QStringLiteral("FraOrigen"));
    auto* capaOrigen = new QGridLayout(origen);
    PonerPeriodo(capaOrigen, origen, s, "Origen");
    auto* secuencia = new QLabel(TextoSecuencia(s.SecDJ), origen);
    secuencia->setObjectName(QStringLiteral("lblSecuenciaOrigen"));
    capaOrigen->addWidget(new QLabel(QStringLiteral("Secuencia:"), origen), 1, 0);
    capaOrigen->addWidget(secuencia, 1, 1);
    // The number gets its own box only from 10 on, because TextoSecuencia leaves it out of the
    // text.
    if (s.SecDJ > 9) {
        auto* numero = new QLabel(QString::number(s.SecDJ), origen);
        numero->setObjectName(QStringLiteral("lblNroOrigen"));
        numero->setFrameShape(QFrame::Box);
        capaOrigen->addWidget(new QLabel(QStringLiteral("Nº"), origen), 1, 2);
        capaOrigen->addWidget(numero, 1, 3);
    }

    auto* destino = new QGroupBox(QStringLiteral("Destino"), this);
    destino->setObjectName(QStringLiteral("FraDestino"));
    auto* capaDestino = new QGridLayout(destino);
    PonerPeriodo(capaDestino, destino, s, "Destino");
    lstSecuencia = new QComboBox(destino);
    lstSecuencia->setObjectName(QStringLiteral("lstSecuencia"));
    for (const SecuenciasDJ::Entrada& e : SecuenciasDJ::Entradas())
        lstSecuencia->addItem(e.texto);
    // No entry is selected at first, so the user has to pick one.
    lstSecuencia->setCurrentIndex(-1);
    txtNroRectificativa = new ucnXCurrency(ctx.Mensaje, destino);
    txtNroRectificativa->setObjectName(QStringLiteral("txtNroRectificativa"));
    txtNroRectificativa->setDecimales(0);
    txtNroRectificativa->setSoportaNulos(true);
    txtNroRectificativa->setText(QVariant()); // the number starts empty, not at 0
    lblNroRectificativa = new QLabel(QStringLiteral("Nº"), destino);
    lblNroRectificativa->setObjectName(QStringLiteral("lblNroRectificativa"));
    lblNroRectificativa->setBuddy(txtNroRectificativa);
    capaDestino->addWidget(new QLabel(QStringLiteral("Secuencia:"), destino), 1, 0);
    capaDestino->addWidget(lstSecuencia, 1, 1);
    capaDestino->addWidget(lblNroRectificativa, 1, 2);
    capaDestino->addWidget(txtNroRectificativa, 1, 3);
    connect(lstSecuencia, &QComboBox::currentIndexChanged, this, &frmDDJJCopiar::AplicarEntrada);

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    connect(cmdAceptar, &QPushButton::clicked, this, &frmDDJJCopiar::Aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(origen);
    principal->addWidget(destino);
    principal->addLayout(botones);
    // Together with the fixed-size hint, the dialog can't be resized by the user and resizes
    // itself when the number field is shown or hidden.
    principal->setSizeConstraint(QLayout::SetFixedSize);
    // The selection was cleared before the signal was connected, so the visibility rule is applied
    // here once for that empty selection.
    AplicarEntrada();
}

void frmDDJJCopiar::AplicarEntrada() {
    // Compares the list position, not a sequence code, with the copy entry.
    const bool otra = lstSecuencia->currentIndex() == ReglasDDJJ::EntradaOtraCopia;
    txtNroRectificativa->setVisible(otra);
    lblNroRectificativa->setVisible(otra);
}

void frmDDJJCopiar::Aceptar() {
    const int entrada = lstSecuencia->currentIndex();
    // A null number reads as an empty string.
    const QString numero = txtNroRectificativa->Text().toString();
    try {
        if (MostrarFalla(this, ctx.Mensaje, reglas.ValidarCopia(entrada, numero))) return;
        // The new sequence comes from the same entry and number that were just validated.
        nuevo = reglas.CopiarActual(ReglasDDJJ::SecuenciaCopia(entrada, numero));
    } catch (const ErrorBase& e) {
        // Errors are shown as warnings and leave the dialog open, with nuevo unchanged.
        ctx.Mensaje.Simple(e.Descripcion(), clsMsgBox::Icono::Advertencia);
        return;
    }
    accept();
}
