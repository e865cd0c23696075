/*
 * Two guards around an action the user started. Intentar catches only ErrorPrograma and lets other
 * errors pass through; Ejecutar catches everything and also logs it. Both build the shown text
 * with Texto.
 */
#include "db/AccionSegura.h"

#include "common/ErrorPrograma.h"

#include <QtDebug>

QString AccionSegura::Texto(const QString& queSeHacia, const QString& detalle) {
    // A detail of only blanks gives the sentence alone, without an empty "Detalle:" line.
    if (detalle.trimmed().isEmpty()) return queSeHacia;
    return queSeHacia + QStringLiteral("\n\nDetalle: ") + detalle;
}

QString AccionSegura::Detalle(const std::exception& error) {
    // The dynamic_cast lets every kind derived from ErrorPrograma use its own description instead
    // of what().
    if (const auto* propio = dynamic_cast<const ErrorPrograma*>(&error))
        return propio->Descripcion();
    return QString::fromUtf8(error.what());
}

bool AccionSegura::Intentar(clsMsgBox& mensaje, const std::function<void()>& paso,
                            const Aviso& aviso) {
    try {
        paso();
        return true;
    } catch (const ErrorPrograma& e) {
        // With an empty queSeHacia the description is shown alone.
        mensaje.Simple(aviso.queSeHacia.isEmpty() ? e.Descripcion()
                                                  : Texto(aviso.queSeHacia, e.Descripcion()),
                       aviso.icono);
    }
    return false;
}

bool AccionSegura::Ejecutar(clsMsgBox& mensaje, const QString& queSeHacia,
                            const std::function<void()>& accion) {
    QString detalle;
    try {
        accion();
        return true;
    } catch (const std::exception& e) {
        detalle = Detalle(e);
    } catch (...) {
        // A thrown value that is not a std::exception still gets a text, so the box is never
        // empty.
        detalle = QStringLiteral("Error desconocido.");
    }
    qWarning().noquote() << queSeHacia << detalle;
    mensaje.Simple(Texto(queSeHacia, detalle), clsMsgBox::Icono::Stop, mensaje.TituloError);
    return false;
}
