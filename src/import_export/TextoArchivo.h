#pragma once

#include <QByteArray>
#include <QString>

// The text of import and export files. Files are written in the Windows single-byte code page;
// a line read back is taken as UTF-8 when it is valid UTF-8 with characters beyond ASCII (files
// saved by current editors), else in that code page, so accents survive either way.
class TextoArchivo {
public:
    static QString Decodificar(const QByteArray& linea);
    // A character outside the code page becomes a space.
    static QByteArray Codificar(const QString& texto);
};
