#include "ui_kit/clsMsgBoxQt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {
QMessageBox::Icon IconoQt(clsMsgBox::Icono icono) {
    switch (icono) {
    case clsMsgBox::Icono::Advertencia:
        return QMessageBox::Warning;
    case clsMsgBox::Icono::Stop:
        return QMessageBox::Critical;
    case clsMsgBox::Icono::Informacion:
        return QMessageBox::Information;
    case clsMsgBox::Icono::Pregunta:
        return QMessageBox::Question;
    case clsMsgBox::Icono::Ninguno:
        break;
    }
    return QMessageBox::NoIcon;
}

struct Boton {
    QMessageBox::StandardButton tipo;
    const char* texto;
    int respuesta;
};
} // namespace

int clsMsgBoxQt::Mostrar(const QString& texto, const QString& titulo, Icono icono, Botones botones,
                         int defecto) {
    const bool pregunta = botones != Botones::Aceptar;
    if (pregunta) {
        // A question raised under an hourglass shows the arrow while it waits and gives the
        // caller its hourglass back afterwards.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    } else {
        // A message never appears under an hourglass: the long operation it interrupts is over.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    // Every button carries its letter (Alt+S answers Sí), as the program's own buttons do.
    std::vector<Boton> lista;
    switch (botones) {
    case Botones::Aceptar:
        lista = {{QMessageBox::Ok, "&Aceptar", Aceptar}};
        break;
    case Botones::SiNo:
        lista = {{QMessageBox::Yes, "&Sí", Si}, {QMessageBox::No, "&No", No}};
        break;
    case Botones::SiNoCancelar:
        lista = {{QMessageBox::Yes, "&Sí", Si},
                 {QMessageBox::No, "&No", No},
                 {QMessageBox::Cancel, "&Cancelar", Cancelar}};
        break;
    case Botones::AceptarCancelar:
        lista = {{QMessageBox::Ok, "&Aceptar", Aceptar},
                 {QMessageBox::Cancel, "&Cancelar", Cancelar}};
        break;
    case Botones::ReintentarCancelar:
        lista = {{QMessageBox::Retry, "&Reintentar", Reintentar},
                 {QMessageBox::Cancel, "&Cancelar", Cancelar}};
        break;
    }

    QMessageBox caja(IconoQt(icono), titulo.isEmpty() ? NombreAplicacion : titulo, texto,
                     QMessageBox::NoButton, QApplication::activeWindow());
    // Messages quote names and texts typed by users or read from files: never markup.
    caja.setTextFormat(Qt::PlainText);
    for (const Boton& b : lista)
        caja.addButton(b.tipo)->setText(QString::fromUtf8(b.texto));
    const int indice = (defecto >= 1 && defecto <= int(lista.size())) ? defecto - 1 : 0;
    caja.setDefaultButton(lista[indice].tipo);
    // Closing the box without choosing answers like its last button (OK, No or Cancel).
    caja.setEscapeButton(lista.back().tipo);
    caja.exec();

    int respuesta = lista.back().respuesta;
    for (const Boton& b : lista)
        if (caja.clickedButton() == caja.button(b.tipo)) respuesta = b.respuesta;

    if (pregunta) QGuiApplication::restoreOverrideCursor();
    return respuesta;
}
