#ifndef CODIGO_CONTROL_H
#define CODIGO_CONTROL_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(CODIGO_CONTROL_EXPORTA)
#define CODIGO_CONTROL_API __declspec(dllexport)
#else
#define CODIGO_CONTROL_API __declspec(dllimport)
#endif
#else
#define CODIGO_CONTROL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The code of four single-byte texts (NUL-terminated; a null pointer counts as the empty text).
   See README.md for the exact function. The result depends on the order of the texts. */
CODIGO_CONTROL_API uint32_t CodigoControl(const char* texto1, const char* texto2,
                                          const char* texto3, const char* texto4);

#ifdef __cplusplus
}
#endif

#endif
