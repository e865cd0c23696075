#include "db/AccionSegura.h"

#include "common/Importe.h"
#include "db/ErrorBase.h"

#include <QtDebug>

QString AccionSegura::Texto(const QString& queSeHacia, const QString& detalle) {
    if (detalle.trimmed().isEmpty()) return queSeHacia;
    return queSeHacia + QStringLiteral("\n\nDetalle: ") + detalle;
}

QString AccionSegura::Detalle(const std::exception& error) {
    if (const auto* base = dynamic_cast<const ErrorBase*>(&error)) return base->Descripcion();
    if (const auto* importe = dynamic_cast<const ErrorImporte*>(&error))
        return importe->Descripcion();
    return QString::fromUtf8(error.what());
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
        detalle = QStringLiteral("Error desconocido.");
    }
    qWarning().noquote() << queSeHacia << detalle;
    mensaje.Simple(Texto(queSeHacia, detalle), clsMsgBox::Icono::Stop, mensaje.TituloError);
    return false;
}
