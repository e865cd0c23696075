#include "presentation/ClsInterface.h"

#include "common/ClsGenFunciones.h"
#include "common/Regional.h"
#include "common/TipoValor.h"
#include "presentation/ErrorPresentacion.h"
#include "presentation/Windows1252.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace {
const QDate DiaCero(1899, 12, 30);

bool SoloDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString SinCerosIzquierda(QString digitos) {
    qsizetype i = 0;
    while (i + 1 < digitos.size() && digitos.at(i) == QLatin1Char('0'))
        ++i;
    return digitos.mid(i);
}

// A number as sign and digits scaled by the decimals. Texts are read with the screen's
// separators; a text of digits alone is taken digit by digit, so long codes stay exact.
struct Escalado {
    bool negativo = false;
    QString digitos = QStringLiteral("0");
};

Escalado Escalar(const QVariant& v, int decimales) {
    Escalado e;
    const QString ceros(decimales, QLatin1Char('0'));
    if (v.isNull()) return e;
    if (TipoValor::EsEntero(v) || TipoValor::EsLogico(v)) {
        if (v.metaType().id() == QMetaType::ULongLong || v.metaType().id() == QMetaType::UInt) {
            e.digitos = QString::number(v.toULongLong());
        } else {
            const qint64 n = TipoValor::EsLogico(v) ? (v.toBool() ? 1 : 0) : v.toLongLong();
            e.negativo = n < 0;
            // Negating the smallest qint64 overflows: its digits come from the unsigned form.
            e.digitos = QString::number(n < 0 ? quint64(0) - quint64(n) : quint64(n));
        }
        if (e.digitos != QLatin1String("0")) e.digitos += ceros;
        return e;
    }
    double numero = 0;
    if (TipoValor::EsTexto(v)) {
        const QString t = v.toString().trimmed();
        const bool neg = t.startsWith(QLatin1Char('-'));
        const QString cuerpo = neg ? t.mid(1) : t;
        if (SoloDigitos(cuerpo)) {
            e.digitos = SinCerosIzquierda(cuerpo);
            e.negativo = neg && e.digitos != QLatin1String("0");
            if (e.digitos != QLatin1String("0")) e.digitos += ceros;
            return e;
        }
        bool ok = false;
        numero = Regional::Actual().LeerNumero(t, &ok);
        if (!ok) numero = 0;
    } else if (TipoValor::EsNumero(v)) {
        numero = v.toDouble();
    }
    const QString d = ClsInterface::DigitosRedondeados(numero, decimales);
    if (d.isEmpty()) {
        // Infinity or NaN: no field can hold it, and writing zeros would hide the fault.
        throw ErrorPresentacion(QStringLiteral("El valor %1 no es un número válido.").arg(numero));
    }
    e.digitos = d;
    e.negativo = numero < 0 && d != QLatin1String("0");
    return e;
}

QString Campo(const Escalado& e, long ancho, bool signado, const QVariant& original) {
    const long lugares = signado ? ancho - 1 : ancho;
    if (e.digitos.size() > lugares) {
        const QString mostrado = original.isValid() ? original.toString() : e.digitos;
        throw ErrorPresentacion(QStringLiteral("El valor %1 no cabe en un campo de %2 posiciones.")
                                    .arg(mostrado)
                                    .arg(ancho));
    }
    QString r = e.digitos.rightJustified(lugares, QLatin1Char('0'));
    if (signado) r.prepend(e.negativo ? QLatin1Char('1') : QLatin1Char('0'));
    return r;
}

// Upper case one character at a time, within the code page: a letter whose capital the code
// page lacks ("ß", "µ") stays as it is, and no field text changes length ("ß" is never "SS").
QString MayusculasDelCodigo(QString t) {
    for (QChar& c : t) {
        const QChar u = c.toUpper();
        if (u != c && Windows1252::Byte(u.unicode()) != 0) c = u;
    }
    return t;
}

QString FormatoTexto(const QString& t, long ancho) {
    if (ancho <= 0) return QString();
    const QString r = MayusculasDelCodigo(Windows1252::Representable(t));
    return r.size() >= ancho ? r.left(ancho) : r.leftJustified(ancho, QLatin1Char(' '));
}

QString FormatoFecha(const QDate& f) {
    if (!f.isValid() || f.year() < 1900) return QStringLiteral("00000000");
    return f.toString(QStringLiteral("yyyyMMdd"));
}
} // namespace

