#include "lote/Lote.h"
#include "lote/Verbos.h"

// Not yet written: this front adds no verb.
void RegistrarVerbosLiquidacion(RegistroLote&) {}
