// The table update: the input is the update database the user picks in "Actualización de
// Tablas", handed with the program's list of tables to a fresh copy of the catalogue. On a
// refusal the catalogue keeps its bytes exactly; on success it is a sound database, and no
// backup is left beside it.

#include "ComunFuzz.h"

#include "db/createdb.h"
#include "shell/ClsZaho.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Integridad(const QString& ruta) {
    QString resultado;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integridad-fuzz"));
        db.setDatabaseName(ruta);
        if (!db.open()) {
            resultado = QStringLiteral("no abre");
        } else {
            QSqlQuery q(db);
            q.exec(QStringLiteral("pragma integrity_check"));
            while (q.next())
                resultado += q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("integridad-fuzz"));
    return resultado;
}

struct Carpeta {
    QTemporaryDir dir;
    QByteArray catalogo;
    Carpeta() {
        fuzz::Entorno& e = fuzz::Entorno::Uno();
        e.ctx.Base.close();
        catalogo = Leer(e.carpeta.Catalogo());
        fuzz::Exigir(!catalogo.isEmpty(), QStringLiteral("falta el catálogo"));
        QDir(dir.path()).mkpath(QStringLiteral("Kestal"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo > 65536) return -1;
    static Carpeta c;
    const QString catalogo = c.dir.filePath(QStringLiteral("Kestal/Si010002.mdb"));
    const QString respaldo = createdb::PathRespaldoCatalogo(catalogo);
    const QString archivo = c.dir.filePath(QStringLiteral("actualizacion.mdb"));
    for (const QString& ruta : {catalogo, respaldo, archivo})
        for (const QString& fin : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                   QStringLiteral("-shm")})
            QFile::remove(ruta + fin);
    fuzz::Escribir(catalogo, c.catalogo);
    fuzz::Escribir(archivo, QByteArray(reinterpret_cast<const char*>(datos), qsizetype(largo)));

    ClsZaho zaho(fuzz::Entorno::Uno().mensaje);
    const QString error =
        zaho.ActualizarBaseSistemas(catalogo, archivo, ClsZaho::TablasActualizables);
    if (!error.isEmpty()) {
        fuzz::Exigir(Leer(catalogo) == c.catalogo,
                     QStringLiteral("una actualización rechazada cambió el catálogo: ") + error);
    } else {
        const QString integridad = Integridad(catalogo);
        fuzz::Exigir(integridad == QLatin1String("ok"),
                     QStringLiteral("catálogo actualizado dañado: ") + integridad);
    }
    fuzz::Exigir(!QFile::exists(respaldo), QStringLiteral("quedó el respaldo del catálogo"));
    return 0;
}
