/*
 * Tests ClsZaho: loading the agent named on the command line from the host database above the
 * program folder, the password setting, and ActualizarBaseSistemas. That method replaces the rows
 * of permitted catalogue tables with those of an update file. Each case builds a fresh
 * CarpetaPrueba, records messages in a clsMsgBoxGrabado and compares the last one. Update cases
 * make the file from a copy of the catalogue through Actualizacion, then check the catalogue's
 * rows or its exact bytes, and that no Sistema1.mdb backup is left in the program folder. The
 * crash case ends a child at named PuntoFallo points, then runs the next start's migration against
 * what remains.
 */
#include "common/PuntoFallo.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "shell/ClsZaho.h"
#include "support/CarpetaPrueba.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {
// The table names passed as permitted; they appear in this order in the refusal message of the
// no-match case.
const QStringList permitidas{"ConceptosPer", "ConceptosRet", "EmpComprobante", "Intereses",
                             "Provincias"};

// Reads a whole file for byte-for-byte comparisons; a file that cannot be opened yields an empty
// array.
QByteArray Bytes(const QString& archivo) {
    QFile f(archivo);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// An update file: a copy of the catalogue with its rates changed, then altered by `cambio`.
QString Actualizacion(const CarpetaPrueba& carpeta, const QString& cambio = {}) {
    const QString archivo = carpeta.Raiz() + "/actualizacion.mdb";
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first to
    // start from the current catalogue.
    QFile::remove(archivo);
    QFile::copy(carpeta.Catalogo(), archivo);
    QSqlDatabase db = CarpetaPrueba::Abrir(archivo);
    // Every rate becomes 0.5, so a successful update shows as no row differing from 0.5.
    Consultas::Ejecutar(db, "update Intereses set Diaria = 0.5");
    // A table outside the permitted list, which the update must ignore.
    Consultas::Ejecutar(db, "create table Ajena (a TEXT)");
    // The extra change runs after the rate change, so it can also break the columns or types that
    // the update compares.
    if (!cambio.isEmpty()) Consultas::EjecutarScript(db, cambio);
    // Closed before returning so the updater opens a finished file.
    db.close();
    return archivo;
}
} // namespace

TEST(ClsZaho, LoadsTheAgentNamedOnTheCommandLineCleaningItsDescription) {
    CarpetaPrueba carpeta;
    {
        QSqlDatabase host = CarpetaPrueba::Abrir(carpeta.Host());
        // The description is bound with an apostrophe and a tab, and the expected result has both
        // removed.
        Consultas::Ejecutar(host, "update Contribs set Descrip = ? where nContrib = 1",
                            {"Lo de D'Amico\tS.A."});
        // A non-numeric TipoPersona is expected to load as 0.
        Consultas::Ejecutar(host, "update Contribs set TipoPersona = 'x' where nContrib = 1");
    }
    clsMsgBoxGrabado msg;
    ClsZaho zaho(msg);
    ASSERT_TRUE(zaho.Cargar("30712345671", carpeta.Programa()));
    EXPECT_EQ(zaho.Cuit, "30712345671");
    EXPECT_EQ(zaho.Descripcion, "Lo de DAmicoS.A.");
    EXPECT_EQ(zaho.nContrib, 1);
    EXPECT_EQ(zaho.TipoPersona, 0);
    EXPECT_EQ(zaho.FormaJuridica, 5);
    // A successful load records no message.
    EXPECT_TRUE(msg.mensajes.isEmpty());
}

TEST(ClsZaho, RefusesEmptyUntrimmedOrUnknownCommandLinesAndAMissingHost) {
    struct Caso {
        QString linea;
        bool conHost;
        QString mensaje;
    };
    // An empty line gets the module message. A padded CUIT is not trimmed and is echoed with its
    // spaces. An injected text is echoed, not matched. Without a host the message names the
    // expected path.
    const Caso casos[] = {
        {"", true, "El ingreso al sistema se debe realizar por medio del módulo Zaho"},
        {" 30712345671 ", true, "Imposible localizar los datos del contribuyente  30712345671 "},
        {"30712345671' or '1'='1", true,
         "Imposible localizar los datos del contribuyente 30712345671' or '1'='1"},
        {"30712345671", false,
         "No se pudo abrir la base de datos del Zaho: no se encuentra %1 (la carpeta superior a "
         "la del programa; indique otra ubicación con KESTAL_HOST)."},
    };
    for (const Caso& c : casos) {
        CarpetaPrueba carpeta(false, c.conHost);
        // The expected path is passed through QDir::cleanPath, so the message must carry the
        // cleaned form.
        const QString esperado =
            c.conHost ? c.mensaje : c.mensaje.arg(QDir::cleanPath(carpeta.Host()));
        clsMsgBoxGrabado msg;
        ClsZaho zaho(msg);
        EXPECT_FALSE(zaho.Cargar(c.linea, carpeta.Programa())) << c.linea.toStdString();
        ASSERT_FALSE(msg.mensajes.isEmpty());
        EXPECT_EQ(msg.Ultimo(), esperado);
    }
}

