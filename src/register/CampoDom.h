#pragma once

#include <QString>

// One field descriptor of the address control: which column a position of the address window
// edits, how it is captioned, how long it may be and whether it is shown, required and editable.
struct CampoDom {
    // Control kinds.
    enum Tipo { Lista = 1, Texto = 2, Numerico = 3, Opcion = 4 };

    int Tipo = Numerico;
    QString NombreCampo;
    int Longitud = 50;
    bool Visible = false;
    bool Requerido = false;
    QString SQL;
    QString Caption;
    QString ValorFijo;
    bool Editable = true;
};
