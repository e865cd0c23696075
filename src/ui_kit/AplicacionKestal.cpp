#include "ui_kit/AplicacionKestal.h"

#include "db/AccionSegura.h"

#include <QtDebug>

const QString AplicacionKestal::TextoInesperado =
    QStringLiteral("Ocurrió un error inesperado y la operación en curso se interrumpió.");

AplicacionKestal::AplicacionKestal(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacionKestal::notify(QObject* receptor, QEvent* evento) {
    return Resguardar(mensaje, [&] { return QApplication::notify(receptor, evento); });
}

bool AplicacionKestal::Resguardar(clsMsgBox* mensaje, const std::function<bool()>& despacho) {
    QString detalle;
    try {
        return despacho();
    } catch (const std::exception& e) {
        detalle = AccionSegura::Detalle(e);
    } catch (...) {
        detalle = QStringLiteral("Error desconocido.");
    }
    qCritical().noquote() << TextoInesperado << detalle;
    if (!mensaje) return false;
    // Showing the box runs events of its own: a failure there must not come back through here.
    static bool mostrando = false;
    if (mostrando) return false;
    mostrando = true;
    try {
        mensaje->Simple(AccionSegura::Texto(TextoInesperado, detalle), clsMsgBox::Icono::Stop,
                        mensaje->TituloError);
    } catch (...) {
        qCritical() << "The error message itself could not be shown.";
    }
    mostrando = false;
    return false;
}
