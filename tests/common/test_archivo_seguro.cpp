#include "common/ArchivoSeguro.h"
#include "common/CarpetaTrabajo.h"
#include "common/PuntoFallo.h"
#include "common/SalidaSegura.h"
#include "support/DiscoLleno.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray Leer(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// Everything in the folder but the given file: temporary files left behind show here.
QStringList Resto(const QTemporaryDir& dir, const QString& nombre) {
    QStringList r = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    r.removeAll(nombre);
    return r;
}
} // namespace

TEST(ArchivoSeguro, ReplacesWholeOrLeavesTheOldFileAndNoLeftovers) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath("informe.pdf");
    EXPECT_EQ(ArchivoSeguro::Escribir(archivo, QByteArray("primero")), "");
    EXPECT_EQ(Leer(archivo), "primero");
    EXPECT_EQ(ArchivoSeguro::Escribir(archivo, QByteArray("segundo")), "");
    EXPECT_EQ(Leer(archivo), "segundo");

    // A writer that gives up half-way, with and without a reason, and one that throws.
    const QString fallo = ArchivoSeguro::Escribir(archivo, [](QIODevice& d, QString* error) {
        d.write("medio escri");
        *error = "disco lleno";
        return false;
    });
    EXPECT_EQ(fallo, "No se pudo escribir el archivo '" + archivo + "': disco lleno");
    EXPECT_FALSE(
        ArchivoSeguro::Escribir(archivo, [](QIODevice&, QString*) { return false; }).isEmpty());
    EXPECT_THROW(ArchivoSeguro::Escribir(archivo,
                                         [](QIODevice& d, QString*) -> bool {
                                             d.write("x");
                                             throw std::runtime_error("roto");
                                         }),
                 std::runtime_error);
    EXPECT_EQ(Leer(archivo), "segundo");
    EXPECT_TRUE(Resto(dir, "informe.pdf").isEmpty())
        << Resto(dir, "informe.pdf").join(',').toStdString();

    // A folder that does not exist is reported with the system's reason.
    EXPECT_EQ(ArchivoSeguro::Escribir(dir.filePath("no/hay/x.pdf"), QByteArray("x")),
              "No se pudo escribir el archivo '" + dir.filePath("no/hay/x.pdf") +
                  "': No existe la carpeta " + dir.filePath("no/hay"));
}

TEST(ArchivoSeguro, KilledBeforeTheRenameTheOldFileIsWhole) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath("datos.bin");
    ASSERT_EQ(ArchivoSeguro::Escribir(archivo, QByteArray(100000, 'a')), "");
    EXPECT_EXIT(
        {
            PuntoFallo::Fijar([](const QString& p) {
                if (p == "ArchivoSeguro.antesDeReemplazar") _exit(9);
            });
            ArchivoSeguro::Escribir(archivo, QByteArray(100000, 'b'));
            _exit(0);
        },
        ::testing::ExitedWithCode(9), "");
    EXPECT_EQ(Leer(archivo), QByteArray(100000, 'a'));
}

TEST(ArchivoSeguro, CopiesAndReplacesInOneRename) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.mdb"), b = dir.filePath("b.mdb");
    ASSERT_EQ(ArchivoSeguro::Escribir(a, QByteArray("catalogo")), "");
    ASSERT_EQ(ArchivoSeguro::Escribir(b, QByteArray("viejo")), "");
    EXPECT_EQ(ArchivoSeguro::Copiar(a, b), "");
    EXPECT_EQ(Leer(b), "catalogo");
    EXPECT_TRUE(ArchivoSeguro::Copiar(dir.filePath("nada"), b).startsWith("No se pudo leer"));
    EXPECT_EQ(Leer(b), "catalogo");

    ASSERT_EQ(ArchivoSeguro::Escribir(a, QByteArray("nuevo")), "");
    EXPECT_EQ(ArchivoSeguro::Reemplazar(a, b), ""); // over an existing file
    EXPECT_EQ(Leer(b), "nuevo");
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(ArchivoSeguro::Reemplazar(a, b).isEmpty()); // nothing left to rename
    EXPECT_EQ(Leer(b), "nuevo");
}

