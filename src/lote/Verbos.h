#pragma once

class RegistroLote;

// One registration function per front file (VerbosDeclaraciones.cpp, ...).
void RegistrarVerbosDeclaraciones(RegistroLote& registro); // dj nueva|copiar|eliminar|lista
void RegistrarVerbosRetenciones(RegistroLote& registro);   // retencion agregar|lista|eliminar
void RegistrarVerbosLiquidacion(RegistroLote& registro);   // liquidar
void RegistrarVerbosPresentacion(RegistroLote& registro);  // generar
void RegistrarVerbosVolantes(RegistroLote& registro);      // volante lista|imprimir|generar
void RegistrarVerbosImportacion(RegistroLote& registro);   // importar, exportar, formatos
