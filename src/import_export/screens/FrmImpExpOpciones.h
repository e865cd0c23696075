#pragma once

#include <QDialog>

class QRadioButton;

// "Opciones de Importación y Exportación": plain (fixed columns) or ';'-delimited file.
class FrmImpExpOpciones : public QDialog {
    Q_OBJECT

public:
    enum Opcion { Plano = 0, Delimitado = 1, Cancelado = 2 };

    explicit FrmImpExpOpciones(QWidget* parent = nullptr);

    int OpcionesImp() const { return opcion; }
    void Aceptar();
    void Cancelar();

    // Asks and returns the option (Cancelado when the window is closed).
    static int Preguntar(QWidget* parent);

private:
    QRadioButton* OptPlano;
    QRadioButton* OptDelimitado;
    int opcion = Cancelado;
};
