#pragma once

#include <QByteArray>
#include <QIODevice>

// Splits a file into lines as it reads it, a block at a time: a line ends with CR LF, CR or LF,
// and a last line without an end is a line too. A UTF-8 byte-order mark opening the file is
// skipped. A line longer than the limit is cut there and marked, and the rest of it skipped, so
// a binary file cannot make a line of the whole file.
class LectorLineas {
public:
    static constexpr qsizetype LargoMaximo = 10000;

    explicit LectorLineas(QIODevice& archivo) : archivo(archivo) {}

    // The next line without its end; false at the end of the file.
    bool Siguiente(QByteArray& linea);
    // Whether the line just returned was longer than LargoMaximo.
    bool Larga() const { return larga; }
    // Bytes consumed so far.
    qint64 Leidos() const { return leidos; }

private:
    bool cargar();

    QIODevice& archivo;
    QByteArray bloque;
    qsizetype pos = 0;
    qint64 leidos = 0;
    bool inicio = true;
    bool fin = false;
    bool larga = false;
};
