/*
 * Tests ClsPrint, which hands formula values and data-file paths to MotorInforme and then either
 * shows the report through a recording view or writes it to a file. Each test writes its
 * templates, in the engine's text format, into a temporary directory. The fixture's Inicializar
 * points the two data files at Kestal.mdb and Si010002.mdb in that directory and passes a password
 * and a destination. Formulas are sent with ARFormula into numbered engine slots after
 * Inicializar. Imprimir prints and returns 0 or an engine error code, whose text goes to the
 * message recorder.
 */
#include "support/VistaGrabada.h"

#include "common/clsMsgBoxGrabado.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/MotorInforme.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/CarpetaPrueba.h"

namespace {

// Declares three formulas and two data files; the absolute data paths are replaced by the
// fixture's files, matched by file name.
const char* kFormulario = R"(informe 1
titulo "Prueba"
pagina A4 vertical
datos "C:\Programa\KESTAL.MDB"
datos "C:\Programa\Si010002.mdb"
formula Nombre Importe Otra
estilo normal "DejaVu Sans" 9
seccion pagina
texto 0 0 100 6 normal izquierda "Nombre: {Nombre}"
texto 0 6 100 6 normal derecha "{Importe}"
)";

class ClsPrintTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    clsMsgBoxGrabado mensajes;
    VistaGrabada vista;
    // Members are built in declaration order, so mensajes and vista already exist when impresion
    // takes them.
    ClsPrint impresion{mensajes, vista};

    QString Escribir(const QString& nombre, const QString& texto) {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return ruta;
    }
    // Destination 0 (the default) previews through the view; 2 writes a file beside the template.
    void Inicializar(const QString& plantilla, int destino = 0) {
        impresion.Inicializar(plantilla, QString(), dir.filePath("Kestal.mdb"),
                              dir.filePath("Si010002.mdb"), "Clave de prueba", "Prueba", QIcon(), 0,
                              destino, 0);
    }
    // Parses a formula back with the engine's own reader and returns only its value; a non-zero
    // result fails the calling test.
    QString Valor(const QString& texto) {
        QString nombre, valor;
        EXPECT_EQ(MotorInforme::LeerFormula(texto, &nombre, &valor), 0) << texto.toStdString();
        return valor;
    }
};

// With quoting on, each apostrophe becomes '+ToText("'")+' and each double quote '+ToText('"')+',
// so the value stays one string literal; with quoting off the text goes between apostrophes as it
// stands.
TEST_F(ClsPrintTest, QuotingRuleWrapsApostrophesAndDoubleQuotesInToText) {
    EXPECT_EQ(ClsPrint::TextoFormula("EmpRazonSocial", "D'Amico", true),
              QStringLiteral("EmpRazonSocial='D'+ToText(\"'\")+'Amico'"));
    EXPECT_EQ(ClsPrint::TextoFormula("EmpRazonSocial", "D'Amico", false),
              QStringLiteral("EmpRazonSocial='D'Amico'"));
    EXPECT_EQ(ClsPrint::TextoFormula("X", "a\"b", true), QStringLiteral("X='a'+ToText('\"')+'b'"));
}

// Round-trips values that mix both quote kinds, braces, text that already looks like a ToText
// call, and the empty string.
TEST_F(ClsPrintTest, EngineReadsQuotedValuesBackExactly) {
    const QString valores[] = {"D'Amico",
                               "\"",
                               "'",
                               "''\"\"'",
                               "{'!\"ª}",
                               "a'+ToText(\"x\")+'b",
                               "Ñandú \"El Sol\" O'Neill",
                               ""};
    for (const QString& v : valores)
        EXPECT_EQ(Valor(ClsPrint::TextoFormula("F", v, true)), v) << v.toStdString();
    // Without quoting, a lone apostrophe still shows as it stands.
    EXPECT_EQ(Valor(ClsPrint::TextoFormula("F", "D'Amico", false)), QStringLiteral("D'Amico"));
}

// The 254-character limit applies only to the quoted value between the opening and closing
// apostrophes, so "F='" and the final apostrophe do not count, and a replacement can be cut in the
// middle.
TEST_F(ClsPrintTest, CutsFormulaTextTo254CharactersAfterQuoting) {
    const QString largo(300, QLatin1Char('x'));
    EXPECT_EQ(Valor(ClsPrint::TextoFormula("F", largo, false)), largo.left(254));
    EXPECT_EQ(Valor(ClsPrint::TextoFormula("F", largo.left(254), false)), largo.left(254));
    // The replacement counts: 250 letters and one apostrophe (15 characters) leave 4 of it.
    const QString texto = ClsPrint::TextoFormula("F", QString(250, 'y') + "'", true);
    EXPECT_EQ(texto, QStringLiteral("F='") + QString(250, 'y') + QStringLiteral("'+To'"));
}

