#include "import_export/ProcesoImportacion.h"

#include "common/Reloj.h"
#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "db/Transaccion.h"
#include "declarations/Declaraciones.h"
#include "import_export/ClsImportacion.h"
#include "import_export/ConversionCampo.h"
#include "import_export/LectorLineas.h"
#include "import_export/TextoArchivo.h"
#include "import_export/clsImport.h"
#include "shell/ClsSistema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTime>
#include <QVarLengthArray>

const QString ProcesoImportacion::MsgLongitudes = QStringLiteral(
    "Las longitudes de los registros no son todas iguales o no son iguales a las definidas.");

QString ProcesoImportacion::ConvertirLinea(
    const FormatoImpExp& formato, bool delimitado, const QString& linea,
    const std::function<void(const QString&, QVariant&&)>& entregar, int largoRegistro) {
    return convertir(
        formato, delimitado, linea,
        [&](int i, QVariant&& v) { entregar(formato.Campos.at(i).Campo, std::move(v)); },
        largoRegistro);
}

QString ProcesoImportacion::convertir(const FormatoImpExp& formato, bool delimitado,
                                      const QString& linea,
                                      const std::function<void(int, QVariant&&)>& entregar,
                                      int largoRegistro) {
    // Pieces of `linea`, trimmed: only the fields kept as text are copied out of it.
    QVarLengthArray<QStringView, 32> textos;
    if (delimitado) {
        qsizetype desde = 0;
        for (int i = 0; i < formato.Campos.size(); ++i) {
            const bool ultimo = i == formato.Campos.size() - 1;
            const qsizetype punto = linea.indexOf(QLatin1Char(';'), desde);
            if (ultimo) {
                QStringView resto = QStringView(linea).mid(desde);
                // The export ends every field with ';', the last one included.
                if (resto.endsWith(QLatin1Char(';'))) resto.chop(1);
                textos.append(resto.trimmed());
            } else {
                if (punto < 0)
                    return QStringLiteral("La línea no tiene la suficiente cantidad de campos");
                textos.append(QStringView(linea).mid(desde, punto - desde).trimmed());
                desde = punto + 1;
            }
        }
    } else {
        // Every record is as long as the file's first one and holds every field of the format;
        // what a record carries past the format's last field is not read.
        if (largoRegistro < 0) largoRegistro = formato.LargoLinea();
        if (linea.size() != largoRegistro || linea.size() < formato.LargoLinea())
            return MsgLongitudes;
        for (const CampoFormato& c : formato.Campos)
            textos.append(QStringView(linea).mid(c.Desde - 1, c.Ancho()).trimmed());
    }
    QStringList mensajes;
    QList<QVariant> valores;
    valores.reserve(formato.Campos.size());
    const QChar decimal = formato.Decimal();
    for (int i = 0; i < formato.Campos.size(); ++i) {
        QVariant v;
        const QString error = ConversionCampo::Convertir(formato.Campos.at(i), textos.at(i),
                                                         decimal, formato.FmtFechas, v);
        if (!error.isEmpty()) mensajes << error;
        valores << std::move(v);
    }
    if (!mensajes.isEmpty()) return mensajes.join(QLatin1Char('\n'));
    for (int i = 0; i < formato.Campos.size(); ++i)
        entregar(i, std::move(valores[i]));
    return {};
}

namespace {
// A large import touches every index of its table on each line. With the engine's small default
// page cache those pages are written out and read back again in the middle of the transaction;
// a larger cache while the import runs keeps them in memory. The connection's own size comes
// back afterwards.
class CacheImportacion {
public:
    explicit CacheImportacion(const QSqlDatabase& base) : base(base) {
        QSqlQuery q(base);
        if (!q.exec(QStringLiteral("pragma cache_size")) || !q.next()) return;
        anterior = q.value(0).toLongLong();
        if (q.exec(QStringLiteral("pragma cache_size = -%1").arg(PaginasKiB))) cambiada = true;
    }
    ~CacheImportacion() {
        if (cambiada) QSqlQuery(base).exec(QStringLiteral("pragma cache_size = %1").arg(anterior));
    }
    CacheImportacion(const CacheImportacion&) = delete;
    CacheImportacion& operator=(const CacheImportacion&) = delete;

private:
    static constexpr int PaginasKiB = 64 * 1024;
    QSqlDatabase base;
    qlonglong anterior = 0;
    bool cambiada = false;
};

// The import failed as a whole: nothing was kept (the transaction rolled back).
ResultadoImportacion fallo(const ResultadoImportacion& hasta, const QString& descripcion) {
    ResultadoImportacion r;
    r.Leidas = hasta.Leidas;
    r.Rechazadas = hasta.Rechazadas;
    r.Error = QStringLiteral("Error en el módulo ImportarDatos:") + descripcion;
    return r;
}
} // namespace

