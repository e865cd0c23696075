/*
 * Builds the digit strings of payment-document barcodes. Small formatters produce fixed-width
 * fields: amounts, whole numbers, YYMM periods, DDMMYY dates and CUITs without dashes. Each layout
 * function lists its fields in order and hands them to Componer, which joins them and optionally
 * appends the check digit. Amount problems raise ErrorImpresion 6 and a missing date raises
 * ErrorImpresion 5.
 */
#include "forms_output/CodBarras.h"

#include "forms_output/ErrorImpresion.h"

namespace CodBarras {

int DigitoVerificador(const QString& digitos) {
    int suma = 0;
    // Weights run 1..9 and then skip every multiple of 10. For example, "123" gives 1·1 + 2·2 +
    // 3·3 = 14, so the check digit is 4.
    int peso = 1;
    for (const QChar c : digitos) {
        suma += c.digitValue() * peso;
        ++peso;
        if (peso % 10 == 0) ++peso;
    }
    return suma % 10;
}

namespace {
QString ajustar(QString texto, int ancho) {
    // The leftmost characters are kept when cutting, and short text is padded on the left with
    // zeros.
    if (texto.size() > ancho) return texto.left(ancho);
    return texto.rightJustified(ancho, QLatin1Char('0'));
}
} // namespace

QString N(const Importe& importe, int ancho) {
    QString digitos;
    // Unidades(2) may throw ErrorImporte; its description is passed on inside ErrorImpresion 6
    // with source "CodBarras".
    try {
        digitos = QString::number(importe.Abs().Unidades(2));
    } catch (const ErrorImporte& e) {
        throw ErrorImpresion(6, QStringLiteral("CodBarras"), e.Descripcion());
    }
    // Amounts are refused rather than cut, unlike whole numbers in ajustar. For example,
    // 1,000,000.00 gives 100000000 centavos, nine digits, which is refused for an 8-digit field.
    if (digitos.size() > ancho)
        throw ErrorImpresion(6, QStringLiteral("CodBarras"),
                             QStringLiteral("El importe %1 no cabe en los %2 dígitos que el código "
                                            "de barras le reserva.")
                                 .arg(importe.Formatear())
                                 .arg(ancho));
    return digitos.rightJustified(ancho, QLatin1Char('0'));
}

QString NEntero(qint64 entero, int ancho) {
    if (entero < 0) entero = -entero;
    // The trailing "00" gives whole numbers the same two-decimal shape as amounts. A number that
    // is too wide keeps its leftmost digits.
    return ajustar(QString::number(entero) + QStringLiteral("00"), ancho);
}

QString AAMM(const QString& periodo) {
    // "200503" takes positions 2–3 ("05") and 4–5 ("03"). A shorter text yields a shorter or empty
    // field.
    return periodo.mid(2, 2) + periodo.mid(4, 2);
}

QString DDMMAA(const QDate& fecha) {
    if (!fecha.isValid())
        throw ErrorImpresion(5, QStringLiteral("CodBarras"),
                             QStringLiteral("Falta la fecha que el código de barras debe llevar."));
    return fecha.toString(QStringLiteral("ddMMyy"));
}

QString SinGuiones(const QString& cuit) {
    QString s = cuit;
    // Trimming happens after the dashes are removed, so only outer blanks go; inner blanks stay.
    return s.remove(QLatin1Char('-')).trimmed();
}

QString Componer(const QStringList& campos, bool espacios, bool verificador) {
    QString texto = campos.join(espacios ? QStringLiteral(" ") : QString());
    if (verificador) {
        // K is computed over the fields joined without blanks whatever espacios is, so the spaced
        // and unspaced forms carry the same K.
        const int k = DigitoVerificador(campos.join(QString()));
        if (espacios) texto += QLatin1Char(' ');
        texto += QString::number(k);
    }
    return texto;
}

QString Liquidacion(int formulario, const QString& control, long secuencia, bool espacios,
                    bool verificador) {
    return Componer({QString::number(formulario), control, QString::number(secuencia)}, espacios,
                    verificador);
}

QString VolanteInteres(bool retencion, int formulario, const QString& cuit, const QString& control,
                       const QString& periodo, const QString& inscripcion, bool diferencia,
                       const Importe& importe, const QDate& presentacion, bool espacios,
                       bool verificador) {
    QStringList campos{QString::number(formulario), SinGuiones(cuit), control};
    // Only the order of period and inscription number changes between retention and perception;
    // the remaining fields are the same.
    if (retencion)
        campos << AAMM(periodo) << inscripcion.trimmed();
    else
        campos << inscripcion.trimmed() << AAMM(periodo);
    campos << (diferencia ? QStringLiteral("1") : QStringLiteral("0")) << N(importe, 8)
           << DDMMAA(presentacion);
    return Componer(campos, espacios, verificador);
}

QString VolanteMulta(int formulario, const QString& cuit, const QString& control,
                     const QString& periodoResolucion, const QString& tipoMulta,
                     const Importe& multa, const Importe& intereses, const QDate& pago,
                     bool espacios, bool verificador) {
    return Componer({QString::number(formulario), SinGuiones(cuit), control,
                     AAMM(periodoResolucion), tipoMulta.trimmed(), N(multa, 9), N(intereses, 8),
                     DDMMAA(pago)},
                    espacios, verificador);
}

QString PagoACuenta(int formulario, const QString& cuit, const QString& control,
                    const QString& periodo, const Importe& importe, const QDate& vencimiento,
                    bool espacios, bool verificador) {
    // The eight zeros are a fixed field and take part in the check digit like any other field.
    return Componer({QString::number(formulario), SinGuiones(cuit), control, AAMM(periodo),
                     N(importe, 8), QStringLiteral("00000000"), DDMMAA(vencimiento)},
                    espacios, verificador);
}

QString PagoParcial(int formulario, const QString& cuit, const QString& control,
                    const QString& periodo, const Importe& capital, const Importe& intereses,
                    const QDate& pago, bool espacios, bool verificador) {
    return Componer({QString::number(formulario), SinGuiones(cuit), control, AAMM(periodo),
                     N(capital, 10), N(intereses, 8), DDMMAA(pago)},
                    espacios, verificador);
}

QString RetencionPorActo(const QString& cuit, const QString& control, const QString& periodo,
                         const QString& cuitSujeto, const Importe& importe, bool espacios,
                         bool verificador) {
    const QStringList campos{QStringLiteral("5496"),
                             SinGuiones(cuit),
                             control,
                             AAMM(periodo),
                             ajustar(SinGuiones(cuitSujeto), 11),
                             N(importe, 9)};
    if (!espacios) return Componer(campos, false, verificador);
    // Spaced form: every field is followed by a blank, so the text reads "f1 f2 … f6  K" with two
    // blanks before K. Without verificador it ends in a blank.
    QString texto;
    for (const QString& c : campos)
        texto += c + QLatin1Char(' ');
    if (verificador)
        texto += QLatin1Char(' ') + QString::number(DigitoVerificador(campos.join(QString())));
    return texto;
}

} // namespace CodBarras
