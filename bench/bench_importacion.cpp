// Importing retention lines in the standard plain format with every check, against the sqlite3
// shell loading the same rows into a bare table. Prints both times in milliseconds and the ratio.
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "import_export/ClsFormatos.h"
#include "import_export/ProcesoImportacion.h"
#include "import_export/clsImport.h"
#include "shell/Contexto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Creates the catalogue file, opens it as a database and runs the catalogue script in one
// transaction; returns false when either the database or the script cannot be opened.
bool crearCatalogo(const QString& catalogo) {
    QSqlDatabase cat;
    QFile(catalogo).open(QIODevice::WriteOnly);
    if (!BaseMdb::Abrir(catalogo, cat).isEmpty()) return false;
    QFile script(QStringLiteral(KESTAL_FUENTES "/catalogue/Si010002.sql"));
    if (!script.open(QIODevice::ReadOnly)) return false;
    cat.transaction();
    Consultas::EjecutarScript(cat, QString::fromUtf8(script.readAll()));
    cat.commit();
    cat.close();
    return true;
}

// A valid CUIT (category 20) built from a number.
QString cuit(int n) {
    // The first 10 digits are "20" followed by 10000000 + n. For n = 0 that gives 2010000000; the
    // weighted sum is 2·5 + 1·3 = 13, 13 % 11 = 2, so the check digit is 9 and the result is
    // 20100000009.
    const QString base = QStringLiteral("20%1").arg(10000000 + n, 8, 10, QLatin1Char('0'));
    static const int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += base.at(i).digitValue() * pesos[i];
    const int digito = 11 - suma % 11;
    // A check digit of 10 does not fit in one digit, so that n yields an empty string and the
    // caller skips it.
    if (digito == 10) return {};
    return base + QString::number(digito == 11 ? 0 : digito);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int lineas = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString catalogo = dir.filePath("Si010002.mdb"), local = dir.filePath("Kestal.mdb");
    clsMsgBoxGrabado msg;
    if (!crearCatalogo(catalogo) || !createdb::CrearMigrarBase(catalogo, local, msg)) {
        std::fprintf(stderr, "no se pudo crear la base: %s\n", qPrintable(msg.Ultimo()));
        return 1;
    }
    Contexto ctx(msg);
    BaseMdb::Abrir(local, ctx.Base);
    createdb::VinculoTodo(ctx.Base, catalogo);
    ctx.Zaho.Cuit = QStringLiteral("30712345671");
    // Declaration 1 (March 2005) is where the import writes; it is made current after the subjects
    // are inserted.
    Consultas::Ejecutar(
        ctx.Base, "insert into DJDatos (CUIT, CodDJ, Año, mes, Secuencia, TipoDJ, SinMovimiento) "
                  "values ('30712345671', 1, 2005, 3, 0, 1, 0)");
    // A thousand subjects, as a large agent has.
    QStringList sujetos;
    ctx.Base.transaction();
    // n keeps growing until 1,000 CUITs are accepted. Skipped values of n do not use up a code, so
    // CodClieProv stays contiguous from 1 to 1000.
    for (int n = 0; sujetos.size() < 1000; ++n) {
        const QString c = cuit(n);
        if (c.isEmpty()) continue;
        Consultas::Ejecutar(ctx.Base,
                            "insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, "
                            "CuitProv, SituacionIB) "
                            "values ('30712345671', 0, ?, 'Sujeto', ?, 1)",
                            {qlonglong(sujetos.size() + 1), c});
        sujetos << c;
    }
    ctx.Base.commit();
    ctx.Sistema.CodDJ = 1;
    ctx.Sistema.CargarDJDesdeCodDJ();

    // The same rows as a plain file for the program and as a ';' file for the shell.
    const QString plano = dir.filePath("retenciones.txt"),
                  delimitado = dir.filePath("retenciones.csv");
    {
        QFile p(plano), d(delimitado);
        p.open(QIODevice::WriteOnly);
        d.open(QIODevice::WriteOnly);
        // Day 1 + i % 28 (i = 27 gives 28, i = 28 gives 01); constancia "0105" plus i in 9 digits;
        // the subject cycles through the 1,000; base 1000 to 1499 and importe 30 to 44, each
        // padded to 12 digits before ",00".
        for (int i = 1; i <= lineas; ++i) {
            const QString fecha =
                QStringLiteral("%1/03/2005").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
            const QString constancia = QStringLiteral("0105%1").arg(i, 9, 10, QLatin1Char('0'));
            const QString sujeto = sujetos.at(i % sujetos.size());
            const QString comprobante = QStringLiteral("%1").arg(i, 12, 10, QLatin1Char('0'));
            const QString base =
                QStringLiteral("%1,00").arg(1000 + i % 500, 12, 10, QLatin1Char('0'));
            const QString importe =
                QStringLiteral("%1,00").arg(30 + i % 15, 12, 10, QLatin1Char('0'));
            // The plain line puts the fields side by side with no separators, with "02", "2", a
            // space and "003,00" fixed, and ends in CRLF. The ';' line has the same values, with
            // an empty field in place of the space, and ends in LF.
            p.write((fecha + constancia + sujeto + "02" + "2" + " " + comprobante + base +
                     "003,00" + importe)
                        .toLatin1() +
                    "\r\n");
            d.write(QStringList{fecha, constancia, sujeto, "02", "2", "", comprobante, base,
                                "003,00", importe}
                        .join(';')
                        .toLatin1() +
                    "\n");
        }
    }

    clsImport param(ctx.Sistema, clsImport::Retenciones);
    ProcesoImportacion proceso(param, msg);
    proceso.CadaLineas = 1000;
    proceso.Progreso = [](qint64, qint64, long) { return true; };
    QElapsedTimer t;
    t.start();
    // Only this call is timed as the program's figure.
    const ResultadoImportacion r = proceso.Importar(*ClsFormatos(ctx.Base).Cargar(1), false, plano);
    const qint64 programa = t.elapsed();
    // Success requires every generated line to be loaded; on failure the error and the first 400
    // characters of the report are printed.
    if (!r.Exito || r.Cargadas != lineas) {
        std::fprintf(stderr, "la importación falló: %s %s\n", qPrintable(r.Error),
                     qPrintable(r.Texto.left(400)));
        return 1;
    }

    // For reference: the same rows written straight into the detail table (its indexes, prepared
    // inserts, one transaction, no reading or checks), in another declaration.
    t.restart();
    {
        // This runs in declaration 2, with constancias prefixed "0205"; its time is printed for
        // reference but is not used in the ratio.
        ctx.Base.transaction();
        QSqlQuery q(ctx.Base);
        q.prepare("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, "
                  "NroConstancia, TipoComprobante, "
                  "Letra, NroComprobante, CodClienteProv, BaseRetencion, Alicuota, Importe, "
                  "NroLote, FechaLote) "
                  "values ('30712345671', 2, ?, 2, '2005-03-01', ?, 2, '', ?, ?, 10000000, 3.0, "
                  "300000, 1, '2005-04-01')");
        for (int i = 1; i <= lineas; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QStringLiteral("0205%1").arg(i, 9, 10, QLatin1Char('0')));
            q.bindValue(2, QString::number(i));
            // Clients cycle through 1 to 1000, the codes the subjects were given.
            q.bindValue(3, 1 + i % 1000);
            q.exec();
        }
        ctx.Base.commit();
    }
    const qint64 directo = t.elapsed();
    const QString bare = dir.filePath("bare.db");
    // The shell writes to a new file, bare.db. The timer restarts before the process starts, so
    // starting the shell counts in its time.
    QProcess shell;
    shell.setProgram(QStringLiteral("sqlite3"));
    shell.setArguments({bare});
    t.restart();
    shell.start();
    if (!shell.waitForStarted()) {
        std::fprintf(stderr, "falta el programa sqlite3\n");
        return 1;
    }
    // The shell's input creates a 10-column table, sets ';' as the separator and imports the
    // delimited file. Closing the write channel ends that input, so the shell can finish.
    shell.write(("CREATE TABLE t (Fecha TEXT, NroConstancia TEXT, CUIT TEXT, Concepto INTEGER, "
                 "TipoComprobante INTEGER, "
                 "Letra TEXT, NroComprobante TEXT, Base TEXT, Alicuota TEXT, Importe TEXT);\n"
                 ".separator ;\n.import " +
                 delimitado + " t\n")
                    .toUtf8());
    shell.closeWriteChannel();
    // -1 waits with no timeout.
    shell.waitForFinished(-1);
    const qint64 sqlite = t.elapsed();
    QProcess cuenta;
    cuenta.start(QStringLiteral("sqlite3"), {bare, QStringLiteral("select count(*) from t")});
    cuenta.waitForFinished(-1);
    // A second shell prints the row count; toLong gives 0 when the output is not a number, and
    // that also fails the check below.
    const long filas = QString::fromUtf8(cuenta.readAllStandardOutput()).trimmed().toLong();
    if (filas != lineas) {
        std::fprintf(stderr, "el shell no cargó las filas\n");
        return 1;
    }
    std::printf("importacion de %d retenciones: %lld ms\n", lineas,
                static_cast<long long>(programa));
    std::printf("sqlite3 .import de las mismas filas: %lld ms\n", static_cast<long long>(sqlite));
    std::printf("referencia, las mismas filas insertadas sin lectura ni controles: %lld ms\n",
                static_cast<long long>(directo));
    // The ratio is the program's time over the shell's; 0.0 is printed when the shell's time
    // rounds to 0 ms.
    std::printf("razon: %.2f (objetivo <= 3)\n",
                sqlite > 0 ? double(programa) / double(sqlite) : 0.0);
    return 0;
}
