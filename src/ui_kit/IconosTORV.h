#pragma once

#include <QIcon>

// The pictures of the kit's controls, drawn in code so the program ships no image files of
// anyone else: the button bar's buttons, the list control's images and the folder chooser's.
class IconosTORV {
public:
    // The picture of the button bar's button with that index (an empty icon for an unknown one).
    static QIcon Boton(int indice);
    // The list control's images by index: 0 "agregar", 1 "persona", 2 "nota1", 3 "marcado",
    // 4 "desmarcado".
    static QIcon Lista(int imagen);
    static QIcon Carpeta(bool abierta);
    static QIcon Unidad();
};
