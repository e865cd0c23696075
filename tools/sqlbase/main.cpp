// kestal-sqlbase [--si-no-existe] SALIDA SCRIPT
// Writes the database SALIDA from the statements of the UTF-8 SQL file SCRIPT, in one
// transaction. With --si-no-existe an existing SALIDA is left alone.
#include "db/Consultas.h"
#include "db/ErrorBase.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <cstdio>

// Returns 0 when the database was written or skipped, 1 on a read, open or script failure, and 2
// on wrong usage.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // The flag may appear anywhere and more than once; removeAll drops every copy before the two
    // positional arguments are counted.
    const bool siNoExiste = args.removeAll(QStringLiteral("--si-no-existe")) > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: kestal-sqlbase [--si-no-existe] SALIDA SCRIPT\n");
        return 2;
    }
    const QString salida = args.at(0);
    if (siNoExiste && QFileInfo::exists(salida)) return 0;
    QFile script(args.at(1));
    if (!script.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no se puede leer %s\n", qPrintable(args.at(1)));
        return 1;
    }
    // The old file is deleted so the script runs against a new, empty database instead of adding
    // to the old one.
    QFile::remove(salida);
    int resultado = 0;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sqlbase"));
        db.setDatabaseName(salida);
        if (!db.open()) {
            std::fprintf(stderr, "no se puede crear %s\n", qPrintable(salida));
            return 1;
        }
        try {
            db.transaction();
            Consultas::EjecutarScript(db, QString::fromUtf8(script.readAll()));
            db.commit();
        } catch (const ErrorBase& e) {
            db.rollback();
            std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(1)), qPrintable(e.Descripcion()));
            resultado = 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sqlbase"));
    // The file is deleted only after the connection is removed, so it is no longer open when the
    // half-built database goes.
    if (resultado != 0) QFile::remove(salida);
    return resultado;
}
