#include "common/Regional.h"

#include <QtGlobal>
#include <cmath>

namespace {
Regional leer() {
    auto valor = [](const char* nombre, const char* defecto) {
        const QString v = qEnvironmentVariable(nombre);
        return v.isEmpty() ? QString::fromUtf8(defecto) : v;
    };
    return Regional{valor("KESTAL_SEPARADOR_DECIMAL", ","), valor("KESTAL_SEPARADOR_MILES", "."),
                    valor("KESTAL_FORMATO_FECHA", "dd/MM/yyyy")};
}

Regional& actual() {
    static Regional r = leer();
    return r;
}
} // namespace

const Regional& Regional::Actual() { return actual(); }

void Regional::Recargar() { actual() = leer(); }

QString Regional::Formatear(double numero, const QString& patron) const {
    const int punto = patron.indexOf(QLatin1Char('.'));
    const QString entera = punto < 0 ? patron : patron.left(punto);
    const QString fraccion = punto < 0 ? QString() : patron.mid(punto + 1);
    const int decimales = fraccion.count(QLatin1Char('0')) + fraccion.count(QLatin1Char('#'));
    const int minimosEnteros = entera.count(QLatin1Char('0'));
    const bool agrupa = entera.contains(QLatin1Char(','));

    // Round half away from zero, as the desktop's formatter does.
    const double escala = std::pow(10.0, decimales);
    const double redondeado = std::round(std::fabs(numero) * escala + 1e-9) / escala;
    QString texto = QString::number(redondeado, 'f', decimales);
    QString parteEntera = texto.section(QLatin1Char('.'), 0, 0);
    const QString parteDecimal = decimales > 0 ? texto.section(QLatin1Char('.'), 1, 1) : QString();
    if (parteEntera == QLatin1String("0") && minimosEnteros == 0) parteEntera.clear();
    while (parteEntera.size() < minimosEnteros) parteEntera.prepend(QLatin1Char('0'));
    if (agrupa) {
        for (int i = parteEntera.size() - 3; i > 0; i -= 3) parteEntera.insert(i, separadorMiles);
    }
    QString resultado = parteEntera;
    if (decimales > 0) resultado += separadorDecimal + parteDecimal;
    const bool cero = redondeado == 0.0;
    if (numero < 0 && !cero) resultado.prepend(QLatin1Char('-'));
    return resultado;
}

double Regional::LeerNumero(const QString& texto, bool* ok) const {
    QString t = texto.trimmed();
    if (!separadorMiles.isEmpty()) t.remove(separadorMiles);
    if (separadorDecimal != QLatin1String(".")) t.replace(separadorDecimal, QLatin1String("."));
    bool bien = false;
    const double valor = t.isEmpty() ? 0.0 : t.toDouble(&bien);
    if (ok) *ok = bien;
    return bien ? valor : 0.0;
}
