#include "common/CarpetaTrabajo.h"

#include "common/SalidaSegura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The start time of a process (clock ticks since boot), which tells a process from a later one
// that got the same id. "" when it cannot be read.
QByteArray Inicio(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray linea = stat.readAll();
    // The command name in parentheses may hold spaces: fields are counted after its end.
    const qsizetype fin = linea.lastIndexOf(')');
    if (fin < 0) return {};
    const QList<QByteArray> campos = linea.mid(fin + 2).split(' ');
    // Field 22 of the line, the 20th after the name.
    return campos.size() > 19 ? campos.at(19) : QByteArray();
}

const QString ArchivoProceso = QStringLiteral("proceso");

struct Carpeta {
    QString ruta;
    QString error;
    pid_t pid = 0; // the process the folder belongs to: a forked child makes its own

    void Crear() {
        pid = ::getpid();
        ruta.clear();
        error.clear();
        const QString base = CarpetaTrabajo::Base();
        QByteArray plantilla =
            QFile::encodeName(base + QLatin1Char('/') + QLatin1String(CarpetaTrabajo::Prefijo) +
                              QString::number(pid) + QStringLiteral("-XXXXXX"));
        // mkdtemp creates it 0700 under a name no one could have prepared.
        if (!::mkdtemp(plantilla.data())) {
            error = QStringLiteral("No se pudo crear la carpeta de trabajo: ") +
                    SalidaSegura::Causa(errno, QDir::toNativeSeparators(base));
            return;
        }
        ruta = QFile::decodeName(plantilla);
        QFile proceso(ruta + QLatin1Char('/') + ArchivoProceso);
        if (proceso.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            proceso.write(QByteArray::number(pid) + ' ' + Inicio(pid) + '\n');
    }
    ~Carpeta() {
        if (!ruta.isEmpty() && pid == ::getpid()) QDir(ruta).removeRecursively();
    }
};

Carpeta& Propia() {
    static Carpeta carpeta;
    if (carpeta.pid != ::getpid()) carpeta.Crear();
    return carpeta;
}

// Whether the run that owns a folder is gone: no process with its id, or one started at another
// time than the one recorded.
bool Muerto(const QString& ruta, qint64 pid) {
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return true;
    QFile proceso(ruta + QLatin1Char('/') + ArchivoProceso);
    if (!proceso.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> datos = proceso.readAll().trimmed().split(' ');
    const QByteArray ahora = Inicio(pid);
    return datos.size() == 2 && !datos.at(1).isEmpty() && !ahora.isEmpty() && datos.at(1) != ahora;
}
} // namespace

namespace {
QString& BaseFijada() {
    static QString base;
    return base;
}
} // namespace

void CarpetaTrabajo::FijarBase(const QString& carpeta) {
    BaseFijada() = carpeta;
}

QString CarpetaTrabajo::Base() {
    return BaseFijada().isEmpty() ? QDir::tempPath() : BaseFijada();
}

namespace {
const QString PrefijoAnotado = QStringLiteral("fuera-");

QString Nota(const QString& archivo) {
    const QString ruta = CarpetaTrabajo::Ruta();
    return ruta.isEmpty()
               ? QString()
               : ruta + QLatin1Char('/') + PrefijoAnotado + QFileInfo(archivo).fileName();
}
} // namespace

void CarpetaTrabajo::Anotar(const QString& archivo) {
    const QString nota = Nota(archivo);
    if (!nota.isEmpty()) QFile::link(QFileInfo(archivo).absoluteFilePath(), nota);
}

void CarpetaTrabajo::Olvidar(const QString& archivo) {
    const QString nota = Nota(archivo);
    if (!nota.isEmpty()) QFile::remove(nota);
}

bool CarpetaTrabajo::EsTemporalDeSalida(const QString& archivo) {
    static const QRegularExpression nombre(QStringLiteral("^\\..+\\.[0-9a-f]{16}\\.kestal$"));
    return nombre.match(QFileInfo(archivo).fileName()).hasMatch();
}

QString CarpetaTrabajo::Ruta(QString* error) {
    const Carpeta& c = Propia();
    if (error) *error = c.error;
    return c.ruta;
}

QString CarpetaTrabajo::Archivo(const QString& nombre, QString* error) {
    const QString ruta = Ruta(error);
    return ruta.isEmpty() ? QString() : ruta + QLatin1Char('/') + nombre;
}

int CarpetaTrabajo::Barrer() {
    static const QRegularExpression nombre(
        QStringLiteral("^%1(\\d+)-[A-Za-z0-9]{6}$").arg(QLatin1String(Prefijo)));
    const QDir base(Base());
    int barridas = 0;
    for (const QString& entrada :
         base.entryList({QLatin1String(Prefijo) + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden)) {
        const QRegularExpressionMatch m = nombre.match(entrada);
        if (!m.hasMatch()) continue;
        const qint64 pid = m.captured(1).toLongLong();
        if (pid == ::getpid()) continue;
        const QString ruta = base.filePath(entrada);
        // Only this user's own folders, never through a link someone planted.
        struct stat s {};
        if (::lstat(QFile::encodeName(ruta).constData(), &s) != 0 || !S_ISDIR(s.st_mode) ||
            s.st_uid != ::getuid())
            continue;
        if (!Muerto(ruta, pid)) continue;
        // Work files the dead run left beside destinations: only this user's, only by the name
        // the writer gives them.
        const QDir carpeta(ruta);
        for (const QFileInfo& nota : carpeta.entryInfoList(
                 {PrefijoAnotado + QLatin1Char('*')}, QDir::Files | QDir::System | QDir::Hidden)) {
            const QString temporal = nota.symLinkTarget();
            struct stat t {};
            if (nota.isSymLink() && EsTemporalDeSalida(temporal) &&
                ::lstat(QFile::encodeName(temporal).constData(), &t) == 0 && S_ISREG(t.st_mode) &&
                t.st_uid == ::getuid())
                QFile::remove(temporal);
        }
        if (QDir(ruta).removeRecursively()) ++barridas;
    }
    return barridas;
}
