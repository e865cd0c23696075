#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "db/BaseMdb.h"

class clsMsgBox;

// The link to the host application: checks the command line, reads the agent from the host
// database, and is the one place that opens the program's databases (unscrambling a file that
// arrives scrambled). It also replaces reference tables of the catalogue from an update file.
class ClsZaho {
public:
    explicit ClsZaho(clsMsgBox& mensaje);

    // Filled by Cargar, read by everyone.
    QString Cuit;
    QString Descripcion;
    long nContrib = 0;
    long TipoPersona = 0;
    long FormaJuridica = 0;

    // Stores the program folder and loads the agent named by the command line (untrimmed).
    bool Cargar(const QString& lineaComando, const QString& path);
    QString CarpetaPrograma() const { return carpeta; }

    // Opens the database file at `direccion` into `base`. A `base` that already names a
    // connection is reopened on the new file under the same name, so every holder of it follows.
    // `uso` says whether the file is the program's own (see BaseMdb::Uso).
    bool AbrirBaseMdb(const QString& direccion, QSqlDatabase& base,
                      BaseMdb::Uso uso = BaseMdb::Uso::Propia);

    // Scrambles or unscrambles the file in place (the operation is its own inverse).
    bool encriptoDesencripto(const QString& base);

    // ";PWD=" + the database password (setting KESTAL_CLAVE_BASE).
    static QString DarPWD();
    // The database password alone.
    static QString ClaveBase();

    // Replaces in the catalogue the rows of the permitted tables by those of the update file, in
    // one transaction. "" on success, else the error text (with the engine's own); on a failure
    // the catalogue is left byte for byte as it was, and killed at any moment the program finds
    // a sound catalogue on its next start. A file with none of the permitted tables is refused.
    QString ActualizarBaseSistemas(const QString& pathBaseOld, const QString& pathBaseNew,
                                   const QStringList& pTablasPermitidas);
    // The reference tables the "Actualización de Tablas" menu lets an update file replace.
    static const QStringList TablasActualizables;
    static bool ExisteInList(const QString& valorBuscado, const QStringList& datos);
    // Closes every database connection the program has open.
    void CerrarBases();

    QString CopiarTablas(QSqlDatabase& destino, QSqlDatabase& origen,
                         const QStringList& permitidas);
    static QString CompararEstructura(const QSqlDatabase& origen, const QString& tabla,
                                      const QSqlDatabase& destino);

private:
    clsMsgBox& mensaje;
    QString carpeta;
};
