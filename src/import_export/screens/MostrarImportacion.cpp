#include "import_export/screens/MostrarImportacion.h"

#include "import_export/clsImport.h"
#include "import_export/screens/frmImpExp.h"
#include "shell/Contexto.h"
#include "ui_kit/AccesoImportacion.h"

bool MostrarImportacion(Contexto& ctx, long tipo, QWidget* parent) {
    clsImport parametros(ctx.Sistema, tipo);
    frmImpExp ventana(ctx, parametros, parent);
    ventana.Inicio(parametros.ModoImportacion, {tipo});
    ventana.exec();
    return ventana.HuboCambios();
}

void RegistrarImportacion(Contexto& ctx) {
    AccesoImportacion::Registrar(
        [&ctx](QWidget* padre, long tipo) { return MostrarImportacion(ctx, tipo, padre); });
}
