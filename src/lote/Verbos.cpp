#include "lote/Verbos.h"
#include "lote/Lote.h"

// Each subsystem's verbs, in the order the usage text lists them.
void RegistrarVerbos(RegistroLote& registro) {
    RegistrarVerbosDeclaraciones(registro);
    RegistrarVerbosRetenciones(registro);
    RegistrarVerbosLiquidacion(registro);
    RegistrarVerbosPresentacion(registro);
    RegistrarVerbosVolantes(registro);
    RegistrarVerbosImportacion(registro);
}
