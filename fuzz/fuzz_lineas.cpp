// The import's line reader and field conversions, on a file in a user format taken from the
// input's first bytes: every line is split and converted as the import does, and every field
// text also goes through the single conversions.

#include "ComunFuzz.h"

#include "import_export/ConversionCampo.h"
#include "import_export/LectorLineas.h"
#include "import_export/ProcesoImportacion.h"
#include "import_export/TextoArchivo.h"

#include <QBuffer>

namespace {

// A refused line names what is wrong: the line's own message or one message per field.
bool MensajeConocido(const QString& mensaje) {
    // Two whole-line refusals are accepted as they stand; any other message must consist only of
    // newline-separated field messages.
    if (mensaje == ProcesoImportacion::MsgLongitudes ||
        mensaje == QStringLiteral("La línea no tiene la suficiente cantidad de campos"))
        return true;
    for (const QString& parte : mensaje.split(QLatin1Char('\n'))) {
        // Each part must begin with "El campo " and end with one of the four conversion messages,
        // or the whole message is unknown.
        if (!parte.startsWith(QStringLiteral("El campo "))) return false;
        if (!(parte.endsWith(ConversionCampo::MsgNumerico) ||
              parte.endsWith(ConversionCampo::MsgCaracteres) ||
              parte.endsWith(ConversionCampo::MsgFecha) ||
              parte.endsWith(ConversionCampo::MsgCuit)))
            return false;
    }
    return true;
}

// Runs each single conversion on one field's text; number and text validity are only exercised,
// while a valid date must fall on or after 1991-01-01 and a CUIT, when one is read, must have 11
// characters.
void Campo(const QString& texto, const fuzz::EntradaImportacion& e) {
    const QChar decimal = e.formato.Decimal();
    ConversionCampo::LeerNumero(texto, decimal);
    const QDate fecha = ConversionCampo::LeerFecha(texto, e.formato.FmtFechas);
    fuzz::Exigir(!fecha.isValid() || fecha >= QDate(1991, 1, 1),
                 QStringLiteral("fecha anterior a 1991 aceptada: ") + texto);
    if (const std::optional<QString> cuit = ConversionCampo::LeerCuit(texto))
        fuzz::Exigir(cuit->size() == 11, QStringLiteral("CUIT de largo distinto de 11: ") + *cuit);
    ConversionCampo::TextoValido(texto);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // Builds the shared environment once, so later inputs reuse it.
    fuzz::Entorno::Uno();
    const std::optional<fuzz::EntradaImportacion> e = fuzz::LeerEntradaImportacion(
        QByteArray::fromRawData(reinterpret_cast<const char*>(datos), qsizetype(largo)));
    // A format the editor would refuse gives -1, and libFuzzer does not keep the input.
    if (!e) return -1;
    // A local copy, because QBuffer needs a non-const array; its size is checked against the bytes
    // read at the end.
    QByteArray contenido = e->archivo;
    QBuffer archivo(&contenido);
    archivo.open(QIODevice::ReadOnly);
    // The encoding is detected once on the whole buffer, before the reader, and every line is
    // decoded with it.
    const TextoArchivo::Codificacion codificacion = TextoArchivo::Detectar(archivo);
    LectorLineas lector(archivo);
    QByteArray bytes;
    // The record length handed to the conversion is the decoded size of the first line converted,
    // and stays -1 until one is.
    int largoRegistro = -1;
    while (lector.Siguiente(bytes)) {
        fuzz::Exigir(bytes.size() <= LectorLineas::LargoMaximo,
                     QStringLiteral("línea más larga que el máximo"));
        fuzz::Exigir(!bytes.contains('\n') && !bytes.contains('\r'),
                     QStringLiteral("fin de línea dentro de una línea"));
        // Empty lines and lines the reader marks as too long skip conversion, as in the import.
        if (bytes.isEmpty() || lector.Larga()) continue;
        const QString texto = TextoArchivo::Decodificar(bytes, codificacion);
        if (largoRegistro < 0) largoRegistro = int(texto.size());
        int entregados = 0;
        const QString mensaje = ProcesoImportacion::ConvertirLinea(
            e->formato, e->delimitado, texto,
            [&](const QString& campo, QVariant&&) {
                fuzz::Exigir(!campo.isEmpty(), QStringLiteral("campo sin nombre"));
                ++entregados;
            },
            largoRegistro);
        // An accepted line must have delivered exactly one value per format field; a refused one
        // must have delivered none.
        if (mensaje.isEmpty())
            fuzz::Exigir(entregados == e->formato.Campos.size(),
                         QStringLiteral("línea aceptada con campos de menos"));
        else
            fuzz::Exigir(MensajeConocido(mensaje) && entregados == 0,
                         QStringLiteral("rechazo sin mensaje conocido: ") + mensaje);
        // Splitting on ';' happens whatever the format, so "20333333334;1,5" sends "20333333334"
        // and "1,5" through the single conversions.
        for (const QString& parte : texto.split(QLatin1Char(';')))
            Campo(parte, *e);
    }
    // The reader must consume every byte of the file, including a last line without a line end.
    fuzz::Exigir(lector.Leidos() == contenido.size(), QStringLiteral("bytes sin leer"));
    return 0;
}