// Inicializar sets the slot counter back to 0 but leaves the slot contents. "Otra" stays in slot 0
// until "Nombre" overwrites it, and after the second Inicializar slot 1 still holds Importe='1,00'
// because nothing was written over it.
TEST_F(ClsPrintTest, InicializarRestartsTheIndexAndKeepsEarlierFormulas) {
    const QString plantilla = Escribir("a.rpt", kFormulario);
    impresion.ARFormula("Otra", "previa", false); // handed before, as the working papers do
    Inicializar(plantilla);
    EXPECT_EQ(impresion.ContadorFormulas(), 0);
    EXPECT_EQ(impresion.Motor().Formula(0), QStringLiteral("Otra='previa'"));
    impresion.ARFormula("Nombre", "Uno", false);
    impresion.ARFormula("Importe", "1,00", false);
    EXPECT_EQ(impresion.Motor().Formula(0), QStringLiteral("Nombre='Uno'"));
    EXPECT_EQ(impresion.ContadorFormulas(), 2);
    Inicializar(plantilla);
    impresion.ARFormula("Nombre", "Dos", false);
    EXPECT_EQ(impresion.Motor().Formula(0), QStringLiteral("Nombre='Dos'"));
    EXPECT_EQ(impresion.Motor().Formula(1), QStringLiteral("Importe='1,00'"));
    EXPECT_EQ(impresion.Imprimir(), 0);
    EXPECT_TRUE(vista.informe.Textos(0).contains(QStringLiteral("Nombre: Dos")));
}

// Index 0 maps to the local base and index 1 to the catalogue; index 2 is past the template's two
// data lines and gives 20506.
TEST_F(ClsPrintTest, DataFilesPointAtTheLocalBaseByNameElseAtTheCatalogue) {
    // The engine opens both with the password its caller gives.
    Inicializar(Escribir("a.rpt", kFormulario));
    EXPECT_EQ(impresion.Motor().Clave, "Clave de prueba");
    ASSERT_EQ(impresion.Motor().CantidadArchivosDatos(), 2);
    EXPECT_EQ(impresion.Motor().ArchivoDatos(0), dir.filePath("Kestal.mdb"));
    EXPECT_EQ(impresion.Motor().ArchivoDatos(1), dir.filePath("Si010002.mdb"));
    EXPECT_EQ(impresion.Motor().FijarArchivoDatos(2, "x"), 20506);
}

// After printing, the engine's formula indices are empty, so the second template prints without
// the unknown-formula error it would get for a leftover "Otra".
TEST_F(ClsPrintTest, PreviewGetsTheFormulasAndTheyAreDroppedAfterwards) {
    const QString plantilla = Escribir("a.rpt", kFormulario);
    Inicializar(plantilla);
    impresion.ARFormula("Nombre", "D'Amico", true);
    impresion.ARFormula("Importe", "1.234,50", false);
    impresion.ARFormula("Otra", "x", false);
    EXPECT_EQ(impresion.Imprimir(), 0);
    EXPECT_EQ(vista.previsualizaciones, 1);
    EXPECT_EQ(vista.informe.Textos(0), (QStringList{"Nombre: D'Amico", "1.234,50"}));
    EXPECT_TRUE(impresion.Motor().IndicesFormulas().isEmpty());
    // A second template without "Otra" does not see the first one's formulas.
    const QString sinOtra = Escribir("b.rpt", QString(kFormulario).replace(" Otra", ""));
    Inicializar(sinOtra);
    impresion.ARFormula("Nombre", "Z", false);
    EXPECT_EQ(impresion.Imprimir(), 0);
    EXPECT_TRUE(mensajes.mensajes.isEmpty());
}

