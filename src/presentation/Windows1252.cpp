/*
 * Maps text to the agency's single-byte code page. PorCodigo composes the text only when it may
 * hold combining marks, then walks it one code point at a time, joining surrogate pairs. Codificar
 * and Representable both pass each code point through EsControl and Byte, so one rule decides
 * which characters keep their place and which become a space.
 */
#include "presentation/Windows1252.h"

namespace {
// Code points of bytes 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t Altos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Byte alone would return the low controls as themselves, so both callers ask this first.
bool EsControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

// Combining marks begin at U+0300: a text without any is already composed.
bool PuedeDescomponerse(const QString& texto) {
    for (QChar c : texto)
        if (c.unicode() >= 0x300) return true;
    return false;
}

// A lone or reversed surrogate is passed on as its own unit; Byte finds no byte for it, so it ends
// as a space.
template <typename Funcion> void PorCodigo(const QString& texto, Funcion f) {
    const QString compuesto =
        PuedeDescomponerse(texto) ? texto.normalized(QString::NormalizationForm_C) : texto;
    for (auto it = compuesto.cbegin(); it != compuesto.cend(); ++it) {
        char32_t c = it->unicode();
        if (it->isHighSurrogate() && it + 1 != compuesto.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        f(c);
    }
}
} // namespace

unsigned char Windows1252::Byte(char32_t c) {
    if (c == 0) return 0;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    if (c >= 0x80 && c <= 0x9F) return 0; // C1 controls are not the code page's characters
    // A linear search of 32 entries; the zero entries are skipped so that no code point can match
    // an undefined byte.
    for (int i = 0; i < 32; ++i)
        if (Altos[i] != 0 && Altos[i] == c) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

QByteArray Windows1252::Codificar(const QString& texto) {
    QByteArray salida;
    salida.reserve(texto.size());
    PorCodigo(texto, [&](char32_t c) {
        const unsigned char b = EsControl(c) ? 0 : Byte(c);
        salida.append(b == 0 ? ' ' : static_cast<char>(b));
    });
    return salida;
}

QString Windows1252::Representable(const QString& texto) {
    QString salida;
    salida.reserve(texto.size());
    PorCodigo(texto, [&](char32_t c) {
        const bool valido = !EsControl(c) && Byte(c) != 0;
        // Every code point that survives has a byte, so it lies in the BMP and fits one QChar;
        // this keeps one character per future byte.
        salida.append(valido ? QChar(static_cast<char16_t>(c)) : QLatin1Char(' '));
    });
    return salida;
}