ResultadoImportacion ProcesoImportacion::Importar(const FormatoImpExp& formato, bool delimitado,
                                                  const QString& archivo) {
    ResultadoImportacion r;
    bool formatoValido = false;
    for (const CampoFormato& c : formato.Campos)
        if (c.Importar && c.Desde > 0 && c.Hasta > 0) formatoValido = true;
    if (!formatoValido) {
        r.Error = QStringLiteral("El formato de importación no es válido.");
        return r;
    }
    QFile file(archivo);
    if (!QFileInfo(archivo).isFile() || !file.open(QIODevice::ReadOnly)) {
        r.Error = QStringLiteral("El archivo a importar no es válido.");
        return r;
    }
    const qint64 total = file.size();
    if (total == 0) {
        r.Error = QStringLiteral("El archivo a importar está vacío.");
        return r;
    }

    QElapsedTimer reloj;
    reloj.start();
    QStringList informe;
    const QDate hoy = Reloj::Hoy();
    try {
        const CacheImportacion cache(param.objBase);
        Transaccion transaccion(param.objBase);
        ClsImportacion validador(param.Sistema);
        validador.Iniciar(param.TipoImportacion);
        validador.Reservar(total / qMax(1, formato.LargoLinea() + 1));
        // The batch number is taken at the start, inside the transaction: a failed or stopped
        // import gives it back with everything else, and the lines go in already stamped.
        const QVariant lote =
            param.conLote ? QVariant(qlonglong(param.DevolverMaximo(param.Tabla()))) : QVariant();
        const QVariant fechaLote(hoy);
        // Every line gives the same fields: each has its slot in the validator from the start.
        QList<int> lugares;
        for (const CampoFormato& c : formato.Campos)
            lugares << validador.Campo(c.Campo);
        const int slotFechaLote = param.conLote ? validador.Campo(QStringLiteral("FechaLote")) : -1;
        const int slotNroLote = param.conLote ? validador.Campo(QStringLiteral("NroLote")) : -1;
        const TextoArchivo::Codificacion codificacion = TextoArchivo::Detectar(file);
        LectorLineas lector(file);
        QByteArray bytes;
        long numero = 0;
        int largoRegistro = -1; // the first record's length, in characters
        bool preguntado = false;
        while (lector.Siguiente(bytes)) {
            ++numero;
            if (Progreso && numero % qMax(1L, CadaLineas) == 0 &&
                !Progreso(lector.Leidos(), total, numero)) {
                r.Cancelada = true;
                break;
            }
            // A blank line carries no data; every other line is counted and reported.
            if (bytes.isEmpty()) continue;
            ++r.Leidas;
            QString error;
            if (lector.Larga()) {
                error = QStringLiteral("La línea supera los %1 caracteres.")
                            .arg(LectorLineas::LargoMaximo);
            } else {
                const QString texto = TextoArchivo::Decodificar(bytes, codificacion);
                if (largoRegistro < 0) largoRegistro = int(texto.size());
                error = convertir(
                    formato, delimitado, texto,
                    [&](int i, QVariant&& v) { validador.SetValor(lugares.at(i), std::move(v)); },
                    largoRegistro);
                if (error.isEmpty()) {
                    if (param.conLote) {
                        validador.SetValor(slotFechaLote, fechaLote);
                        validador.SetValor(slotNroLote, lote);
                    }
                    error = validador.EndLoad();
                }
            }
            if (error.isEmpty()) {
                ++r.Cargadas;
                continue;
            }
            ++r.Rechazadas;
            // Each message of the line is a line of the report with its line number.
            const QString prefijo = QStringLiteral("Errores en la línea %1: ").arg(numero);
            for (const QString& parte : error.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                informe << prefijo + parte;
            if (r.Rechazadas > 100 && !preguntado) {
                preguntado = true;
                if (mensaje.Acepta(QStringLiteral(
                        "La cantidad de registros no importados asciende a más de 100.\n"
                        "¿Desea cancelar la importación?"))) {
                    r.Cancelada = true;
                    break;
                }
            }
        }
        if (Progreso && !r.Cancelada) Progreso(lector.Leidos(), total, numero);
        if (!r.Cancelada && r.Cargadas > 0) {
            validador.Terminar();
            informe
                << QStringLiteral("Cantidad de registros cargados correctamente:  %1")
                       .arg(r.Cargadas)
                << QStringLiteral("Cantidad de registros no cargados: %1").arg(r.Rechazadas)
                << QStringLiteral("Tiempo (HH:MM:SS): ") +
                       QTime(0, 0).addMSecs(reloj.elapsed()).toString(QStringLiteral("hh:mm:ss"));
            // New lines make an existing liquidation of the declaration stale, as a typed line
            // does.
            if (param.TipoImportacion != clsImport::Clientes &&
                Declaraciones::TieneLiquidacion(param.Sistema))
                Declaraciones::SellarFechaLiquidacion(param.Sistema);
            transaccion.Confirmar();
            r.Exito = true;
        } else {
            // Nothing of a stopped or empty import is kept: the transaction rolls back.
            informe << QStringLiteral("NINGUN REGISTRO IMPORTADO...");
        }
    } catch (const ErrorImportacion& e) {
        return fallo(r, e.Texto);
    } catch (const ErrorBase& e) {
        return fallo(r, e.Descripcion());
    } catch (const ErrorImporte& e) {
        return fallo(r, e.Descripcion());
    }
    if (!r.Exito) r.Cargadas = 0;
    r.Texto = informe.join(QLatin1Char('\n'));
    return r;
}
