#include "common/ArchivoSeguro.h"
#include "common/PuntoFallo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    EXPECT_TRUE(ArchivoSeguro::Escribir(dir.filePath("no/hay/x.pdf"), QByteArray("x"))
                    .startsWith("No se pudo escribir el archivo"));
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
