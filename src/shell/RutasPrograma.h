#pragma once

#include <QList>
#include <QPair>
#include <QProcessEnvironment>
#include <QString>

// Every path the program and the batch command use, decided in one place from the program folder
// and the environment.
//
// A program folder the user can write (or a missing one) keeps everything in it, as it always did:
// the local database, its lock and the catalogue. A folder the user cannot write (an installed
// package, a read-only share) is only read: the local database, its lock and the user's copy of the
// catalogue go to the user's data folder ($XDG_DATA_HOME/kestal, by default
// ~/.local/share/kestal, mode 0700, files 0600), and work files to the user's runtime folder
// ($XDG_RUNTIME_DIR) or the temporary folder. The host database is KESTAL_HOST when set, else
// Torv.mdb in the folder above the program.
class RutasPrograma {
public:
    static RutasPrograma De(const QString& carpetaPrograma);
    static RutasPrograma De(const QString& carpetaPrograma, const QProcessEnvironment& entorno);

    QString Programa;           // the program folder: program, templates, help, tools
    bool PorUsuario = false;    // the program folder is not writable: data goes to Datos
    QString Datos;              // the folder of the local database, its lock and catalogue copy
    QString BaseDatos;          // ".../Kestal.mdb"
    QString Candado;            // ".../Kestal.lock"
    QString CatalogoPrograma;   // the catalogue shipped in the program folder
    QString CatalogoPropio;     // the user's updated copy ("" when the program folder is writable)
    QString Catalogo;           // the one in use: the newer of the two
    QString Host;               // the host database
    bool HostPorAjuste = false; // Host comes from KESTAL_HOST
    QString Trabajo;            // the folder that receives the run's work folder
    QString Salidas;            // where file dialogs start: the program folder or the home

    // The refusal when the host database is not there: it names where it looked ("" when there).
    QString HostNoEncontrado() const;
    // Creates the per-user data folder (0700) and the empty local database (0600) when missing,
    // and closes them to other users when they exist. "" when done, else the cause.
    QString Preparar() const;
    // The catalogue the table update may write: the program's own when it is writable, else the
    // user's copy, first made from the shipped one when it is missing or older. "" in `error`
    // when it is ready.
    QString CatalogoParaActualizar(QString* error) const;
    // Every path in use, as name and value, for "kestal-lote rutas".
    QList<QPair<QString, QString>> Lista() const;

    static constexpr char VariableHost[] = "KESTAL_HOST";
};
