/*
 * Checks where RutasPrograma::De places the local database, lock, catalogue, host database and
 * work files, given a program folder and an explicit environment. It also checks the Inicial and
 * CandadoInstancia entry points that share those paths, and AgentesHost's reading of the host's
 * agents. SinEscribirPrograma gives a program folder that cannot be written: it makes the folder
 * read-only, or, when the tests run as root, runs the code in a forked child as uid and gid 65534.
 * For that reason each check joins what it saw into one string, which the parent compares. Each
 * test passes variables through the Entorno helper, except the lock, which reads the process's own
 * environment.
 */
#include "common/clsMsgBoxGrabado.h"
#include "db/Consultas.h"
#include "shell/AgentesHost.h"
#include "shell/CandadoInstancia.h"
#include "shell/ClsZaho.h"
#include "shell/Inicial.h"
#include "shell/RutasPrograma.h"
#include "support/CarpetaPrueba.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Used for both the user and the group when dropping privileges and when handing a folder over.
constexpr uid_t Nadie = 65534; // nobody / nogroup

bool EsRoot() {
    return ::geteuid() == 0;
}

// A folder the unprivileged user of the test may write (root's temporary folders are 0700).
void ParaElUsuario(const QString& carpeta) {
    // Only when running as root: the folder is opened for reading and given to uid and gid 65534,
    // so the child can write it.
    if (EsRoot()) {
        ::chmod(QFile::encodeName(carpeta).constData(), 0755);
        ::chown(QFile::encodeName(carpeta).constData(), Nadie, Nadie);
    }
}

// Runs `f` as a user who cannot write the program folder: the test's own user with the folder
// made read-only, or, when the tests run as root (who may write anywhere), the unprivileged
// user "nobody" in a child process. Returns what `f` returned.
QString SinEscribirPrograma(const CarpetaPrueba& carpeta, const std::function<QString()>& f) {
    const QByteArray raiz = QFile::encodeName(carpeta.Raiz());
    const QByteArray programa = QFile::encodeName(carpeta.Programa());
    ::chmod(raiz.constData(), 0755);
    ::chmod(programa.constData(), 0555);
    // A non-root user cannot write a 0555 folder, so `f` runs in-process and write access is
    // restored afterwards.
    if (!EsRoot()) {
        const QString r = f();
        ::chmod(programa.constData(), 0755);
        return r;
    }
    int tubo[2];
    if (::pipe(tubo) != 0) return QStringLiteral("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        // The group is changed first, because once the user id is dropped the process may no
        // longer change its group.
        if (::setgid(Nadie) != 0 || ::setuid(Nadie) != 0) ::_exit(1);
        // `_exit` ends the child without running the exit handlers and destructors it copied from
        // the test process.
        const QByteArray r = f().toUtf8();
        ssize_t escrito = 0;
        // The loop writes again after a short write. A failed write makes the child exit with
        // status 1.
        while (escrito < r.size()) {
            const ssize_t n = ::write(tubo[1], r.constData() + escrito, r.size() - escrito);
            if (n <= 0) ::_exit(1);
            escrito += n;
        }
        ::_exit(0);
    }
    ::close(tubo[1]);
    QByteArray r;
    char bloque[4096];
    // The parent closed its own write end first, so the read reaches end-of-file when the child
    // exits.
    for (ssize_t n; (n = ::read(tubo[0], bloque, sizeof bloque)) > 0;)
        r.append(bloque, n);
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    ::chmod(programa.constData(), 0755);
    // A failed child returns a fixed marker, so the caller's comparison fails visibly. The
    // folder's mode is already restored at this point.
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return QStringLiteral("(child failed)");
    return QString::fromUtf8(r);
}

// The environment holds only the listed variables. An empty list gives an empty environment.
QProcessEnvironment Entorno(const QList<QPair<QString, QString>>& variables) {
    QProcessEnvironment e;
    for (const auto& [nombre, valor] : variables)
        e.insert(nombre, valor);
    return e;
}

// Returns the permission bits including setuid, setgid and sticky, for example 0600, or -1 when
// the path cannot be stat'ed.
int Modo(const QString& ruta) {
    struct stat s {};
    return ::stat(QFile::encodeName(ruta).constData(), &s) == 0 ? int(s.st_mode & 07777) : -1;
}
} // namespace

