#include "lote/LoteAgente.h"

#include "common/CarpetaTrabajo.h"
#include "common/PuntoFallo.h"
#include "common/Reloj.h"
#include "support/DiscoLleno.h"
#include "support/HerramientasPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

void Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

QStringList Archivos(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

QStringList CarpetasDe(qint64 pid) {
    return QDir(QDir::tempPath())
        .entryList({QString(CarpetaTrabajo::Prefijo) + QString::number(pid) + "-*"}, QDir::Dirs);
}
} // namespace

// A liquidated retention declaration of March 2005 (CodDJ 5, one line) and an interest voucher;
// the program folder holds the encryption program, its key, the packing library and the
// templates, so that every verb that writes a file can run.
class LoteArchivos : public LoteAgente {
protected:
    void SetUp() override {
        if (const QString falta = CopiarComponentesAgencia(); !falta.isEmpty())
            GTEST_SKIP() << falta.toStdString() << " not built";
        for (const char* plantilla : {"f_ppago.rpt", "v_int.rpt"})
            ASSERT_TRUE(QFile::copy(HerramientasPrueba::Reportes() + "/" + plantilla,
                                    carpeta.Programa() + "/" + plantilla));
        Reloj::Fijar(QDateTime(QDate(2005, 4, 8), QTime(10, 0)));
        ASSERT_EQ(Correr({"formatos"}).Estado, LoteHecho);
        DeclaracionMarzo2005ConUnaLinea();
        Sql("insert into VolIntereses (CUIT, CodDJ, CodInteres, TipoInteres, TipoAgente, Periodo, "
            "NroComprobante, FechaVencimiento, FechaPago, FechaPresentacion, ImporteAbonado, "
            "InteresAbonado) values (?, 0, 1, 0, 1, '200502', '4567', '2005-03-15', "
            "'2005-03-25', '2005-04-08', 10000000, 100000)",
            {Agente});
    }
    QStringList Liquidar(const QString& pdf = {}) {
        QStringList args{"liquidar",      "--dj",       "5",
                         "--vencimiento", "15/04/2005", "--fecha-pago",
                         "08/05/2005",    "--monto",    "800"};
        if (!pdf.isEmpty()) args << "--pdf" << pdf;
        return args;
    }
    qlonglong Liquidaciones() { return Sql("select count(*) from DJLiquidacion").toLongLong(); }

    // Runs `args` once per failure point, killed at the first, then the second, ... until a run
    // ends by itself; `preparar` runs before each and `revisar` after each killed one. Returns
    // the killed processes.
    QList<pid_t> MatarEnCadaPunto(const QStringList& args, const std::function<void()>& preparar,
                                  const std::function<void(int)>& revisar) {
        QList<pid_t> matados;
        for (int punto = 1; punto < 300; ++punto) {
            preparar();
            const pid_t hijo = ::fork();
            if (hijo == 0) {
                int pasados = 0;
                PuntoFallo::Fijar([&pasados, punto](const QString&) {
                    if (++pasados == punto) ::_exit(9);
                });
                ::_exit(Correr(args).Estado == LoteHecho ? 0 : 1);
            }
            int estado = 0;
            ::waitpid(hijo, &estado, 0);
            EXPECT_TRUE(WIFEXITED(estado) && (WEXITSTATUS(estado) == 0 || WEXITSTATUS(estado) == 9))
                << "at point " << punto;
            if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 9) break;
            matados << hijo;
            revisar(punto);
        }
        return matados;
    }
};

