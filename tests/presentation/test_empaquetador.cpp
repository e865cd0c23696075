/*
 * Tests the packing library through Empaquetador, which loads it by path, and checks each package
 * with the library's own DesempaquetarArchivo, resolved separately with QLibrary. A package must
 * start with a clear header naming the file and its length. It must be smaller than the
 * compressible input and must not show the body in clear. It must unpack to the same bytes.
 * Altered, truncated, re-digested or unpackaged input must give status 5 and write nothing. A
 * missing input gives status 2. A missing, fake or wrong library gives -1, and AvisarError records
 * a single stop message.
 */
#include "common/clsMsgBoxGrabado.h"
#include "presentation/Empaquetador.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>

// The packing library as the program uses it (loaded at run time by path through the loader),
// and its unpacking function as the agency's side would check a package.
namespace {

// The KESTAL_DIST environment variable, when set, overrides the build folder compiled in.
QString Dist() {
    return qEnvironmentVariableIsSet("KESTAL_DIST") ? qEnvironmentVariable("KESTAL_DIST")
                                                    : QStringLiteral(KESTAL_DIST);
}

using FuncionDesempaquetar = int16_t (*)(const char*, const char*, char*, int32_t);

class Paquetes : public ::testing::Test {
protected:
    QString Ruta(const QString& nombre) const { return dir.filePath(nombre); }
    void Grabar(const QString& nombre, const QByteArray& datos) {
        QFile f(Ruta(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }
    QByteArray Contenido(const QString& ruta) {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        return f.readAll();
    }
    // Unpacks with the library's own check; the status and its text.
    std::pair<int, QString> Desempaquetar(const QString& paquete, const QString& destino) {
        // The library is loaded on each call, from the same path the fixture's Empaquetador uses.
        QLibrary lib(Empaquetador::RutaEnPrograma(Dist()));
        auto f = reinterpret_cast<FuncionDesempaquetar>(lib.resolve("DesempaquetarArchivo"));
        EXPECT_NE(f, nullptr) << lib.errorString().toStdString();
        // A missing entry point is reported as status -1 with no text.
        if (!f) return {-1, {}};
        // The buffer has one byte more than the 200 the library may fill, so the text stays
        // terminated.
        QByteArray mensaje(201, '\0');
        const int estado = f(paquete.toLocal8Bit().constData(), destino.toLocal8Bit().constData(),
                             mensaje.data(), 200);
        return {estado, QString::fromLocal8Bit(mensaje.constData())};
    }

    QTemporaryDir dir;
    Empaquetador empaquetador{Empaquetador::RutaEnPrograma(Dist())};
    // A presentation file: header line and repetitive records, as compressible as the real one.
    const QByteArray original = [] {
        // The header's count, 000300, matches the 300 records below. Each record pads a numbered
        // line with 40 spaces and carries a byte above 127.
        QByteArray d = QByteArrayLiteral("HEAD10 01 01 000300\n");
        for (int i = 0; i < 300; ++i)
            d += QByteArray("02") + QByteArray::number(i).rightJustified(6, '0') +
                 QByteArray(" Razón \xF1 social ") + QByteArray(40, ' ') + '\n';
        return d;
    }();
};

TEST_F(Paquetes, PacksBesideTheInputAndUnpacksToTheSameBytes) {
    Grabar("30712345671.txt", original);
    const Empaquetador::Resultado r = empaquetador.Empaquetar(Ruta("30712345671.txt"));
    ASSERT_TRUE(r.Exito()) << r.estado << " " << r.detalle.toStdString();
    // The caller takes the name by dropping its temporary folder from the path.
    EXPECT_EQ(r.archivo, Ruta("30712345671.txt.emp"));
    const QByteArray paquete = Contenido(r.archivo);
    // The header is in clear: format line, original file name, then its length.
    EXPECT_TRUE(paquete.startsWith("KESTAL-PAQUETE 1\nnombre 30712345671.txt\nlargo "));
    EXPECT_GE(paquete.size(), 50);              // the caller refuses packages under 50 bytes
    EXPECT_LT(paquete.size(), original.size()); // compressed
    EXPECT_FALSE(paquete.contains("Raz"));      // the body is not in clear

    const auto [estado, texto] = Desempaquetar(r.archivo, Ruta("abierto.txt"));
    ASSERT_EQ(estado, 0) << texto.toStdString();
    EXPECT_EQ(Contenido(Ruta("abierto.txt")), original);
}

TEST_F(Paquetes, AnEmptyFilePacksAndUnpacks) {
    Grabar("vacio.txt", {});
    const Empaquetador::Resultado r = empaquetador.Empaquetar(Ruta("vacio.txt"));
    ASSERT_TRUE(r.Exito()) << r.detalle.toStdString();
    ASSERT_EQ(Desempaquetar(r.archivo, Ruta("abierto.txt")).first, 0);
    EXPECT_TRUE(Contenido(Ruta("abierto.txt")).isEmpty());
}

TEST_F(Paquetes, RefusesAlteredOrTruncatedPackagesWithoutWriting) {
    Grabar("dj.txt", original);
    const Empaquetador::Resultado r = empaquetador.Empaquetar(Ruta("dj.txt"));
    ASSERT_TRUE(r.Exito());
    const QByteArray bueno = Contenido(r.archivo);
    // The body begins after the first blank line that ends the header.
    const qsizetype cuerpo = bueno.indexOf("\n\n") + 2;

    QByteArray otraLetra = bueno;
    // The character is always changed to a different letter, whatever it was.
    otraLetra[cuerpo + 10] = otraLetra[cuerpo + 10] == 'A' ? 'B' : 'A';
    // A record changed and the package rebuilt around it, keeping the old digest.
    QByteArray cambiado = original;
    // Record 7 becomes record 8, so the content differs while the length stays the same.
    cambiado.replace("000007", "000008");
    // "sha256 " followed by a 64-character hex digest: 7 + 64 bytes.
    const QByteArray digestoViejo = bueno.mid(bueno.indexOf("sha256 "), 7 + 64);
    Grabar("cambiado.txt", cambiado);
    const QByteArray paqueteCambiado =
        Contenido(empaquetador.Empaquetar(Ruta("cambiado.txt")).archivo);
    QByteArray digestoFalso = paqueteCambiado;
    // The new package is given the old package's digest, so only the digest check can catch it.
    digestoFalso.replace(paqueteCambiado.mid(paqueteCambiado.indexOf("sha256 "), 7 + 64),
                         digestoViejo);

    const QList<std::pair<const char*, QByteArray>> casos{
        {"a body character changed", otraLetra},
        {"body truncated", bueno.left(bueno.size() - 30)},
        {"only the header", bueno.left(cuerpo)},
        {"digest of another content", digestoFalso},
        {"not a package", original},
    };
    // Each case must give status 5 with a text and must leave no output file.
    for (const auto& [nombre, datos] : casos) {
        SCOPED_TRACE(nombre);
        Grabar("entrada.emp", datos);
        const auto [estado, texto] = Desempaquetar(Ruta("entrada.emp"), Ruta("salida.txt"));
        EXPECT_EQ(estado, 5);
        EXPECT_FALSE(texto.isEmpty());
        EXPECT_FALSE(QFile::exists(Ruta("salida.txt")));
    }
}

TEST_F(Paquetes, AMissingInputIsAStatusAndAText) {
    // A missing input returns status 2 with no package path, and its text names the file.
    const Empaquetador::Resultado r = empaquetador.Empaquetar(Ruta("no_existe.txt"));
    EXPECT_EQ(r.estado, 2);
    EXPECT_TRUE(r.archivo.isEmpty());
    EXPECT_TRUE(r.detalle.contains("no_existe.txt")) << r.detalle.toStdString();
    EXPECT_FALSE(QFile::exists(Ruta("no_existe.txt.emp")));
}

TEST_F(Paquetes, AMissingLibraryIsAFailureWithTheGenerationMessage) {
    // No library exists at this path.
    const Empaquetador sinLibreria(Ruta("libempaquetador.so"));
    Grabar("dj.txt", original);
    const Empaquetador::Resultado r = sinLibreria.Empaquetar(Ruta("dj.txt"));
    EXPECT_FALSE(r.Exito());
    EXPECT_EQ(r.estado, -1);
    EXPECT_FALSE(r.detalle.isEmpty());
    EXPECT_FALSE(QFile::exists(Ruta("dj.txt.emp")));

    // A file that is not a library at all, or a library without the entry point.
    Grabar("falsa.so", "no soy una biblioteca");
    EXPECT_EQ(Empaquetador(Ruta("falsa.so")).Empaquetar(Ruta("dj.txt")).estado, -1);
    // A real library from the build folder that lacks the packing entry point.
    EXPECT_EQ(Empaquetador(Dist() + "/libcodigo_control.so").Empaquetar(Ruta("dj.txt")).estado, -1);

    clsMsgBoxGrabado mensaje;
    // The error notice does not depend on any package; it records exactly one message.
    Empaquetador::AvisarError(mensaje);
    ASSERT_EQ(mensaje.mensajes.size(), 1);
    EXPECT_EQ(mensaje.Ultimo(), "Se produjo un error durante la generación.");
    EXPECT_EQ(mensaje.mensajes[0].titulo, "Errores de generación");
    EXPECT_EQ(mensaje.mensajes[0].icono, clsMsgBox::Icono::Stop);
}

} // namespace
