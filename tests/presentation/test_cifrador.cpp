#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The encryption program is run as the program runs it: a separate process with "/E", and the
// agency's side opens the result with "/D" and the test key pair of the source tree.
namespace {

QString Dist() {
    return qEnvironmentVariableIsSet("KESTAL_DIST") ? qEnvironmentVariable("KESTAL_DIST")
                                                    : QStringLiteral(KESTAL_DIST);
}

QByteArray Clave(const char* archivo) {
    QFile f(QStringLiteral(KESTAL_FUENTES "/tools/cifrador/") + QLatin1String(archivo));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << archivo;
    return f.readAll().trimmed();
}

class Cifrador : public ::testing::Test {
protected:
    struct Salida {
        int codigo;
        QString error;
    };

    // Runs the program with only the keys given in `claves` set in its environment.
    Salida Correr(const QStringList& args, const QList<QPair<QString, QByteArray>>& claves) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KESTAL_CLAVE_PUBLICA_AGENCIA"));
        env.remove(QStringLiteral("KESTAL_CLAVE_SECRETA_AGENCIA"));
        for (const auto& [nombre, valor] : claves)
            env.insert(nombre, QString::fromLatin1(valor));
        p.setProcessEnvironment(env);
        p.start(Dist() + QStringLiteral("/cifrador"), args);
        EXPECT_TRUE(p.waitForFinished(30000)) << p.errorString().toStdString();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardError())};
    }
    Salida Encriptar(const QString& entrada, const QString& salida) {
        // Without an environment key the program uses the public key beside it.
        return Correr({QStringLiteral("/E"), entrada, salida}, {});
    }
    Salida Desencriptar(const QString& entrada, const QString& salida,
                        const QByteArray& secreta = Clave("clave_secreta_prueba.hex")) {
        return Correr({QStringLiteral("/D"), entrada, salida},
                      {{QStringLiteral("KESTAL_CLAVE_SECRETA_AGENCIA"), secreta}});
    }

    QString Ruta(const QString& nombre) const { return dir.filePath(nombre); }
    void Grabar(const QString& nombre, const QByteArray& datos) {
        QFile f(Ruta(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }
    QByteArray Contenido(const QString& nombre) {
        QFile f(Ruta(nombre));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
        return f.readAll();
    }

    QTemporaryDir dir;
    // A header line and a body, as the media writer hands it over; bytes above 127 included.
    const QByteArray plano = QByteArrayLiteral("HEAD10 01 01 000002\n") +
                             QByteArray("01 registro \xE1\xF1\n98 fin\n") + QByteArray(5000, 'x');
};

TEST_F(Cifrador, EncryptsForRealAndTheAgencyKeyOpensIt) {
    Grabar("claro.txt", plano);
    const Salida e = Encriptar(Ruta("claro.txt"), Ruta("cifrado.bin"));
    ASSERT_EQ(e.codigo, 0) << e.error.toStdString();
    const QByteArray cifrado = Contenido("cifrado.bin");
    // The 20-byte header the program drops, then a sealed box: 48 bytes longer than the input.
    EXPECT_EQ(cifrado.size(), 20 + plano.size() + 48);
    EXPECT_EQ(cifrado.left(4), "KCF1");
    EXPECT_FALSE(cifrado.contains("registro"));
    EXPECT_FALSE(cifrado.contains(QByteArray(64, 'x')));

    const Salida d = Desencriptar(Ruta("cifrado.bin"), Ruta("abierto.txt"));
    ASSERT_EQ(d.codigo, 0) << d.error.toStdString();
    EXPECT_EQ(Contenido("abierto.txt"), plano);

    // Two runs over the same input never give the same bytes (an ephemeral key per file).
    ASSERT_EQ(Encriptar(Ruta("claro.txt"), Ruta("cifrado2.bin")).codigo, 0);
    EXPECT_NE(Contenido("cifrado2.bin"), cifrado);
}

// What the program delivers: the header line in clear, then the output without its 20 bytes.
TEST_F(Cifrador, OpensADeliveredFileAndChecksItsClearHeaderLine) {
    Grabar("claro.txt", plano);
    ASSERT_EQ(Encriptar(Ruta("claro.txt"), Ruta("cifrado.bin")).codigo, 0);
    const QByteArray caja = Contenido("cifrado.bin").mid(20);
    Grabar("entregado.txt", plano.left(20) + caja);
    ASSERT_EQ(Desencriptar(Ruta("entregado.txt"), Ruta("abierto.txt")).codigo, 0);
    EXPECT_EQ(Contenido("abierto.txt"), plano);

    Grabar("otra_linea.txt", QByteArrayLiteral("HEAD10 01 01 000009\n") + caja);
    const Salida d = Desencriptar(Ruta("otra_linea.txt"), Ruta("abierto2.txt"));
    EXPECT_EQ(d.codigo, 1);
    EXPECT_TRUE(d.error.contains("encabezado")) << d.error.toStdString();
    EXPECT_FALSE(QFile::exists(Ruta("abierto2.txt")));
}

TEST_F(Cifrador, RefusesTamperedTruncatedAndWrongKeyFilesWithoutWriting) {
    Grabar("claro.txt", plano);
    ASSERT_EQ(Encriptar(Ruta("claro.txt"), Ruta("cifrado.bin")).codigo, 0);
    const QByteArray bueno = Contenido("cifrado.bin");
    QByteArray alterado = bueno;
    alterado[alterado.size() / 2] = char(alterado[alterado.size() / 2] ^ 0x01);
    QByteArray largoFalso = bueno;
    largoFalso[8] = char(largoFalso[8] ^ 0x01);

    struct Caso {
        const char* nombre;
        QByteArray datos;
        QByteArray secreta;
        QString causa;
    };
    const QByteArray secreta = Clave("clave_secreta_prueba.hex");
    const QByteArray otraSecreta(64, 'a');
    const QList<Caso> casos{
        {"one bit changed", alterado, secreta, "alterado"},
        {"truncated", bueno.left(bueno.size() - 10), secreta, "incompleto"},
        {"header only", bueno.left(20), secreta, "incompleto"},
        {"length field changed", largoFalso, secreta, "incompleto"},
        {"another agency key", bueno, otraSecreta, "otra clave"},
        {"malformed key", bueno, QByteArray("12ab"), "no es válida"},
        {"not an encrypted file", plano.mid(20), secreta, "no es un archivo encriptado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Grabar("entrada.bin", c.datos);
        const Salida d = Desencriptar(Ruta("entrada.bin"), Ruta("salida.txt"), c.secreta);
        EXPECT_EQ(d.codigo, 1);
        EXPECT_TRUE(d.error.startsWith("cifrador: ")) << d.error.toStdString();
        EXPECT_TRUE(d.error.contains(c.causa)) << d.error.toStdString();
        EXPECT_FALSE(QFile::exists(Ruta("salida.txt")));
    }
}

TEST_F(Cifrador, ReportsUsageMissingInputAndABadPublicKey) {
    EXPECT_EQ(Correr({QStringLiteral("/X"), Ruta("a"), Ruta("b")}, {}).codigo, 2);
    EXPECT_EQ(Correr({QStringLiteral("/E"), Ruta("a")}, {}).codigo, 2);

    const Salida falta = Encriptar(Ruta("no_existe.txt"), Ruta("cifrado.bin"));
    EXPECT_EQ(falta.codigo, 1);
    EXPECT_TRUE(falta.error.contains("no se puede leer")) << falta.error.toStdString();
    EXPECT_FALSE(QFile::exists(Ruta("cifrado.bin")));

    Grabar("claro.txt", plano);
    const Salida mala = Correr({QStringLiteral("/E"), Ruta("claro.txt"), Ruta("cifrado.bin")},
                               {{QStringLiteral("KESTAL_CLAVE_PUBLICA_AGENCIA"), "zz"}});
    EXPECT_EQ(mala.codigo, 1);
    EXPECT_TRUE(mala.error.contains("no es válida")) << mala.error.toStdString();
    EXPECT_FALSE(QFile::exists(Ruta("cifrado.bin")));
}

// An existing output is replaced only by a complete one; a failed run leaves it as it was.
TEST_F(Cifrador, AFailedRunLeavesAnExistingOutputUntouched) {
    Grabar("salida.txt", "anterior");
    Grabar("basura.bin", "no cifrado");
    EXPECT_EQ(Desencriptar(Ruta("basura.bin"), Ruta("salida.txt")).codigo, 1);
    EXPECT_EQ(Contenido("salida.txt"), "anterior");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

} // namespace
