/*
 * Checks identifier text held in a QVariant. ValidarCUIT strips the dashes and writes the result
 * back into Valor, because EsCUITTipo and VerifModulo11 read Valor again on each call. It then
 * checks the prefix and the check digit for each category in the mask.
 */
#include "common/ClsGenValid.h"

#include <QStringList>
#include <cmath>

namespace {
// Only ASCII digits count, and an empty string is not a number, so an empty Valor fails every
// check.
bool soloDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The value as text; a whole number held as a double is written without a decimal part.
QString comoTexto(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // Only non-negative whole values below 10^18 take this path, so the cast to qlonglong is
        // exact and a stored 20123456786.0 reads back as its eleven digits.
        if (std::isfinite(d) && d >= 0 && d < 1e18 && d == std::floor(d))
            return QString::number(static_cast<qlonglong>(d));
    }
    return v.toString();
}

const QStringList& prefijos(long bit) {
    static const QStringList fisicas{QStringLiteral("20"), QStringLiteral("23"),
                                     QStringLiteral("24"), QStringLiteral("27")};
    static const QStringList juridicas{QStringLiteral("30"), QStringLiteral("33"),
                                       QStringLiteral("34")};
    // Any value other than PersonaFisica selects the legal-person prefixes, so callers pass one
    // constant at a time.
    return bit == ClsGenValid::PersonaFisica ? fisicas : juridicas;
}
} // namespace

bool ClsGenValid::ValidarCUIT(long CuitTipo) {
    QString cuit = comoTexto(Valor);
    cuit.remove(QLatin1Char('-'));
    Valor = cuit;
    if (cuit.size() != 11 || !soloDigitos(cuit)) return false;

    bool coincide = false;
    // A category counts only when it is in the mask and its prefix fits. If no category fits, the
    // result is false.
    for (const long bit : {PersonaFisica, PersonaJuridica}) {
        if ((CuitTipo & bit) == 0 || !EsCUITTipo(bit)) continue;
        if (!VerifModulo11(QStringLiteral("5432765432"), QStringLiteral("0"))) return false;
        coincide = true;
    }
    return coincide;
}

bool ClsGenValid::EsCUITTipo(long CuitTipo) const {
    const QString texto = comoTexto(Valor);
    if (texto.size() < 2) return false;
    const QString prefijo = texto.left(2);
    return ((CuitTipo & PersonaFisica) && prefijos(PersonaFisica).contains(prefijo)) ||
           ((CuitTipo & PersonaJuridica) && prefijos(PersonaJuridica).contains(prefijo));
}

bool ClsGenValid::VerifModulo11(const QString& NumMultiplicar, const QString& ValoresACero) const {
    QString numero = comoTexto(Valor).trimmed();
    if (!soloDigitos(numero)) return false;
    // Written as a whole number with at least 8 digits, as the format "00000000" does.
    while (numero.size() > 1 && numero.startsWith(QLatin1Char('0')))
        numero.remove(0, 1);
    while (numero.size() < 8)
        numero.prepend(QLatin1Char('0'));

    int suma = 0;
    // Each weight applies to the digit at the same position, and the last digit is compared
    // afterwards. For 20123456786 the products sum to 148, remainder 5, so 6 is expected and
    // matches.
    for (qsizetype i = 0; i < NumMultiplicar.size(); ++i) {
        const int peso = NumMultiplicar.at(i).digitValue();
        const int digito = i < numero.size() ? numero.at(i).digitValue() : 0;
        if (peso > 0) suma += peso * digito;
    }
    const int resto = suma % 11;
    int esperado = 11 - resto;
    for (const QChar c : ValoresACero)
        if (c.digitValue() == resto) esperado = 0;
    return numero.back().digitValue() == esperado;
}
