/*
 * Does exact money arithmetic on ten-thousandths held in a qint64. Sums, products and parses run
 * in 128-bit integers and pass through Acotar, which raises ErrorImporte when a result leaves the
 * 64-bit range. A double is first turned into a 15-digit decimal mantissa and a power of ten, then
 * scaled and rounded once. All rounding goes through DividirRedondeando, half away from zero. Text
 * is read by LeerPlano and written from the rounded Unidades.
 */
#include "common/Importe.h"

#include "common/Regional.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {
using Ancho = __int128;

// Indexed by DecimalesInternos minus the wanted decimals, so 2 decimals gives a step of 100
// ten-thousandths.
constexpr qint64 kPotencias[] = {1, 10, 100, 1000, 10000};

qint64 Acotar(Ancho v) {
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw ErrorImporte();
    return static_cast<qint64>(v);
}

// n / d rounded half away from zero (d > 0).
Ancho DividirRedondeando(Ancho n, Ancho d) {
    const Ancho q = n / d;
    const Ancho r = n % d;
    // Division truncates toward zero, so the remainder has n's sign. For -25/10, q is -2 and r is
    // -5, and since 2·5 ≥ 10 the result moves to -3. For 24/10 the result stays 2.
    if (2 * (r < 0 ? -r : r) >= d) return n < 0 ? q - 1 : q + 1;
    return q;
}

// A double as an exact decimal: mantissa of 15 significant digits and a power of ten.
void Decimal15(double numero, Ancho& mantisa, int& exponente) {
    char buf[64];
    // %.14e writes one digit before the point and fourteen after, which is fifteen significant
    // digits. For example, 0.1 becomes 1.00000000000000e-01, giving mantissa 100000000000000 and
    // exponent -1 - 14 = -15.
    std::snprintf(buf, sizeof buf, "%.14e", numero);
    const QString texto = QString::fromLatin1(buf);
    const int e = texto.indexOf(QLatin1Char('e'));
    QString digitos = texto.left(e);
    const bool negativo = digitos.startsWith(QLatin1Char('-'));
    digitos.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    mantisa = 0;
    for (const QChar c : digitos)
        mantisa = mantisa * 10 + (c.unicode() - '0');
    if (negativo) mantisa = -mantisa;
    exponente = texto.mid(e + 1).toInt() - 14; // value = mantisa × 10^exponente
}

// value × mantisa × 10^exponente, rounded half away from zero to a whole number.
qint64 EscalarDecimal(Ancho valor, Ancho mantisa, int exponente) {
    if (mantisa == 0 || valor == 0) return 0;
    if (exponente >= 0) {
        // Both factors are nonzero here, so the product is at least 10^19, which is past the
        // qint64 maximum. It is treated as overflow without being computed.
        if (exponente > 18) throw ErrorImporte();
        Ancho p = 1;
        for (int i = 0; i < exponente; ++i)
            p *= 10;
        const Ancho producto = valor * mantisa; // |valor| < 2^63, |mantisa| < 10^15 < 2^50
        const Ancho limite = Ancho(std::numeric_limits<qint64>::max());
        // The product is checked before scaling, so producto × p, at most 2^63 × 10^18, still fits
        // in 128 bits.
        if ((producto < 0 ? -producto : producto) > limite) throw ErrorImporte();
        return Acotar(producto * p);
    }
    // |valor × mantisa| stays below 10^34, which is less than half of 10^37, so these cases always
    // round to zero.
    if (exponente < -36) return 0;
    Ancho p = 1;
    for (int i = 0; i < -exponente; ++i)
        p *= 10;
    return Acotar(DividirRedondeando(valor * mantisa, p));
}

QString DigitosAbsolutos(qint64 v) {
    // The value is negated as unsigned, so the qint64 minimum, whose magnitude has no signed form,
    // still prints.
    return QString::number(v < 0 ? quint64(0) - quint64(v) : quint64(v));
}

std::optional<Importe> Falla(QString* error, const QString& texto) {
    if (error) *error = texto;
    return std::nullopt;
}

