#pragma once

#include "common/Regional.h"

#include <QString>

class clsMsgBox;

// The desktop's folders as this platform has them, path helpers, and the start-up checks of the
// regional number and date settings.
namespace a_c_w {
// The folder that holds the user's "fonts/" folder (the one the font configuration reads), so
// that DirWindows() + "fonts/" is where a font is installed for the user. Ends with "/"; "" when
// the platform reports no such folder.
QString DirWindows();
// The program's writable data folder for the user (files the desktop kept in its system folder).
// Ends with "/"; "" when the platform reports none.
QString DirSystemWindows();

// Adds "/" to a path that, without its trailing spaces, does not end with a separator ("/" or
// "\"), dropping those spaces; a path that does end with one is left as it was.
void agregarBarra(QString& path);
// The text up to, not including, its first NUL character.
QString SacarUltimo(const QString& texto);

// True when 1500.33 formats as "1.500,33" (thousands point, decimal comma); otherwise shows the
// configuration message in a plain box and returns false.
bool ChkNumerosValidos(clsMsgBox& mensaje, const Regional& regional = Regional::Actual());
// True when "10/12/90" read and written back with the short date format gives ten characters,
// a "/" and month 12 (day/month/four-digit year); otherwise shows the message and returns false.
bool ChkFechaValida(clsMsgBox& mensaje, const Regional& regional = Regional::Actual());
} // namespace a_c_w
