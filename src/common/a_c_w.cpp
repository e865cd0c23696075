/*
 * Resolves the user's writable folders through QStandardPaths, each ending in one "/", and checks
 * at start-up how the regional settings write numbers and read dates. Both checks report a wrong
 * setting as a plain box through the given clsMsgBox and return false; whether the program goes on
 * is left to the caller.
 */
#include "common/a_c_w.h"

#include "common/clsMsgBox.h"

#include <QStandardPaths>

namespace {
const QString kFinLinea = QStringLiteral("\r\n");

// The location is first cut at any NUL. An empty location stays "" rather than passing through
// agregarBarra, which would turn it into "/".
QString carpeta(QStandardPaths::StandardLocation lugar) {
    QString ruta = a_c_w::SacarUltimo(QStandardPaths::writableLocation(lugar));
    if (ruta.isEmpty()) return QString();
    a_c_w::agregarBarra(ruta);
    return ruta;
}
} // namespace

QString a_c_w::DirWindows() {
    return carpeta(QStandardPaths::GenericDataLocation);
}

QString a_c_w::DirSystemWindows() {
    return carpeta(QStandardPaths::AppLocalDataLocation);
}

void a_c_w::agregarBarra(QString& path) {
    // Trailing blanks are counted from the end. For example, "C:\datos  " is checked as
    // "C:\datos", truncated to it and becomes "C:\datos/". An empty path becomes "/".
    qsizetype fin = path.size();
    while (fin > 0 && path.at(fin - 1) == QLatin1Char(' '))
        --fin;
    const QStringView sinBlancos = QStringView(path).left(fin);
    // A path that already ends with its separator is left exactly as it was, blanks and all.
    if (sinBlancos.endsWith(QLatin1Char('/')) || sinBlancos.endsWith(QLatin1Char('\\'))) return;
    path.truncate(fin);
    path += QLatin1Char('/');
}

QString a_c_w::SacarUltimo(const QString& texto) {
    // With no NUL the whole text is returned unchanged.
    const qsizetype nul = texto.indexOf(QChar(u'\0'));
    return nul < 0 ? texto : texto.left(nul);
}

bool a_c_w::ChkNumerosValidos(clsMsgBox& mensaje, const Regional& regional) {
    // Under the expected settings the text is "1.500,33": index 1 holds the thousands point and
    // index 5 the decimal comma. A setting with a decimal point gives "1,500.33" and fails at
    // index 1.
    const QString texto = regional.Formatear(1500.33, QStringLiteral("0,000.00"));
    if (texto.mid(1, 1) == QLatin1String(".") && texto.mid(5, 1) == QLatin1String(",")) return true;
    mensaje.Simple(QStringLiteral("ERROR DE CONFIGURACION DE WINDOWS ") + kFinLinea +
                   QStringLiteral("Para que el sistema funcione en las condiciones bajo las "
                                  "cuales ha sido creado debe configurar el sistema numérico de "
                                  "Windows de la siguiente manera:") +
                   kFinLinea + QStringLiteral("Separador de decimales : , (coma)") + kFinLinea +
                   QStringLiteral("Separador de miles : . (punto)") + kFinLinea +
                   QStringLiteral("Para ello dirigase al Panel de Control --> Configuración "
                                  "Regional o Internacional"));
    return false;
}

bool a_c_w::ChkFechaValida(clsMsgBox& mensaje, const Regional& regional) {
    // With month-first settings the reread month is 10, not 12, so the check fails. With a
    // two-digit year the written text is shorter than ten characters and also fails.
    const QString texto = regional.FormatearFecha(regional.LeerFecha(QStringLiteral("10/12/90")));
    if (texto.size() == 10 && texto.contains(QLatin1Char('/')) &&
        regional.LeerFecha(texto).month() == 12)
        return true;
    mensaje.Simple(
        QStringLiteral("ERROR DE CONFIGURACION DE WINDOWS ") + kFinLinea +
        QStringLiteral("Su sistema Windows está configurado de forma no compatible con los testeos "
                       "realizados al sistema que intenta ejecutar. Esto puede provocar errores "
                       "inesperados. Como medida preventiva le pedimos por favor cambie dicha "
                       "configuración.") +
        kFinLinea +
        QStringLiteral("Ingrese al Panel de Control de Windows --> Configuración Regional o "
                       "Internacional y cambie la configuración como se indica: ") +
        kFinLinea + QStringLiteral("Formato de fecha: dd/MM/aaaa") + kFinLinea +
        QStringLiteral("Separador: /"));
    return false;
}
