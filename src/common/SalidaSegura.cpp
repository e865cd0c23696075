/*
 * Writes go into the buffer pendiente and reach the descriptor through Volcar in 64 KiB blocks,
 * while enArchivo tracks the position already in the file. Abrir first tries an unnamed O_TMPFILE
 * in the destination's folder; if it cannot, it uses a hidden file with a random name noted with
 * CarpetaTrabajo. Confirmar then flushes, fsyncs, links an unnamed file under a hidden name,
 * closes it, renames it over the destination and syncs the folder. The first failure is kept in
 * error, and every later step checks Fallo(), so one error stops the chain and Confirmar ends in
 * Abandonar. Abrir must come before any write; once Confirmar has succeeded, calling it again
 * returns "" and does nothing.
 */
#include "common/SalidaSegura.h"

#include "common/CarpetaTrabajo.h"
#include "common/PuntoFallo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// writeData passes data to the system only once this much is pending.
constexpr qsizetype Bloque = 1 << 16;
// Set by SinArchivosAnonimos and shared by every SalidaSegura in the process.
bool sinAnonimos = false;

QByteArray Nativo(const QString& ruta) {
    return QFile::encodeName(ruta);
}

// A name no other run picks: hidden, beside the destination, with a random part.
QString NombreTemporal(const QString& archivo) {
    const QFileInfo fi(archivo);
    // The random part is a 64-bit system random number written as 16 hex digits, zero-padded.
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() +
           QStringLiteral(".%1.kestal")
               .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

// The rename is on disk only once the folder is.
void SincronizarCarpeta(const QString& carpeta) {
    // A failure to open or sync the folder is ignored, because the rename has already succeeded by
    // then.
    const int fd = ::open(Nativo(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

// Both paths are made absolute here, so a later change of the working directory does not move the
// destination.
SalidaSegura::SalidaSegura(const QString& archivo)
    : archivo(QFileInfo(archivo).absoluteFilePath()),
      carpeta(QDir::toNativeSeparators(QFileInfo(archivo).absolutePath())) {}

SalidaSegura::~SalidaSegura() {
    // An object dropped without confirming removes any named work file and leaves the destination
    // as it was.
    if (!confirmado) Abandonar();
}

QString SalidaSegura::Causa(int numero, const QString& carpeta) {
    switch (numero) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("No hay suficiente espacio en %1").arg(carpeta);
    case EFBIG:
        return QStringLiteral("El archivo supera el tamaño máximo que se puede escribir en %1")
            .arg(carpeta);
    case EROFS:
        return QStringLiteral("La carpeta %1 es de solo lectura").arg(carpeta);
    case EACCES:
    case EPERM:
        return QStringLiteral("No tiene permiso para escribir en la carpeta %1").arg(carpeta);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("No existe la carpeta %1").arg(carpeta);
    case EISDIR:
        return QStringLiteral("El destino es una carpeta");
    case ENAMETOOLONG:
        return QStringLiteral("El nombre del archivo es demasiado largo");
    case EIO:
        return QStringLiteral("Error de lectura o escritura en el dispositivo de %1").arg(carpeta);
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Hay demasiados archivos abiertos");
    default:
        return QStringLiteral("Error del sistema al escribir en %1: %2")
            .arg(carpeta, QString::fromLocal8Bit(std::strerror(numero)));
    }
}

void SalidaSegura::SinArchivosAnonimos(bool sin) {
    sinAnonimos = sin;
}

bool SalidaSegura::Fallar(const QString& motivo) {
    // Only the first failure is kept; later ones still return false but leave the message
    // unchanged.
    if (error.isEmpty())
        error = QStringLiteral("No se pudo escribir el archivo '%1': %2")
                    .arg(QDir::toNativeSeparators(archivo), motivo);
    return false;
}

bool SalidaSegura::FalloSistema(int numero) {
    return Fallar(Causa(numero, carpeta));
}

bool SalidaSegura::Abrir() {
    // Calling Abrir again on an open device does nothing.
    if (fd >= 0) return true;
    const QByteArray nativo = Nativo(archivo);
    struct stat previo {};
    // lstat is used, not stat, so a symbolic link at the destination is seen as a link: its
    // target's mode is not copied, and the rename later replaces the link itself.
    const bool existe = ::lstat(nativo.constData(), &previo) == 0;
    if (existe && S_ISDIR(previo.st_mode)) return FalloSistema(EISDIR);
    // A file without a name vanishes with the process: a killed run leaves nothing to sweep.
    if (sinAnonimos)
        errno = EOPNOTSUPP;
    else
        fd = ::open(Nativo(carpeta).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    // sinNombre records which way succeeded; the link in Confirmar and the sweep bookkeeping in
    // Abandonar both depend on it.
    sinNombre = fd >= 0;
    // Only these errors, which mean an unnamed file cannot be made here (or that sinAnonimos
    // forced EOPNOTSUPP), lead to a named file; any other error, such as EACCES, fails at once.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // Because of O_EXCL a name clash gives EEXIST, the only error that retries with a new
        // random name, up to 100 times; O_NOFOLLOW refuses a link placed at that name.
        for (int intento = 0; fd < 0 && intento < 100; ++intento) {
            temporal = NombreTemporal(archivo);
            // Noted before it exists: a kill at any later moment leaves it to the sweep.
            CarpetaTrabajo::Anotar(temporal);
            fd = ::open(Nativo(temporal).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) break;
            // errno is saved around Olvidar so that the error reported is the one from open.
            const int numero = errno;
            CarpetaTrabajo::Olvidar(temporal);
            errno = numero;
            if (numero != EEXIST) break;
        }
        if (fd < 0) temporal.clear();
    }
    if (fd < 0) return FalloSistema(errno);
    // A file that is replaced keeps its permissions; a new one gets the usual ones.
    if (existe && S_ISREG(previo.st_mode)) ::fchmod(fd, previo.st_mode & 07777);
    pendiente.reserve(Bloque);
    // Unbuffered: QIODevice adds no buffer of its own, so pendiente is the only one.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    PuntoFallo::Pasar(QStringLiteral("SalidaSegura.abierta"));
    return true;
}

bool SalidaSegura::Volcar() {
    if (Fallo()) return false;
    const char* p = pendiente.constData();
    qsizetype resta = pendiente.size();
    // write may take only part of the buffer, so the loop goes on from where it stopped and
    // retries after EINTR.
    while (resta > 0) {
        const ssize_t n = ::write(fd, p, size_t(resta));
        if (n < 0) {
            if (errno == EINTR) continue;
            // On failure the pending bytes are dropped; since the error is kept, no later write or
            // Confirmar goes ahead.
            pendiente.clear();
            return FalloSistema(errno);
        }
        // A write of zero bytes is treated as a full disk, so the loop cannot spin.
        if (n == 0) {
            pendiente.clear();
            return FalloSistema(ENOSPC);
        }
        p += n;
        resta -= n;
        enArchivo += n;
    }
    pendiente.clear();
    return true;
}

qint64 SalidaSegura::writeData(const char* datos, qint64 largo) {
    if (fd < 0 || Fallo()) return -1;
    // Reports largo as written before the bytes reach the file, so a disk error may only appear on
    // a later write or at Confirmar.
    pendiente.append(datos, largo);
    if (pendiente.size() >= Bloque && !Volcar()) return -1;
    return largo;
}

bool SalidaSegura::seek(qint64 pos) {
    // Pending bytes are flushed first, so they land at the old position before the descriptor
    // moves.
    if (fd < 0 || !Volcar()) return false;
    const off_t r = ::lseek(fd, off_t(pos), SEEK_SET);
    if (r < 0) return FalloSistema(errno);
    // enArchivo follows the descriptor's position, so after a seek back it is no longer the file's
    // length.
    enArchivo = r;
    return QIODevice::seek(pos);
}

qint64 SalidaSegura::size() const {
    struct stat s {};
    const qint64 enDisco = (fd >= 0 && ::fstat(fd, &s) == 0) ? qint64(s.st_size) : 0;
    // After a seek back the file can be longer than the position plus pending bytes, so the larger
    // of the two is the size.
    return qMax(enDisco, enArchivo + pendiente.size());
}

void SalidaSegura::Cerrar() {
    // The QIODevice side closes first, then the descriptor; fd set to -1 marks the device closed
    // for every other method.
    if (isOpen()) QIODevice::close();
    if (fd >= 0) ::close(fd);
    fd = -1;
}

void SalidaSegura::Abandonar() {
    Cerrar();
    pendiente.clear();
    if (!temporal.isEmpty()) {
        ::unlink(Nativo(temporal).constData());
        if (!sinNombre) CarpetaTrabajo::Olvidar(temporal);
    }
    temporal.clear();
}

QString SalidaSegura::Confirmar() {
    if (confirmado) return {};
    // Confirmar without a successful Abrir fails with a message instead of touching the
    // destination.
    if (fd < 0 && !Fallo()) Fallar(QStringLiteral("el archivo no está abierto"));
    // fsync comes before the rename, so the new contents are on disk before the name points at
    // them.
    if (!Fallo() && Volcar()) {
        if (::fsync(fd) != 0) FalloSistema(errno);
    }
    if (!Fallo()) {
        PuntoFallo::Pasar(QStringLiteral("ArchivoSeguro.antesDeReemplazar"));
        if (sinNombre) {
            // The synced file gets a hidden name just before it takes the destination's.
            const QByteArray enProc = "/proc/self/fd/" + QByteArray::number(fd);
            // Same rule as in Abrir: EEXIST retries with a new random name, up to 100 times, and
            // any other error stops.
            for (int intento = 0; temporal.isEmpty() && intento < 100; ++intento) {
                const QString nombre = NombreTemporal(archivo);
                const QByteArray n = Nativo(nombre);
                int r = ::linkat(AT_FDCWD, enProc.constData(), AT_FDCWD, n.constData(),
                                 AT_SYMLINK_FOLLOW);
                if (r != 0 && errno == ENOENT)
                    r = ::linkat(fd, "", AT_FDCWD, n.constData(), AT_EMPTY_PATH);
                if (r == 0)
                    temporal = nombre;
                else if (errno != EEXIST) {
                    FalloSistema(errno);
                    break;
                }
            }
        }
    }
    if (!Fallo()) {
        // close can report an error from earlier writes, so its result is checked before the
        // rename.
        const int cerrado = ::close(fd);
        fd = -1;
        if (cerrado != 0) FalloSistema(errno);
    }
    // rename replaces whatever the destination name holds in one step; if it fails, the
    // destination is left untouched.
    if (!Fallo() && ::rename(Nativo(temporal).constData(), Nativo(archivo).constData()) != 0)
        FalloSistema(errno);
    if (Fallo()) {
        // Abandonar removes the named work file, so a failed Confirmar leaves nothing beside the
        // destination.
        Abandonar();
        return error;
    }
    // After the rename the work name no longer exists, so it is dropped from the sweep list; an
    // unnamed file was never on it.
    if (!sinNombre) CarpetaTrabajo::Olvidar(temporal);
    temporal.clear();
    confirmado = true;
    Cerrar();
    SincronizarCarpeta(carpeta);
    return {};
}
