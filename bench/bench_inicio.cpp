// Start-up on a large agent: the migration step and the opening of the local database when it
// already holds 100,000 retention lines. Prints the time of each step in milliseconds.
#include "EntornoBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The first argument is the number of lines to add; with none, 100,000.
    const int lineas = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString catalogo = dir.filePath("Si010002.mdb"), local = dir.filePath("Kestal.mdb");
    if (!EntornoBench::Script(catalogo)) return 1;
    clsMsgBoxGrabado msg;
    QElapsedTimer t;
    // Times only the first creation and migration, while the local database is still empty.
    t.start();
    if (!EntornoBench::CrearLocal(catalogo, local, msg)) return 1;
    const qint64 creacion = t.elapsed();

    QSqlDatabase db;
    BaseMdb::Abrir(local, db);
    db.transaction();
    QSqlQuery q(db);
    q.prepare(
        "insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, NroConstancia, "
        "TipoComprobante, Letra, NroComprobante, BaseRetencion, Alicuota, Importe, CodClienteProv) "
        "values ('30712345671', ?, ?, 1, '2005-03-10', ?, 1, 'A', ?, 10000000, 2.5, 250000, ?)");
    // Lines are spread over declarations 1 to 12 by 1 + i % 12. Declaration 3 gets the i with i %
    // 12 == 2, which is 8,334 of 100,000 lines.
    for (int i = 1; i <= lineas; ++i) {
        q.bindValue(0, 1 + i % 12);
        q.bindValue(1, i);
        q.bindValue(2, QString::number(i).rightJustified(13, '0'));
        q.bindValue(3, QString::number(i));
        q.bindValue(4, 1 + i % 500);
        q.exec();
    }
    db.commit();
    db.close();

    t.restart();
    // The same start-up step runs again, this time on a database that already holds the lines.
    if (!createdb::CrearMigrarBase(catalogo, local, msg)) return 1;
    const qint64 migracion = t.elapsed();
    t.restart();
    // Opening, linking the catalogue and counting declaration 3's lines are timed together as the
    // opening figure.
    BaseMdb::Abrir(local, db);
    createdb::VinculoTodo(db, catalogo);
    const int total =
        Consultas::Valor(db, "select count(*) from DedRetenciones where CUIT = ? and CodDJ = ?",
                         {"30712345671", 3})
            .toInt();
    const qint64 apertura = t.elapsed();
    std::printf("inicio: creación %lld ms; migración con %d líneas %lld ms; apertura y consulta "
                "de una DJ (%d líneas) %lld ms\n",
                static_cast<long long>(creacion), lineas, static_cast<long long>(migracion), total,
                static_cast<long long>(apertura));
    return 0;
}