// Every verb that writes a file, on a disk that fills half-way through its output: it exits
// non-zero naming the cause, and the destination keeps what it held (an older file, or nothing
// for a generation, which refuses to replace a file without a user). A link planted at the
// name is replaced by the file, and what it points to is never written.
TEST_F(LoteArchivos, EveryOutputIsWholeOrNotWrittenAndNeverThroughALink) {
    ASSERT_EQ(Correr(Liquidar()).Estado, LoteHecho);
    struct Caso {
        const char* nombre;
        QStringList args; // %D is replaced by the destination folder, %A by the file
        const char* archivo;
        bool reemplaza; // the verb replaces an existing file
    } casos[] = {
        {"generar carpeta",
         {"generar", "--dj", "5", "--medio", "carpeta", "--destino", "%D"},
         nullptr,
         false},
        {"generar internet",
         {"generar", "--dj", "5", "--medio", "internet", "--destino", "%D"},
         nullptr,
         false},
        {"exportar",
         {"exportar", "--dj", "5", "--tipo", "retenciones", "--formato", "Estándar de Retenciones",
          "%A"},
         "retenciones.txt",
         true},
        {"volante generar",
         {"volante", "generar", "--tipo", "interes", "--codigo", "1", "--destino", "%D"},
         nullptr,
         true},
        {"volante imprimir",
         {"volante", "imprimir", "--tipo", "interes", "--codigo", "1", "--pdf", "%A"},
         "interes.pdf",
         true},
        {"liquidar --pdf", Liquidar("%A").mid(0), "liquidacion.pdf", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir medida, lleno, enlace, afuera;
        const auto args = [&c](const QTemporaryDir& d) {
            QStringList a = c.args;
            for (QString& x : a) {
                if (x == "%D") x = d.path();
                if (x == "%A") x = d.filePath(c.archivo);
            }
            return a;
        };
        // Run with room first: its file gives the name and the size to fill at.
        const ResultadoLote bien = Correr(args(medida));
        ASSERT_EQ(bien.Estado, LoteHecho) << bien.Errores.toStdString();
        const QStringList hechos = Archivos(medida.path());
        ASSERT_EQ(hechos.size(), 1) << hechos.join(',').toStdString();
        const QString nombre = hechos.first();
        const qint64 largo = QFileInfo(medida.filePath(nombre)).size();

        const QString destino = lleno.filePath(nombre);
        if (c.reemplaza) Escribir(destino, "previo");
        const qlonglong liquidaciones = Liquidaciones();
        // The disk fills once the run starts writing its files (its start-up writes the lock).
        const QString r = EnDiscoLleno(RLIM_INFINITY, [&] {
            PuntoFallo::Fijar([limite = rlim_t(largo / 2)](const QString& punto) {
                const rlimit lleno{limite, limite};
                if (punto == "SalidaSegura.abierta") ::setrlimit(RLIMIT_FSIZE, &lleno);
            });
            const ResultadoLote l = Correr(args(lleno));
            return QString::number(l.Estado) + "|" + l.Errores;
        });
        EXPECT_FALSE(r.startsWith("0|")) << r.toStdString();
        EXPECT_TRUE(r.contains("supera el tamaño máximo que se puede escribir en"))
            << r.toStdString();
        EXPECT_EQ(Leer(destino), c.reemplaza ? QByteArray("previo") : QByteArray("<no existe>"));
        EXPECT_EQ(Archivos(lleno.path()), c.reemplaza ? QStringList{nombre} : QStringList{});
        EXPECT_EQ(Liquidaciones(), liquidaciones);

        const QString ajeno = afuera.filePath("ajeno");
        Escribir(ajeno, "intacto");
        // A generation does not replace an existing file without a user: only a dangling link.
        const QStringList apuntan = c.reemplaza ? QStringList{ajeno, afuera.filePath("nada")}
                                                : QStringList{afuera.filePath("nada")};
        for (const QString& apunta : apuntan) {
            QFile::remove(enlace.filePath(nombre));
            ASSERT_TRUE(QFile::link(apunta, enlace.filePath(nombre)));
            const ResultadoLote l = Correr(args(enlace));
            EXPECT_EQ(l.Estado, LoteHecho) << l.Errores.toStdString();
            EXPECT_FALSE(QFileInfo(enlace.filePath(nombre)).isSymLink()) << apunta.toStdString();
            EXPECT_EQ(QFileInfo(enlace.filePath(nombre)).size(), largo);
            EXPECT_EQ(Leer(ajeno), "intacto");
            EXPECT_EQ(Archivos(afuera.path()), QStringList{"ajeno"});
        }
    }
}

// A declaration with a row the format cannot hold is not exported at all: the older file stays
// and every row that could not be written is named.
TEST_F(LoteArchivos, AnExportWithARowThatCannotBeWrittenWritesNothing) {
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, "
        "NroConstancia, BaseRetencion, Alicuota, Importe, CodClienteProv) values "
        "(?, 5, 2, 2, '2005-03-11', '0005000000002', 30000000, 3.0, 9000000000000000000, 1)",
        {Agente});
    QTemporaryDir dir;
    const QString archivo = dir.filePath("retenciones.txt");
    Escribir(archivo, "previo");
    const ResultadoLote r = Correr({"exportar", "--dj", "5", "--tipo", "retenciones", "--formato",
                                    "Estándar de Retenciones", archivo});
    EXPECT_EQ(r.Estado, LoteRechazado);
    EXPECT_TRUE(
        r.Errores.startsWith("No se escribió el archivo: hay registros que no se pueden exportar.\n"
                             "Error en el registro 2: El campo "))
        << r.Errores.toStdString();
    EXPECT_EQ(r.Salida, "Filas exportadas: 0\n");
    EXPECT_EQ(Leer(archivo), "previo");
    EXPECT_EQ(Archivos(dir.path()), QStringList{"retenciones.txt"});
}