// Digits with an optional sign and one decimal separator; grouping already removed.
std::optional<Importe> LeerPlano(QString t, QChar separador, QString* error) {
    t = t.trimmed();
    if (t.isEmpty()) return Falla(error, QStringLiteral("Falta el importe."));
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const int punto = t.indexOf(separador);
    const QString entera = punto < 0 ? t : t.left(punto);
    const QString fraccion = punto < 0 ? QString() : t.mid(punto + 1);
    const QString noEsImporte = QStringLiteral("El valor ingresado no es un importe válido.");
    // A lone sign or a lone separator is refused, while "12," and ",5" are read as 12 and 0,5.
    if (entera.isEmpty() && fraccion.isEmpty()) return Falla(error, noEsImporte);
    for (const QString& parte : {entera, fraccion})
        for (const QChar c : parte)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Falla(error, noEsImporte);
    if (fraccion.size() > Importe::DecimalesInternos) {
        // Extra decimals are accepted only when they are zeros: nothing is silently dropped.
        for (int i = Importe::DecimalesInternos; i < fraccion.size(); ++i)
            if (fraccion.at(i) != QLatin1Char('0'))
                return Falla(error, QStringLiteral("El importe admite hasta cuatro decimales."));
    }
    // The whole part is checked after each digit, so v never grows past ten times the maximum and
    // stays within 128 bits.
    Ancho v = 0;
    const Ancho tope = Ancho(std::numeric_limits<qint64>::max());
    for (const QChar c : entera) {
        v = v * 10 + (c.unicode() - '0');
        if (v > tope) return Falla(error, ErrorImporte().Descripcion());
    }
    // The decimals are padded on the right to four, so "12,5" becomes 12 × 10000 + 5000 = 125000.
    const QString cuatro = (fraccion.left(Importe::DecimalesInternos) + QStringLiteral("0000"))
                               .left(Importe::DecimalesInternos);
    v = v * Importe::Escala + cuatro.toLongLong();
    if (v > tope) return Falla(error, ErrorImporte().Descripcion());
    return Importe::DesdeDiezmilesimos(static_cast<qint64>(negativo ? -v : v));
}
} // namespace

ErrorImporte::ErrorImporte()
    : ErrorPrograma(
          QStringLiteral("El importe excede el máximo que el sistema puede representar.")) {}

const QString Importe::PatronPantalla = QStringLiteral("###,###,###,###,##0.00");

Importe Importe::DesdeUnidades(qint64 unidades) {
    return Importe(Acotar(Ancho(unidades) * Escala));
}

Importe Importe::DesdeCentavos(qint64 centavos) {
    return Importe(Acotar(Ancho(centavos) * 100));
}

Importe Importe::DesdeDouble(double numero) {
    if (!std::isfinite(numero)) throw ErrorImporte();
    Ancho mantisa = 0;
    int exponente = 0;
    Decimal15(numero, mantisa, exponente);
    // Escala is passed as the value, so 0.1 gives 10000 × 10^14 / 10^15 = 1000 ten-thousandths.
    return Importe(EscalarDecimal(Escala, mantisa, exponente));
}

Importe Importe::DesdeDoubleEscrito(double numero) {
    if (!std::isfinite(numero)) throw ErrorImporte();
    // The 'f' form never uses an exponent. 1e-5 becomes 0.00001, which LeerPlano refuses because
    // of its nonzero fifth decimal, so it falls back to DesdeDouble and rounds to 0.
    const QString corto = QString::number(numero, 'f', QLocale::FloatingPointShortest);
    if (const auto exacto = LeerPlano(corto, QLatin1Char('.'), nullptr)) return *exacto;
    return DesdeDouble(numero);
}

std::optional<Importe> Importe::Leer(const QString& texto, QString* error) {
    const Regional& r = Regional::Actual();
    QString t = texto;
    // Grouping is removed only when it differs from the decimal separator, so "1.234,56" becomes
    // "1234,56".
    if (!r.separadorMiles.isEmpty() && r.separadorMiles != r.separadorDecimal)
        t.remove(r.separadorMiles);
    const QChar separador =
        r.separadorDecimal.isEmpty() ? QLatin1Char(',') : r.separadorDecimal.at(0);
    return LeerPlano(t, separador, error);
}

