/*
 * Holds the regional settings in one static that is read from the environment on first use, and
 * turns numbers and dates into text and back with them. Formatear works in two steps:
 * digitosRedondeados makes the rounded digit strings from the double, then FormatearDigitos lays
 * them out by the pattern. LeerNumero removes the thousands separator and maps the decimal one to
 * '.' before parsing. Dates are read by splitting the text into groups of digits and ordering them
 * by where d, M and y first appear in formatoFecha.
 */
#include "common/Regional.h"

#include <QList>
#include <QRegularExpression>
#include <QtGlobal>
#include <cmath>
#include <cstdio>

namespace {
// A variable that is unset or empty gives its default, so leer never yields an empty setting.
Regional leer() {
    auto valor = [](const char* nombre, const char* defecto) {
        const QString v = qEnvironmentVariable(nombre);
        return v.isEmpty() ? QString::fromUtf8(defecto) : v;
    };
    return Regional{valor("KESTAL_SEPARADOR_DECIMAL", ","), valor("KESTAL_SEPARADOR_MILES", "."),
                    valor("KESTAL_FORMATO_FECHA", "dd/MM/yyyy")};
}

Regional& actual() {
    // Built on the first call; Recargar assigns into this same object, so references that Actual
    // returned earlier see the new values.
    static Regional r = leer();
    return r;
}

// |numero| as decimal digits with 15 significant digits, split at the decimal point and rounded
// half away from zero to `decimales` places.
void digitosRedondeados(double numero, int decimales, QString& entera, QString& fraccion) {
    char buf[64];
    // %.14e gives one digit, the point and 14 more, which is 15 significant digits: 1234567.285
    // becomes 1.23456728500000e+06. The sign is taken off here and passed apart by the caller.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(numero));
    const QString texto = QString::fromLatin1(buf);
    // Drops the point, so for the example mantisa is 123456728500000.
    const QString mantisa = texto.left(1) + texto.mid(2, 14);
    // For the example the exponent is 6, so enteros is 7.
    const int exponente = texto.mid(texto.indexOf(QLatin1Char('e')) + 1).toInt();
    const int enteros = exponente + 1; // digits before the point
    // A number below 1: 0.00123 is 1.23e-03, so enteros is -2 and two zeros go before the mantissa
    // digits in fraccion.
    if (enteros <= 0) {
        entera = QStringLiteral("0");
        fraccion = QString(-enteros, QLatin1Char('0')) + mantisa;
    } else if (enteros >= mantisa.size()) {
        // 1e15 and above: the integer part is the mantissa padded with zeros, with no decimals.
        entera = mantisa + QString(enteros - mantisa.size(), QLatin1Char('0'));
        fraccion.clear();
    } else {
        // For the example, 1234567 goes to entera and 28500000 to fraccion.
        entera = mantisa.left(enteros);
        fraccion = mantisa.mid(enteros);
    }
    if (fraccion.size() > decimales) {
        // Only the first dropped digit decides. With 2 decimals, fraccion 28500000 has '5' at
        // index 2, so it rounds up; because the sign was removed, this is half away from zero.
        const bool sube = fraccion.at(decimales) >= QLatin1Char('5');
        QString digitos = entera + fraccion.left(decimales);
        if (sube) {
            // Adds one to the last kept digit and carries through 9s, so "123456728" becomes
            // "123456729".
            int i = digitos.size() - 1;
            for (; i >= 0; --i) {
                if (digitos.at(i) == QLatin1Char('9')) {
                    digitos[i] = QLatin1Char('0');
                } else {
                    digitos[i] = QChar(digitos.at(i).unicode() + 1);
                    break;
                }
            }
            // Every digit was 9: 99.996 to two places gives "9999", then "0000", then "10000",
            // which is 100,00.
            if (i < 0) digitos.prepend(QLatin1Char('1'));
        }
        // Splitting from the right keeps exactly `decimales` digits in fraccion even when the
        // carry made the string longer.
        entera = digitos.left(digitos.size() - decimales);
        fraccion = digitos.right(decimales);
    }
    while (fraccion.size() < decimales)
        fraccion += QLatin1Char('0');
    while (entera.size() > 1 && entera.startsWith(QLatin1Char('0')))
        entera.remove(0, 1);
}
} // namespace

const Regional& Regional::Actual() {
    return actual();
}

void Regional::Recargar() {
    actual() = leer();
}

QString Regional::Formatear(double numero, const QString& patron) const {
    // Infinity and NaN skip the pattern and come back as QString::number writes them.
    if (!std::isfinite(numero)) return QString::number(numero);
    QString parteEntera;
    QString parteDecimal;
    digitosRedondeados(numero, DecimalesPatron(patron), parteEntera, parteDecimal);
    // The sign is passed apart so that FormatearDigitos can drop it when the rounded value is
    // zero: -0.001 with two decimals shows as 0,00, not -0,00.
    return FormatearDigitos(parteEntera, parteDecimal, numero < 0, patron);
}

int Regional::DecimalesPatron(const QString& patron) {
    const int punto = patron.indexOf(QLatin1Char('.'));
    const QString fraccion = punto < 0 ? QString() : patron.mid(punto + 1);
    // Counts the '0' and '#' after the first point: "###,##0.0#" gives 2, and a pattern without a
    // point gives 0.
    return fraccion.count(QLatin1Char('0')) + fraccion.count(QLatin1Char('#'));
}

