#include "import_export/ConversionCampo.h"

#include <algorithm>
#include <iterator>
#include <limits>

const QString ConversionCampo::MsgNumerico = QStringLiteral(" debería ser Numérico.");
const QString ConversionCampo::MsgCaracteres = QStringLiteral(" tiene caracteres inválidos.");
const QString ConversionCampo::MsgFecha = QStringLiteral(" tiene una fecha inválida.");
const QString ConversionCampo::MsgCuit = QStringLiteral(" tiene una CUIT inválido.");

namespace {
bool esDigito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The letter a pattern position stands for: 'd', 'm', 'y', or 0 for a literal.
char letraPatron(QChar c) {
    // Patterns are ASCII as a rule: those letters are folded without the Unicode tables.
    const char16_t u = c.unicode();
    const QChar l = u >= 0x80 ? c.toLower() : QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
    if (l == QLatin1Char('d')) return 'd';
    if (l == QLatin1Char('m')) return 'm';
    if (l == QLatin1Char('y') || l == QLatin1Char('a')) return 'y';
    return 0;
}
} // namespace

std::optional<Importe> ConversionCampo::LeerNumero(const QString& texto, QChar decimal) {
    return LeerNumero(QStringView(texto), decimal);
}

std::optional<Importe> ConversionCampo::LeerNumero(QStringView texto, QChar decimal) {
    const QStringView t = texto.trimmed();
    if (t.isEmpty()) return Importe();
    qsizetype i = 0;
    bool negativo = false;
    if (t.at(0) == QLatin1Char('+') || t.at(0) == QLatin1Char('-')) {
        negativo = t.at(0) == QLatin1Char('-');
        ++i;
    }
    // Whole ten-thousandths accumulate digit by digit; three decimals decide the rounding to
    // two, half away from zero.
    constexpr qint64 limite = std::numeric_limits<qint64>::max() / 100;
    qint64 entera = 0;
    int fraccion = 0, decimales = 0, digitos = 0;
    bool conDecimal = false;
    QChar ultimo;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (esDigito(c)) {
            ++digitos;
            if (!conDecimal) {
                if (entera > limite) return std::nullopt;
                entera = entera * 10 + (c.unicode() - u'0');
            } else if (decimales < 3) {
                fraccion = fraccion * 10 + (c.unicode() - u'0');
                ++decimales;
            }
        } else if (c == decimal) {
            if (conDecimal) return std::nullopt;
            conDecimal = true;
        } else if (c != QLatin1Char(' ')) {
            // The other separator, a letter or a sign in the middle: importing the digits alone
            // would store a value the file never held.
            return std::nullopt;
        }
        if (c != QLatin1Char(' ')) ultimo = c;
    }
    if (digitos == 0 || (conDecimal && ultimo == decimal)) return std::nullopt;
    while (decimales < 3) {
        fraccion *= 10;
        ++decimales;
    }
    // fraccion is in thousandths: to hundredths, half away from zero.
    const qint64 centavos = fraccion / 10 + (fraccion % 10 >= 5 ? 1 : 0);
    // Past what ten-thousandths hold: refused before the cents are counted, which would
    // overflow for the longest runs of digits the loop lets through.
    if (entera > std::numeric_limits<qint64>::max() / Importe::Escala) return std::nullopt;
    const qint64 total = entera * 100 + centavos;
    try {
        const Importe valor = Importe::DesdeCentavos(total);
        return negativo ? -valor : valor;
    } catch (const ErrorImporte&) {
        return std::nullopt;
    }
}

bool ConversionCampo::TextoValido(QStringView texto) {
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        if (u < 32 || (u >= 0x7F && u < 0xA0) || u == 0xFFFD) return false;
    }
    return true;
}

QDate ConversionCampo::LeerFecha(const QString& texto, const QString& patron) {
    return LeerFecha(QStringView(texto), patron);
}

