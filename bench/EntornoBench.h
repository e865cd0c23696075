#pragma once

// What every benchmark sets up the same way: databases made from the scripts in the sources,
// the local database created and migrated from the catalogue as the program does at start-up,
// and a context open on it for one agent.
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "shell/Contexto.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

namespace EntornoBench {

inline const QString Agente = QStringLiteral("30712345671");

// A new database `archivo` with what the script `fuente` (a path inside the sources) creates;
// false when either cannot be opened.
inline bool Script(const QString& archivo,
                   const QString& fuente = QStringLiteral("catalogue/Si010002.sql")) {
    QSqlDatabase db;
    QFile(archivo).open(QIODevice::WriteOnly);
    if (!BaseMdb::Abrir(archivo, db).isEmpty()) return false;
    QFile script(QStringLiteral(KESTAL_FUENTES "/") + fuente);
    if (!script.open(QIODevice::ReadOnly)) return false;
    db.transaction();
    Consultas::EjecutarScript(db, QString::fromUtf8(script.readAll()));
    db.commit();
    db.close();
    return true;
}

// Creates or migrates the local database `local` from `catalogo`; on a failure prints the
// message and returns false.
inline bool CrearLocal(const QString& catalogo, const QString& local, clsMsgBoxGrabado& mensajes) {
    if (createdb::CrearMigrarBase(catalogo, local, mensajes)) return true;
    std::fprintf(stderr, "%s\n", qPrintable(mensajes.Ultimo()));
    return false;
}

// The catalogue `catalogo` made from the sources and the local database `local` migrated from
// it; on a failure prints why and returns false.
inline bool CrearBases(const QString& catalogo, const QString& local, clsMsgBoxGrabado& mensajes) {
    if (!Script(catalogo)) {
        std::fprintf(stderr, "no se pudo crear el catálogo %s\n", qPrintable(catalogo));
        return false;
    }
    return CrearLocal(catalogo, local, mensajes);
}

// Opens `ctx` on `local` with the catalogue linked, for `Agente`.
inline bool Abrir(Contexto& ctx, const QString& local, const QString& catalogo) {
    ctx.Zaho.Cuit = Agente;
    return BaseMdb::Abrir(local, ctx.Base).isEmpty() &&
           createdb::VinculoTodo(ctx.Base, catalogo).isEmpty();
}

// A temporary program folder with the catalogue and a migrated local database, and a context
// open on them for `Agente`.
struct Carpeta {
    QTemporaryDir dir;
    QString catalogo = dir.filePath(QStringLiteral("Si010002.mdb"));
    QString local = dir.filePath(QStringLiteral("Kestal.mdb"));
    clsMsgBoxGrabado mensajes;
    Contexto ctx{mensajes};

    // Builds the databases and opens the context; false (the reason printed) when a step failed.
    bool Preparar() { return CrearBases(catalogo, local, mensajes) && Abrir(ctx, local, catalogo); }
};

} // namespace EntornoBench
