/*
 * Member functions of a_c_generic that read its QVariant Valor as a number, text or date, where
 * null gives 0, "" or an invalid date. Text is parsed with the regional settings, and dates may
 * also be written in ISO form. Str_NumMostrar formats through Importe and falls back to Regional
 * when the amount is out of range. Fch_Fecha is the single date reader that Str_FechaMostrar and
 * Fch_SabDom build on, and Str_Replace and Str_Depurar start from the text of Str_NVL.
 */
#include "common/a_c_generic.h"

#include "common/Importe.h"
#include "common/Regional.h"
#include "common/TipoValor.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace {
// A date held as text: ISO (as the database keeps it) or the regional short date.
QDate leerFechaTexto(const QString& texto) {
    // An ISO date, optionally followed by a time after ' ' or 'T', with seconds and fractions; the
    // time is matched but not used.
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    const QString t = texto.trimmed();
    const QRegularExpressionMatch m = iso.match(t);
    // A month of 13 or a day of 32 still matches the pattern but makes an invalid QDate.
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The regional short date, alone or followed by the time Str_NVL writes for a date-time.
    static const QRegularExpression hora(QStringLiteral("\\s+\\d{1,2}:\\d{2}(:\\d{2})?$"));
    QString fecha = t;
    // A trailing time is removed so that LeerFecha sees exactly three groups of digits.
    fecha.remove(hora);
    return Regional::Actual().LeerFecha(fecha);
}
} // namespace

double a_c_generic::Num_NVL() const {
    if (Valor.isNull()) return 0.0;
    if (TipoValor::EsNumero(Valor)) {
        const double d = Valor.toDouble();
        // NaN and infinities count as 0, just as LeerNumero rejects them in text.
        return std::isfinite(d) ? d : 0.0;
    }
    if (TipoValor::EsLogico(Valor)) return Valor.toBool() ? 1.0 : 0.0;
    // Dates and every other type give 0; only text is parsed.
    if (!TipoValor::EsTexto(Valor)) return 0.0;
    bool ok = false;
    const double d = Regional::Actual().LeerNumero(Valor.toString(), &ok);
    return ok ? d : 0.0;
}

QString a_c_generic::Str_NVL() const {
    if (Valor.isNull()) return QString();
    const Regional& r = Regional::Actual();
    switch (Valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // As the desktop writes a number: no grouping, the regional decimal separator.
        QString t = QString::number(Valor.toDouble(), 'g', 15);
        return t.replace(QLatin1Char('.'), r.separadorDecimal);
    }
    case QMetaType::QDate:
        return r.FormatearFecha(Valor.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = Valor.toDateTime();
        QString t = r.FormatearFecha(dt.date());
        // Midnight counts as no time, so a date-time at 00:00:00 writes like a plain date.
        if (dt.time() != QTime(0, 0)) t += dt.time().toString(QStringLiteral(" HH:mm:ss"));
        return t;
    }
    default:
        // Integers, booleans and text use QVariant's own conversion, with no regional separators.
        return Valor.toString();
    }
}

QString a_c_generic::Str_NumMostrar() const {
    // Through the money type, so the largest amounts show exactly and round half away from zero.
    Importe importe;
    try {
        // Null keeps the default-constructed Importe. Booleans are not numbers here, so they reach
        // the last branch and show 1 or 0 through Num_NVL.
        if (Valor.isNull()) {
        } else if (TipoValor::EsNumero(Valor) && Valor.typeId() != QMetaType::Double &&
                   Valor.typeId() != QMetaType::Float) {
            // Whole numbers reach Importe from the integer itself, with no double in between.
            importe = Importe::DesdeUnidades(Valor.toLongLong());
        } else if (TipoValor::EsTexto(Valor)) {
            // Text that Importe cannot read falls back to Num_NVL's regional reading, which gives
            // 0 for text that is not a number.
            importe =
                Importe::Leer(Valor.toString()).value_or(Importe::DesdeDoubleEscrito(Num_NVL()));
        } else {
            importe = Importe::DesdeDoubleEscrito(Num_NVL());
        }
    } catch (const ErrorImporte&) {
        // Past what an amount holds: shown as the number it is, for the user to see it is wrong.
        return Regional::Actual().Formatear(Num_NVL(), Importe::PatronPantalla);
    }
    return importe.Formatear(Importe::PatronPantalla);
}

QString a_c_generic::Str_FechaMostrar() const {
    const QDate f = Fch_Fecha();
    // Always day, month and four-digit year, not the regional format that Str_NVL uses.
    return f.isValid() ? f.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate a_c_generic::Fch_Fecha() const {
    QDate f;
    if (Valor.isNull()) return f;
    if (Valor.typeId() == QMetaType::QDate)
        f = Valor.toDate();
    else if (Valor.typeId() == QMetaType::QDateTime)
        f = Valor.toDateTime().date();
    else if (TipoValor::EsTexto(Valor))
        f = leerFechaTexto(Valor.toString());
    // DiaCero counts as no date, as does unreadable text or a value that is not a date.
    return (f.isValid() && f != DiaCero()) ? f : QDate();
}

bool a_c_generic::Fch_SabDom() const {
    const QDate f = Fch_Fecha();
    // Qt numbers Monday as 1 and Sunday as 7, so Saturday or later means Saturday or Sunday.
    return f.isValid() && f.dayOfWeek() >= Qt::Saturday;
}

QString a_c_generic::Str_Replace(const QString& buscar, const QString& reemplazo) const {
    QString texto = Str_NVL();
    // An empty search text would match at every position, so the text comes back unchanged.
    if (buscar.isEmpty()) return texto;
    qsizetype desde = 0;
    qsizetype i;
    while ((i = texto.indexOf(buscar, desde)) >= 0) {
        texto.replace(i, buscar.size(), reemplazo);
        // The search goes on after the inserted text, so a replacement that contains the search
        // text is not replaced again: "a" to "aa" on "aa" gives "aaaa".
        desde = i + reemplazo.size();
    }
    return texto;
}

QString a_c_generic::Str_Depurar() const {
    const QString texto = Str_NVL();
    QString limpio;
    limpio.reserve(texto.size());
    for (const QChar c : texto)
        if (c.unicode() >= 32 && c != QLatin1Char('\'')) limpio += c;
    return limpio;
}

bool a_c_generic::InList(const QVariantList& datos) const {
    // A null value is in no list, and null entries in the list are skipped.
    if (Valor.isNull()) return false;
    for (const QVariant& d : datos) {
        if (d.isNull()) continue;
        // Two numbers compare as doubles, so the int 2 matches 2.0; otherwise QVariant's
        // operator== decides.
        if (TipoValor::EsNumero(Valor) && TipoValor::EsNumero(d)) {
            if (Valor.toDouble() == d.toDouble()) return true;
        } else if (Valor == d) {
            return true;
        }
    }
    return false;
}