// Writers that ignore the count a write returns (as the PDF and image writers do) and one that
// copies: past the limit every one fails with the cause, and the older file stays whole.
TEST(ArchivoSeguro, AFullDiskFailsWithItsCauseAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath("salida.dat");
    const QString origen = dir.filePath("origen.dat");
    ASSERT_EQ(ArchivoSeguro::Escribir(origen, QByteArray(200000, 'o')), "");
    const QByteArray viejo(3000, 'v');
    struct Caso {
        const char* nombre;
        std::function<QString()> escribir;
    } casos[] = {
        {"ignores short writes",
         [&] {
             return ArchivoSeguro::Escribir(archivo, [](QIODevice& d, QString*) {
                 for (int i = 0; i < 100; ++i)
                     d.write(QByteArray(1000, char('a' + i % 26)));
                 return true;
             });
         }},
        {"one large write",
         [&] { return ArchivoSeguro::Escribir(archivo, QByteArray(90000, 'x')); }},
        {"copy", [&] { return ArchivoSeguro::Copiar(origen, archivo); }},
        {"device",
         [&] {
             SalidaSegura s(archivo);
             if (!s.Abrir()) return s.Error();
             s.write(QByteArray(70000, 'y'));
             return s.Confirmar();
         }},
    };
    for (const Caso& c : casos) {
        ASSERT_EQ(ArchivoSeguro::Escribir(archivo, viejo), "");
        const QString mensaje = EnDiscoLleno(16384, c.escribir);
        EXPECT_EQ(mensaje, "No se pudo escribir el archivo '" + archivo +
                               "': El archivo supera el tamaño máximo que se puede escribir en " +
                               dir.path())
            << c.nombre;
        EXPECT_EQ(Leer(archivo), viejo) << c.nombre;
        EXPECT_EQ(Resto(dir, "salida.dat"), QStringList{"origen.dat"}) << c.nombre;
    }
    // Within the limit the same child writes normally.
    EXPECT_EQ(EnDiscoLleno(1 << 20, casos[0].escribir), "");
    EXPECT_EQ(Leer(archivo).size(), 100000);
}

