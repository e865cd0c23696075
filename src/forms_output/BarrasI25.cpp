/*
 * Turns a field value into a digit string and paints it with libzint as an Interleaved 2 of 5 bar
 * code, scaled into a box.
 */
#include "forms_output/BarrasI25.h"

#include <QPainter>
#include <zint.h>

namespace BarrasI25 {

// A value in braces is packed: each character becomes two digits, 33..122 giving 00..89 and
// 161..170 giving 90..99, so "{+5}" becomes "1020". Otherwise spaces are dropped, so "12 34" gives
// "1234". In either form, any character that doesn't fit makes the whole result empty.
QString Digitos(const QString& valor) {
    QString digitos;
    if (valor.size() >= 2 && valor.startsWith(QLatin1Char('{')) &&
        valor.endsWith(QLatin1Char('}'))) {
        for (const QChar c : valor.mid(1, valor.size() - 2)) {
            const int u = c.unicode();
            int v = -1;
            if (u >= 33 && u <= 33 + 89)
                v = u - 33;
            else if (u >= 161 && u <= 170)
                v = u - 161 + 90;
            if (v < 0) return {};
            digitos += QString::number(v).rightJustified(2, QLatin1Char('0'));
        }
        return digitos;
    }
    for (const QChar c : valor) {
        if (c.isSpace()) continue;
        if (!c.isDigit()) return {};
        digitos += c;
    }
    return digitos;
}

bool Pintar(QPainter& pintor, const QRectF& caja, const QString& digitos, double moduloMaximo) {
    if (digitos.isEmpty()) return false;
    zint_symbol* simbolo = ZBarcode_Create();
    if (!simbolo) return false;
    simbolo->symbology = BARCODE_C25INTER;
    simbolo->show_hrt = 0;
    const QByteArray datos = digitos.toLatin1();
    const int r = ZBarcode_Encode_and_Buffer_Vector(
        simbolo, reinterpret_cast<const unsigned char*>(datos.constData()), int(datos.size()), 0);
    // A result below ZINT_ERROR counts as success if a vector with a width was produced.
    const bool bien = r < ZINT_ERROR && simbolo->vector && simbolo->vector->width > 0;
    if (bien) {
        // Vector units are finer than modules (libzint draws at half-module steps).
        const double modulos = simbolo->width > 0 ? simbolo->width : simbolo->vector->width;
        // The module width is capped at moduloMaximo: a 100-module symbol with a cap of 1.5 in a
        // 200-wide box draws 150 wide, centred from x + 25. The bars always fill the box's full
        // height.
        const double porModulo = qMin(caja.width() / modulos, moduloMaximo);
        const double sx = porModulo * modulos / simbolo->vector->width;
        const double sy = caja.height() / simbolo->vector->height;
        const double x0 = caja.x() + (caja.width() - sx * simbolo->vector->width) / 2;
        pintor.save();
        pintor.setRenderHint(QPainter::Antialiasing, false);
        for (const zint_vector_rect* b = simbolo->vector->rectangles; b; b = b->next) {
            pintor.fillRect(
                QRectF(x0 + b->x * sx, caja.y() + b->y * sy, b->width * sx, b->height * sy),
                Qt::black);
        }
        pintor.restore();
    }
    // The symbol is freed whether or not painting succeeded.
    ZBarcode_Delete(simbolo);
    return bien;
}

} // namespace BarrasI25
