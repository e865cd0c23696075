// The life of a large declaration: creating it, filling 100,000 retention lines through the
// retention screen's own write, copying it into a rectification and deleting that copy. Prints
// the time of each step in milliseconds.
#include "EntornoBench.h"
#include "common/Importe.h"
#include "common/Reloj.h"
#include "db/ErrorBase.h"
#include "db/Transaccion.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/ReglasDDJJ.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {
// Prints the step's name padded to 44 columns and the milliseconds on the timer; restart() also
// resets the timer, so each call measures only the time since the previous call.
void Paso(const char* nombre, QElapsedTimer& t) {
    std::printf("%-44s %8lld ms\n", nombre, static_cast<long long>(t.restart()));
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The first argument, if given, is the number of lines; atoi gives 0 for text that is not a
    // number, and then the run loads no lines.
    const int lineas = argc > 1 ? std::atoi(argv[1]) : 100000;
    EntornoBench::Carpeta carpeta;
    if (!carpeta.Preparar()) return 1;
    Contexto& ctx = carpeta.ctx;
    Reloj::Fijar(QDateTime(QDate(2005, 3, 10), QTime(9, 0)));
    try {
        // The agent's general data in the live register (CodDJ 0), written before the rules object
        // is built.
        Consultas::Ejecutar(ctx.Base,
                            "insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, "
                            "SedeDependencia, FirApellido) values (?, 0, 1, 1, 'Pérez')",
                            {ctx.Zaho.Cuit});
        ReglasDDJJ reglas(ctx.Sistema);
        QElapsedTimer t;
        t.start();
        // The new declaration's code is returned and is then made the current declaration before
        // the lines are written.
        const long original = reglas.CrearNueva({"200502", "0", "0", "1"});
        Paso("crear la declaracion", t);

        ctx.Sistema.CodDJ = original;
        ctx.Sistema.CargarDJDesdeCodDJ();
        {
            // The retention screen's write, in one transaction as an import of many lines does.
            Transaccion transaccion(ctx.Base);
            DatosRetencion d;
            d.Concepto = 1;
            d.Fecha = QDate(2005, 2, 10);
            d.TipoComprobante = 1;
            d.Letra = QStringLiteral("A");
            d.Base = Importe::DesdeCentavos(100000);
            d.Alicuota = 2.5;
            d.Monto = Importe::DesdeCentavos(2500);
            // Each line gets its own constancia (i padded to 13 digits, so 42 becomes
            // 0000000000042) and comprobante; clients cycle through 1 to 500 (i = 499 gives 500, i
            // = 500 gives 1).
            for (int i = 1; i <= lineas; ++i) {
                d.NroConstancia = QString::number(i).rightJustified(13, QLatin1Char('0'));
                d.NroComprobante = QString::number(i);
                d.CodClieProv = 1 + i % 500;
                ClsDedRetenciones::Escribir(ctx.Sistema, d, std::nullopt);
            }
            // This is reached only when no write threw, and the commit falls inside the timed
            // loading step.
            transaccion.Confirmar();
        }
        Paso(qPrintable(QStringLiteral("cargar %1 retenciones").arg(lineas)), t);

        const long rectificativa = reglas.CopiarActual(1);
        Paso("copiar en la rectificativa 1", t);
        // The count runs after the copy step's timer restarted, so its time is included in the
        // deletion step's figure.
        const qlonglong copiadas =
            Consultas::Valor(ctx.Base,
                             "select count(*) from DedRetenciones where CUIT = ? and CodDJ = ?",
                             {ctx.Zaho.Cuit, qlonglong(rectificativa)})
                .toLongLong();

        reglas.Eliminar(rectificativa);
        Paso("eliminar la rectificativa", t);
        // The copy must hold exactly as many lines as were loaded; otherwise the run ends with
        // code 1 once the deletion has been timed.
        if (copiadas != lineas) {
            std::fprintf(stderr, "la copia tiene %lld lineas\n", copiadas);
            return 1;
        }
    } catch (const ErrorBase& e) {
        // A database error ends the run with its description and exit code 1.
        std::fprintf(stderr, "%s\n", qPrintable(e.Descripcion()));
        return 1;
    }
    return 0;
}