QString Regional::FormatearDigitos(QString parteEntera, QString parteDecimal, bool negativo,
                                   const QString& patron) const {
    const int punto = patron.indexOf(QLatin1Char('.'));
    const QString entera = punto < 0 ? patron : patron.left(punto);
    const QString fraccion = punto < 0 ? QString() : patron.mid(punto + 1);
    // A '0' after the point keeps its digit even as a trailing zero; a '0' before the point sets
    // the least number of integer digits.
    const int obligatorios = fraccion.count(QLatin1Char('0'));
    const int minimosEnteros = entera.count(QLatin1Char('0'));
    // Any ',' before the point turns on grouping by threes; where it stands in the pattern does
    // not change the group size.
    const bool agrupa = entera.contains(QLatin1Char(','));

    // Taken before the zeros are trimmed. It is true when every digit is '0', and also when both
    // parts are empty.
    const bool cero = parteEntera.count(QLatin1Char('0')) == parteEntera.size() &&
                      parteDecimal.count(QLatin1Char('0')) == parteDecimal.size();
    while (parteEntera.size() > 1 && parteEntera.startsWith(QLatin1Char('0')))
        parteEntera.remove(0, 1);
    // Optional decimals ('#') are dropped when they are trailing zeros.
    while (parteDecimal.size() > obligatorios && parteDecimal.endsWith(QLatin1Char('0')))
        parteDecimal.chop(1);

    // With no '0' required before the point, "#.##" shows 0.5 as ",5", and 0 itself as an empty
    // string.
    if (parteEntera == QLatin1String("0") && minimosEnteros == 0) parteEntera.clear();
    while (parteEntera.size() < minimosEnteros)
        parteEntera.prepend(QLatin1Char('0'));
    if (agrupa) {
        // Inserts from the right, every three digits: 1234567 gets a separator at index 4, then at
        // index 1, giving 1.234.567.
        for (int i = parteEntera.size() - 3; i > 0; i -= 3)
            parteEntera.insert(i, separadorMiles);
    }
    QString resultado = parteEntera;
    if (!parteDecimal.isEmpty()) resultado += separadorDecimal + parteDecimal;
    if (negativo && !cero) resultado.prepend(QLatin1Char('-'));
    return resultado;
}

double Regional::LeerNumero(const QString& texto, bool* ok) const {
    QString t = texto.trimmed();
    // Every thousands separator is removed wherever it stands, so "1.2.3" reads as 123 under the
    // defaults.
    if (!separadorMiles.isEmpty()) t.remove(separadorMiles);
    if (separadorDecimal != QLatin1String(".")) t.replace(separadorDecimal, QLatin1String("."));
    bool bien = false;
    double valor = t.isEmpty() ? 0.0 : t.toDouble(&bien);
    if (bien && !std::isfinite(valor)) bien = false; // "inf", "nan" are not numbers here
    if (ok) *ok = bien;
    return bien ? valor : 0.0;
}

namespace {
// A year written with one or two digits falls in 1930-2029.
int AñoCompleto(const QString& textoAño) {
    const int año = textoAño.toInt();
    // Only the number of digits decides: "29" gives 2029, "30" gives 1930, and "0029" stays the
    // year 29.
    return textoAño.size() <= 2 ? año + (año < 30 ? 2000 : 1900) : año;
}
} // namespace

QDate Regional::LeerFecha(const QString& texto) const {
    // The order of day, month and year in the short date format.
    const int posDia = formatoFecha.indexOf(QLatin1Char('d'));
    const int posMes = formatoFecha.indexOf(QLatin1Char('M'));
    const int posAño = formatoFecha.indexOf(QLatin1Char('y'));
    // A format that lacks any of d, M or y reads no date at all.
    if (posDia < 0 || posMes < 0 || posAño < 0) return {};

    QList<QString> grupos;
    QString actualGrupo;
    // Each run of digits is one group, and any other characters only separate them, so "5 de 11 de
    // 2026" reads like "5/11/2026".
    for (const QChar c : texto.trimmed()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            actualGrupo += c;
        } else {
            if (!actualGrupo.isEmpty()) grupos << actualGrupo;
            actualGrupo.clear();
        }
    }
    if (!actualGrupo.isEmpty()) grupos << actualGrupo;
    // Exactly three groups are needed, so a time written after the date makes the result invalid.
    if (grupos.size() != 3) return {};

    // A field's group index is the number of fields placed before it in the format. Under
    // "dd/MM/yyyy" the day is group 0 and the year group 2; under "yyyy-MM-dd" the year is group
    // 0.
    auto rango = [&](int pos) { return int(pos > posDia) + int(pos > posMes) + int(pos > posAño); };
    const int dia = grupos.at(rango(posDia)).toInt();
    const int mes = grupos.at(rango(posMes)).toInt();
    // An impossible day or month, as in 31/02/2026, gives an invalid QDate instead of rolling
    // over.
    return QDate(AñoCompleto(grupos.at(rango(posAño))), mes, dia);
}

QDate Regional::LeerFechaTecleada(const QString& texto) {
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const auto m = forma.match(texto.trimmed());
    if (!m.hasMatch()) return {};
    // Always read day first, whatever formatoFecha says, since this method is static and never
    // looks at the settings.
    return QDate(AñoCompleto(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
}

QString Regional::FormatearFecha(const QDate& fecha) const {
    // An invalid date writes as an empty string.
    return fecha.isValid() ? fecha.toString(formatoFecha) : QString();
}
