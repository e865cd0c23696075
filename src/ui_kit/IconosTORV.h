#pragma once

#include <QIcon>

// The pictures of the kit's controls, drawn in code so the program ships no image files of
// anyone else: the button bar's buttons, the list control's and the tree control's images and the
// folder chooser's.
class IconosTORV {
public:
    // The picture of the button bar's button with that index (an empty icon for an unknown one).
    static QIcon Boton(int indice);
    // The list control's images by index: 0 "agregar", 1 "persona", 2 "nota1", 3 "marcado",
    // 4 "desmarcado".
    static QIcon Lista(int imagen);
    // The tree control's images by index: 0 "abierto", 1 "cerrado", 2 "lleno", 3 "vacio",
    // 4 "actividades", 5 "carga", 6 "agregar", 7 "deducciones" (an empty icon for another one).
    static QIcon Arbol(int imagen);
    static QIcon Carpeta(bool abierta);
    static QIcon Unidad();
};
