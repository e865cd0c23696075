#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The welcome screen shown after start-up: it points the user to the help and asks whether to
// show itself again at the next start.
class frmXInicioMensaje : public QDialog {
    Q_OBJECT
public:
    frmXInicioMensaje(const QString& descripcion, int contextoAyuda, QWidget* parent = nullptr);

    // True unless the user ticked "do not show this again".
    bool MostrarDeNuevo() const { return mostrarDeNuevo; }
    int ContextoAyuda() const { return contextoAyuda; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void VerAyuda();

    QLabel* LblTitulo;
    QLabel* LblMensaje;
    QPushButton* CmdAyuda;
    QPushButton* CmdSalir;
    QCheckBox* ChkNoMostrar;
    int contextoAyuda;
    bool mostrarDeNuevo = true;
};
