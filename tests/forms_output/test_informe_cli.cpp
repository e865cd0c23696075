/*
 * Checks the command-line report tool through InformeLineaComando::Ejecutar. Its arguments are a
 * template, a formula file and an output file, plus "--base PATH" for templates that read database
 * rows. The fixture writes input files into a temporary folder and collects everything the tool
 * writes into err. The tests cover PDF output with values kept literally, one PNG per page at 300
 * dpi, exit code 1 with the engine's message for failures, and exit code 2 with usage text for bad
 * arguments. The built program itself is also run when it is present.
 */
#include "support/HerramientasPrueba.h"

#include "forms_output/ClsPrint.h"
#include "forms_output/InformeLineaComando.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/CarpetaPrueba.h"

using namespace HerramientasPrueba;

namespace {

class InformeCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString err;

    // Writes the bytes into the temporary folder and returns the full path. The QFile closes when
    // the function returns, so the file is complete before the tool reads it.
    QString Escribir(const QString& nombre, const QByteArray& contenido) {
        QFile f(dir.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return f.fileName();
    }
    // Clearing err makes each run's first message start the text, which the startsWith checks rely
    // on.
    int Ejecutar(const QStringList& args) {
        err.clear();
        QTextStream s(&err);
        return InformeLineaComando::Ejecutar(args, s);
    }
};

// The formula file mixes CRLF and LF line ends, a "#" comment line and a blank line. The value
// with apostrophe and double quotes must reach the PDF exactly as written.
TEST_F(InformeCli, RendersPdfWithValuesAsTheyStand) {
    const QString cod = ClsPrint::NumeroBarras("547501234503");
    const QString formulas =
        Escribir("f.txt", ("# prueba\r\nEmpRazonSocial=O'Brien \"El Ñandú\" S.A.\r\n\r\n"
                           "NroBarras=5475 012345 0 3\nCodBarras=" +
                           cod + "\n")
                              .toUtf8());
    const QString salida = dir.filePath("f.pdf");
    ASSERT_EQ(Ejecutar({Reportes() + "/f_ppago.rpt", formulas, salida}), 0) << err.toStdString();
    const QString texto = TextoPdf(salida);
    EXPECT_TRUE(texto.contains("O'Brien \"El Ñandú\" S.A.")) << texto.toStdString();
}

// 80 rows in tmp make djreten.rpt run to three pages. The first page goes to p.png and later pages
// to p-2.png and p-3.png. No p-4.png may exist.
TEST_F(InformeCli, WritesOnePngPerPageAt300Dpi) {
    const QString formulas = Escribir("f.txt", "Encabezado=Detalle\n");
    const QString base = dir.filePath("Kestal.mdb");
    {
        QSqlDatabase db = CarpetaPrueba::Abrir(base);
        QSqlQuery q(db);
        q.exec("create table tmp (CuitProv text, NroIB text, ApellidoYNombre text, Fecha text, "
               "NroConstancia text, Importe integer)");
        // The transaction groups the 80 inserts into one commit.
        db.transaction();
        for (int i = 0; i < 80; ++i)
            q.exec("insert into tmp values ('20123456786','1','Ana','2005-03-01','1',1)");
        db.commit();
    }
    ASSERT_EQ(
        Ejecutar({Reportes() + "/djreten.rpt", formulas, dir.filePath("p.png"), "--base", base}), 0)
        << err.toStdString();
    const QImage primera(dir.filePath("p.png"));
    // 210 mm / 25.4 × 300 = 2480.3, giving 2480 pixels wide. 297 mm gives 3507.9, rounded to 3508
    // pixels high.
    EXPECT_EQ(primera.width(), 2480); // A4 at 300 dpi
    EXPECT_EQ(primera.height(), 3508);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("p-2.png")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("p-3.png")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("p-4.png")));
}

// A missing template, an unknown formula name, a missing formula file or a missing database each
// exit with 1 and the engine's message. An output named .txt or a missing output argument exit
// with 2 and usage text.
TEST_F(InformeCli, FailuresGiveTheEngineMessageAndNonZeroExit) {
    const QString buenas = Escribir("f.txt", "EmpCuit=1\n");
    const struct {
        QStringList args;
        int salida;
        const char* mensaje;
    } casos[] = {
        {{dir.filePath("nada.rpt"), buenas, dir.filePath("a.pdf")},
         1,
         "Ha especificado un informe que no existe."},
        {{Reportes() + "/pacuenta.rpt", Escribir("m.txt", "Inventada=1\n"), dir.filePath("a.pdf")},
         1,
         "El nombre de fórmula especificado no es válido o no existe."},
        {{Reportes() + "/pacuenta.rpt", dir.filePath("no_hay.txt"), dir.filePath("a.pdf")},
         1,
         "El archivo especificado es incorrecto."},
        {{Reportes() + "/djreten.rpt", Escribir("e.txt", ""), dir.filePath("a.pdf"), "--base",
          dir.filePath("no.mdb")},
         1,
         "El archivo especificado es incorrecto."},
        {{Reportes() + "/pacuenta.rpt", buenas, dir.filePath("a.txt")}, 2, "Uso: kestal-informe"},
        {{Reportes() + "/pacuenta.rpt", buenas}, 2, "Uso: kestal-informe"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Ejecutar(c.args), c.salida) << c.mensaje;
        EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.mensaje))) << err.toStdString();
    }
    // No failing case may leave an output file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a.pdf")));
}

// djreten.rpt reads its rows from a database. Without --base the tool exits with 2, names the
// template path and points to the option, before writing anything.
TEST_F(InformeCli, ATemplateThatReadsADatabaseWithoutBaseNamesTheFileAndWhatIsMissing) {
    EXPECT_EQ(Ejecutar({Reportes() + "/djreten.rpt", Escribir("f.txt", ""), dir.filePath("a.pdf")}),
              2);
    EXPECT_TRUE(err.startsWith("La plantilla " + Reportes() +
                               "/djreten.rpt lee sus filas de la "
                               "base de datos "))
        << err.toStdString();
    EXPECT_TRUE(err.contains("--base RUTA")) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a.pdf")));
}

// The built program: present beside the executable in the program folder.
TEST_F(InformeCli, ProgramInTheProgramFolderExitsWithTheToolStatus) {
    // The KESTAL_DIST environment variable takes precedence over the folder compiled in. The test
    // is skipped when the program has not been built there.
    const QString dist = qEnvironmentVariableIsSet("KESTAL_DIST")
                             ? qEnvironmentVariable("KESTAL_DIST")
                             : QStringLiteral(KESTAL_DIST);
    const QString programa = dist + "/kestal-informe";
    if (!QFileInfo::exists(programa)) GTEST_SKIP() << "kestal-informe not built";
    int salida = -1;
    // Runs the program as a separate process. Its exit status must match Ejecutar's: 0 for a good
    // run, whose PDF shows the CUIT, and 1 for a template that does not exist.
    HerramientasPrueba::Ejecutar(programa,
                                 {Reportes() + "/pacuenta.rpt",
                                  Escribir("f.txt", "EmpCuit=30-71234567-1\n"),
                                  dir.filePath("b.pdf")},
                                 &salida);
    EXPECT_EQ(salida, 0);
    EXPECT_TRUE(TextoPdf(dir.filePath("b.pdf")).contains("30-71234567-1"));
    HerramientasPrueba::Ejecutar(
        programa, {dir.filePath("nada.rpt"), dir.filePath("f.txt"), dir.filePath("c.pdf")},
        &salida);
    EXPECT_EQ(salida, 1);
}

} // namespace
