#pragma once

#include <QByteArray>
#include <QString>

// The single-byte code page of the files handed to the agency. Qt 6 core builds carry no
// Windows-1252 codec, so the mapping is kept here as an exact table: every file for the agency
// is encoded through this one helper.
namespace Windows1252 {
// One byte per character (per code point: a surrogate pair counts once). Control characters
// (below 32, 127 and the C1 range) and characters the code page lacks become a space.
QByteArray Codificar(const QString& texto);
// The same text as the file will hold it, still as text: one character per future byte, every
// control or unrepresentable code point replaced by a space, composed accents joined first
// ("e" + combining acute is "é"). Fixed-width fields pad after this, so widths count bytes.
QString Representable(const QString& texto);
// The byte of one code point, or 0 when the code page has none (NUL itself included).
unsigned char Byte(char32_t codigo);
} // namespace Windows1252
