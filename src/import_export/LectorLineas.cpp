/*
 * Reads the device in blocks of 64 KiB; Siguiente scans the current block for a line end and calls
 * cargar when the block runs out, so a line may span blocks; leidos counts every byte consumed,
 * line ends and the byte-order mark included.
 */
#include "import_export/LectorLineas.h"

bool LectorLineas::cargar() {
    if (fin) return false;
    bloque = archivo.read(64 * 1024);
    pos = 0;
    if (bloque.isEmpty()) {
        fin = true;
        return false;
    }
    if (inicio) {
        inicio = false;
        if (bloque.startsWith("\xEF\xBB\xBF")) {
            pos = 3;
            leidos += 3;
        }
    }
    return true;
}

bool LectorLineas::Siguiente(QByteArray& linea) {
    linea.clear();
    larga = false;
    bool algo = false;
    for (;;) {
        if (pos >= bloque.size() && !cargar()) return algo;
        algo = true;
        const char* datos = bloque.constData();
        qsizetype i = pos;
        while (i < bloque.size() && datos[i] != '\r' && datos[i] != '\n')
            ++i;
        // cabe lets the line reach one byte past LargoMaximo, just enough to tell it was too long;
        // the rest is counted but not kept.
        const qsizetype cabe = qMax<qsizetype>(0, LargoMaximo + 1 - linea.size());
        linea.append(datos + pos, qMin(i - pos, cabe));
        if (linea.size() > LargoMaximo) {
            larga = true;
            linea.truncate(LargoMaximo);
        }
        leidos += i - pos;
        pos = i;
        if (pos >= bloque.size()) continue; // the line goes on in the next block
        const char fin1 = datos[pos];
        ++pos;
        ++leidos;
        if (fin1 == '\r') {
            // A CR closing a block may have its LF in the next block; loading it here keeps CR LF
            // from reading as two lines.
            if (pos >= bloque.size()) cargar();
            if (pos < bloque.size() && bloque.at(pos) == '\n') {
                ++pos;
                ++leidos;
            }
        }
        return true;
    }
}
