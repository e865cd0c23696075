#pragma once

// Packing library for Internet presentation: turns a file into a verifiable text package
// (compressed body, SHA-256 of the original, base64) written beside it, and checks and unpacks
// such a package again. Loaded at run time; every text is a NUL-terminated single-byte path.

#include <stdint.h>

#if defined(EMPAQUETADOR_EXPORTA)
#define EMPAQUETADOR_API __attribute__((visibility("default")))
#else
#define EMPAQUETADOR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Status values of both functions.
enum {
    EMPAQUETADOR_OK = 0,
    EMPAQUETADOR_ARGUMENTOS = 1, // null path or buffer, or a buffer size below 1
    EMPAQUETADOR_LECTURA = 2,    // the input cannot be read
    EMPAQUETADOR_ESCRITURA = 3,  // the output cannot be written
    EMPAQUETADOR_BUFFER = 4,     // the produced path does not fit in the first buffer
    EMPAQUETADOR_PAQUETE = 5     // not a package, or truncated or altered
};

// Packs `archivo` into `archivo` + ".emp" and writes that full path into `salida` (at most
// `tamSalida` characters plus the NUL). On failure `salida` is left empty and `mensaje` (at most
// `tamMensaje` characters plus the NUL) says why. The package replaces any file of that name
// only once it is complete.
EMPAQUETADOR_API int16_t EmpaquetarArchivo(const char* archivo, char* salida, int32_t tamSalida,
                                           char* mensaje, int32_t tamMensaje);

// Checks a package (format, length, SHA-256) and writes the original bytes to `destino`. Nothing
// is written when the package does not verify.
EMPAQUETADOR_API int16_t DesempaquetarArchivo(const char* paquete, const char* destino,
                                              char* mensaje, int32_t tamMensaje);

#ifdef __cplusplus
}
#endif
