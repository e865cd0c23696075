#pragma once

#include <QString>

class clsMsgBox;

// The packing library for Internet presentation, loaded at run time from the program folder
// through its one entry point. A missing library or entry point is an ordinary failure the
// caller reports, never a crash.
class Empaquetador {
public:
    // "Se produjo un error durante la generación." under "Errores de generación".
    static const QString MensajeError;
    static const QString TituloError;
    // Sizes of the two output buffers the entry point is given (characters, without the NUL).
    static constexpr int TamRuta = 1000;
    static constexpr int TamMensaje = 2000;

    struct Resultado {
        int estado = -1; // the library's status; 0 success, -1 the library could not be used
        QString archivo; // the full path of the package it produced (status 0)
        QString detalle; // why it failed: the library's text or the loader's
        bool Exito() const { return estado == 0; }
    };

    // The library's file in the program folder (libempaquetador.so on this platform).
    static QString RutaEnPrograma(const QString& carpetaPrograma);

    explicit Empaquetador(QString rutaLibreria);

    // Packs `archivo`; the package is written beside it.
    Resultado Empaquetar(const QString& archivo) const;

    // The error box the delivery shows when packing failed.
    static void AvisarError(clsMsgBox& mensaje);

private:
    QString ruta;
};
