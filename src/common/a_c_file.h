#pragma once

#include <QString>

// Splits full file paths. Both "/" and "\" separate folders, so paths written either way work.
class a_c_file {
public:
    // The folder without its final separator: "/prog/datos.mdb" gives "/prog", a path ending in
    // a separator gives the path without it; "" when the path has no separator.
    static QString DarPath(const QString& direccion);
    // The characters after the last separator: "/prog/datos.mdb" gives "datos.mdb"; the whole
    // text when it has no separator.
    static QString DarNomArch(const QString& direccion);
};
