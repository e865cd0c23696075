#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The text of import and export files. Files are written in the Windows single-byte code page;
// a file read back is taken as UTF-8 when it opens with a byte-order mark or is valid UTF-8 as a
// whole (files saved by current editors), else in that code page, so accents survive either way.
// The choice is made once per file: deciding line by line would read a code-page line whose bytes
// happen to form UTF-8 as other, fewer characters.
class TextoArchivo {
public:
    enum class Codificacion { Utf8, Windows1252 };

    // The encoding of the file behind `archivo`, read from its start to its end; the device is
    // left at its start again.
    static Codificacion Detectar(QIODevice& archivo);
    static QString Decodificar(const QByteArray& linea, Codificacion codificacion);
    // A character outside the code page becomes a space.
    static QByteArray Codificar(const QString& texto);
};
