#pragma once

#include <QStringList>
#include <QTextStream>

// The command-line renderer of templates (`kestal-informe PLANTILLA FORMULAS SALIDA
// [--base RUTA]`): FORMULAS is a UTF-8 file of `Nombre=valor` lines (values as they stand;
// blank lines and lines starting with '#' skipped); SALIDA's extension chooses PDF (.pdf) or
// 300-dpi PNG (.png, later pages SALIDA-2.png, …); lists read their rows from --base.
// Returns the exit status: 0 done, 1 the engine's failure (its message on `err`), 2 bad usage.
namespace InformeLineaComando {
int Ejecutar(const QStringList& argumentos, QTextStream& err);
}
