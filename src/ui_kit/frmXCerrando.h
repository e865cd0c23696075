#pragma once

#include <QDialog>
#include <QIcon>

class QLabel;
class QTimer;

// The closing screen: shown while the main window unloads, it closes itself as soon as it is
// on screen.
class frmXCerrando : public QDialog {
    Q_OBJECT
public:
    explicit frmXCerrando(const QIcon& icono, QWidget* parent = nullptr);

signals:
    // Raised once, when the screen has become active, just before it closes.
    void Activado();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override {}

private:
    void Terminar();

    QLabel* LblMensaje;
    QLabel* LblRecordatorio;
    QTimer* TmrReserva;
    bool terminando = false;
};
