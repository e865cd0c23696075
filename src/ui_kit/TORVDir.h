#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>

#include "common/clsMsgBox.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The folder chooser: the system's drives (mount points), the folders of the chosen one, the
// chosen path in a bordered label, "examinar ..." to open it in the system's file manager (or,
// without one, in the program's own folder view) and "&Crear carpeta" to make a new folder in it.
class TORVDir : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QString Path READ Path WRITE setPath)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit TORVDir(QWidget* parent = nullptr);
    TORVDir(clsMsgBox& mensaje, QWidget* parent = nullptr);

    void setMensaje(clsMsgBox* mensaje) { this->mensaje = mensaje; }

    // The folder shown by the folder list; setting it changes it only when the folder exists.
    QString Path() const { return ruta; }
    void setPath(const QString& valor);
    QString Caption() const { return title(); }
    void setCaption(const QString& valor) { setTitle(valor); }

    // The drives offered (by default the system's mount points).
    void CargarUnidades(const QStringList& raices);
    // Chooses the drive at that position of the drive list.
    void ElegirUnidad(int indice);

    // Opens a folder in the system's file manager; true when it could.
    std::function<bool(const QString& carpeta)> AbrirExplorador;
    // The program's own folder view, used when no file manager opens: shows the folder and
    // returns the one the user chose there, "" when cancelled.
    std::function<QString(const QString& carpeta)> VerCarpeta;
    static inline const QString TituloVista =
        QStringLiteral("Examinar carpeta (no hay un explorador de archivos instalado)");
    // Asks for a text (the new folder's name); "" when the user cancels.
    std::function<QString(const QString& texto, const QString& titulo)> PedirTexto;

    QComboBox* Unidades() const { return unidades; }
    QListWidget* Carpetas() const { return carpetas; }
    QLabel* Etiqueta() const { return etiqueta; }

signals:
    // The chosen folder changed.
    void Change();

private:
    void Listar();
    void Examinar();
    void CrearCarpeta();
    void Avisar(const QString& texto);

    clsMsgBox* mensaje = nullptr;
    QComboBox* unidades = nullptr;
    QListWidget* carpetas = nullptr;
    QLabel* etiqueta = nullptr;
    QPushButton* examinar = nullptr;
    QPushButton* crear = nullptr;
    QString ruta;
};
