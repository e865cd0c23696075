/*
 * Runs a report. MotorInforme keeps the template path, the data-file list read from that template,
 * and formula texts keyed by index. Preparar parses each formula with LectorExpresion and checks
 * it against the template, then loads the template's table rows from the first data file through a
 * read-only SQLite connection and hands everything to InformeMaquetado::Maquetar. EjecutarArchivo
 * calls Preparar and writes the pages to ArchivoSalida. Every step answers with a Codigo value,
 * which Mensaje turns into the text shown to the user. FijarArchivoInforme must come before
 * FijarArchivoDatos, because it replaces the whole list.
 */
#include "forms_output/MotorInforme.h"

#include "common/Importe.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

// Recursive-descent reader of a formula value: expr := term ('+' term)*;
// term := 'text' | "text" | ToText '(' expr ')'.
class LectorExpresion {
public:
    // Keeps only a reference to the text, so the reader must not outlive the string it is given;
    // LeerFormula builds it on a local that lives through the call.
    explicit LectorExpresion(const QString& t) : t(t) {}

    // Succeeds only when one expression covers the whole text, trailing spaces aside: `'Total: ' +
    // ToText("12")` yields `Total: 12`, while `'a' 'b'` fails because the second literal is left
    // over.
    bool Leer(QString* valor) {
        if (!expresion(valor)) return false;
        espacios();
        return i == t.size();
    }

private:
    const QString& t;
    // Read position in t, advanced by every rule; after a failure it stays wherever the parse
    // stopped.
    int i = 0;

    void espacios() {
        while (i < t.size() && t[i].isSpace())
            ++i;
    }
    // Concatenates the terms left to right; a term that fails after a '+' fails the whole
    // expression, so `'a' +` is rejected.
    bool expresion(QString* v) {
        QString total, parte;
        if (!termino(&parte)) return false;
        total = parte;
        for (;;) {
            espacios();
            if (i >= t.size() || t[i] != QLatin1Char('+')) break;
            ++i;
            if (!termino(&parte)) return false;
            total += parte;
        }
        *v = total;
        return true;
    }
    bool termino(QString* v) {
        espacios();
        if (i >= t.size()) return false;
        const QChar c = t[i];
        // A literal has no escapes and ends at the next quote of the same kind, so "it's" is one
        // literal, but 'it''s' reads 'it' and leaves the rest over, which makes Leer fail.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int fin = t.indexOf(c, i + 1);
            if (fin < 0) return false;
            *v = t.mid(i + 1, fin - i - 1);
            i = fin + 1;
            return true;
        }
        static const QString kToText = QStringLiteral("ToText");
        // The keyword matches case-insensitively and its argument is a full expression, so ToText
        // can nest and can wrap joined literals; it returns the inner text unchanged.
        if (t.mid(i, kToText.size()).compare(kToText, Qt::CaseInsensitive) == 0) {
            i += int(kToText.size());
            espacios();
            if (i >= t.size() || t[i] != QLatin1Char('(')) return false;
            ++i;
            if (!expresion(v)) return false;
            espacios();
            if (i >= t.size() || t[i] != QLatin1Char(')')) return false;
            ++i;
            return true;
        }
        // Anything else, such as a bare number or a name, is not a term.
        return false;
    }
};

} // namespace

// The data-file list comes from the template's datos lines; an unreadable template leaves it
// empty, and Preparar later reports the template itself.
void MotorInforme::FijarArchivoInforme(const QString& ruta) {
    archivoInforme = ruta;
    PlantillaInforme p;
    archivosDatos = p.Leer(ruta, nullptr) ? p.datos : QStringList();
}

int MotorInforme::FijarArchivoDatos(int indice, const QString& ruta) {
    // Only slots the template declared can be replaced; the list never grows here.
    if (indice < 0 || indice >= archivosDatos.size()) return ArchivoDatosFueraDeRango;
    archivosDatos[indice] = ruta;
    return Correcto;
}

int MotorInforme::LeerFormula(const QString& texto, QString* nombre, QString* valor) {
    // The name is everything before the first '='. Text with no '=', or with '=' in first place,
    // gives ErrorEnFormula.
    const int igual = texto.indexOf(QLatin1Char('='));
    if (igual <= 0) return ErrorEnFormula;
    *nombre = texto.left(igual).trimmed();
    const QString resto = texto.mid(igual + 1).trimmed();
    // Fallback for a value with an unescaped apostrophe: `Nombre='O'Brien'` fails the reader but
    // is taken as `O'Brien`, the text between the outer apostrophes.
    if (LectorExpresion(resto).Leer(valor)) return Correcto;
    if (resto.size() >= 2 && resto.startsWith(QLatin1Char('\'')) &&
        resto.endsWith(QLatin1Char('\''))) {
        *valor = resto.mid(1, resto.size() - 2);
        return Correcto;
    }
    return ErrorEnFormula;
}

