#include "import_export/TextoArchivo.h"

#include <QStringDecoder>

namespace {
// Windows-1252 bytes 0x80 to 0x9F; 0xFFFD marks the five bytes the code page leaves undefined.
constexpr char16_t kAltos[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

bool soloAscii(const QByteArray& b) {
    for (const char c : b)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
} // namespace

QString TextoArchivo::Decodificar(const QByteArray& linea) {
    if (soloAscii(linea)) return QString::fromLatin1(linea);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(linea);
    if (!utf8.hasError()) return texto;
    texto.resize(linea.size());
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
