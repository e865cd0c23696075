#pragma once

#include <QDialog>

class QComboBox;
class QLabel;

// The agent's CUIT asked for when the program is started without one (from the applications
// menu): the host's agents to choose from, or a CUIT typed in.
class frmElegirAgente : public QDialog {
    Q_OBJECT

public:
    explicit frmElegirAgente(const QString& carpetaPrograma, QWidget* parent = nullptr);

    // The CUIT chosen or typed ("" when none).
    QString Cuit() const;
    QComboBox* Lista() const { return lista; }
    QLabel* Aviso() const { return aviso; }

    // Shows the dialog; the CUIT accepted, or "" when cancelled.
    static QString Pedir(const QString& carpetaPrograma);

private:
    QComboBox* lista;
    QLabel* aviso;
};
