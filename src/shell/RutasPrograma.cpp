/*
 * Works out every path the program uses from its folder and the environment. When the program
 * folder exists but cannot be written, data goes to the user's XDG data folder under "kestal",
 * work files to a writable XDG_RUNTIME_DIR or the temp folder, and outputs to home; otherwise
 * everything stays in the program folder. De fills the paths, and Preparar creates the per-user
 * folder and an empty owner-only local database. CatalogoParaActualizar provides a writable
 * catalogue copy for updates. HostNoEncontrado and Lista report the paths to the user.
 */
#include "shell/RutasPrograma.h"

#include "common/ArchivoSeguro.h"
#include "db/createdb.h"
#include "shell/Inicial.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString En(const QString& carpeta, const QString& nombre) {
    // cleanPath collapses ".." and doubled slashes: En("/opt/k", "../Torv.mdb") gives
    // "/opt/Torv.mdb".
    return QDir::cleanPath(carpeta + QLatin1Char('/') + nombre);
}

// Relative values of the XDG variables are invalid and ignored, as the base-directory rules say.
QString Absoluta(const QProcessEnvironment& entorno, const QString& variable) {
    const QString valor = entorno.value(variable);
    return QDir::isAbsolutePath(valor) ? QDir::cleanPath(valor) : QString();
}

bool Escribible(const QString& carpeta) {
    // An empty folder name counts as not writable; access checks the real user's permission.
    return !carpeta.isEmpty() && ::access(QFile::encodeName(carpeta).constData(), W_OK) == 0;
}

QString Causa(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Only the owner may read or write: another user of the machine sees nothing of the agent's data.
void SoloDueño(const QString& ruta, bool carpeta) {
    ::chmod(QFile::encodeName(ruta).constData(), carpeta ? 0700 : 0600);
}
} // namespace

RutasPrograma RutasPrograma::De(const QString& carpetaPrograma) {
    // The two-argument form lets a caller pass its own environment instead of the process's.
    return De(carpetaPrograma, QProcessEnvironment::systemEnvironment());
}

RutasPrograma RutasPrograma::De(const QString& carpetaPrograma,
                                const QProcessEnvironment& entorno) {
    RutasPrograma r;
    // Cleaned once, so every path joined from it uses one spelling.
    r.Programa = QDir::cleanPath(carpetaPrograma);
    // A missing folder is a broken installation, not a read-only one: it is refused as before.
    r.PorUsuario = QFileInfo(r.Programa).isDir() && !Escribible(r.Programa);
    if (r.PorUsuario) {
        // XDG_DATA_HOME first, then HOME plus ".local/share", then Qt's home path when HOME is
        // unset or relative. With HOME=/home/u this gives /home/u/.local/share/kestal.
        QString datos = Absoluta(entorno, QStringLiteral("XDG_DATA_HOME"));
        if (datos.isEmpty()) {
            QString casa = Absoluta(entorno, QStringLiteral("HOME"));
            if (casa.isEmpty()) casa = QDir::homePath();
            datos = En(casa, QStringLiteral(".local/share"));
        }
        r.Datos = En(datos, QStringLiteral("kestal"));
        const QString runtime = Absoluta(entorno, QStringLiteral("XDG_RUNTIME_DIR"));
        // The runtime folder is used only when it exists and is writable; otherwise the temp
        // folder is used.
        r.Trabajo = QFileInfo(runtime).isDir() && Escribible(runtime) ? runtime : QDir::tempPath();
        r.Salidas = QDir::homePath();
    } else {
        r.Datos = r.Programa;
        r.Trabajo = QDir::tempPath();
        r.Salidas = r.Programa;
    }
    // The local database and the lock file always live in the data folder, in both modes.
    r.BaseDatos = En(r.Datos, QStringLiteral("Kestal.mdb"));
    r.Candado = En(r.Datos, QStringLiteral("Kestal.lock"));
    r.CatalogoPrograma = En(r.Programa, Inicial::NombreBaseSistema());
    // The program's catalogue is used unless, per user, the user's copy wins below.
    r.Catalogo = r.CatalogoPrograma;
    if (r.PorUsuario) {
        r.CatalogoPropio = En(r.Datos, Inicial::NombreBaseSistema());
        const QFileInfo propio(r.CatalogoPropio), programa(r.CatalogoPrograma);
        // An update killed half-way left only the copy's backup: the copy is still the one in
        // use, so that the start-up restores it.
        if ((propio.exists() &&
             (!programa.exists() || propio.lastModified() >= programa.lastModified())) ||
            (!propio.exists() && QFile::exists(createdb::PathRespaldoCatalogo(r.CatalogoPropio))))
            r.Catalogo = r.CatalogoPropio;
    }
    const QString host = entorno.value(QLatin1String(VariableHost));
    r.HostPorAjuste = !host.isEmpty();
    if (r.HostPorAjuste) {
        // A relative value is resolved against the program folder, not the working folder. If it
        // names a folder, Torv.mdb is appended, so "../zaho" with program /opt/k gives
        // /opt/zaho/Torv.mdb.
        r.Host = QDir::cleanPath(QDir(r.Programa).absoluteFilePath(host));
        if (QFileInfo(r.Host).isDir()) r.Host = En(r.Host, QStringLiteral("Torv.mdb"));
    } else {
        // Without the setting, the host database is looked for in the folder above the program's.
        r.Host = En(r.Programa, QStringLiteral("../Torv.mdb"));
    }
    return r;
}