int MotorInforme::Preparar(InformeMaquetado& salida, QString* detalle) const {
    // Writes the detail only when the caller asked for it and passes the code through, so each
    // early return is a single expression.
    auto falla = [detalle](int codigo, const QString& d) {
        if (detalle) *detalle = d;
        return codigo;
    };
    // Destino is checked before any file access; only 0, 1 and 2 pass.
    if (Destino < 0 || Destino > 2) return falla(DestinoNoValido, QString::number(Destino));
    // A missing file gets its own code, separate from a template that exists but does not parse.
    if (!QFileInfo(archivoInforme).isFile()) return falla(InformeInexistente, archivoInforme);
    PlantillaInforme plantilla;
    QString error;
    if (!plantilla.Leer(archivoInforme, &error))
        return falla(ErrorAbrirInforme, archivoInforme + QStringLiteral(": ") + error);

    QHash<QString, QString> valores;
    // QMap walks the formulas by ascending index and the keys are lower-cased, so when two entries
    // name the same formula in different case, the one with the higher index wins.
    for (auto it = formulas.constBegin(); it != formulas.constEnd(); ++it) {
        QString nombre, valor;
        if (LeerFormula(it.value(), &nombre, &valor) != Correcto)
            return falla(ErrorEnFormula, it.value());
        // A formula the template never declared is refused, not ignored.
        if (!plantilla.TieneFormula(nombre)) return falla(FormulaInexistente, nombre);
        valores.insert(nombre.toLower(), valor);
    }

    FilasInforme filas;
    // Rows are read only for templates that name a table; without one, filas stays empty.
    if (!plantilla.tabla.isEmpty()) {
        // Only the first data file feeds the rows; an empty list yields an empty path, which fails
        // the isFile check with ArchivoIncorrecto.
        const QString archivo = archivosDatos.value(0);
        if (!QFileInfo(archivo).isFile()) return falla(ArchivoIncorrecto, archivo);
        // A unique connection name keeps this run from clashing with any other connection
        // registered in QSqlDatabase.
        const QString conexion = QStringLiteral("informe-") + QUuid::createUuid().toString();
        int codigo = Correcto;
        {
            // The database and query objects live inside this block so they are destroyed before
            // removeDatabase, which Qt needs in order to release the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
            db.setDatabaseName(archivo);
            // The file is opened read-only, so the run cannot alter the data.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!db.open()) {
                codigo = falla(ArchivoIncorrecto, db.lastError().text());
            } else if (!db.tables().contains(plantilla.tabla, Qt::CaseInsensitive)) {
                codigo = falla(TablaInexistente, plantilla.tabla);
            } else {
                // The table name comes from the template, checked to be an identifier.
                QSqlQuery q(db);
                // The rows come back in ascending rowid order, and that order becomes the order of
                // the list.
                if (!q.exec(
                        QStringLiteral("select * from %1 order by rowid").arg(plantilla.tabla))) {
                    codigo = falla(ErrorBaseDatos, q.lastError().text());
                } else {
                    // Column names are taken once from the result record; each row's values are
                    // then read in the same column order.
                    const QSqlRecord r = q.record();
                    for (int c = 0; c < r.count(); ++c)
                        filas.columnas << r.fieldName(c);
                    while (q.next()) {
                        QVariantList fila;
                        for (int c = 0; c < r.count(); ++c)
                            fila << q.value(c);
                        filas.filas << fila;
                    }
                }
            }
            db.close();
        }
        // Runs on every path, success or failure, once the block above has ended.
        QSqlDatabase::removeDatabase(conexion);
        // The code is returned only after the connection is gone, which is why failures inside the
        // block set codigo instead of returning.
        if (codigo != Correcto) return codigo;
    }
    try {
        salida = InformeMaquetado::Maquetar(plantilla, valores, filas);
    } catch (const ErrorImporte& e) {
        // A total past what an amount holds: the data are wrong, never a wrapped figure.
        return falla(ErrorBaseDatos, e.Descripcion());
    }
    // A template without a title falls back to the window title.
    if (salida.titulo.isEmpty()) salida.titulo = TituloVentana;
    return Correcto;
}