QDate ConversionCampo::LeerFecha(QStringView texto, const QString& patron) {
    const QStringView t = texto.trimmed();
    if (t.size() != patron.size() || patron.isEmpty()) return {};
    // Digits of each part, accumulated as numbers; a part past the int range reads as 0, so
    // the date is refused, as a text-to-int conversion would have it.
    qint64 dia = 0, mes = 0, año = 0;
    int digitosDia = 0, digitosMes = 0, digitosAño = 0;
    for (qsizetype i = 0; i < patron.size(); ++i) {
        const char letra = letraPatron(patron.at(i));
        if (letra == 0) {
            if (t.at(i) != patron.at(i)) return {};
            continue;
        }
        if (!esDigito(t.at(i))) return {};
        qint64& valor = letra == 'd' ? dia : letra == 'm' ? mes : año;
        ++(letra == 'd' ? digitosDia : letra == 'm' ? digitosMes : digitosAño);
        if (valor <= std::numeric_limits<int>::max())
            valor = valor * 10 + (t.at(i).unicode() - u'0');
    }
    if (digitosDia == 0 || digitosMes == 0 || digitosAño == 0) return {};
    const auto entero = [](qint64 v) { return v > std::numeric_limits<int>::max() ? 0 : int(v); };
    dia = entero(dia);
    mes = entero(mes);
    int a = entero(año);
    // Two-digit years as the desktop reads them: 00-29 this century, 30-99 the last one.
    if (digitosAño <= 2) a += a < 30 ? 2000 : 1900;
    const QDate fecha(a, int(mes), int(dia));
    if (!fecha.isValid() || fecha.year() < 1991) return {};
    return fecha;
}

std::optional<QString> ConversionCampo::LeerCuit(const QString& texto) {
    return LeerCuit(QStringView(texto));
}

std::optional<QString> ConversionCampo::LeerCuit(QStringView texto) {
    QString sinGuiones;
    if (texto.contains(QLatin1Char('-'))) {
        sinGuiones = texto.toString();
        sinGuiones.remove(QLatin1Char('-'));
        texto = sinGuiones;
    }
    const QStringView t = texto.trimmed();
    if (t.size() != 11) return std::nullopt;
    int digitos[11];
    for (int i = 0; i < 11; ++i) {
        if (!esDigito(t.at(i))) return std::nullopt;
        digitos[i] = t.at(i).unicode() - u'0';
    }
    // The register's CUIT rule (a person's or a company's prefix and the weighted modulus-11
    // check digit), worked on the digits at hand: through the general validator it was the
    // dearest step of reading a line. A test holds the two to the same answers.
    static constexpr int prefijos[] = {20, 23, 24, 27, 30, 33, 34};
    const int prefijo = digitos[0] * 10 + digitos[1];
    if (std::find(std::begin(prefijos), std::end(prefijos), prefijo) == std::end(prefijos))
        return std::nullopt;
    static constexpr int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += pesos[i] * digitos[i];
    const int resto = suma % 11;
    if (digitos[10] != (resto == 0 ? 0 : 11 - resto)) return std::nullopt;
    return t.toString();
}

QString ConversionCampo::Convertir(const CampoFormato& campo, const QString& texto, QChar decimal,
                                   const QString& patron, QVariant& valor) {
    return Convertir(campo, QStringView(texto), decimal, patron, valor);
}

QString ConversionCampo::Convertir(const CampoFormato& campo, QStringView texto, QChar decimal,
                                   const QString& patron, QVariant& valor) {
    // The message is put together only for a refusal: building it for every field was a
    // noticeable part of a large import.
    const auto prefijo = [&campo] { return QStringLiteral("El campo ") + campo.Concepto; };
    switch (campo.Tipo) {
    case CampoNumero: {
        const std::optional<Importe> n = LeerNumero(texto, decimal);
        if (!n) return prefijo() + MsgNumerico;
        valor = QVariant::fromValue(*n);
        return {};
    }
    case CampoFecha: {
        const QDate f = LeerFecha(texto, patron);
        if (!f.isValid()) return prefijo() + MsgFecha;
        valor = f;
        return {};
    }
    case CampoCuit: {
        const std::optional<QString> c = LeerCuit(texto);
        if (!c) return prefijo() + MsgCuit;
        valor = *c;
        return {};
    }
    default:
        if (!TextoValido(texto)) return prefijo() + MsgCaracteres;
        valor = texto.toString();
        return {};
    }
}