std::optional<Importe> Importe::LeerDecimal(const QString& texto, QChar separadorDecimal,
                                            QString* error) {
    return LeerPlano(texto, separadorDecimal, error);
}

Importe Importe::DesdeBase(const QVariant& v) {
    return v.isNull() ? Importe() : Importe(v.toLongLong());
}

Importe Importe::Redondear(int decimales) const {
    decimales = qBound(0, decimales, DecimalesInternos);
    // 0,285 is held as 2850. With 2 decimals the step is 100, 2850/100 rounds to 29, and 2900 is
    // 0,29.
    const qint64 paso = kPotencias[DecimalesInternos - decimales];
    return Importe(Acotar(DividirRedondeando(valor, paso) * paso));
}

qint64 Importe::Unidades(int decimales) const {
    decimales = qBound(0, decimales, DecimalesInternos);
    // The same rounding, left unscaled: 2850 at 2 decimals gives 29 centavos.
    return static_cast<qint64>(
        DividirRedondeando(valor, kPotencias[DecimalesInternos - decimales]));
}

Importe Importe::PorFactor(double factor) const {
    if (!std::isfinite(factor)) throw ErrorImporte();
    Ancho mantisa = 0;
    int exponente = 0;
    Decimal15(factor, mantisa, exponente);
    return Importe(EscalarDecimal(valor, mantisa, exponente));
}

Importe Importe::PorFactor(double factor, int decimales) const {
    if (!std::isfinite(factor)) throw ErrorImporte();
    decimales = qBound(0, decimales, DecimalesInternos);
    Ancho mantisa = 0;
    int exponente = 0;
    Decimal15(factor, mantisa, exponente);
    // Lowering the exponent by corrimiento divides inside the single rounding. For example, 1,0000
    // × 0.123456 at 2 decimals is 10000 × 123456000000000 / 10^17 = 12,3456, which rounds to 12
    // and is scaled back to 1200.
    const int corrimiento = DecimalesInternos - decimales;
    return Importe(Acotar(Ancho(EscalarDecimal(valor, mantisa, exponente - corrimiento)) *
                          kPotencias[corrimiento]));
}

Importe Importe::Por(qint64 multiplicador) const {
    return Importe(Acotar(Ancho(valor) * multiplicador));
}

Importe Importe::operator+(Importe otro) const {
    return Importe(Acotar(Ancho(valor) + otro.valor));
}
Importe Importe::operator-(Importe otro) const {
    return Importe(Acotar(Ancho(valor) - otro.valor));
}
Importe Importe::operator-() const {
    return Importe(Acotar(-Ancho(valor)));
}

QString Importe::Formatear(const QString& patron) const {
    const int decimales = qMin(Regional::DecimalesPatron(patron), DecimalesInternos);
    const qint64 unidades = Unidades(decimales);
    // The digits are padded to one more than decimales so that an integer digit always remains: 5
    // centavos becomes "005", split into "0" and "05".
    const QString relleno =
        DigitosAbsolutos(unidades).rightJustified(decimales + 1, QLatin1Char('0'));
    QString fraccion = relleno.right(decimales);
    // Patterns asking for more than four decimals show zeros past the fourth: the value is exact.
    fraccion += QString(Regional::DecimalesPatron(patron) - decimales, QLatin1Char('0'));
    // The sign comes from the rounded units, so -0,004 shown with two decimals rounds to 0 and
    // carries no minus.
    return Regional::Actual().FormatearDigitos(relleno.left(relleno.size() - decimales), fraccion,
                                               unidades < 0, patron);
}

QString Importe::Decimal(int decimales, QChar separador) const {
    decimales = qBound(0, decimales, DecimalesInternos);
    const qint64 unidades = Unidades(decimales);
    const QString digitos =
        DigitosAbsolutos(unidades).rightJustified(decimales + 1, QLatin1Char('0'));
    QString texto = digitos.left(digitos.size() - decimales);
    if (decimales > 0) texto += separador + digitos.right(decimales);
    // For -12,345 at 2 decimals, -123450/100 rounds to -1235, giving "12" and "35" and then
    // "-12.35".
    return unidades < 0 ? QLatin1Char('-') + texto : texto;
}
