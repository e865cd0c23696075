/*
 * Prepares a voucher's file on a ClsFileDisk rooted in the program folder, waits with the clock
 * screen, then writes the body. An ErrorPresentacion is reported through the context's message box
 * and returns before the media screen opens.
 */
#include "liquidation/screens/GenerarVolante.h"

#include "common/clsMsgBox.h"
#include "presentation/ArchivoVolante.h"
#include "presentation/ClsFileDisk.h"
#include "presentation/ErrorPresentacion.h"
#include "presentation/screens/frmGenerar.h"
#include "shell/Contexto.h"

void GenerarVolante(Contexto& ctx, const ArchivoVolante& archivo, QWidget* padre) {
    ClsFileDisk disco(ctx.Mensaje, ctx.Zaho.CarpetaPrograma());
    archivo.Preparar(disco, ctx.Mensaje);
    frmGenerar::EsperarConReloj(disco, padre);
    try {
        disco.GenerarDiskette();
    } catch (const ErrorPresentacion& e) {
        ctx.Mensaje.Simple(QStringLiteral("Ha ocurrido un error en la generación: ") +
                           e.Descripcion());
        return;
    }
    // The media screen follows in any case; a failed body has no records to deliver.
    frmGenerar::MostrarPantalla(ctx, disco, 0, padre);
}