TEST(ClsZaho, TableUpdateReplacesOnlyPermittedTablesAndRemovesTheBackup) {
    CarpetaPrueba carpeta;
    clsMsgBoxGrabado msg;
    ClsZaho zaho(msg);
    zaho.Cargar("30712345671", carpeta.Programa());
    // The file keeps only provinces up to code 3 and has no EmpComprobante table at all.
    const QString archivo = Actualizacion(
        carpeta, "delete from Provincias where Codigo > 3; drop table EmpComprobante");
    // An empty string means the update succeeded.
    EXPECT_EQ(zaho.ActualizarBaseSistemas(carpeta.Catalogo(), archivo, permitidas), "");
    QSqlDatabase cat = CarpetaPrueba::Abrir(carpeta.Catalogo());
    EXPECT_EQ(Consultas::Valor(cat, "select count(*) from Intereses where Diaria <> 0.5").toInt(),
              0);
    // Provinces deleted in the file are deleted in the catalogue, not just the rows present copied
    // over.
    EXPECT_EQ(Consultas::Valor(cat, "select count(*) from Provincias").toInt(), 3);
    // A permitted table the file lacks is left alone; a table not permitted is ignored.
    EXPECT_GT(Consultas::Valor(cat, "select count(*) from EmpComprobante").toInt(), 0);
    EXPECT_THROW(Consultas::Ejecutar(cat, "select * from Ajena"), std::exception);
    // The backup taken during the update is gone once it succeeds.
    EXPECT_FALSE(QFile::exists(carpeta.Programa() + "/Sistema1.mdb"));
}

TEST(ClsZaho, TableUpdateFailuresLeaveTheCatalogueByteForByte) {
    struct Caso {
        QString cambio;
        QString error;
    };
    // One case drops a column from the source, one adds a column absent from the destination, and
    // one rebuilds Provincias with Codigo as TEXT, unlike the catalogue. The first two messages
    // end with a space.
    const Caso casos[] = {
        {"alter table Intereses drop column Diaria",
         "El campo 'Diaria' no existe en la tabla de origen 'Intereses'. "},
        {"alter table Intereses add column Extra REAL",
         "El campo 'Extra' no existe en la tabla de destino 'Intereses'. "},
        {"create table P2 (Codigo TEXT, Descripcion TEXT); drop table Provincias; alter table P2 "
         "rename to Provincias",
         "El campo 'Codigo' no se corresponde con el tipo original"},
    };
    for (const Caso& c : casos) {
        CarpetaPrueba carpeta;
        clsMsgBoxGrabado msg;
        ClsZaho zaho(msg);
        zaho.Cargar("30712345671", carpeta.Programa());
        // The snapshot precedes Actualizacion, which copies the catalogue but does not write to
        // it.
        const QByteArray antes = Bytes(carpeta.Catalogo());
        const QString archivo = Actualizacion(carpeta, c.cambio);
        EXPECT_EQ(zaho.ActualizarBaseSistemas(carpeta.Catalogo(), archivo, permitidas), c.error);
        EXPECT_EQ(Bytes(carpeta.Catalogo()), antes) << c.cambio.toStdString();
        EXPECT_FALSE(QFile::exists(carpeta.Programa() + "/Sistema1.mdb"));
    }
}

TEST(ClsZaho, KilledAnywhereInTheTableUpdateTheNextStartFindsTheCatalogueSound) {
    struct Caso {
        const char* punto;
        QString cambio; // of the update file; one that fails makes the update restore
    };
    // The last case needs an update that fails, so the restore path is reached before the child is
    // killed.
    const Caso casos[] = {
        {"ArchivoSeguro.antesDeReemplazar", {}}, // while the backup is written
        {"ClsZaho.copiaFila", {}},               // rows deleted and half copied
        {"ClsZaho.antesDeConfirmar", {}},
        {"ClsZaho.antesDeRestaurar", "alter table Intereses add column Extra REAL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.punto);
        CarpetaPrueba carpeta;
        const QString archivo = Actualizacion(carpeta, c.cambio);
        // The province count before the update, to compare after the crash.
        int provincias = 0;
        {
            QSqlDatabase cat = CarpetaPrueba::Abrir(carpeta.Catalogo());
            provincias = Consultas::Valor(cat, "select count(*) from Provincias").toInt();
        }
        const QString punto = c.punto;
        // The block runs in a child; the hook exits with 9 only at the chosen point, so a child
        // that reaches _exit(0) never met that point and fails the expectation.
        EXPECT_EXIT(
            {
                PuntoFallo::Fijar([punto](const QString& p) {
                    if (p == punto) _exit(9);
                });
                clsMsgBoxGrabado msg;
                ClsZaho zaho(msg);
                zaho.Cargar("30712345671", carpeta.Programa());
                zaho.ActualizarBaseSistemas(carpeta.Catalogo(), archivo, permitidas);
                _exit(0);
            },
            ::testing::ExitedWithCode(9), "");

        // The next start: the local database is created against the catalogue as it was.
        clsMsgBoxGrabado msg;
        // The next start must migrate without error against whatever the killed child left.
        ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), msg))
            << msg.Ultimo().toStdString();
        {
            QSqlDatabase cat = CarpetaPrueba::Abrir(carpeta.Catalogo());
            // Same province count and no rate at 0.5: whatever the point, the catalogue is back to
            // its state before the update, with nothing half applied.
            EXPECT_EQ(Consultas::Valor(cat, "select count(*) from Provincias").toInt(), provincias);
            EXPECT_EQ(
                Consultas::Valor(cat, "select count(*) from Intereses where Diaria = 0.5").toInt(),
                0);
            EXPECT_EQ(Consultas::Valor(cat, "pragma integrity_check").toString(), "ok");
        }
        // And the update can be made again.
        if (c.cambio.isEmpty()) {
            ClsZaho zaho(msg);
            zaho.Cargar("30712345671", carpeta.Programa());
            EXPECT_EQ(zaho.ActualizarBaseSistemas(carpeta.Catalogo(), archivo, permitidas), "");
            QSqlDatabase cat = CarpetaPrueba::Abrir(carpeta.Catalogo());
            EXPECT_EQ(
                Consultas::Valor(cat, "select count(*) from Intereses where Diaria <> 0.5").toInt(),
                0);
        }
    }
}