// The XDG variables are set, but a writable program folder keeps everything in itself. Preparar
// reports no error and creates nothing under the given data folder.
TEST(RutasPrograma, AWritableProgramFolderKeepsEverythingInItWhateverTheXdgVariables) {
    CarpetaPrueba carpeta;
    const QString p = carpeta.Programa();
    const RutasPrograma r = RutasPrograma::De(
        p, Entorno({{"XDG_DATA_HOME", carpeta.Raiz() + "/datos"}, {"XDG_RUNTIME_DIR", "/tmp"}}));
    EXPECT_FALSE(r.PorUsuario);
    EXPECT_EQ(r.Datos, p);
    EXPECT_EQ(r.BaseDatos, p + "/Kestal.mdb");
    EXPECT_EQ(r.Candado, p + "/Kestal.lock");
    EXPECT_EQ(r.Catalogo, p + "/Si010002.mdb");
    EXPECT_EQ(r.CatalogoPropio, "");
    EXPECT_EQ(r.Host, carpeta.Host());
    EXPECT_EQ(r.Trabajo, QDir::tempPath());
    EXPECT_EQ(r.Preparar(), "");
    EXPECT_FALSE(QFile::exists(carpeta.Raiz() + "/datos"));
    // The shared entry points give the same paths (a trailing slash changes nothing).
    EXPECT_EQ(Inicial::PathBaseDatos(p + "/"), p + "/Kestal.mdb");
    EXPECT_EQ(Inicial::PathBaseSistema(p), p + "/Si010002.mdb");
    EXPECT_EQ(CandadoInstancia::Archivo(p), p + "/Kestal.lock");
}

// Each case gives the expected data folder and work folder. Valid XDG variables are used. Without
// them the defaults are HOME/.local/share/kestal and the system temporary folder. A relative
// XDG_DATA_HOME and a missing runtime folder are ignored.
TEST(RutasPrograma, AReadOnlyProgramFolderPutsDataInTheUsersXdgFolders) {
    CarpetaPrueba carpeta;
    QTemporaryDir casa, runtime;
    ParaElUsuario(casa.path());
    ParaElUsuario(runtime.path());
    const QString h = casa.path();
    struct Caso {
        QString nombre;
        QProcessEnvironment entorno;
        QString datos;
        QString trabajo;
    };
    const Caso casos[] = {
        {"XDG_DATA_HOME and XDG_RUNTIME_DIR",
         Entorno({{"HOME", h}, {"XDG_DATA_HOME", h + "/xdg"}, {"XDG_RUNTIME_DIR", runtime.path()}}),
         h + "/xdg/kestal", runtime.path()},
        {"defaults under HOME", Entorno({{"HOME", h}}), h + "/.local/share/kestal",
         QDir::tempPath()},
        {"relative or missing values are ignored",
         Entorno({{"HOME", h}, {"XDG_DATA_HOME", "xdg"}, {"XDG_RUNTIME_DIR", h + "/no-existe"}}),
         h + "/.local/share/kestal", QDir::tempPath()},
    };
    for (const Caso& c : casos) {
        const QString visto = SinEscribirPrograma(carpeta, [&] {
            const RutasPrograma r = RutasPrograma::De(carpeta.Programa(), c.entorno);
            return QStringList{r.PorUsuario ? "por usuario" : "programa",
                               r.Datos,
                               r.BaseDatos,
                               r.Candado,
                               r.Trabajo,
                               r.Catalogo,
                               r.Salidas}
                .join('|');
        });
        // The catalogue is still the shipped one. Salidas is compared with the test process's
        // home, not the HOME of the case's environment.
        EXPECT_EQ(visto, QStringList({"por usuario", c.datos, c.datos + "/Kestal.mdb",
                                      c.datos + "/Kestal.lock", c.trabajo, carpeta.Catalogo(),
                                      QDir::homePath()})
                             .join('|'))
            << c.nombre.toStdString();
    }
}