QString ConversionCampo::FormatearFecha(const QDate& fecha, const QString& patron) {
    QString salida;
    qsizetype i = 0;
    while (i < patron.size()) {
        const char letra = letraPatron(patron.at(i));
        if (letra == 0) {
            salida.append(patron.at(i++));
            continue;
        }
        qsizetype largo = 0;
        while (i + largo < patron.size() && letraPatron(patron.at(i + largo)) == letra)
            ++largo;
        const int numero = letra == 'd' ? fecha.day() : letra == 'm' ? fecha.month() : fecha.year();
        salida.append(QString::number(numero).rightJustified(largo, QLatin1Char('0')).right(largo));
        i += largo;
    }
    return salida;
}

namespace {
Importe numeroDe(const QVariant& valor) {
    if (valor.metaType() == QMetaType::fromType<Importe>()) return valor.value<Importe>();
    if (valor.isNull()) return Importe();
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Importe::DesdeDouble(valor.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return Importe::DesdeUnidades(valor.toLongLong());
    default:
        return ConversionCampo::LeerNumero(valor.toString(), QLatin1Char('.')).value_or(Importe());
    }
}
} // namespace

QString ConversionCampo::Escribir(const CampoFormato& campo, const QVariant& valor, QChar decimal,
                                  const QString& patron, bool plano, QString* error) {
    const int ancho = qMax(0, campo.Ancho());
    QString texto;
    switch (campo.Tipo) {
    case CampoNumero: {
        const Importe n = numeroDe(valor);
        const int decimales = qBound(0, campo.Decimales, 4);
        if (!plano) return n.Decimal(decimales, decimal);
        // Zeros go after the sign, so a negative amount keeps it; a value wider than the field
        // is refused instead of losing its leading digits.
        QString digitos = n.Abs().Decimal(decimales, decimal);
        const int lugar = n.EsNegativo() ? ancho - 1 : ancho;
        if (digitos.size() > lugar) {
            if (error)
                *error = QStringLiteral("El campo ") + campo.Concepto +
                         QStringLiteral(" no cabe en el ancho del formato.");
            return QString(ancho, QLatin1Char(' '));
        }
        texto = digitos.rightJustified(lugar, QLatin1Char('0'));
        return n.EsNegativo() ? QStringLiteral("-") + texto : texto;
    }
    case CampoFecha: {
        QDate f = valor.toDate();
        if (!f.isValid()) f = QDate::fromString(valor.toString().left(10), Qt::ISODate);
        if (!f.isValid()) return plano ? QString(ancho, QLatin1Char('0')) : QString();
        texto = FormatearFecha(f, patron);
        return plano ? texto.rightJustified(ancho, QLatin1Char(' ')).right(ancho) : texto;
    }
    case CampoCuit: {
        texto = valor.isNull() ? QString() : valor.toString();
        texto.remove(QLatin1Char('-'));
        if (texto.size() != 11) texto = QStringLiteral("0000000000000");
        return plano ? texto.leftJustified(ancho, QLatin1Char(' '), true) : texto;
    }
    default:
        texto = valor.isNull() ? QString() : valor.toString();
        texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
        // A lone line end or a ';' inside a value would break the line apart when read back.
        texto.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!plano) {
            // The separator inside a value would shift every later field when read back.
            if (texto.contains(QLatin1Char(';')) && error)
                *error = QStringLiteral("El campo ") + campo.Concepto +
                         QStringLiteral(" contiene el separador ';'.");
            return texto.trimmed();
        }
        return texto.leftJustified(ancho, QLatin1Char(' '), true);
    }
}