TEST(ClsZaho, AnUpdateFileWithNoneOfThePermittedTablesIsRefused) {
    CarpetaPrueba carpeta;
    clsMsgBoxGrabado msg;
    ClsZaho zaho(msg);
    zaho.Cargar("30712345671", carpeta.Programa());
    const QString archivo = carpeta.Raiz() + "/otra.mdb";
    {
        QSqlDatabase db = CarpetaPrueba::Abrir(archivo);
        Consultas::Ejecutar(db, "create table Ajena (a TEXT)");
    }
    const QByteArray antes = Bytes(carpeta.Catalogo());
    // The file's only table is outside the permitted list, and the message names every permitted
    // table.
    EXPECT_EQ(zaho.ActualizarBaseSistemas(carpeta.Catalogo(), archivo, permitidas),
              "La base de datos de actualización no contiene ninguna de las tablas que se pueden "
              "actualizar (ConceptosPer, ConceptosRet, EmpComprobante, Intereses, Provincias).");
    EXPECT_EQ(Bytes(carpeta.Catalogo()), antes);
    EXPECT_FALSE(QFile::exists(carpeta.Programa() + "/Sistema1.mdb"));
}

TEST(ClsZaho, TableUpdateRefusesTheCatalogueItselfAndUnreadableFiles) {
    CarpetaPrueba carpeta;
    clsMsgBoxGrabado msg;
    ClsZaho zaho(msg);
    zaho.Cargar("30712345671", carpeta.Programa());
    // Passing the catalogue as its own update file is refused.
    EXPECT_EQ(zaho.ActualizarBaseSistemas(carpeta.Catalogo(), carpeta.Catalogo(), permitidas),
              "La base de datos de actualización no puede ser la misma que la de sistema");
    // A file that does not exist cannot be opened as an update.
    EXPECT_EQ(
        zaho.ActualizarBaseSistemas(carpeta.Catalogo(), carpeta.Raiz() + "/nada.mdb", permitidas),
        "No se pudo abrir la base de datos de actualización");

    // A file of another kind is named as such in Spanish, not in the engine's English.
    const QString texto = carpeta.Raiz() + "/notas.mdb";
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A non-database text file large enough to be read as a database file.
        f.write(QByteArray("Esto es una nota y no una base de datos.\n").repeated(40));
    }
    const QByteArray antes = Bytes(texto);
    // Earlier messages are cleared so exactly one is counted for this attempt.
    msg.Limpiar();
    EXPECT_EQ(zaho.ActualizarBaseSistemas(carpeta.Catalogo(), texto, permitidas),
              "No se pudo abrir la base de datos de actualización");
    ASSERT_EQ(msg.mensajes.size(), 1);
    // The detail follows a blank line after the recorded message, in Spanish.
    EXPECT_TRUE(msg.Ultimo().endsWith("\n\nDetalle: El archivo elegido no es una base de datos"))
        << msg.Ultimo().toStdString();
    // The failed open leaves the text file unchanged.
    EXPECT_EQ(Bytes(texto), antes);
    QSqlDatabase cat = CarpetaPrueba::Abrir(carpeta.Catalogo());
    // The catalogue is still readable after the refusals.
    EXPECT_GT(Consultas::Valor(cat, "select count(*) from DBTablas").toInt(), 0);
}

TEST(ClsZaho, PasswordComesFromTheSettingWithTheDefault) {
    // With the variable unset DarPWD returns a built-in default; when set, its value follows the
    // ";PWD=" prefix.
    qunsetenv("KESTAL_CLAVE_BASE");
    EXPECT_EQ(ClsZaho::DarPWD(), ";PWD=Qx3Lm9Rt5Wp2");
    qputenv("KESTAL_CLAVE_BASE", "otra");
    EXPECT_EQ(ClsZaho::DarPWD(), ";PWD=otra");
    // Unset again so later tests see the default.
    qunsetenv("KESTAL_CLAVE_BASE");
}
