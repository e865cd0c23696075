/*
 * Packs a file into a text package and unpacks it again, behind two C-callable entry points.
 * Paquete builds a four-line header and the base64 lines of the compressed bytes, and Abrir parses
 * that text back and checks it. Leer and Escribir move the bytes to and from disk. Failures in
 * reading, writing and checking are thrown as Error, carrying a status and a message that each
 * entry point copies into the caller's buffer.
 */
#include "empaquetador.h"

#include "common/SalidaSegura.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstring>

// Package layout (ASCII, LF-ended lines):
//   KESTAL-PAQUETE 1
//   nombre <original file name>
//   largo <original length in bytes>
//   sha256 <hex digest of the original bytes>
//
//   <base64 of the zlib-compressed original, 76 characters a line>
namespace {

const QByteArray Firma = QByteArrayLiteral("KESTAL-PAQUETE 1");
constexpr int AnchoLinea = 76;

// Holds one of the EMPAQUETADOR_ status values and the message text; only the two entry points
// catch it.
struct Error {
    int16_t estado;
    QByteArray texto;
};

// Writes at most tam characters and then a NUL at index tam, so the buffer needs tam + 1 bytes.
// With tam 4 and the text "abcdef" it writes "abcd" and a NUL at index 4. A null buffer or a tam
// below 1 writes nothing.
void Copiar(char* destino, int32_t tam, const QByteArray& texto) {
    if (!destino || tam < 1) return;
    const int n = qMin<qsizetype>(texto.size(), tam);
    std::memcpy(destino, texto.constData(), size_t(n));
    destino[n] = '\0';
}

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw Error{EMPAQUETADOR_LECTURA, "no se puede leer " + ruta.toLocal8Bit()};
    QByteArray datos = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw Error{EMPAQUETADOR_LECTURA, "error al leer " + ruta.toLocal8Bit()};
    return datos;
}

// Whole or not at all, never through a link at the name; the message names the cause.
void Escribir(const QString& ruta, const QByteArray& datos) {
    SalidaSegura f(ruta);
    if (f.Abrir()) f.write(datos);
    // If Fallo reports a failure, its Error text is used and Confirmar is not called; otherwise
    // Confirmar runs, and any non-empty text it returns counts as the error.
    const QString error = f.Fallo() ? f.Error() : f.Confirmar();
    if (!error.isEmpty()) throw Error{EMPAQUETADOR_ESCRITURA, error.toLocal8Bit()};
}

QByteArray Paquete(const QString& nombre, const QByteArray& original) {
    QByteArray p = Firma + '\n';
    p += "nombre " + nombre.toLocal8Bit() + '\n';
    p += "largo " + QByteArray::number(original.size()) + '\n';
    p += "sha256 " + QCryptographicHash::hash(original, QCryptographicHash::Sha256).toHex() + '\n';
    p += '\n';
    // qCompress puts the expected length in four bytes before the zlib stream, and qUncompress in
    // Abrir reads it back.
    const QByteArray cuerpo = qCompress(original, 9).toBase64();
    // A 100-character body becomes a 76-character line and a 24-character line, each ending in LF.
    for (qsizetype i = 0; i < cuerpo.size(); i += AnchoLinea)
        p += cuerpo.mid(i, AnchoLinea) + '\n';
    return p;
}

QByteArray Abrir(const QByteArray& paquete) {
    const auto falla = [](const char* por) { return Error{EMPAQUETADOR_PAQUETE, por}; };
    // The first empty line ends the header; the body starts two bytes after that point.
    const qsizetype fin = paquete.indexOf("\n\n");
    if (fin < 0) throw falla("el archivo no es un paquete");
    const QList<QByteArray> cabecera = paquete.left(fin).split('\n');
    if (cabecera.size() != 4 || cabecera[0] != Firma) throw falla("el archivo no es un paquete");
    if (!cabecera[1].startsWith("nombre ") || !cabecera[2].startsWith("largo ") ||
        !cabecera[3].startsWith("sha256 "))
        throw falla("la cabecera del paquete está dañada");
    bool ok = false;
    // mid(6) skips "largo ", so "largo 1234" gives 1234.
    const qlonglong largo = cabecera[2].mid(6).toLongLong(&ok);
    const QByteArray resumen = cabecera[3].mid(7);
    // 64 is the length in hex of a 32-byte SHA-256 digest.
    if (!ok || largo < 0 || resumen.size() != 64)
        throw falla("la cabecera del paquete está dañada");

    QByteArray base64 = paquete.mid(fin + 2);
    // Line breaks are removed first because AbortOnBase64DecodingErrors rejects any character
    // outside the base64 alphabet.
    base64.replace('\n', QByteArray());
    const auto decodificado =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado) throw falla("el cuerpo del paquete está dañado");
    // qUncompress returns an empty array on corrupt data, which fails the length check unless the
    // header says 0.
    const QByteArray original = qUncompress(*decodificado);
    if (original.size() != largo) throw falla("el paquete está incompleto o fue alterado");
    // toHex gives lowercase digits, so a digest written in uppercase in the header never matches.
    if (QCryptographicHash::hash(original, QCryptographicHash::Sha256).toHex() != resumen)
        throw falla("el paquete fue alterado: el resumen SHA-256 no coincide");
    return original;
}

} // namespace

// Both buffers are cleared first, so an early return leaves empty text behind.
int16_t EmpaquetarArchivo(const char* archivo, char* salida, int32_t tamSalida, char* mensaje,
                          int32_t tamMensaje) {
    Copiar(salida, tamSalida, {});
    Copiar(mensaje, tamMensaje, {});
    if (!archivo || !salida || tamSalida < 1) {
        Copiar(mensaje, tamMensaje, "argumentos no válidos");
        return EMPAQUETADOR_ARGUMENTOS;
    }
    try {
        const QString ruta = QString::fromLocal8Bit(archivo);
        const QString destino = ruta + QStringLiteral(".emp");
        const QByteArray nombreDestino = destino.toLocal8Bit();
        // The path length is checked before any read or write, so a path that would not fit
        // produces no file. A path of exactly tamSalida bytes still fits, because Copiar writes
        // the NUL at index tamSalida.
        if (nombreDestino.size() > tamSalida)
            throw Error{EMPAQUETADOR_BUFFER, "la ruta del paquete no cabe en el buffer"};
        // Only the file name, without its folder, goes into the header.
        Escribir(destino, Paquete(QFileInfo(ruta).fileName(), Leer(ruta)));
        Copiar(salida, tamSalida, nombreDestino);
        return EMPAQUETADOR_OK;
    } catch (const Error& e) {
        Copiar(mensaje, tamMensaje, e.texto);
        return e.estado;
    }
}

// Abrir throws before Escribir runs, so a package that does not verify leaves destino untouched.
int16_t DesempaquetarArchivo(const char* paquete, const char* destino, char* mensaje,
                             int32_t tamMensaje) {
    Copiar(mensaje, tamMensaje, {});
    if (!paquete || !destino) {
        Copiar(mensaje, tamMensaje, "argumentos no válidos");
        return EMPAQUETADOR_ARGUMENTOS;
    }
    try {
        Escribir(QString::fromLocal8Bit(destino), Abrir(Leer(QString::fromLocal8Bit(paquete))));
        return EMPAQUETADOR_OK;
    } catch (const Error& e) {
        Copiar(mensaje, tamMensaje, e.texto);
        return e.estado;
    }
}
