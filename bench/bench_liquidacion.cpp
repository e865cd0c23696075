// Opening the liquidation of a large declaration: the sums of 1,000, 10,000 and 100,000
// retention lines (with other declarations' lines in the same table) and the interest of the
// amount owed. Prints the time of each size in milliseconds and its ratio to the smallest.
#include "EntornoBench.h"
#include "common/Importe.h"
#include "common/Reloj.h"
#include "liquidation/ClsLiquidacion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {
using EntornoBench::Agente;

// `lineas` retention lines in declaration `codDJ`.
void Llenar(QSqlDatabase& db, long codDJ, int lineas) {
    db.transaction();
    Consultas::Ejecutar(db,
                        "insert into DJDatos (CUIT, CodDJ, \"Año\", mes, Secuencia, TipoDJ) "
                        "values (?, ?, 2005, 3, 0, 1)",
                        {Agente, qlonglong(codDJ)});
    QSqlQuery q(db);
    q.prepare(
        "insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Importe) values (?, ?, ?, ?)");
    for (int i = 1; i <= lineas; ++i) {
        q.bindValue(0, Agente);
        q.bindValue(1, qlonglong(codDJ));
        q.bindValue(2, i);
        q.bindValue(3, qlonglong(12345 + i % 977));
        q.exec();
    }
    db.commit();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EntornoBench::Carpeta carpeta;
    if (!carpeta.Preparar()) return 1;
    Contexto& ctx = carpeta.ctx;
    Reloj::Fijar(QDateTime(QDate(2005, 4, 8), QTime(10, 0)));

    const int tamaños[] = {1000, 10000, 100000};
    double base = 0;
    for (int i = 0; i < 3; ++i) {
        Llenar(ctx.Base, i + 1, tamaños[i]);
        ctx.Sistema.CodDJ = i + 1;
        ctx.Sistema.CargarDJDesdeCodDJ();
        QElapsedTimer t;
        t.start();
        const int vueltas = 20;
        Importe total;
        for (int v = 0; v < vueltas; ++v) {
            ClsLiquidacion l(ctx.Sistema);
            l.CargarDatos();
            l.MontoCancelar = l.FavorRentas();
            l.FechaVencimiento = QDate(2005, 4, 15);
            l.FechaPago = QDate(2005, 5, 8);
            l.Recalcular();
            total = l.Ingresar();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6 / vueltas;
        if (i == 0) base = ms;
        std::printf("liquidación de %6d líneas: %8.3f ms (x%.1f de 1.000 líneas), total %s\n",
                    tamaños[i], ms, ms / base, qPrintable(total.Formatear()));
    }
    return 0;
}
