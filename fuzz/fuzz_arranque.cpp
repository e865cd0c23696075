// The unscrambler and the start-up's database checks on arbitrary file bytes. The input's first
// byte chooses which file of a fresh program folder the rest becomes: the host's database, the
// local database or the catalogue; then the program starts as the batch command does (lock,
// agent from the host, create or migrate, open, attach). The start-up either succeeds or
// refuses with a message; a file that is not scrambled is never changed by the unscrambler.

#include "ComunFuzz.h"

#include "db/BaseMdb.h"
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
    RegistroLote verbos;
    Carpeta() {
        fuzz::Entorno& e = fuzz::Entorno::Uno();
        e.ctx.Base.close();
        catalogo = Leer(e.carpeta.Catalogo());
        local = Leer(e.carpeta.BaseLocal());
        host = Leer(e.carpeta.Host());
        fuzz::Exigir(!catalogo.isEmpty() && !local.isEmpty() && !host.isEmpty(),
                     QStringLiteral("faltan las bases del entorno"));
        QDir(dir.path()).mkpath(QStringLiteral("Kestal"));
        // A verb that does nothing: the run is the start-up alone.
        verbos.Agregar({QStringLiteral("nada"), QStringLiteral("  nada"),
                        [](SesionLote&, const QStringList&) { return int(LoteHecho); }});
    }
    QString Programa() const { return dir.filePath(QStringLiteral("Kestal")); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo < 1 || largo > 65536) return -1;
    static Carpeta c;
    const QByteArray bytes(reinterpret_cast<const char*>(datos) + 1, qsizetype(largo) - 1);
    const int cual = datos[0] % 3;
    const QString catalogo = c.Programa() + QStringLiteral("/Si010002.mdb");
    const QString local = c.Programa() + QStringLiteral("/Kestal.mdb");
    const QString host = c.dir.filePath(QStringLiteral("Torv.mdb"));
    for (const QString& ruta : {catalogo, local, host}) {
        QFile::remove(ruta);
        QFile::remove(ruta + QStringLiteral("-journal"));
        QFile::remove(ruta + QStringLiteral("-wal"));
        QFile::remove(ruta + QStringLiteral("-shm"));
    }
    QFile::remove(c.Programa() + QStringLiteral("/Sistema1.mdb"));
    fuzz::Escribir(catalogo, cual == 2 ? bytes : c.catalogo);
    fuzz::Escribir(local, cual == 1 ? bytes : c.local);
    fuzz::Escribir(host, cual == 0 ? bytes : c.host);

    // The unscrambler on its own: its own inverse, and a no-op on a file that is not scrambled.
    const QString copia = c.dir.filePath(QStringLiteral("copia.mdb"));
    fuzz::Escribir(copia, bytes);
    const bool encriptada = BaseMdb::EstaEncriptada(copia);
    fuzz::Exigir(BaseMdb::EncriptoDesencripto(copia), QStringLiteral("no se pudo desencriptar"));
    if (encriptada)
        fuzz::Exigir(!BaseMdb::EstaEncriptada(copia),
                     QStringLiteral("sigue encriptada tras desencriptarla"));
    fuzz::Exigir(BaseMdb::EncriptoDesencripto(copia), QStringLiteral("no se pudo encriptar"));
    fuzz::Exigir(Leer(copia) == bytes, QStringLiteral("encriptar dos veces cambió el archivo"));

    QString textoSalida, textoErrores;
    QTextStream salida(&textoSalida), errores(&textoErrores);
    const int estado = EjecutarLote({fuzz::Entorno::Agente, QStringLiteral("nada")}, c.Programa(),
                                    salida, errores, &c.verbos);
    fuzz::Exigir(estado == LoteHecho || estado == LoteRechazado,
                 QStringLiteral("estado de arranque %1").arg(estado));
    if (estado != LoteHecho)
        fuzz::Exigir(!textoErrores.trimmed().isEmpty(),
                     QStringLiteral("arranque rechazado sin mensaje"));
    if (cual == 0 && !encriptada)
        fuzz::Exigir(Leer(host) == bytes,
                     QStringLiteral("el arranque cambió la base del anfitrión"));
    return 0;
}
