#pragma once

#include "import_export/FormatoImpExp.h"

#include <QString>

#include <functional>

class clsImport;

struct ResultadoExportacion {
    long Escritas = 0;
    bool Cancelada = false;
    bool Exito = false; // every row written and the file in place
    QString Texto;      // "Exportación terminada exitosamente", or why no file was written and
                        // every row that could not be converted, one a line
    QString Error;      // the export could not be done (nothing was replaced)
};

// Writes the rows of the import type's export query in a format, one CR LF line per row. The
// file is written beside the destination and renamed over it only when complete and every row
// converted, so a stopped or failed export, or one with a row that cannot be written, leaves the
// destination as it was.
class ProcesoExportacion {
public:
    explicit ProcesoExportacion(clsImport& parametros) : param(parametros) {}

    // Called every CadaLineas rows with the rows written; returning false stops the export.
    std::function<bool(long)> Progreso;
    long CadaLineas = 10;

    ResultadoExportacion Exportar(const FormatoImpExp& formato, bool delimitado,
                                  const QString& archivo);

private:
    clsImport& param;
};
