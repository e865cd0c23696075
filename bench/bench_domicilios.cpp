// An address edit on a large register: open one client's address (the backup is taken), change
// it, save it and accept the client. Run on registers of growing size; the time of the edit must
// not grow with the register. Prints one line per size, in milliseconds.
#include "EntornoBench.h"
#include "register/ClsDomicilios.h"
#include "register/SetDomicilioValdora.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
using EntornoBench::Agente;

// The register: `clientes` clients of the live register, each with one address.
void Llenar(QSqlDatabase db, int clientes) {
    db.transaction();
    QSqlQuery cliente(db), domicilio(db);
    cliente.prepare(QStringLiteral("insert into EmpProClie (CUIT, CodDJ, CodClieProv, "
                                   "ApellidoYNombre, CuitProv) values (?, 0, ?, ?, ?)"));
    domicilio.prepare(QStringLiteral(
        "insert into Domicilios (CUIT, CodDJ, \"CodDueño\", CodReferencia, CodDomicilio, "
        "CodTipoDomicilio, Calle, Numero, Localidad, CodPostal, CodProvincia) values (?, 0, 3, ?, "
        "?, 0, ?, 100, 'Villa Serena', '5500', 16)"));
    for (int i = 1; i <= clientes; ++i) {
        cliente.addBindValue(Agente);
        cliente.addBindValue(i);
        cliente.addBindValue(QStringLiteral("Cliente %1").arg(i));
        cliente.addBindValue(QStringLiteral("20%1").arg(i, 9, 10, QLatin1Char('0')));
        cliente.exec();
        domicilio.addBindValue(Agente);
        domicilio.addBindValue(i);
        domicilio.addBindValue(i);
        domicilio.addBindValue(QStringLiteral("Calle %1").arg(i));
        domicilio.exec();
    }
    db.commit();
}

// One edit of the client in the middle of the register, as the screens run it; the median of
// `veces` edits in milliseconds, or -1 when a step failed.
double Edicion(Contexto& ctx, int clientes, int veces) {
    QList<qint64> tiempos;
    for (int v = 0; v < veces; ++v) {
        ClsDomicilios d;
        SetDomicilioValdora(ctx.Sistema, d, clientes / 2 + 1, 3, 0, QStringLiteral("0"), true);
        QElapsedTimer t;
        t.start();
        d.TomarCopia();
        const QList<long> codigos = d.CodigosDelDueño();
        if (codigos.size() != 1) return -1;
        DomicilioEditado e = d.Leer(codigos.first());
        e.Textos[2] = QStringLiteral("Cambiada %1").arg(v);
        if (!d.Validar(e).Valida()) return -1;
        d.Guardar(e);
        d.CommitearCopia();
        tiempos << t.nsecsElapsed();
    }
    std::sort(tiempos.begin(), tiempos.end());
    return double(tiempos[tiempos.size() / 2]) / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> tamaños;
    for (int i = 1; i < argc; ++i)
        tamaños << std::atoi(argv[i]);
    if (tamaños.isEmpty()) tamaños = {1000, 100000};
    for (const int clientes : tamaños) {
        EntornoBench::Carpeta carpeta;
        if (!carpeta.Preparar()) return 1;
        Contexto& ctx = carpeta.ctx;
        Llenar(ctx.Base, clientes);
        // The figure is the work of the edit: the disk syncs of its commits cost the same at
        // every size and, on a shared machine, only add noise.
        Consultas::Ejecutar(ctx.Base, QStringLiteral("pragma synchronous = off"));
        try {
            const double ms = Edicion(ctx, clientes, 21);
            if (ms < 0) {
                std::fprintf(stderr, "la edición no encontró o no aceptó el domicilio\n");
                return 1;
            }
            std::printf("domicilios: editar el domicilio de un cliente con %d clientes: %.2f ms "
                        "(mediana de 21)\n",
                        clientes, ms);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        ctx.Base.close();
    }
    return 0;
}
