// The report-template reader and renderer: the input is a template (.rpt) read by the engine as
// a printing screen runs it, with a value for every formula it declares and a small data file
// with the table "tmp"; the pages laid out are painted at low resolution.

#include "ComunFuzz.h"

#include "forms_output/InformeMaquetado.h"
#include "forms_output/MotorInforme.h"
#include "forms_output/PlantillaInforme.h"

#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// The fixture built once per process by the static in the entry point: a temporary folder holding
// the template's path and a SQLite data file whose table tmp the templates can read.
struct Datos {
    QTemporaryDir dir;
    QString plantilla;
    QString base;
    Datos() {
        fuzz::IniciarQt();
        plantilla = dir.filePath(QStringLiteral("informe.rpt"));
        base = dir.filePath(QStringLiteral("datos.mdb"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("datos-fuzz"));
            db.setDatabaseName(base);
            fuzz::Exigir(db.open(), QStringLiteral("no se abrió la base de datos del informe"));
            QSqlQuery q(db);
            // The rows mix awkward values on purpose: a real date, text in the date column, an
            // impossible 2005-02-30, the largest 64-bit integer, an empty name, a blob, and a
            // column with no declared type.
            q.exec(QStringLiteral("create table tmp (Cuit text, Fecha text, Importe integer, "
                                  "Nombre text, Nada)"));
            q.exec(QStringLiteral("insert into tmp values ('20333333334', '2005-03-15', 10000000, "
                                  "'Güemes', null), ('27111111117', 'no es fecha', -5, '', 1.5), "
                                  "('', '2005-02-30', 9223372036854775807, 'x', x'00ff')"));
            db.close();
        }
        // The inner block ends the local QSqlDatabase handle before this call, since Qt warns when
        // a connection is removed while a handle still uses it.
        QSqlDatabase::removeDatabase(QStringLiteral("datos-fuzz"));
    }
};

// A value for each declared formula: digits for barcodes, amounts, dates, accented text.
QString Valor(int i) {
    static const QStringList valores{QStringLiteral("54773071234567105"),
                                     QStringLiteral("1.234,56"),
                                     QStringLiteral("15/04/2005"),
                                     QStringLiteral("Barrio Güemes 'A'"),
                                     QStringLiteral(""),
                                     QStringLiteral("123")};
    // The index wraps, so a template with seven formulas gives the seventh (i = 6) the first value
    // again.
    return valores.at(i % valores.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // Returning -1 tells libFuzzer not to add this input to its corpus, so oversized templates are
    // never kept.
    if (largo > 8192) return -1;
    static Datos fijo;
    fuzz::Escribir(fijo.plantilla,
                   QByteArray(reinterpret_cast<const char*>(datos), qsizetype(largo)));

    MotorInforme motor;
    motor.Destino = 2;
    motor.FijarArchivoInforme(fijo.plantilla);
    // Every data file the template declares points at the same fixture base; a refusal for an
    // index below the count breaks the invariant.
    for (int i = 0; i < motor.CantidadArchivosDatos(); ++i)
        fuzz::Exigir(motor.FijarArchivoDatos(i, fijo.base) == MotorInforme::Correcto,
                     QStringLiteral("archivo de datos fuera de rango"));
    PlantillaInforme plantilla;
    QString error;
    const bool leida = plantilla.Leer(fijo.plantilla, &error);
    // The reader either accepts the template or explains why not.
    fuzz::Exigir(leida || !error.isEmpty(), QStringLiteral("plantilla rechazada sin motivo"));
    // Each formula is set as its name, "='" and a quoted value; a formula named Total at index 1
    // becomes Total='1.234,56'.
    if (leida)
        for (int i = 0; i < plantilla.formulas.size(); ++i)
            motor.FijarFormula(i, plantilla.formulas.at(i) + QStringLiteral("='") + Valor(i) +
                                      QLatin1Char('\''));

    InformeMaquetado informe;
    QString detalle;
    const int codigo = motor.Preparar(informe, &detalle);
    // Any refusal from the engine must map to a readable message; nothing is painted then.
    if (codigo != MotorInforme::Correcto) {
        fuzz::Exigir(!MotorInforme::Mensaje(codigo).isEmpty(),
                     QStringLiteral("código sin mensaje: %1").arg(codigo));
        return 0;
    }
    // The engine accepting a template the reader refused is treated as a crash.
    fuzz::Exigir(leida,
                 QStringLiteral("plantilla rechazada por el lector y aceptada por el motor"));
    // At most the first two pages are laid out as text and painted, which keeps each input cheap
    // whatever page count the template yields.
    for (int i = 0; i < qMin(2, int(informe.paginas.size())); ++i) {
        informe.Textos(i);
        informe.Imagen(i, 12);
    }
    return 0;
}
