#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// Draws Interleaved 2 of 5 bars with libzint.
namespace BarrasI25 {
// The digits a barcode formula stands for: the barcode-font text "{…}" is read back through
// the font mapping (33 + v and 161 + v − 90), anything else has its blanks removed. Empty when
// the text holds no valid digits (the barcode is then left blank).
QString Digitos(const QString& valor);
// Paints the bars of `digitos` in `caja` (device coordinates), no human-readable line: as wide
// as the box, but with modules no wider than `moduloMaximo` (then centred), so a short code
// keeps the proportions of a printed barcode. False when libzint refuses the digits.
bool Pintar(QPainter& pintor, const QRectF& caja, const QString& digitos, double moduloMaximo);
} // namespace BarrasI25