int MotorInforme::EjecutarArchivo(QString* detalle) const {
    InformeMaquetado informe;
    const int codigo = Preparar(informe, detalle);
    if (codigo != Correcto) return codigo;
    QString error;
    // Png selects the image writer at 300 dpi; any other TipoArchivo value writes a PDF.
    const bool bien = TipoArchivo == Png ? informe.GuardarPng(ArchivoSalida, 300, &error)
                                         : informe.GuardarPdf(ArchivoSalida, &error);
    // A write failure is reported as ErrorArchivoSalida, with the writer's message as the detail.
    if (!bien) {
        if (detalle) *detalle = error;
        return ErrorArchivoSalida;
    }
    return Correcto;
}

// 0 and codes without a case give an empty text; several codes share the generic internal-error
// text with the number appended.
QString MotorInforme::Mensaje(int codigo) {
    switch (codigo) {
    case 0:
        return {};
    case 20500:
        return QStringLiteral("No hay memoria disponible para completar la llamada.");
    case 20501:
    case 20503:
    case 20508:
    case 20511:
    case 20512:
    case 20517:
    case 20538:
    case 20999:
        return QStringLiteral("Error interno: ") + QString::number(codigo);
    case 20502:
        return QStringLiteral("Ha especificado un controlador de ventana no válido o ha ") +
               QStringLiteral("especificado un formulario MDI como primario de la ventana de "
                              "impresión.");
    case 20504:
        return QStringLiteral("Ha especificado un informe que no existe.");
    case 20505:
        return QStringLiteral("La propiedad Destination debe tener el valor 0, 1 ó 2. Ha "
                              "especificado un valor de destino diferente.");
    case 20506:
        return QStringLiteral("Ha intentado establecer un nombre de archivo Nth, y éste se "
                              "encuentra fuera de rango:     0< =  archivoN < N archivos.");
    case 20507:
        return QStringLiteral("El archivo especificado es incorrecto.");
    case 20509:
        return QStringLiteral("Ha especificado un campo de la base de datos no válido como campo "
                              "de ordenación. El programa no puede agregar el campo de ordenación "
                              "especificado.");
    case 20510:
        return QStringLiteral("El nombre de fórmula especificado no es válido o no existe.");
    case 20513:
        return QStringLiteral("No se encuentra el controlador de impresora que ha especificado.");
    case 20514:
        return QStringLiteral("El nombre especificado para la impresión a archivo ya existe. Debe "
                              "eliminar el archivo e imprimir otra vez o especificar otro "
                              "diferente.");
    case 20515:
        return QStringLiteral("Hay un error en el texto reemplazado en la fórmula. Revise la "
                              "sintaxis y repítala.");
    case 20520:
        return QStringLiteral("Está intentando iniciar un trabajo de impresión que ya está "
                              "iniciado. Esto puede suceder si el usuario comienza una impresión "
                              "e intenta iniciar otra antes de que la actual haya terminado.");
    case 20521:
        return QStringLiteral("El campo de resumen especificado como campo de orden de grupo no es "
                              "válido o no existe.");
    case 20522:
        return QStringLiteral(
            "No quedan recursos del sistema en Windows para procesar la función.");
    case 20524:
        return QStringLiteral("Ha intentado iniciar una impresión mientras Crystal Reports está "
                              "imprimiendo otro trabajo.");
    case 20525:
        return QStringLiteral("Error al intentar abrir el informe.");
    case 20526:
        return QStringLiteral("No ha especificado una impresora predeterminada. Especifique una a "
                              "través del Panel de control de Windows.");
    case 20527:
        return QStringLiteral("Ha ocurrido un problema al conectarse con el servidor SQL.");
    case 20529:
        return QStringLiteral("Cuando se imprime a archivo o al ordenar, el programa requiere más "
                              "espacio libre en disco.");
    case 20530:
        return QStringLiteral("Al intentar imprimir a archivo, el programa ha encontrado un "
                              "problema además del disco lleno.");
    case 20531:
        return QStringLiteral("La contraseña especificada es incorrecta.");
    case 20532:
    case 20534:
        return QStringLiteral("La DLL de la base de datos está dañada.");
    case 20533:
        return QStringLiteral("Algo ha ido mal con la base de datos que ha especificado. Necesita "
                              "verificarla con el comando Base de datos|Verificar.");
    case 20535:
        return QStringLiteral("Ha intentado conectarse utilizando parámetros de sesión incompletos "
                              "o incorrectos.");
    case 20536:
        return QStringLiteral("Ha intentado conectarse utilizando parámetros de inicio de sesión "
                              "incompletos o incorrectos.");
    case 20537:
        return QStringLiteral("La tabla especificada no se encuentra.");
    }
    return {};
}