TEST(RutasPrograma, PerUserDataIsClosedToOtherUsersAndTheProgramFolderIsNotWritten) {
    CarpetaPrueba carpeta;
    QTemporaryDir casa;
    ParaElUsuario(casa.path());
    const QString datos = casa.path() + "/.local/share/kestal";
    const QString visto = SinEscribirPrograma(carpeta, [&] {
        // The lock reads the process's own environment.
        const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", casa.path().toUtf8());
        qunsetenv("XDG_DATA_HOME");
        CandadoInstancia candado(carpeta.Programa());
        const CandadoInstancia::Estado estado = candado.Tomar();
        qputenv("HOME", home);
        // An XDG_DATA_HOME that was unset or empty stays unset.
        if (!xdg.isEmpty()) qputenv("XDG_DATA_HOME", xdg);
        return QStringLiteral("%1 %2").arg(
            estado == CandadoInstancia::Estado::Tomado ? "tomado" : "no", candado.Mensaje(estado));
    });
    // A taken lock has an empty message, hence the trailing space.
    EXPECT_EQ(visto, "tomado ");
    EXPECT_EQ(Modo(datos), 0700);
    EXPECT_EQ(Modo(datos + "/Kestal.lock"), 0600);
    EXPECT_EQ(Modo(datos + "/Kestal.mdb"), 0600);
    EXPECT_EQ(QFileInfo(datos + "/Kestal.mdb").size(), 0); // a new database for the start-up
    // Only the shipped catalogue is in the program folder: no lock and no database were written
    // there.
    EXPECT_EQ(QDir(carpeta.Programa()).entryList(QDir::Files), QStringList{"Si010002.mdb"});

    // A data folder that cannot be made is named in the refusal.
    QFile(casa.path() + "/bloqueo").open(QIODevice::WriteOnly);
    ParaElUsuario(casa.path() + "/bloqueo");
    const QString negado = SinEscribirPrograma(carpeta, [&] {
        const RutasPrograma r = RutasPrograma::De(
            carpeta.Programa(), Entorno({{"XDG_DATA_HOME", casa.path() + "/bloqueo"}}));
        return r.Preparar();
    });
    EXPECT_EQ(negado, "No se pudo crear la carpeta de datos " + casa.path() + "/bloqueo/kestal");
}

TEST(RutasPrograma, TheCatalogueUpdateWritesTheUsersCopyAndTheNewerOneIsUsed) {
    CarpetaPrueba carpeta;
    QTemporaryDir casa;
    ParaElUsuario(casa.path());
    const QString propio = casa.path() + "/.local/share/kestal/Si010002.mdb";
    // Reports which catalogue the paths choose when the program folder cannot be written.
    auto enUso = [&] {
        return SinEscribirPrograma(carpeta, [&] {
            return RutasPrograma::De(carpeta.Programa(), Entorno({{"HOME", casa.path()}})).Catalogo;
        });
    };
    EXPECT_EQ(enUso(), carpeta.Catalogo());
    // Asking for a catalogue to update makes the user's private copy (mode 0600) and returns its
    // path with no error. From then on that copy is the one in use.
    const QString actualizar = SinEscribirPrograma(carpeta, [&] {
        QString error;
        const QString ruta = RutasPrograma::De(carpeta.Programa(), Entorno({{"HOME", casa.path()}}))
                                 .CatalogoParaActualizar(&error);
        return ruta + "|" + error;
    });
    EXPECT_EQ(actualizar, propio + "|");
    EXPECT_EQ(Modo(propio), 0600);
    EXPECT_EQ(enUso(), propio);

    // A newer shipped catalogue (the package upgraded after the update) is preferred again.
    QFile shipped(carpeta.Catalogo());
    // The file is opened because setting its modification time needs an open file. It becomes 60
    // seconds newer than the user's copy.
    ASSERT_TRUE(shipped.open(QIODevice::ReadWrite));
    ASSERT_TRUE(shipped.setFileTime(QFileInfo(propio).lastModified().addSecs(60),
                                    QFileDevice::FileModificationTime));
    shipped.close();
    EXPECT_EQ(enUso(), carpeta.Catalogo());
}