// Each case breaks one thing and checks that Imprimir returns the engine code and shows exactly
// the text MotorInforme::Mensaje gives for it.
TEST_F(ClsPrintTest, EngineFailuresGiveTheirCodesAndMessages) {
    const QString plantilla = Escribir("a.rpt", kFormulario);
    const struct {
        const char* caso;
        int codigo;
        QString mensaje;
    } casos[] = {
        {"missing template", 20504, "Ha especificado un informe que no existe."},
        {"unknown formula", 20510, "El nombre de fórmula especificado no es válido o no existe."},
        {"broken formula", 20515,
         "Hay un error en el texto reemplazado en la fórmula. Revise la sintaxis y repítala."},
        {"bad destination", 20505,
         "La propiedad Destination debe tener el valor 0, 1 ó 2. Ha especificado un valor de "
         "destino diferente."},
        {"unreadable template", 20525, "Error al intentar abrir el informe."},
    };
    for (const auto& c : casos) {
        mensajes.Limpiar();
        const QString caso = QString::fromLatin1(c.caso);
        QString ruta = plantilla;
        if (caso == "missing template") ruta = dir.filePath("no_existe.rpt");
        if (caso == "unreadable template") ruta = Escribir("roto.rpt", "informe 2\n");
        // Destination 7 is outside the accepted 0 to 2; the other cases use 2 so that no preview
        // is needed.
        Inicializar(ruta, caso == "bad destination" ? 7 : 2);
        if (caso == "unknown formula") impresion.ARFormula("NoDeclarada", "x", false);
        // Overwrites slot 0 with a value that has no apostrophes, which the engine rejects as
        // broken syntax.
        if (caso == "broken formula") impresion.Motor().FijarFormula(0, "Nombre=sin comillas");
        EXPECT_EQ(impresion.Imprimir(), c.codigo) << c.caso;
        ASSERT_EQ(mensajes.mensajes.size(), 1) << c.caso;
        EXPECT_EQ(mensajes.Ultimo(), c.mensaje) << c.caso;
        EXPECT_EQ(MotorInforme::Mensaje(c.codigo), c.mensaje);
    }
}

// Codes with no message of their own inside the 205xx block get a generic internal-error text;
// codes outside it, and 0, get an empty string.
TEST_F(ClsPrintTest, MessageTableCoversInternalAndUnknownCodes) {
    EXPECT_EQ(MotorInforme::Mensaje(20501), QStringLiteral("Error interno: 20501"));
    EXPECT_EQ(MotorInforme::Mensaje(20999), QStringLiteral("Error interno: 20999"));
    EXPECT_EQ(MotorInforme::Mensaje(20534),
              QStringLiteral("La DLL de la base de datos está dañada."));
    EXPECT_EQ(MotorInforme::Mensaje(12345), QString());
    EXPECT_EQ(MotorInforme::Mensaje(0), QString());
}

// The output file keeps the template's name and directory but takes a .pdf extension, so printing
// can never overwrite the template; no preview happens.
TEST_F(ClsPrintTest, FileDestinationWritesBesideTheTemplateNeverOverIt) {
    const QString plantilla = Escribir("a.rpt", kFormulario);
    Inicializar(plantilla, 2);
    impresion.ARFormula("Nombre", "Uno", false);
    EXPECT_EQ(impresion.Motor().ArchivoSalida, dir.filePath("a.pdf"));
    EXPECT_EQ(impresion.Imprimir(), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("a.pdf")));
    QFile f(plantilla);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8(kFormulario));
    EXPECT_EQ(vista.previsualizaciones, 0);
}

// The template names its data file by bare name and reads the table tmp. With no base the result
// is 20507, with a base but no table it is 20537, and it prints once both exist.
TEST_F(ClsPrintTest, ListReadsItsTableAndReportsMissingFileOrTable) {
    const QString plantilla = Escribir("lista.rpt", R"(informe 1
datos "Kestal.mdb"
tabla tmp
formula Titulo
estilo normal "DejaVu Sans" 9
seccion detalle 6
texto 0 0 60 6 normal izquierda "{tmp.Nombre}"
texto 60 0 30 6 normal derecha "{tmp.Importe:moneda}"
)");
    Inicializar(plantilla);
    EXPECT_EQ(impresion.Imprimir(), 20507); // no local database yet
    {
        // The inner block closes the database handle before the engine opens the same file.
        QSqlDatabase db = CarpetaPrueba::Abrir(dir.filePath("Kestal.mdb"));
        QSqlQuery(db).exec("create table otra (x)");
    }
    Inicializar(plantilla);
    EXPECT_EQ(impresion.Imprimir(), 20537);
    {
        QSqlDatabase db = CarpetaPrueba::Abrir(dir.filePath("Kestal.mdb"));
        QSqlQuery q(db);
        q.exec("create table tmp (Nombre text, Importe integer)");
        q.exec("insert into tmp values ('Núñez', 12345000)");
    }
    Inicializar(plantilla);
    EXPECT_EQ(impresion.Imprimir(), 0);
    // The stored integer 12345000 is in ten-thousandths, so the :moneda format shows 1234.5 as
    // "1.234,50".
    EXPECT_EQ(vista.informe.Textos(0), (QStringList{"Núñez", "1.234,50"}));
}

} // namespace
