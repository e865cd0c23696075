#pragma once

#include <QString>

// Help contexts are numbers, as the screens know them; each one names a page of the program
// folder's help/ folder. Screens add their numbers to the table in ContextosAyuda.cpp.
class ContextosAyuda {
public:
    static constexpr int Bienvenida = 0;
    static constexpr int Contenido = 2;
    static constexpr int Principal = 16;

    // The page file name of a context; unknown numbers fall back to the table of contents.
    static QString Pagina(int contexto);
};
