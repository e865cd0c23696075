#pragma once

#include "import_export/FormatoImpExp.h"

#include <QString>

#include <functional>

class clsImport;
class clsMsgBox;

// What an import did.
struct ResultadoImportacion {
    long Leidas = 0;
    long Cargadas = 0;
    long Rechazadas = 0;
    bool Cancelada = false; // stopped by the user
    bool Exito = false;     // at least one line loaded and kept
    QString Texto;          // the result report ("" when there is nothing to report)
    QString Error;          // a refusal of the whole import (format, file, engine)
};

// Reads a plain or ';'-delimited file in a format, converts every field, hands each line to the
// validator and keeps the accepted ones, all in one transaction: a stopped, failed or
// interrupted import leaves the database exactly as it was.
class ProcesoImportacion {
public:
    ProcesoImportacion(clsImport& parametros, clsMsgBox& mensaje)
        : param(parametros), mensaje(mensaje) {}

    // Called every CadaLineas lines with the bytes read, the file size and the line number;
    // returning false stops the import (Cancel).
    std::function<bool(qint64, qint64, long)> Progreso;
    long CadaLineas = 10;

    ResultadoImportacion Importar(const FormatoImpExp& formato, bool delimitado,
                                  const QString& archivo);

    // Splits and converts one line: "" with the values handed to `entregar`, or the line's
    // messages, one per line. A plain line must be `largoRegistro` characters long (the file's
    // first record; -1 means the format's length) and at least as long as the format.
    static QString ConvertirLinea(const FormatoImpExp& formato, bool delimitado,
                                  const QString& linea,
                                  const std::function<void(const QString&, QVariant&&)>& entregar,
                                  int largoRegistro = -1);

    static const QString MsgLongitudes;

private:
    // ConvertirLinea handing each value with its field's position in the format.
    static QString convertir(const FormatoImpExp& formato, bool delimitado, const QString& linea,
                             const std::function<void(int, QVariant&&)>& entregar,
                             int largoRegistro);

    clsImport& param;
    clsMsgBox& mensaje;
};
