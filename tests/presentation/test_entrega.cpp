/*
 * Tests how ClsFileDisk delivers a generated body. GenerarDiskette runs objPasar, which writes
 * records through GrabadorRegistros into ColecTemp1[0] and counts them. Entregar then adds the
 * 20-byte volume header, runs the encryption program or the packing callback for the chosen
 * medium, and places the result in the destination folder. The fixture writes its own shell script
 * as that program, so what reaches the folder can be checked byte for byte. Messages go to a
 * clsMsgBoxGrabado, which records each one and answers questions from its queued respuestas.
 */
#include "common/clsMsgBoxGrabado.h"
#include "presentation/ClsFileDisk.h"
#include "presentation/GrabadorRegistros.h"
#include "support/DiscoLleno.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Returns the whole file, or an empty array when it cannot be opened, so a missing file never
// matches non-empty expected content.
QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns only from this helper: a failed open skips the write
// but does not end the calling test by itself.
void Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// A body of `largo` bytes whose every position is recognisable.
QByteArray Cuerpo(qint64 largo) {
    // Byte i is 'a' + i mod 23, so byte 25 is 'c'; a volume cut at the wrong offset breaks the
    // comparison of the joined bodies.
    QByteArray b(largo, '\0');
    for (qint64 i = 0; i < largo; ++i)
        b[i] = char('a' + i % 23);
    return b;
}
} // namespace