QString ClsInterface::DigitosRedondeados(double numero, int decimales) {
    if (!std::isfinite(numero)) return QString();
    if (numero == 0) return QStringLiteral("0");
    // Most values (rates, coefficients) scale to well inside the double's exact range and away
    // from a half: their rounding is the same on the binary value as on the decimal one. Only
    // values at a half, or too large for that margin, take the decimal path below.
    static constexpr double Potencias[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (decimales >= 0 && decimales <= 8) {
        const double escalado = std::fabs(numero) * Potencias[decimales];
        if (escalado < 1e8) {
            const double entero = std::floor(escalado);
            const double fraccion = escalado - entero;
            if (fraccion < 1e-6) return QString::number(qint64(entero));
            if (fraccion > 1 - 1e-6) return QString::number(qint64(entero) + 1);
            if (std::fabs(fraccion - 0.5) > 1e-6)
                return QString::number(qint64(entero) + (fraccion > 0.5 ? 1 : 0));
        }
    }
    // d.dddddddddddddde±x: the number's 15 significant digits, as it would be typed.
    const QString e = QString::number(std::fabs(numero), 'e', 14);
    const qsizetype posE = e.indexOf(QLatin1Char('e'));
    QString mantisa = e.left(posE);
    mantisa.remove(QLatin1Char('.'));
    const int exponente = e.mid(posE + 1).toInt();
    // Digits that stay before the decimal point once scaled.
    const int enteros = exponente + 1 + decimales;
    if (enteros < 0) return QStringLiteral("0");
    QString r = mantisa.left(enteros);
    if (enteros > mantisa.size()) r += QString(enteros - mantisa.size(), QLatin1Char('0'));
    const bool subir = enteros < mantisa.size() && mantisa.at(enteros) >= QLatin1Char('5');
    if (subir) {
        qsizetype i = r.size() - 1;
        while (i >= 0 && r.at(i) == QLatin1Char('9'))
            r[i--] = QLatin1Char('0');
        if (i >= 0)
            r[i] = QChar(r.at(i).unicode() + 1);
        else
            r.prepend(QLatin1Char('1'));
    }
    return r.isEmpty() ? QStringLiteral("0") : SinCerosIzquierda(r);
}

QString ClsInterface::FI(long AnchoTotal, int CantDecimales, bool Signado, long ForzarTipoA) const {
    QVariant v = Valor;
    switch (ForzarTipoA) {
    case Fecha: {
        // The database's own "YYYY-MM-DD[ HH:MM:SS]" is read directly; anything else goes
        // through the general date reading.
        if (TipoValor::EsTexto(v)) {
            const QString t = v.toString();
            if (t.size() >= 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-') &&
                (t.size() == 10 || t.at(10) == QLatin1Char(' ') || t.at(10) == QLatin1Char('T'))) {
                bool a = false, m = false, d = false;
                const QDate f(t.left(4).toInt(&a), t.mid(5, 2).toInt(&m), t.mid(8, 2).toInt(&d));
                if (a && m && d && f.isValid()) return FormatoFecha(f == DiaCero ? QDate() : f);
            }
        }
        const QDate f = ClsGenFunciones::DarGenerico(v).Fch_Fecha();
        v = f.isValid() ? f : DiaCero;
        break;
    }
    case Numero:
        if (!TipoValor::EsNumero(v) && !TipoValor::EsTexto(v)) v = qint64(0);
        break;
    case Texto:
        v = (v.isNull() || v.toString().isEmpty()) ? QString()
                                                   : ClsGenFunciones::DarGenerico(v).Str_Depurar();
        break;
    default:
        break;
    }
    if (ForzarTipoA != Numero && TipoValor::EsTexto(v))
        return FormatoTexto(v.toString(), AnchoTotal);
    if (TipoValor::EsFecha(v)) {
        const QDate f =
            v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return FormatoFecha(f);
    }
    if (AnchoTotal <= 0) return QString();
    return Campo(Escalar(v, CantDecimales), AnchoTotal, Signado, Valor);
}

QString ClsInterface::N(const QVariant& valor, long ancho, int decimales) {
    ClsInterface i;
    i.Valor = valor;
    return i.FI(ancho, decimales, false, Numero);
}

QString ClsInterface::D(const QVariant& valor) {
    ClsInterface i;
    i.Valor = valor;
    return i.FI(8, 0, false, Fecha);
}

QString ClsInterface::T(const QVariant& valor, long ancho) {
    ClsInterface i;
    i.Valor = valor;
    return i.FI(ancho, 0, false, Texto);
}

QString ClsInterface::A(const QVariant& valor, long ancho) {
    ClsInterface i;
    i.Valor = valor.isNull() ? QVariant(QString()) : QVariant(valor.toString());
    return i.FI(ancho, 0, false, Ninguno);
}

QString ClsInterface::N(Importe importe, long ancho, int decimales, bool signado) {
    Escalado e;
    const qint64 u = importe.Unidades(decimales);
    e.negativo = u < 0;
    e.digitos = QString::number(u < 0 ? quint64(0) - quint64(u) : quint64(u));
    // The amount is shown only in the refusal, so it is formatted only then.
    if (e.digitos.size() > (signado ? ancho - 1 : ancho))
        return Campo(e, ancho, signado, QVariant(importe.Formatear()));
    return Campo(e, ancho, signado, QVariant());
}
