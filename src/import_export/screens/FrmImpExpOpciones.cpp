/*
 * Modal dialog that asks whether a file has fixed columns or ';'-delimited fields. The answer is
 * kept in opcion, which starts as Cancelado and is changed only by the two button handlers, so
 * closing the window any other way leaves Cancelado. Preguntar runs the dialog and returns that
 * value.
 */
#include "import_export/screens/FrmImpExpOpciones.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FrmImpExpOpciones::FrmImpExpOpciones(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmImpExpOpciones"));
    setWindowTitle(QStringLiteral("Opciones de Importación y Exportación"));
    OptPlano = new QRadioButton(QStringLiteral("Archivo plano"), this);
    OptPlano->setObjectName(QStringLiteral("OptPlano"));
    // Plano is preselected, so accepting without touching the options gives Plano.
    OptPlano->setChecked(true);
    OptDelimitado = new QRadioButton(QStringLiteral("Archivo separado por comas (CSV)"), this);
    OptDelimitado->setObjectName(QStringLiteral("OptDelimitado"));
    // Makes the indented, wrapping explanation placed under each option.
    auto nota = [this](const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setWordWrap(true);
        l->setIndent(20);
        return l;
    };
    auto* botones = new QDialogButtonBox(this);
    auto* aceptar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(QStringLiteral("BotAceptar"));
    auto* cancelar = botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("BotCancelar"));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(OptPlano);
    capa->addWidget(nota(QStringLiteral("En este formato los campos tienen una longitud fija "
                                        "determinada por el formato de importación")));
    capa->addWidget(OptDelimitado);
    capa->addWidget(nota(QStringLiteral(
        "En este formato los campos están delimitados por el caracter punto y coma y "
        "tienen una longitud variable")));
    capa->addWidget(botones);
    connect(aceptar, &QPushButton::clicked, this, &FrmImpExpOpciones::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, &FrmImpExpOpciones::Cancelar);
}

void FrmImpExpOpciones::Aceptar() {
    // Anything other than the delimited option counts as Plano.
    opcion = OptDelimitado->isChecked() ? Delimitado : Plano;
    accept();
}

void FrmImpExpOpciones::Cancelar() {
    opcion = Cancelado;
    reject();
}

int FrmImpExpOpciones::Preguntar(QWidget* parent) {
    // The dialog lives on the stack; exec blocks until a button closes it, and opcion is read
    // before the dialog is destroyed.
    FrmImpExpOpciones ventana(parent);
    ventana.exec();
    return ventana.OpcionesImp();
}
