#pragma once

#include <QDialog>

class QLabel;

// The about screen, which also serves as the start-up splash. While `Comienzo` is true (the
// splash) nothing the user does closes it; shown from the menu, any click closes it.
class frmXAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit frmXAcercaDe(QWidget* parent = nullptr);

    bool Comienzo = false;

    void Llenar(const QString& release, const QString& version, const QString& beta,
                const QString& nombre, const QString& descripcion, const QPixmap& imagen);
    // The status line at the bottom.
    void Estado(const QString& texto);
    // Closes the screen even while it is the splash.
    void Descargar();

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    QLabel* ImgLogo;
    QLabel* LblTitulo;
    QLabel* LblSubtitulo;
    QLabel* LblVersion;
    QLabel* LblRelease;
    QLabel* LblBeta1;
    QLabel* LblBeta2;
    QLabel* LblDerechos;
    QLabel* LblEstado;
    bool descargando = false;
};