// The table update as the main window runs it, on a program folder the user cannot write: the
// user's copy receives the rows, the shipped catalogue is left as it was.
TEST(RutasPrograma, TheTableUpdateOfAReadOnlyProgramLeavesTheShippedCatalogueAlone) {
    CarpetaPrueba carpeta;
    QTemporaryDir casa;
    ParaElUsuario(casa.path());
    const QString archivo = carpeta.Raiz() + "/actualizacion.mdb";
    // The update source is a copy of the catalogue in which every Intereses row gets Diaria = 0.5.
    ASSERT_TRUE(QFile::copy(carpeta.Catalogo(), archivo));
    QString conexion;
    {
        QSqlDatabase db = CarpetaPrueba::Abrir(archivo);
        conexion = db.connectionName();
        Consultas::Ejecutar(db, "update Intereses set Diaria = 0.5");
        db.close();
    }
    // The connection is removed only after its handle has gone out of scope, so no open connection
    // is dropped while still in use.
    QSqlDatabase::removeDatabase(conexion);
    const QString visto = SinEscribirPrograma(carpeta, [&] {
        QString error;
        const QString catalogo =
            RutasPrograma::De(carpeta.Programa(), Entorno({{"HOME", casa.path()}}))
                .CatalogoParaActualizar(&error);
        // A path error becomes the result, so the comparison below shows it.
        if (!error.isEmpty()) return error;
        clsMsgBoxGrabado msg;
        ClsZaho zaho(msg);
        // The joined result is the path that was updated and the update's error text, which must
        // be empty.
        return catalogo + "|" + zaho.ActualizarBaseSistemas(catalogo, archivo, {"Intereses"});
    });
    const QString propio = casa.path() + "/.local/share/kestal/Si010002.mdb";
    EXPECT_EQ(visto, propio + "|");
    // Counts the rows whose rate differs from the update's 0.5. It opens and removes its own
    // connection each time.
    auto distintas = [](const QString& ruta) {
        QString nombre;
        qlonglong n = -1;
        {
            QSqlDatabase db = CarpetaPrueba::Abrir(ruta);
            nombre = db.connectionName();
            n = Consultas::Valor(db, "select count(*) from Intereses where Diaria <> 0.5")
                    .toLongLong();
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
        return n;
    };
    EXPECT_EQ(distintas(propio), 0);
    // The shipped catalogue still has other rates, so only the user's copy changed.
    EXPECT_GT(distintas(carpeta.Catalogo()), 0);
    // No Sistema1.mdb file is left in the program folder either.
    EXPECT_FALSE(QFile::exists(carpeta.Programa() + "/Sistema1.mdb"));
}

TEST(RutasPrograma, AMissingHostDatabaseIsNamedWithWhereItWasLookedFor) {
    CarpetaPrueba carpeta(false, false);
    const QString p = carpeta.Programa();
    const QString raiz = QDir::cleanPath(carpeta.Raiz());
    // With no KESTAL_HOST, the host database is looked for as Torv.mdb in the folder above the
    // program folder, and the message says so.
    EXPECT_EQ(RutasPrograma::De(p, Entorno({})).HostNoEncontrado(),
              "No se pudo abrir la base de datos del Zaho: no se encuentra " + raiz +
                  "/Torv.mdb (la carpeta superior a la del programa; indique otra ubicación con "
                  "KESTAL_HOST).");
    EXPECT_EQ(
        RutasPrograma::De(p, Entorno({{"KESTAL_HOST", "/srv/zaho/Torv.mdb"}})).HostNoEncontrado(),
        "No se pudo abrir la base de datos del Zaho: no se encuentra /srv/zaho/Torv.mdb "
        "(indicada por KESTAL_HOST).");
    // A folder stands for the Torv.mdb in it; a relative value is taken from the program folder.
    CarpetaPrueba otra;
    // A folder value means the Torv.mdb inside it, and a host that exists gives an empty message.
    const RutasPrograma enCarpeta = RutasPrograma::De(p, Entorno({{"KESTAL_HOST", otra.Raiz()}}));
    EXPECT_EQ(enCarpeta.Host, otra.Host());
    EXPECT_EQ(enCarpeta.HostNoEncontrado(), "");
    // A relative value is resolved from the program folder. Because the program folder sits
    // directly under the test root, "../h" leads to root/h.
    EXPECT_EQ(RutasPrograma::De(p, Entorno({{"KESTAL_HOST", "../h/Torv.mdb"}})).Host,
              raiz + "/h/Torv.mdb");
}

TEST(RutasPrograma, TheHostsAgentsAreOfferedByName) {
    CarpetaPrueba carpeta(false, true);
    // The preset text shows that a successful read clears the error.
    QString error = "sin leer";
    const QList<AgentesHost::Agente> agentes = AgentesHost::Leer(carpeta.Programa(), &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(agentes.size(), 2);
    EXPECT_EQ(agentes[0].Cuit, "30712345671");
    EXPECT_EQ(agentes[0].Descripcion, "Constructora del Sur S.A.");
    EXPECT_EQ(agentes[1].Cuit, "20123456786");

    CarpetaPrueba sinHost(false, false);
    // Without a host database the list is empty and the error names the path that was tried.
    EXPECT_TRUE(AgentesHost::Leer(sinHost.Programa(), &error).isEmpty());
    EXPECT_TRUE(error.contains(QDir::cleanPath(sinHost.Raiz()) + "/Torv.mdb"))
        << error.toStdString();
}