QString RutasPrograma::HostNoEncontrado() const {
    // Only a regular file counts; a folder at that path is reported as missing.
    if (QFileInfo(Host).isFile()) return {};
    return QStringLiteral("No se pudo abrir la base de datos del Zaho: no se encuentra ") + Host +
           (HostPorAjuste ? QStringLiteral(" (indicada por %1).").arg(QLatin1String(VariableHost))
                          : QStringLiteral(" (la carpeta superior a la del programa; indique "
                                           "otra ubicación con %1).")
                                .arg(QLatin1String(VariableHost)));
}

QString RutasPrograma::Preparar() const {
    // Only the per-user mode needs a folder and database prepared.
    if (!PorUsuario) return {};
    if (!QDir().mkpath(Datos))
        return QStringLiteral("No se pudo crear la carpeta de datos ") + Datos;
    // Restricted on every call, even when the folder already existed.
    SoloDueño(Datos, true);
    const QByteArray base = QFile::encodeName(BaseDatos);
    // Created empty and private before the engine sees it: an empty file is a new database, and
    // the engine's journal files take the database's mode.
    const int fd = ::open(base.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    else if (errno != EEXIST)
        return QStringLiteral("No se pudo crear la base de datos %1: %2")
            .arg(BaseDatos, Causa(errno));
    // Reapplied to each of these files that exists, so files created earlier or by copying also
    // end up owner-only.
    for (const QString& archivo : {BaseDatos, CatalogoPropio, Candado})
        if (QFile::exists(archivo)) SoloDueño(archivo, false);
    return {};
}

// In program-folder mode the program's catalogue is returned directly. Per user, the user's copy
// is prepared and returned, so an update never writes into the unwritable program folder. On
// failure the result is empty and the reason goes to `error`.
QString RutasPrograma::CatalogoParaActualizar(QString* error) const {
    if (error) error->clear();
    if (!PorUsuario) return CatalogoPrograma;
    QString motivo = Preparar();
    // When the program's catalogue is the one in use, it is copied over the user's copy first, so
    // the update starts from the catalogue currently in effect.
    if (motivo.isEmpty() && Catalogo != CatalogoPropio) {
        motivo = ArchivoSeguro::Copiar(CatalogoPrograma, CatalogoPropio);
        if (motivo.isEmpty()) SoloDueño(CatalogoPropio, false);
    }
    if (!motivo.isEmpty()) {
        if (error) *error = motivo;
        return {};
    }
    return CatalogoPropio;
}

QList<QPair<QString, QString>> RutasPrograma::Lista() const {
    // Appends " (no existe)" to a path with nothing there, so the list shows which expected files
    // are absent.
    auto marca = [](const QString& ruta) {
        return QFileInfo::exists(ruta) ? ruta : ruta + QStringLiteral(" (no existe)");
    };
    return {
        {QStringLiteral("programa"), Programa},
        {QStringLiteral("datos"),
         Datos + (PorUsuario ? QStringLiteral(" (del usuario: la carpeta del programa no se puede "
                                              "escribir)")
                             : QStringLiteral(" (la carpeta del programa)"))},
        {QStringLiteral("base local"), marca(BaseDatos)},
        {QStringLiteral("candado"), Candado},
        {QStringLiteral("catálogo en uso"), marca(Catalogo)},
        {QStringLiteral("catálogo del programa"), marca(CatalogoPrograma)},
        {QStringLiteral("catálogo propio"),
         CatalogoPropio.isEmpty() ? QStringLiteral("(no se usa)") : marca(CatalogoPropio)},
        {QStringLiteral("base del Zaho"),
         marca(Host) + (HostPorAjuste ? QStringLiteral(" (KESTAL_HOST)") : QString())},
        {QStringLiteral("trabajo"), Trabajo},
        {QStringLiteral("ayuda"), En(Programa, QStringLiteral("help"))},
        {QStringLiteral("plantillas"), Programa},
    };
}