class Entrega : public ::testing::Test {
protected:
    void SetUp() override {
        // QTemporaryDir can fail to create its folder, and every path below lives inside it.
        ASSERT_TRUE(dir.isValid());
        // An encryption stand-in: a 20-byte header of its own, then the input upper-cased.
        cifrador = dir.filePath("cifrador_prueba");
        // The script exits with status 2 unless the first argument is /E. It then writes a 20-byte
        // marker followed by its input ($2) to the output ($3), and the tests rely on that 20-byte
        // length.
        Escribir(cifrador, "#!/bin/sh\n[ \"$1\" = /E ] || exit 2\n"
                           "{ printf 'CABECERA-DEL-CIFRADO'; tr a-z A-Z < \"$2\"; } > \"$3\"\n");
        // Owner execute permission lets the script be started directly through its #! line.
        QFile::setPermissions(cifrador, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        destino = dir.filePath("destino");
        QDir().mkpath(destino);
        disco.ProgramaCifrador = cifrador;
        disco.InicializarPestañas(true, true, true);
        disco.LimpiarNombreArchivos();
        // These two values give the delivered name 123456F5475.dat that the tests look for.
        disco.InicializarNombreArchivos("F5475", "123456");
        // GenerarDiskette runs objPasar to write the body. Each record also raises the count of
        // file 1 through SumarCantRegistros, which is where the 000002 in the header comes from.
        disco.objPasar = [this] {
            GrabadorRegistros g(disco.ColecTemp1.at(0), [this] { disco.SumarCantRegistros(1); });
            for (const QString& r : registros)
                g.GrabarRegistro(r);
            // Cerrar ends the writer inside the callback, so the body is complete when the
            // callback returns.
            g.Cerrar();
        };
    }
    // Lists which of the three delivery work files still exist; an empty result means Entregar
    // removed them, whether it succeeded or not.
    QStringList TemporariosDeEntrega() const {
        QStringList quedan;
        for (const QString& f : {disco.ArchivoTemp2, disco.ArchivoTemp3, disco.ArchivoTemp4})
            if (QFile::exists(f)) quedan << f;
        return quedan;
    }

    // The temporary folder and every file in it go away when the fixture is destroyed.
    QTemporaryDir dir;
    QString cifrador;
    QString destino;
    clsMsgBoxGrabado mensajes;
    // Declared after mensajes, so the message box is already constructed when disco takes a
    // reference to it.
    ClsFileDisk disco{mensajes};
    // Tests may change this list before GenerarDiskette; the callback reads it only when it runs.
    QStringList registros{"01abc", "98xyz"};
};

TEST_F(Entrega, CarpetaRecibeElEncabezadoEnClaroYElCifradoSinSuCabecera) {
    disco.GenerarDiskette();
    ASSERT_EQ(disco.DarCantRegistros(1), 2);
    EXPECT_TRUE(disco.Entregar(ClsFileDisk::Medio::CD, destino));
    const QString entregado = QDir(destino).filePath("123456F5475.dat");
    // The script upper-cases header plus body, giving "HEAD10 01 01 000002\n01ABC\n98XYZ\n" after
    // its marker. Entregar drops the 20-byte marker and puts the clear header in front, so the
    // header appears twice.
    EXPECT_EQ(Leer(entregado), "HEAD10 01 01 000002\n"
                               "HEAD10 01 01 000002\n01ABC\n98XYZ\n");
    // Entregados holds the full path of each file delivered.
    EXPECT_EQ(disco.Entregados, QStringList{entregado});
    EXPECT_EQ(mensajes.Ultimo(), "El proceso finalizó correctamente.");
    EXPECT_TRUE(TemporariosDeEntrega().isEmpty());
    // The body stays for another delivery until the media screen closes.
    EXPECT_TRUE(QFile::exists(disco.ColecTemp1.at(0)));
    disco.BorrarFijo();
    EXPECT_FALSE(QFile::exists(disco.ColecTemp1.at(0)));
}

TEST_F(Entrega, ReemplazarUnArchivoExistenteSePreguntaYNoDejaLaEntregaAMedias) {
    disco.GenerarDiskette();
    const QString entregado = QDir(destino).filePath("123456F5475.dat");
    Escribir(entregado, "anterior");

    // The queued No answers the replace question, so the file keeps its old content and no work
    // file is left.
    mensajes.respuestas << clsMsgBox::No;
    EXPECT_FALSE(disco.Entregar(ClsFileDisk::Medio::CD, destino));
    ASSERT_EQ(mensajes.mensajes.size(), 2);
    EXPECT_EQ(mensajes.mensajes[0].texto, "El archivo ya existe, desea reemplazarlo");
    EXPECT_EQ(mensajes.mensajes[0].titulo, "Atención");
    EXPECT_EQ(mensajes.mensajes[1].texto, "Generación cancelada por el usuario");
    EXPECT_EQ(Leer(entregado), "anterior");
    EXPECT_TRUE(TemporariosDeEntrega().isEmpty());

    // The same body is delivered on a second Aceptar.
    mensajes.Limpiar();
    mensajes.respuestas << clsMsgBox::Si;
    EXPECT_TRUE(disco.Entregar(ClsFileDisk::Medio::CD, destino));
    EXPECT_TRUE(Leer(entregado).endsWith("01ABC\n98XYZ\n"));
}

// Answering Yes replaces by renaming over the old file: a copy that fails (a full disk) leaves
// the old file whole, says why, and leaves nothing beside it.
TEST_F(Entrega, ReemplazarEsRenombrarEncimaYUnaCopiaFallidaConservaElAnterior) {
    // Each record is "05" plus 60 digits and a line feed, 63 bytes. 2,000 of them come to about
    // 126,000 bytes, well past the 50,000 given to EnDiscoLleno.
    for (int i = 0; i < 2000; ++i)
        registros << QString("05%1").arg(i, 60, 10, QLatin1Char('0'));
    disco.GenerarDiskette();
    const QString entregado = QDir(destino).filePath("123456F5475.dat");
    Escribir(entregado, "anterior");
    const QString mensaje = EnDiscoLleno(50000, [this] {
        mensajes.respuestas << clsMsgBox::Si;
        // Plano writes header and body without encryption. On failure the lambda returns the last
        // message, so its exact wording can be compared.
        return disco.Entregar(ClsFileDisk::Medio::Plano, destino) ? QString("entregado")
                                                                  : mensajes.Ultimo();
    });
    EXPECT_EQ(mensaje, "No se pudo escribir el archivo '" + entregado +
                           "': El archivo supera el tamaño máximo que se puede escribir en " +
                           destino);
    EXPECT_EQ(Leer(entregado), "anterior");
    // Hidden files are listed too, so a partly written copy would show up here.
    EXPECT_EQ(QDir(destino).entryList(QDir::Files | QDir::Hidden), QStringList{"123456F5475.dat"});

    // With room, the same answer puts the new file in place.
    mensajes.respuestas << clsMsgBox::Si;
    EXPECT_TRUE(disco.Entregar(ClsFileDisk::Medio::Plano, destino));
    // The count 002002 is the two fixture records plus the 2,000 added. The body stays in lower
    // case because this medium does not go through the script.
    EXPECT_TRUE(Leer(entregado).startsWith("HEAD10 01 01 002002\n01abc\n"));
}

TEST_F(Entrega, SinDestinoSinRegistrosOConUnCifradoFallidoNoSeEntregaNada) {
    disco.GenerarDiskette();
    // A destination made only of blanks counts as none.
    EXPECT_FALSE(disco.Entregar(ClsFileDisk::Medio::CD, "  "));
    EXPECT_EQ(mensajes.Ultimo(), "No se ha especificado correctamente el destino");

    mensajes.Limpiar();
    // Overwriting the script makes it print to standard error and exit with 1; Entregar appends
    // that text to its own message.
    Escribir(cifrador, "#!/bin/sh\necho 'clave ausente' >&2\nexit 1\n");
    EXPECT_FALSE(disco.Entregar(ClsFileDisk::Medio::CD, destino));
    EXPECT_EQ(mensajes.Ultimo(), "El programa de encriptación terminó con error: clave ausente");
    EXPECT_TRUE(QDir(destino).isEmpty());
    EXPECT_TRUE(TemporariosDeEntrega().isEmpty());

    // A body writer that failed before its first record leaves nothing to deliver, silently.
    mensajes.Limpiar();
    // Clearing the list before a new GenerarDiskette leaves a count of zero records.
    registros.clear();
    disco.GenerarDiskette();
    EXPECT_FALSE(disco.Entregar(ClsFileDisk::Medio::CD, destino));
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
}

TEST_F(Entrega, NingunArchivoDeTrabajoQuedaAlTerminarAunqueLaEntregaFalle) {
    QStringList trabajo;
    {
        // A second ClsFileDisk in its own block, so its destructor runs before the final checks.
        ClsFileDisk otro(mensajes);
        otro.ProgramaCifrador = dir.filePath("no_existe");
        otro.InicializarNombreArchivos("F5475", "123456");
        otro.objPasar = [&] {
            GrabadorRegistros g(otro.ColecTemp1.at(0), [&] { otro.SumarCantRegistros(1); });
            g.GrabarRegistro("01");
            g.Cerrar();
        };
        otro.GenerarDiskette();
        trabajo =
            otro.ColecTemp1 + QStringList{otro.ArchivoTemp2, otro.ArchivoTemp3, otro.ArchivoTemp4};
        for (const QString& f : trabajo)
            EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
        EXPECT_FALSE(otro.Entregar(ClsFileDisk::Medio::CD, destino));
        // The message names the program as cifrador, not by the path set in ProgramaCifrador.
        EXPECT_EQ(mensajes.Ultimo(), "No se encuentra el programa de encriptación \"cifrador\".");
    }
    // Every work file, the body included, is gone once otro is destroyed, even though delivery
    // failed.
    for (const QString& f : trabajo)
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
}

TEST_F(Entrega, InternetCopiaSinCambiosElPaqueteProducido) {
    disco.GenerarDiskette();
    QString entrada;
    // Empaquetar takes the place of the packing step: it receives the file to pack, reports the
    // produced name through its second argument and returns 0 for success.
    disco.Empaquetar = [&](const QString& archivo, QString& producido) {
        entrada = archivo;
        producido = disco.DirTemp + "paquete_prueba.b64\x01 ";
        Escribir(disco.DirTemp + "paquete_prueba.b64", QByteArray(60, 'p'));
        return 0;
    };
    EXPECT_TRUE(disco.Entregar(ClsFileDisk::Medio::Internet, destino));
    // The packing step got header + body under the final name.
    EXPECT_EQ(QFileInfo(entrada).fileName(), "123456F5475.dat");
    // The control character of the library's answer becomes a space and the ends are trimmed.
    EXPECT_EQ(disco.NombreArchLotrex, "paquete_prueba.b64");
    EXPECT_EQ(Leer(QDir(destino).filePath("paquete_prueba.b64")), QByteArray(60, 'p'));
    // The header-plus-body file handed to packing is removed after the copy.
    EXPECT_FALSE(QFile::exists(entrada));
}

TEST_F(Entrega, InternetConUnPaqueteFallidoOMuyCortoAvisaElError) {
    disco.GenerarDiskette();
    struct Caso {
        int estado;
        int largo;
    };
    // Status 3 is a failure reported by the packing step. Status 0 with only 49 bytes is treated
    // as a failure too, while the 60 bytes of the previous test pass.
    for (const Caso c : {Caso{3, 60}, Caso{0, 49}}) {
        mensajes.Limpiar();
        disco.Empaquetar = [&](const QString&, QString& producido) {
            producido = disco.DirTemp + "corto.b64";
            Escribir(producido, QByteArray(c.largo, 'p'));
            return c.estado;
        };
        EXPECT_FALSE(disco.Entregar(ClsFileDisk::Medio::Internet, destino));
        ASSERT_EQ(mensajes.mensajes.size(), 2) << c.estado;
        EXPECT_EQ(mensajes.mensajes[0].texto, "Se produjo un error durante la generación.");
        EXPECT_EQ(mensajes.mensajes[0].titulo, "Errores de generación");
        EXPECT_EQ(mensajes.mensajes[1].texto, "Se ha producido un error al generar!");
        EXPECT_TRUE(QDir(destino).isEmpty());
        // The produced file is removed so the next case starts without it.
        QFile::remove(disco.DirTemp + "corto.b64");
    }
}

// Each case gives a source length and the body bytes each volume must carry, in order.
struct CasoVolumenes {
    qint64 largo;
    QList<qint64> cuerpos; // body bytes of each volume
};

class Volumenes : public Entrega, public ::testing::WithParamInterface<CasoVolumenes> {};

TEST_P(Volumenes, CadaVolumenLlevaSuEncabezadoYLaParteQueLeToca) {
    const CasoVolumenes c = GetParam();
    disco.GenerarDiskette(); // record count 2
    disco.IdArchivo = 1;
    const QString origen = dir.filePath("origen");
    const QByteArray cuerpo = Cuerpo(c.largo);
    Escribir(origen, cuerpo);
    const int n = c.cuerpos.size();
    // CantidadVolumenes is checked on its own against the number of expected volumes before the
    // copy runs.
    EXPECT_EQ(ClsFileDisk::CantidadVolumenes(c.largo, ClsFileDisk::TamañoDiskette), n);

    // MVolCopy returns false here, when every volume was written, and true in the cancelled run
    // further down.
    EXPECT_FALSE(disco.MVolCopy(origen, "123456F5475.dat", destino, ClsFileDisk::TamañoDiskette));
    QByteArray unido;
    for (int v = 1; v <= n; ++v) {
        const QByteArray vol = Leer(QDir(destino).filePath(
            QStringLiteral("Disquete %1/123456F5475.dat").arg(v, 2, 10, QLatin1Char('0'))));
        // Each header carries the volume number, the volume count and the record count. For
        // 3,000,000 bytes, the second volume starts "HEAD10 02 03 000002".
        EXPECT_EQ(vol.left(20), QStringLiteral("HEAD10 %1 %2 000002\n")
                                    .arg(v, 2, 10, QLatin1Char('0'))
                                    .arg(n, 2, 10, QLatin1Char('0'))
                                    .toLatin1());
        EXPECT_EQ(vol.size() - 20, c.cuerpos[v - 1]) << "volumen " << v;
        EXPECT_LE(vol.size(), ClsFileDisk::TamañoDiskette);
        unido += vol.mid(20);
    }
    // The parts after their 20-byte headers, joined in order, must give back the source byte for
    // byte.
    EXPECT_TRUE(unido == cuerpo);
    EXPECT_EQ(disco.Entregados.size(), n);
}

INSTANTIATE_TEST_SUITE_P(Diskettes, Volumenes,
                         ::testing::Values(CasoVolumenes{3000000, {1399980, 1399980, 200040}},
                                           CasoVolumenes{1399990, {1399980, 10}},
                                           CasoVolumenes{1399980, {1399980}},
                                           CasoVolumenes{100, {100}}));

TEST_F(Entrega, MedioExtraiblePideCadaDisketteYSePuedeCancelar) {
    disco.GenerarDiskette();
    disco.IdArchivo = 1;
    // With a removable destination MVolCopy asks for each diskette in turn and writes straight
    // into destino, with no subfolder.
    disco.DestinoExtraible = true;
    const QString origen = dir.filePath("origen");
    Escribir(origen, Cuerpo(1399990));
    // The first prompt is accepted and the second cancelled.
    mensajes.respuestas << clsMsgBox::Aceptar << clsMsgBox::Cancelar;

    EXPECT_TRUE(disco.MVolCopy(origen, "123456F5475.dat", destino, ClsFileDisk::TamañoDiskette));
    ASSERT_EQ(mensajes.mensajes.size(), 2);
    EXPECT_EQ(mensajes.mensajes[0].texto,
              "Por favor inserte el diskette 1 de 2 en el drive " + destino);
    EXPECT_EQ(mensajes.mensajes[0].titulo, "Atención...!!!");
    EXPECT_EQ(mensajes.mensajes[0].botones, clsMsgBox::Botones::AceptarCancelar);
    EXPECT_EQ(mensajes.mensajes[1].texto,
              "Por favor inserte el diskette 2 de 2 en el drive " + destino);
    // The first volume was written whole before the user gave up.
    EXPECT_EQ(QFileInfo(QDir(destino).filePath("123456F5475.dat")).size(), 1400000);
}

TEST(TablaErrores, MensajesPorNumero) {
    // Several numbers share one text. A number outside the table, such as 75, gets "Error de
    // grabación." with the number in front.
    const QList<QPair<int, QString>> casos = {
        {0, "El proceso finalizó exitosamente."},
        {52, "Disquete no insertado o defectuoso."},
        {71, "Disquete no insertado o defectuoso."},
        {57, "Disquetera en mal funcionamiento."},
        {61, "No hay suficiente espacio disponible en la unidad destino."},
        {63, "Error de grabación."},
        {67, "Error de grabación."},
        {68, "Disquetera no disponible."},
        {70, "Disquete protegido contra escritura."},
        {75, "75: Error de grabación."},
    };
    for (const auto& [numero, texto] : casos)
        EXPECT_EQ(ClsFileDisk::MensajeError(numero), texto);
    // Encabezado pads the volume and the count to two digits and the record count to six, then
    // adds a line feed: 20 bytes in all.
    EXPECT_EQ(ClsFileDisk::Encabezado(2, 3, 123), "HEAD10 02 03 000123\n");
}

// The program's own encryption program: what reaches the folder opens on the agency's side to
// the same header and body.
TEST_F(Entrega, ConElCifradorDelProgramaLaAgenciaAbreLoEntregado) {
    // The KESTAL_DIST environment variable overrides the compiled-in build path, and the test is
    // skipped when no executable is found there.
    const QString dist = qEnvironmentVariableIsSet("KESTAL_DIST")
                             ? qEnvironmentVariable("KESTAL_DIST")
                             : QStringLiteral(KESTAL_DIST);
    const QString real = QDir(dist).filePath("cifrador");
    if (!QFileInfo(real).isExecutable()) GTEST_SKIP() << "cifrador not built";
    disco.ProgramaCifrador = real;
    disco.GenerarDiskette();
    ASSERT_TRUE(disco.Entregar(ClsFileDisk::Medio::CD, destino)) << mensajes.Ultimo().toStdString();

    QFile clave(QStringLiteral(KESTAL_FUENTES "/tools/cifrador/clave_secreta_prueba.hex"));
    ASSERT_TRUE(clave.open(QIODevice::ReadOnly));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The agency-side key reaches the program through the environment, read from the test key file
    // in the sources.
    env.insert("KESTAL_CLAVE_SECRETA_AGENCIA", QString::fromLatin1(clave.readAll().trimmed()));
    p.setProcessEnvironment(env);
    // /D opens the delivered file. The result must hold the header and the body once each, in
    // their original case.
    p.start(real, {"/D", QDir(destino).filePath("123456F5475.dat"), dir.filePath("abierto")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(Leer(dir.filePath("abierto")), "HEAD10 01 01 000002\n01abc\n98xyz\n");
}
