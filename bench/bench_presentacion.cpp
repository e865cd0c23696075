// Writing the presentation file body of a retention declaration of 1,000, 10,000 and 100,000
// lines, against a plain fwrite loop of the same records. Prints the time of each and the ratio.
#include "EntornoBench.h"
#include "presentation/ClsGenerarDJ.h"
#include "presentation/GrabadorRegistros.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {
// Processor time of this process: on a machine shared with builds, the wall clock also counts
// other programs' turns.
qint64 Cpu() {
    // CLOCK_PROCESS_CPUTIME_ID counts the processor time used by all of this process's threads;
    // seconds and nanoseconds are combined into one nanosecond count.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

using EntornoBench::Agente;

// Declaration 5 gets its header, the agent's general data, a liquidation, 500 subjects in the live
// register (CodDJ 0) and `lineas` retention lines, all in one transaction.
void Llenar(QSqlDatabase& db, int lineas) {
    db.transaction();
    Consultas::Ejecutar(db,
                        "insert into DJDatos (CUIT, CodDJ, \"Año\", mes, Secuencia, TipoDJ, "
                        "FCreacion) values (?, 5, 2005, 3, 0, 1, '2005-04-02 10:00:00')",
                        {Agente});
    Consultas::Ejecutar(db,
                        "insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, FirApellido) "
                        "values (?, 5, 1, 'Pérez')",
                        {Agente});
    Consultas::Ejecutar(db,
                        "insert into DJLiquidacion (CUIT, CodDJ, MontoIngresar, CapitalIngresar, "
                        "FechaVencimiento, FechaPago) values (?, 5, 10000000, 10100000, "
                        "'2005-04-15', '2005-05-10')",
                        {Agente});
    QSqlQuery s(db);
    s.prepare("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, NroIB, "
              "SituacionIB, EsConvenio) values (?, 0, ?, ?, ?, '9161234567', 0, ?)");
    // Subject i gets CuitProv "20" plus i in 9 digits (7 gives 20000000007); EsConvenio is 1 for
    // odd i and 0 for even i.
    for (int i = 1; i <= 500; ++i) {
        s.bindValue(0, Agente);
        s.bindValue(1, i);
        s.bindValue(2, QStringLiteral("Sujeto número %1").arg(i));
        s.bindValue(3, QStringLiteral("20%1").arg(i, 9, 10, QLatin1Char('0')));
        s.bindValue(4, i % 2);
        s.exec();
    }
    QSqlQuery q(db);
    q.prepare("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, "
              "NroConstancia, TipoComprobante, Letra, NroComprobante, BaseRetencion, Alicuota, "
              "Importe, CodClienteProv) values (?, 5, ?, ?, '2005-03-10', ?, 1, 'A', ?, "
              "12345678, 2.5, 308642, ?)");
    // Concepto cycles 1 to 7 through 1 + i % 7; the client 1 + i % 500 is always one of the 500
    // subjects above.
    for (int i = 1; i <= lineas; ++i) {
        q.bindValue(0, Agente);
        q.bindValue(1, i);
        q.bindValue(2, 1 + i % 7);
        q.bindValue(3, QString::number(i).rightJustified(13, '0'));
        q.bindValue(4, QString::number(i));
        q.bindValue(5, 1 + i % 500);
        q.exec();
    }
    db.commit();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The catalogue lives in a "Kestal" subfolder, and that same folder is later passed to
    // Zaho.Cargar as the program folder.
    const QString programa = dir.filePath("Kestal");
    QDir().mkpath(programa);
    const QString catalogo = QDir(programa).filePath("Si010002.mdb");
    // Torv.mdb is made from a test script in the parent of the program folder; either failure ends
    // the run.
    if (!EntornoBench::Script(catalogo) ||
        !EntornoBench::Script(dir.filePath("Torv.mdb"), "tests/support/Torv_prueba.sql")) {
        std::fprintf(stderr, "no se pudieron crear las bases\n");
        return 1;
    }
    // Each size gets its own local database (Kestal1000.mdb and so on), created and migrated
    // fresh.
    for (const int lineas : {1000, 10000, 100000}) {
        const QString local = QDir(programa).filePath(QStringLiteral("Kestal%1.mdb").arg(lineas));
        clsMsgBoxGrabado mensajes;
        if (!EntornoBench::CrearLocal(catalogo, local, mensajes)) return 1;
        Contexto ctx(mensajes);
        BaseMdb::Abrir(local, ctx.Base);
        createdb::VinculoTodo(ctx.Base, catalogo);
        Llenar(ctx.Base, lineas);
        // A failure to load the agent's data from the program folder ends the run with code 1.
        if (!ctx.Zaho.Cargar(Agente, programa)) return 1;
        ctx.Sistema.CodDJ = 5;
        ctx.Sistema.CargarDJDesdeCodDJ();

        const QString cuerpo = dir.filePath(QStringLiteral("cuerpo%1").arg(lineas));
        QElapsedTimer t;
        t.start();
        // Both clocks start before the generator and the file writer are built, so building them
        // is counted too.
        const qint64 cpu0 = Cpu();
        ClsGenerarDJ gen(ctx.Sistema, ctx.Zaho,
                         {QStringLiteral("123456"), Importe::DesdeUnidades(1000),
                          Importe::DesdeUnidades(10), 1});
        GrabadorRegistros g(cuerpo);
        gen.GenerarArchivoDJ(g, mensajes);
        // Closing the writer is inside the measured span, so flushing the file is part of the
        // generation time.
        g.Cerrar();
        const qint64 generacion = t.nsecsElapsed();
        const qint64 cpuGeneracion = Cpu() - cpu0;

        // The same records written by a bare loop, one fwrite per record.
        QFile leido(cuerpo);
        leido.open(QIODevice::ReadOnly);
        // Splitting on '\n' leaves an empty last piece when the file ends in a newline; the loop
        // skips empty pieces and writes each record back with its own '\n'.
        const QList<QByteArray> registros = leido.readAll().split('\n');
        const QString copia = dir.filePath(QStringLiteral("fwrite%1").arg(lineas));
        t.restart();
        const qint64 cpu1 = Cpu();
        std::FILE* f = std::fopen(copia.toLocal8Bit().constData(), "wb");
        for (const QByteArray& r : registros) {
            if (r.isEmpty()) continue;
            std::fwrite(r.constData(), 1, size_t(r.size()), f);
            std::fputc('\n', f);
        }
        std::fclose(f);
        const qint64 plano = t.nsecsElapsed();
        const qint64 cpuPlano = Cpu() - cpu1;
        // qMax with 1 keeps the ratios from dividing by zero when the fwrite loop measures 0 ns;
        // the byte count is the size of the generated body.
        std::printf("presentacion: %6d líneas, %8lld bytes: generación %7.1f ms (cpu %7.1f), "
                    "fwrite %6.2f ms (cpu %6.2f), razón %.0f (cpu %.0f)\n",
                    lineas, static_cast<long long>(leido.size()), generacion / 1e6,
                    cpuGeneracion / 1e6, plano / 1e6, cpuPlano / 1e6,
                    double(generacion) / double(qMax<qint64>(plano, 1)),
                    double(cpuGeneracion) / double(qMax<qint64>(cpuPlano, 1)));
        // The database is closed before the next size opens its own.
        ctx.Base.close();
    }
    return 0;
}
