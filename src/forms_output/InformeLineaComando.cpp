/*
 * Renders a template to a PDF or PNG file from the command line. It checks the arguments and reads
 * `Nombre=valor` lines from the formula file. Each line is quoted with ClsPrint::TextoFormula and
 * stored in a MotorInforme set up for file output, which then runs EjecutarArchivo. Engine
 * failures print the engine's message and exit with 1; argument problems print usage and exit with
 * 2.
 */
#include "forms_output/InformeLineaComando.h"

#include "forms_output/ClsPrint.h"
#include "forms_output/MotorInforme.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Always returns 1 so callers can return it directly as the exit status.
int fallar(QTextStream& err, int codigo, const QString& detalle) {
    err << MotorInforme::Mensaje(codigo);
    if (!detalle.isEmpty()) err << " (" << detalle << ")";
    err << Qt::endl;
    return 1;
}

int uso(QTextStream& err) {
    err << "Uso: kestal-informe PLANTILLA FORMULAS SALIDA [--base RUTA]\n"
           "  SALIDA termina en .pdf o .png"
        << Qt::endl;
    return 2;
}

} // namespace

int InformeLineaComando::Ejecutar(const QStringList& argumentos, QTextStream& err) {
    QStringList args = argumentos;
    QString base;
    // --base may appear anywhere; it is removed together with its value before the positional
    // arguments are counted. Only the first occurrence is taken.
    const int b = int(args.indexOf(QStringLiteral("--base")));
    if (b >= 0) {
        if (b + 1 >= args.size()) return uso(err);
        base = args[b + 1];
        args.remove(b, 2);
    }
    if (args.size() != 3) return uso(err);
    const QString plantilla = args[0], archivoFormulas = args[1], salida = args[2];
    const QString extension = QFileInfo(salida).suffix().toLower();
    // The extension is compared in lower case, so "OUT.PDF" is accepted.
    if (extension != QLatin1String("pdf") && extension != QLatin1String("png")) return uso(err);

    QFile f(archivoFormulas);
    if (!f.open(QIODevice::ReadOnly))
        return fallar(err, MotorInforme::ArchivoIncorrecto, archivoFormulas);

    MotorInforme motor;
    motor.Destino = 2;
    motor.FijarArchivoInforme(plantilla);
    // A template with data files but no --base stops here after naming the first data file, and
    // exits with usage status 2.
    if (base.isEmpty() && motor.CantidadArchivosDatos() > 0) {
        // The template reads rows from a database: say which file needs what.
        err << QStringLiteral("La plantilla %1 lee sus filas de la base de datos %2: indique el "
                              "archivo con --base RUTA.")
                   .arg(plantilla, motor.ArchivoDatos(0))
            << Qt::endl;
        return uso(err);
    }
    for (int i = 0; i < motor.CantidadArchivosDatos(); ++i)
        motor.FijarArchivoDatos(i, base);
    motor.ArchivoSalida = salida;
    motor.TipoArchivo = extension == QLatin1String("png") ? MotorInforme::Png : MotorInforme::Pdf;

    // Values as they stand: the quoting rule makes every character read back exactly.
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    int indice = 0, numero = 0;
    // numero counts every line, skipped ones included, so the line reported in an error matches
    // the file.
    for (QString linea : lineas) {
        ++numero;
        if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
        // A comment must have '#' in the first column; "  #x" is read as a formula line.
        if (linea.trimmed().isEmpty() || linea.startsWith(QLatin1Char('#'))) continue;
        const int igual = int(linea.indexOf(QLatin1Char('=')));
        // A line without '=' or with nothing before it is an error. Only the first '=' splits, so
        // "Total=a=b" gives name Total and value "a=b".
        if (igual <= 0)
            return fallar(err, MotorInforme::ErrorEnFormula,
                          QStringLiteral("%1, línea %2").arg(archivoFormulas).arg(numero));
        // The name is trimmed but the value is kept exactly, blanks included. replace is on, so
        // quotes are escaped.
        motor.FijarFormula(indice++, ClsPrint::TextoFormula(linea.left(igual).trimmed(),
                                                            linea.mid(igual + 1), true));
    }

    QString detalle;
    const int codigo = motor.EjecutarArchivo(&detalle);
    if (codigo != MotorInforme::Correcto) return fallar(err, codigo, detalle);
    return 0;
}
