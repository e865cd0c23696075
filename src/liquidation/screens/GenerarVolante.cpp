#include "liquidation/screens/GenerarVolante.h"

#include "presentation/ArchivoVolante.h"
#include "presentation/ClsFileDisk.h"
#include "shell/Contexto.h"

void GenerarVolante(Contexto& ctx, const ArchivoVolante& archivo, QWidget* padre) {
    ClsFileDisk disco(ctx.Mensaje, ctx.Zaho.CarpetaPrograma());
    disco.CantArchivos = 1;
    disco.LimpiarNombreArchivos();
    disco.InicializarPestañas(false, false, true);
    disco.InicializarNombreArchivos(QStringLiteral("F") + QString::number(archivo.Formulario),
                                    archivo.Control);
    disco.objPasar = [&] {
        archivo.Grabar(disco.ColecTemp1.value(0), ctx.Mensaje,
                       [&disco] { disco.SumarCantRegistros(1); });
    };
    disco.GenerarDiskette();
    Q_UNUSED(padre);
}