// A link planted at the destination's name is replaced by the file; what it pointed to, even
// outside the folder or nowhere, is never written.
TEST(ArchivoSeguro, ReplacesALinkAtTheNameInsteadOfWritingThroughIt) {
    QTemporaryDir dir, otra;
    const QString objetivo = otra.filePath("ajeno.txt");
    ASSERT_EQ(ArchivoSeguro::Escribir(objetivo, QByteArray("intacto")), "");
    for (const QString& apunta : {objetivo, otra.filePath("no-existe.txt")}) {
        const QString archivo = dir.filePath("salida.txt");
        QFile::remove(archivo);
        ASSERT_TRUE(QFile::link(apunta, archivo));
        EXPECT_EQ(ArchivoSeguro::Escribir(archivo, QByteArray("nuevo")), "");
        EXPECT_FALSE(QFileInfo(archivo).isSymLink()) << apunta.toStdString();
        EXPECT_EQ(Leer(archivo), "nuevo");
        EXPECT_EQ(Leer(objetivo), "intacto");
        EXPECT_FALSE(QFile::exists(otra.filePath("no-existe.txt")));
    }
    // A replaced file keeps its permissions.
    const QString privado = dir.filePath("privado.txt");
    ASSERT_EQ(ArchivoSeguro::Escribir(privado, QByteArray("a")), "");
    ASSERT_TRUE(QFile::setPermissions(privado, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_EQ(ArchivoSeguro::Escribir(privado, QByteArray("b")), "");
    EXPECT_EQ(QFile::permissions(privado),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST(ArchivoSeguro, TheCauseOfAFailureIsNamed) {
    const struct {
        int numero;
        const char* texto;
    } casos[] = {
        {ENOSPC, "No hay suficiente espacio en /d"},
        {EDQUOT, "No hay suficiente espacio en /d"},
        {EFBIG, "El archivo supera el tamaño máximo que se puede escribir en /d"},
        {EROFS, "La carpeta /d es de solo lectura"},
        {EACCES, "No tiene permiso para escribir en la carpeta /d"},
        {ENOENT, "No existe la carpeta /d"},
        {EIO, "Error de lectura o escritura en el dispositivo de /d"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SalidaSegura::Causa(c.numero, "/d"), QString::fromUtf8(c.texto));
    // A folder the user cannot write to (not testable as root, who writes anywhere).
    if (::geteuid() != 0) {
        QTemporaryDir dir;
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_TRUE(ArchivoSeguro::Escribir(dir.filePath("x"), QByteArray("x"))
                        .endsWith("No tiene permiso para escribir en la carpeta " + dir.path()));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

namespace {
QStringList CarpetasDe(qint64 pid) {
    return QDir(QDir::tempPath())
        .entryList({QString(CarpetaTrabajo::Prefijo) + QString::number(pid) + "-*"}, QDir::Dirs);
}

// A child that creates its work folder and ends: normally (exit) or as if killed (_exit).
pid_t HijoConCarpeta(bool matado) {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        const QString ruta = CarpetaTrabajo::Archivo("cuerpo.tmp");
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write("datos de la declaración");
        f.close();
        if (matado) ::_exit(0);
        std::exit(0);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return hijo;
}
} // namespace

TEST(CarpetaTrabajo, IsPrivateToTheRunRemovedAtItsEndAndSweptAfterAKill) {
    const QString propia = CarpetaTrabajo::Ruta();
    ASSERT_FALSE(propia.isEmpty());
    struct stat s {};
    ASSERT_EQ(::lstat(QFile::encodeName(propia).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0700u);
    EXPECT_EQ(CarpetasDe(::getpid()).size(), 1);
    EXPECT_EQ(CarpetaTrabajo::Ruta(), propia); // one per run

    EXPECT_TRUE(CarpetasDe(HijoConCarpeta(false)).isEmpty());
    const pid_t matado = HijoConCarpeta(true);
    ASSERT_EQ(CarpetasDe(matado).size(), 1);
    // A folder whose recorded process id now belongs to a live process that started later, as
    // when an id is reused: also gone.
    const QString reusado = QDir::tempPath() + "/" + CarpetaTrabajo::Prefijo + "1-abcdef";
    const bool conReusado = QDir().mkdir(reusado);
    if (conReusado) {
        QFile f(reusado + "/proceso");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1 999999999999\n");
    }
    EXPECT_GE(CarpetaTrabajo::Barrer(), 1);
    EXPECT_TRUE(CarpetasDe(matado).isEmpty());
    if (conReusado) {
        EXPECT_FALSE(QFileInfo::exists(reusado));
    }
    // The living run's own folder stays.
    EXPECT_TRUE(QFileInfo(propia).isDir());
}

// Where the file system has no unnamed files the work file has a hidden name beside the
// destination: it never outlives a write that ends, and one a killed run left is removed by the
// next start's sweep.
TEST(CarpetaTrabajo, SweepsTheNamedWorkFileOfAKilledWrite) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath("salida.pdf");
    ASSERT_EQ(ArchivoSeguro::Escribir(archivo, QByteArray("viejo")), "");
    SalidaSegura::SinArchivosAnonimos(true);
    EXPECT_EQ(ArchivoSeguro::Escribir(archivo, QByteArray("nuevo")), "");
    EXPECT_FALSE(
        ArchivoSeguro::Escribir(archivo, [](QIODevice&, QString*) { return false; }).isEmpty());
    EXPECT_TRUE(Resto(dir, "salida.pdf").isEmpty())
        << Resto(dir, "salida.pdf").join(',').toStdString();
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        SalidaSegura s(archivo);
        s.Abrir();
        s.write(QByteArray(100000, 'm'));
        ::_exit(0); // killed before Confirmar
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    SalidaSegura::SinArchivosAnonimos(false);
    ASSERT_EQ(Resto(dir, "salida.pdf").size(), 1);
    EXPECT_TRUE(CarpetaTrabajo::EsTemporalDeSalida(Resto(dir, "salida.pdf").first()));
    // A file of the same shape that no run noted is left alone.
    const QString ajeno = dir.filePath(".otro.0123456789abcdef.kestal");
    ASSERT_EQ(ArchivoSeguro::Escribir(ajeno, QByteArray("ajeno")), "");
    EXPECT_GE(CarpetaTrabajo::Barrer(), 1);
    EXPECT_EQ(Resto(dir, "salida.pdf"), QStringList{".otro.0123456789abcdef.kestal"});
    EXPECT_EQ(Leer(archivo), "nuevo");
}
