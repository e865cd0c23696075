/*
 * Connects the import screen to the rest of the program. MostrarImportacion builds the type's
 * settings and runs the screen modally. RegistrarImportacion installs it as the opener that
 * AccesoImportacion calls.
 */
#include "import_export/screens/MostrarImportacion.h"

#include "import_export/clsImport.h"
#include "import_export/screens/frmImpExp.h"
#include "shell/Contexto.h"
#include "ui_kit/AccesoImportacion.h"

#include <QObject>

bool MostrarImportacion(Contexto& ctx, long tipo, QWidget* parent) {
    clsImport parametros(ctx.Sistema, tipo);
    frmImpExp ventana(ctx, parametros, parent);
    // Only the requested type is offered in the record drop-down.
    ventana.Inicio(parametros.ModoImportacion, {tipo});
    ventana.exec();
    return ventana.HuboCambios();
}

void RegistrarImportacion(Contexto& ctx, QObject* dueño) {
    AccesoImportacion::Registrar(
        [&ctx](QWidget* padre, long tipo) { return MostrarImportacion(ctx, tipo, padre); });
    // The opener holds the context: it goes when its owner goes.
    QObject::connect(dueño, &QObject::destroyed, [] { AccesoImportacion::Registrar({}); });
}
