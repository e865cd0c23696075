/*
 * Both functions split at whichever of the last '/' and the last '\' comes later; with no
 * separator the index is -1, so DarNomArch returns the whole text.
 */
#include "common/a_c_file.h"

namespace {
qsizetype ultimoSeparador(const QString& direccion) {
    return qMax(direccion.lastIndexOf(QLatin1Char('/')), direccion.lastIndexOf(QLatin1Char('\\')));
}
} // namespace

QString a_c_file::DarPath(const QString& direccion) {
    const qsizetype i = ultimoSeparador(direccion);
    return i < 0 ? QString() : direccion.left(i);
}

QString a_c_file::DarNomArch(const QString& direccion) {
    return direccion.mid(ultimoSeparador(direccion) + 1);
}
