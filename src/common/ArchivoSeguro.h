#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

// Files the program writes or rewrites are never left half-written: the new contents go to a
// work file beside the destination, every write checked, reach the disk, and only then replace
// the destination in one rename (see SalidaSegura). Killed at any moment, the destination is
// either the old file or the new one. Every function returns "" on success or a Spanish
// description of the failure naming its cause; on a failure the destination is as it was.
namespace ArchivoSeguro {
// `escribir` writes the whole contents to the device it is given and returns false (with `error`
// set when it knows why) to give up. A write that failed fails the whole file even when the
// writer did not look at its result.
using Escritor = std::function<bool(QIODevice& destino, QString* error)>;
QString Escribir(const QString& archivo, const Escritor& escribir);
QString Escribir(const QString& archivo, const QByteArray& datos);

// Copies what is left of `origen` into `destino` in large blocks; false (with `error` set when the
// reading failed) at the first failed read or write. Meant for the body of an Escritor.
bool Volcar(QIODevice& origen, QIODevice& destino, QString* error);

// A copy of `origen` at `destino`, which is replaced whole or not at all.
QString Copiar(const QString& origen, const QString& destino);

// Renames `origen` over `destino` in one step, replacing it if it exists (both in one folder).
QString Reemplazar(const QString& origen, const QString& destino);
} // namespace ArchivoSeguro
