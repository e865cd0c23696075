#pragma once

#include "declarations/ReglasDDJJ.h"

#include <QDialog>

class Contexto;
class QComboBox;
class QLabel;
class QPushButton;
class ucnXCurrency;

// "Copia de Declaraciones Juradas": copies the current declaration, with all its rows, into a
// new declaration of the same period and type under another sequence.
class frmDDJJCopiar : public QDialog {
    Q_OBJECT

public:
    // The declarations page, which also describes the copy.
    static constexpr int ContextoAyuda = 27;

    frmDDJJCopiar(Contexto& ctx, QWidget* parent = nullptr);

    // The code of the declaration made by the copy, 0 while none was made.
    long CodigoNuevo() const { return nuevo; }

    void Aceptar();

private:
    void AplicarEntrada();

    Contexto& ctx;
    ReglasDDJJ reglas;
    long nuevo = 0;

    QComboBox* lstSecuencia;
    QLabel* lblNroRectificativa;
    ucnXCurrency* txtNroRectificativa;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
};
