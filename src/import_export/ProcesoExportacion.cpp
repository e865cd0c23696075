/*
 * Runs the import type's export query and turns each row into one line, either fields followed by
 * ';' or fields placed at fixed positions in a line of the format's length. Before the rows are
 * read, the catalogue is asked which columns of the table are money, and those values pass through
 * Importe::DesdeBase before conversion. Lines go to a SalidaSegura, and a write failure stops at
 * once. The output is confirmed only when no row had a conversion error and the progress callback
 * did not stop the run.
 */
#include "import_export/ProcesoExportacion.h"

#include "common/SalidaSegura.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "import_export/ConversionCampo.h"
#include "import_export/TextoArchivo.h"
#include "import_export/clsImport.h"

#include <QSqlQuery>
#include <QSqlRecord>

ResultadoExportacion ProcesoExportacion::Exportar(const FormatoImpExp& formato, bool delimitado,
                                                  const QString& archivo) {
    ResultadoExportacion r;
    if (formato.Campos.isEmpty()) {
        r.Error = QStringLiteral("El formato de importación no es válido.");
        return r;
    }
    SalidaSegura salida(archivo);
    if (!salida.Abrir()) {
        r.Error = salida.Error();
        return r;
    }
    QStringList errores;
    try {
        QSqlQuery filas = Consultas::Ejecutar(param.objBase, param.strsqlExport.texto,
                                              param.strsqlExport.valores);
        filas.setForwardOnly(true);
        const QSqlRecord registro = filas.record();
        // Money columns hold ten-thousandths: the catalogue says which they are.
        QSqlQuery monedas = Consultas::Ejecutar(
            param.objBase,
            QStringLiteral("select lower(C.NombreCampo) from DBColumnas as C inner join DBTablas "
                           "as T on T.CodTabla = C.CodTabla "
                           "where T.Nombre = ? and C.TipoDatos = 'Moneda'"),
            {param.Tabla()});
        QStringList moneda;
        while (monedas.next())
            moneda << monedas.value(0).toString();
        QList<int> columnas;
        QList<bool> esMoneda;
        for (const CampoFormato& c : formato.Campos) {
            // indexOf gives -1 for a format field the query does not return; such a field is then
            // written from a null QVariant.
            columnas << registro.indexOf(c.Campo);
            // The catalogue query lowers its names and the field is lowered here, so the match
            // ignores case.
            esMoneda << moneda.contains(c.Campo.toLower());
        }
        const int largo = formato.LargoLinea();
        long fila = 0;
        while (filas.next()) {
            ++fila;
            // A fixed-width line starts as spaces of the format's full length, so any position no
            // field covers stays blank; a delimited line grows field by field.
            QString linea = delimitado ? QString() : QString(largo, QLatin1Char(' '));
            QString errorFila;
            for (int i = 0; i < formato.Campos.size(); ++i) {
                const CampoFormato& c = formato.Campos.at(i);
                QVariant valor = columnas.at(i) < 0 ? QVariant() : filas.value(columnas.at(i));
                if (esMoneda.at(i)) valor = QVariant::fromValue(Importe::DesdeBase(valor));
                QString error;
                const QString texto = ConversionCampo::Escribir(
                    c, valor, formato.Decimal(), formato.FmtFechas, !delimitado, &error);
                // Only the first message of a row is kept for the report, though every field is
                // still converted.
                if (!error.isEmpty() && errorFila.isEmpty()) errorFila = error;
                if (delimitado)
                    linea += texto + QLatin1Char(';');
                else if (c.Desde > 0)
                    linea.replace(c.Desde - 1, c.Ancho(), texto);
            }
            if (!errorFila.isEmpty()) {
                errores << QStringLiteral("Error en el registro %1: ").arg(fila) + errorFila;
            } else if (errores.isEmpty()) {
                // Once a row cannot be written the file will not be either; the remaining rows
                // are still checked so that every error is reported at once.
                salida.write(TextoArchivo::Codificar(linea) + QByteArrayLiteral("\r\n"));
                ++r.Escritas;
            }
            // Checked after every row, so a failed write returns before Confirmar and the
            // destination stays untouched.
            if (salida.Fallo()) {
                r.Error = salida.Error();
                return r;
            }
            // qMax keeps a CadaLineas of 0 or below from a modulo by zero; with 10 the callback
            // sees rows 10, 20, 30 and so on, counted as read, not written.
            if (Progreso && fila % qMax(1L, CadaLineas) == 0 && !Progreso(fila)) {
                r.Cancelada = true;
                break;
            }
        }
    } catch (const ErrorBase& e) {
        r.Error = e.Descripcion();
        return r;
    } catch (const ErrorImporte& e) {
        r.Error = e.Descripcion();
        return r;
    }
    // Left without Confirmar() (stopped, or rows that cannot be written) the destination keeps
    // what it held: an export is whole or not written.
    if (r.Cancelada) return r;
    if (!errores.isEmpty()) {
        // No line reaches the destination in this case, so the count written is reported as zero.
        r.Escritas = 0;
        r.Texto = QStringLiteral("No se escribió el archivo: hay registros que no se pueden "
                                 "exportar.");
        for (const QString& e : errores)
            r.Texto += QLatin1Char('\n') + e;
        return r;
    }
    // Confirmar reports success with an empty string and a failure with its message.
    const QString error = salida.Confirmar();
    if (!error.isEmpty()) {
        r.Error = error;
        return r;
    }
    r.Texto = QStringLiteral("Exportación terminada exitosamente");
    r.Exito = true;
    return r;
}
