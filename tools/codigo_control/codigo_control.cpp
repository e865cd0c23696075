/*
 * Computes a CRC-32 over up to four texts joined by a 0x1F byte. The register starts at all ones,
 * each text's bytes pass through the table one at a time, a separator byte follows each of the
 * first three texts, and the register is inverted at the end.
 */
#include "codigo_control.h"

#include <array>

namespace {
// CRC-32 of ISO-HDLC (reflected polynomial 0xEDB88320), table built at compile time.
constexpr std::array<uint32_t, 256> tabla() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        t[i] = c;
    }
    return t;
}
constexpr auto kTabla = tabla();

uint32_t agregar(uint32_t crc, const char* texto) {
    if (!texto) return crc;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(texto); *p; ++p)
        crc = kTabla[(crc ^ *p) & 0xFFu] ^ (crc >> 8);
    return crc;
}

uint32_t separador(uint32_t crc) {
    // The unit separator keeps ("ab","c") and ("a","bc") apart.
    return kTabla[(crc ^ 0x1Fu) & 0xFFu] ^ (crc >> 8);
}
} // namespace

extern "C" uint32_t CodigoControl(const char* texto1, const char* texto2, const char* texto3,
                                  const char* texto4) {
    uint32_t crc = 0xFFFFFFFFu;
    crc = separador(agregar(crc, texto1));
    crc = separador(agregar(crc, texto2));
    crc = separador(agregar(crc, texto3));
    // No separator follows the last text, so CodigoControl(a, b, c, d) equals the plain CRC-32 of
    // a, 0x1F, b, 0x1F, c, 0x1F, d; four null pointers give the CRC-32 of three 0x1F bytes.
    crc = agregar(crc, texto4);
    return crc ^ 0xFFFFFFFFu;
}
