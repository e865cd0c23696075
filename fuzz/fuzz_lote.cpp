// kestal-lote's command line: the input is the words after the program name, one per line (the
// CUIT of the fixture's agent goes first unless the input starts with a line "@"), run on a
// fresh program folder exactly as the command runs them. Every run ends with one of the exit
// statuses, and a refusal says why. Words naming a path outside the work folder are skipped, so
// a run never writes beyond it.

#include "ComunFuzz.h"

#include "lote/Lote.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Carpeta {
    QTemporaryDir dir;
    QByteArray catalogo, local, host;
    Carpeta() {
        fuzz::Entorno& e = fuzz::Entorno::Uno();
        e.ctx.Base.close();
        catalogo = Leer(e.carpeta.Catalogo());
        local = Leer(e.carpeta.BaseLocal());
        host = Leer(e.carpeta.Host());
        fuzz::Exigir(!catalogo.isEmpty() && !local.isEmpty() && !host.isEmpty(),
                     QStringLiteral("faltan las bases del entorno"));
    }
    QString Programa() const { return dir.filePath(QStringLiteral("Kestal")); }
    QString Trabajo() const { return dir.filePath(QStringLiteral("trabajo")); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo > 4096) return -1;
    static Carpeta c;
    QStringList palabras = QString::fromUtf8(reinterpret_cast<const char*>(datos), qsizetype(largo))
                               .split(QLatin1Char('\n'));
    // Relative names stay in the work folder: no absolute path, no way up, no home folder.
    for (const QString& p : palabras)
        if (p.startsWith(QLatin1Char('/')) || p.startsWith(QLatin1Char('~')) ||
            p.contains(QLatin1Char('\\')) ||
            p.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            return -1;
    if (!palabras.isEmpty() && palabras.first() == QLatin1String("@"))
        palabras.removeFirst();
    else
        palabras.prepend(fuzz::Entorno::Agente);

    QDir(c.Programa()).removeRecursively();
    QDir(c.Trabajo()).removeRecursively();
    QDir(c.dir.path()).mkpath(QStringLiteral("Kestal"));
    QDir(c.dir.path()).mkpath(QStringLiteral("trabajo"));
    fuzz::Escribir(c.Programa() + QStringLiteral("/Si010002.mdb"), c.catalogo);
    fuzz::Escribir(c.Programa() + QStringLiteral("/Kestal.mdb"), c.local);
    fuzz::Escribir(c.dir.filePath(QStringLiteral("Torv.mdb")), c.host);

    QString textoSalida, textoErrores;
    QTextStream salida(&textoSalida), errores(&textoErrores);
    // Relative names the verbs write (PDFs, export files, presentation folders) land in the work
    // folder; the fuzzer's own folder is back before it reads or writes its corpus.
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(c.Trabajo());
    const int estado = EjecutarLote(palabras, c.Programa(), salida, errores);
    QDir::setCurrent(anterior);
    fuzz::Exigir(estado >= LoteHecho && estado <= LoteConRechazos,
                 QStringLiteral("estado de salida %1").arg(estado));
    if (estado == LoteRechazado || estado == LoteUsoIncorrecto)
        fuzz::Exigir(!textoErrores.trimmed().isEmpty(),
                     QStringLiteral("rechazo sin mensaje, estado %1").arg(estado));
    return 0;
}
