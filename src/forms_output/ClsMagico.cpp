/*
 * Computes the six-digit control code of a payment document. Magico_App turns the CUIT, amount,
 * period with form and sequence, and payment date into four 15-digit texts. Magico_Basico passes
 * those texts to the control-code library's CodigoControl in order 1-2-3-4 and, with variabilidad,
 * again in order 4-3-2-1. It then combines the two results.
 */
#include "forms_output/ClsMagico.h"

#include "forms_output/CodBarras.h"

#include <codigo_control.h>

QString ClsMagico::Magico_App(const QString& cuit, const Importe& monto, qint64 periodo,
                              qint64 secuencia, const QDateTime& fechaPago, int formulario,
                              bool variabilidad) {
    // NEntero appends "00" and pads or cuts to 15 characters. For example, "30-71234567-1" becomes
    // 30712345671, then "3071234567100", then "003071234567100".
    const QString param1 = CodBarras::NEntero(CodBarras::SinGuiones(cuit).toLongLong(), 15);
    // The amount only feeds the code, it is printed nowhere: past 15 digits its leftmost 15 count.
    QString param2 = QString::number(monto.Abs().Unidades(2));
    param2 = param2.size() > 15 ? param2.left(15) : param2.rightJustified(15, QLatin1Char('0'));
    // Periodo and Formulario side by side, the sequence in the last two digits of value × 100.
    const qint64 base = (QString::number(qAbs(periodo)) + QString::number(formulario)).toLongLong();
    // Worked example: periodo 202405, formulario 931 and secuencia 3 give "202405931", then
    // 20240593100 + 3 = 20240593103. A secuencia of 100 or more carries into the formulario
    // digits.
    QString param3 = QString::number(base * 100 + secuencia);
    param3 = param3.size() > 15 ? param3.left(15) : param3.rightJustified(15, QLatin1Char('0'));
    // The 14 date digits plus NEntero's "00" make 16 characters, and only the leftmost 15 are
    // kept, so one trailing zero is dropped.
    const qint64 fecha = fechaPago.toString(QStringLiteral("ddMMyyyyHHmmss")).toLongLong();
    const QString param4 = CodBarras::NEntero(fecha, 15);
    return Magico_Basico(param1, param2, param3, param4, variabilidad);
}

QString ClsMagico::Magico_Basico(const QString& param1, const QString& param2,
                                 const QString& param3, const QString& param4, bool variabilidad) {
    const QByteArray a = param1.toLatin1(), b = param2.toLatin1(), c = param3.toLatin1(),
                     d = param4.toLatin1();
    const unsigned r1 =
        CodigoControl(a.constData(), b.constData(), c.constData(), d.constData()) & 0xFFFFu;
    unsigned codigo = r1;
    if (variabilidad) {
        const unsigned r2 =
            CodigoControl(d.constData(), c.constData(), b.constData(), a.constData()) & 0xFFFFu;
        // r2 % 15 lies in 0..14 and r1 is below 65536, so the code is at most 14 × 65536 + 65535 =
        // 983039, which always fits in six digits.
        codigo += (r2 % Modulo) * Factor;
    }
    return QString::number(codigo).rightJustified(6, QLatin1Char('0'));
}