// Killed at every step of `liquidar --pdf` in turn: a form on disk always has its saved
// liquidation, nothing but the form is ever left in its folder, and the next start removes the
// killed runs' work folders.
TEST_F(LoteArchivos, AKilledLiquidationNeverLeavesAFormWithoutItsLiquidation) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("dj.pdf");
    const auto preparar = [&] {
        Sql("delete from DJLiquidacion");
        QFile::remove(pdf);
    };
    const QList<pid_t> matados = MatarEnCadaPunto(Liquidar(pdf), preparar, [&](int punto) {
        SCOPED_TRACE(punto);
        if (QFile::exists(pdf)) {
            EXPECT_EQ(Liquidaciones(), 1);
        }
        EXPECT_EQ(Archivos(dir.path()), QFile::exists(pdf) ? QStringList{"dj.pdf"} : QStringList{});
    });
    EXPECT_EQ(Liquidaciones(), 1);
    EXPECT_TRUE(HerramientasPrueba::TextoPdf(pdf).contains("MONTO A INGRESAR AL 08/05/2005"));
    ASSERT_GT(matados.size(), 2);

    ASSERT_EQ(Correr({"dj", "lista"}).Estado, LoteHecho);
    for (const pid_t m : matados)
        EXPECT_TRUE(CarpetasDe(m).isEmpty()) << m;
}

// Killed at every step of a generation for the Internet medium (the declaration in clear, then
// the package): nothing but the delivered package ever reaches the destination or the shared
// temporary folder, and the next start removes what each killed run left.
TEST_F(LoteArchivos, AKilledGenerationLeavesNoWorkFileAfterTheNextStart) {
    ASSERT_EQ(Correr(Liquidar()).Estado, LoteHecho);
    QTemporaryDir dir;
    const QList<pid_t> matados = MatarEnCadaPunto(
        {"generar", "--dj", "5", "--medio", "internet", "--destino", dir.path()},
        [&] {
            for (const QString& f : Archivos(dir.path()))
                QFile::remove(dir.filePath(f));
        },
        [&](int punto) {
            SCOPED_TRACE(punto);
            const QStringList quedan = Archivos(dir.path());
            EXPECT_LE(quedan.size(), 1);
            for (const QString& f : quedan)
                EXPECT_TRUE(f.endsWith("F5475.dat.emp")) << f.toStdString();
        });
    EXPECT_GT(matados.size(), 3);
    // No work file under a predictable name in the shared temporary folder.
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({"*F5475.dat*"}, QDir::AllEntries).isEmpty());
    ASSERT_EQ(Correr({"dj", "lista"}).Estado, LoteHecho);
    for (const pid_t m : matados)
        EXPECT_TRUE(CarpetasDe(m).isEmpty()) << m;

    // Another user's link planted at the package's name in the shared temporary folder is
    // never written through.
    const QStringList entregado = Archivos(dir.path());
    ASSERT_EQ(entregado.size(), 1);
    QTemporaryDir otra, victima;
    const QString ajeno = victima.filePath("ajeno");
    Escribir(ajeno, "intacto");
    const QString trampa = QDir(QDir::tempPath()).filePath(entregado.first());
    ASSERT_TRUE(QFile::link(ajeno, trampa));
    const ResultadoLote r =
        Correr({"generar", "--dj", "5", "--medio", "internet", "--destino", otra.path()});
    QFile::remove(trampa);
    EXPECT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    EXPECT_EQ(Leer(ajeno), "intacto");
}

// A disk that fills only when the drawn form is delivered: the liquidation is already saved and
// stays so, the older file at the destination is kept, and the message says both things.
TEST_F(LoteArchivos, AFormThatCannotBeDeliveredLeavesTheSavedLiquidationAndSaysSo) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("dj.pdf");
    Escribir(pdf, "previo");
    const QString r = EnDiscoLleno(RLIM_INFINITY, [&] {
        int abiertas = 0;
        PuntoFallo::Fijar([&abiertas](const QString& punto) {
            // The first output is the form drawn in the work folder, the second its delivery.
            const rlimit lleno{1000, 1000};
            if (punto == "SalidaSegura.abierta" && ++abiertas == 2)
                ::setrlimit(RLIMIT_FSIZE, &lleno);
        });
        const ResultadoLote l = Correr(Liquidar(pdf));
        return QString::number(l.Estado) + "|" + l.Errores;
    });
    EXPECT_EQ(r, "1|No se pudo escribir el archivo '" + pdf +
                     "': El archivo supera el tamaño máximo que se puede escribir en " +
                     dir.path() +
                     "\nLa liquidación quedó guardada; puede volver a imprimir su formulario.\n");
    EXPECT_EQ(Liquidaciones(), 1);
    EXPECT_EQ(Leer(pdf), "previo");
    EXPECT_EQ(Archivos(dir.path()), QStringList{"dj.pdf"});
}
