#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>

#include <exception>
#include <functional>

class QLabel;
class QTimer;

// The progress window shown while a file is generated: an animated clock beside a message.
// Shortly after it is on screen it runs `objPasar`, the long operation, then closes itself.
class frmReloj : public QDialog {
    Q_OBJECT
public:
    static constexpr int CantidadImagenes = 8;

    explicit frmReloj(QWidget* parent = nullptr);

    std::function<void()> objPasar;

    // Shows the window modally around `trabajo`; an exception thrown by it is thrown again
    // here, once the window has closed.
    static void Ejecutar(std::function<void()> trabajo, QWidget* padre = nullptr);

    // The clock image on show, 1 to CantidadImagenes.
    int Imagen() const { return imagen; }
    // What `objPasar` threw, if it threw.
    std::exception_ptr Error() const { return error; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Avanzar();
    void Generar();

    QLabel* ImgReloj;
    QLabel* LblMensaje;
    QTimer* TmrAnimacion;
    QTimer* TmrGenerar;
    QList<QPixmap> imagenes;
    int imagen = 1;
    bool terminado = false;
    std::exception_ptr error;
};
