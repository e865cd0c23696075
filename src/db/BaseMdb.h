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
// Combines bytes 1, 11, 21, …, 391 (1-based) with the key; its own inverse. The result is written
// to a temporary file beside it, synced, and renamed over it: killed at any moment, the file is
// whole, either as it was or as it became. False on an I/O error (the file is then unchanged).
bool EncriptoDesencripto(const QString& archivo);

// Whose file is opened: the program's own files (the local database, the catalogue) are made
// writable for their owner when they arrive read-only; anyone else's (the host's database, an
// update file the user chose) keep their permissions.
enum class Uso { Propia, Ajena };

// Opens `archivo` into `base` after unscrambling it (and, for the program's own files, making it
// writable). A `base` that already names a connection is reopened on the file under the same
// name, so every copy of it follows. Returns "" or the engine's description of the failure.
QString Abrir(const QString& archivo, QSqlDatabase& base, Uso uso = Uso::Propia);

// Closes every connection of the program (they stay registered and can be reopened).
void CerrarTodas();
} // namespace BaseMdb
