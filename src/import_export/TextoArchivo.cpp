#include "import_export/TextoArchivo.h"

#include <QIODevice>

namespace {
// Windows-1252 bytes 0x80 to 0x9F; 0xFFFD marks the five bytes the code page leaves undefined.
constexpr char16_t kAltos[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes that continue a UTF-8 sequence (10xxxxxx).
bool continuacion(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

TextoArchivo::Codificacion TextoArchivo::Detectar(QIODevice& archivo) {
    archivo.seek(0);
    QByteArray pendiente; // the start of a sequence cut by the end of a block
    bool valido = true;
    bool primero = true;
    for (;;) {
        const QByteArray bloque = archivo.read(64 * 1024);
        if (bloque.isEmpty()) break;
        if (primero && bloque.startsWith("\xEF\xBB\xBF")) {
            archivo.seek(0);
            return Codificacion::Utf8;
        }
        primero = false;
        QByteArray datos = pendiente + bloque;
        // Check up to the last byte that starts a sequence; that sequence may go on in the next
        // block. More than three continuation bytes in a row are never valid.
        qsizetype corte = datos.size();
        while (corte > 0 && datos.size() - corte < 4 && continuacion(datos.at(corte - 1)))
            --corte;
        if (corte > 0 && !continuacion(datos.at(corte - 1))) --corte;
        if (!QByteArrayView(datos).first(corte).isValidUtf8()) {
            valido = false;
            break;
        }
        pendiente = datos.mid(corte);
        if (pendiente.size() > 4) {
            valido = false;
            break;
        }
    }
    if (valido && !pendiente.isEmpty()) valido = pendiente.isValidUtf8();
    archivo.seek(0);
    return valido ? Codificacion::Utf8 : Codificacion::Windows1252;
}

QString TextoArchivo::Decodificar(const QByteArray& linea, Codificacion codificacion) {
    if (codificacion == Codificacion::Utf8) return QString::fromUtf8(linea);
    QString texto(linea.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const auto b = static_cast<unsigned char>(linea.at(i));
        texto[i] = (b >= 0x80 && b < 0xA0) ? QChar(kAltos[b - 0x80]) : QChar(b);
    }
    return texto;
}

QByteArray TextoArchivo::Codificar(const QString& texto) {
    QByteArray salida(texto.size(), ' ');
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto.at(i).unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            salida[i] = static_cast<char>(u);
            continue;
        }
        for (int k = 0; k < 32; ++k)
            if (kAltos[k] == u && u != 0xFFFD) salida[i] = static_cast<char>(0x80 + k);
    }
    return salida;
}
