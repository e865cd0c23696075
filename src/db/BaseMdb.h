#pragma once

#include <QSqlDatabase>
#include <QString>

// Opening the program's database files. A file may arrive scrambled: a fixed set of bytes of its
// header combined with a one-byte key. It is unscrambled in place before it is opened.
namespace BaseMdb {
// The byte the scrambling combines with; non-zero, the same for every file.
inline constexpr unsigned char ClaveEncriptado = 0x5A;

// A file is scrambled when its first 16 bytes are not the plain database header but become it
// once unscrambled; any other file is not the program's and is never changed.
bool EstaEncriptada(const QString& archivo);
// Combines bytes 1, 11, 21, …, 391 (1-based) with the key; its own inverse. False on an I/O error.
bool EncriptoDesencripto(const QString& archivo);

// Opens `archivo` into `base` after making it writable and unscrambling it. A `base` that already
// names a connection is reopened on the file under the same name, so every copy of it follows.
// Returns "" or the engine's description of the failure.
QString Abrir(const QString& archivo, QSqlDatabase& base);

// Closes every connection of the program (they stay registered and can be reopened).
void CerrarTodas();
} // namespace BaseMdb
