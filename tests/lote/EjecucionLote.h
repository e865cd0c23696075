#pragma once

#include "lote/Lote.h"
#include "support/CarpetaPrueba.h"

#include <QTextStream>

// One in-process run of kestal-lote on a test program folder, with what it printed.
struct ResultadoLote {
    int Estado = -1;
    QString Salida;
    QString Errores;
};

inline ResultadoLote CorrerLote(const CarpetaPrueba& carpeta, const QStringList& argumentos,
                                const RegistroLote* verbos = nullptr) {
    ResultadoLote r;
    QTextStream salida(&r.Salida);
    QTextStream errores(&r.Errores);
    r.Estado = EjecutarLote(argumentos, carpeta.Programa(), salida, errores, verbos);
    return r;
}
