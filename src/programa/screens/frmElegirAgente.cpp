/*
 * Builds a modal dialog that lets the user pick one of the host's agents from an editable list or
 * type a CUIT, and turns that choice into a CUIT. The constructor fills the list from
 * AgentesHost::Leer. Each item shows "CUIT - description" and keeps the bare CUIT as its item
 * data. Any read error appears in a wrapped label below the list. Pedir runs the dialog and reads
 * Cuit only when the user accepts.
 */
#include "programa/screens/frmElegirAgente.h"

#include "shell/AgentesHost.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

frmElegirAgente::frmElegirAgente(const QString& carpetaPrograma, QWidget* parent)
    : QDialog(parent), lista(new QComboBox(this)), aviso(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Agentes de Retención"));
    setObjectName(QStringLiteral("frmElegirAgente"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("CUIT del agente:"), this));
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->setMinimumContentsLength(40);
    QString error;
    for (const AgentesHost::Agente& a : AgentesHost::Leer(carpetaPrograma, &error))
        lista->addItem(a.Cuit + QStringLiteral(" - ") + a.Descripcion, a.Cuit);
    layout->addWidget(lista);
    aviso->setWordWrap(true);
    aviso->setText(error);
    aviso->setVisible(!error.isEmpty());
    layout->addWidget(aviso);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botones);
}

// An editable list can keep its current index while the user changes the text, so the item data is
// used only when the text still matches that item. For example, typing "20123 otro" gives "20123",
// and empty text gives "".
QString frmElegirAgente::Cuit() const {
    const QString texto = lista->currentText().trimmed();
    // A listed agent carries its CUIT; a typed text is taken up to its first blank.
    if (lista->currentIndex() >= 0 && texto == lista->itemText(lista->currentIndex()))
        return lista->currentData().toString();
    return texto.section(QLatin1Char(' '), 0, 0);
}

QString frmElegirAgente::Pedir(const QString& carpetaPrograma) {
    frmElegirAgente dialogo(carpetaPrograma);
    return dialogo.exec() == QDialog::Accepted ? dialogo.Cuit() : QString();
}
