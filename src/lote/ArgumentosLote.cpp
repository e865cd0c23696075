/*
 * Sorts a verb's words in one pass. A word not starting with "--" is positional, a listed flag is
 * recorded, and a listed value option takes the next word; anything else throws ErrorUso.
 */
#include "lote/ArgumentosLote.h"

ArgumentosLote::ArgumentosLote(const QStringList& argumentos, const QStringList& conValor,
                               const QStringList& banderas) {
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            posicionales << a;
            continue;
        }
        // Flags are checked first, so a name given in both lists counts as a flag.
        if (banderas.contains(a)) {
            marcas << a;
        } else if (conValor.contains(a)) {
            if (i + 1 >= argumentos.size())
                throw ErrorUso(QStringLiteral("Falta el valor de ") + a);
            if (valores.contains(a)) throw ErrorUso(QStringLiteral("Opción repetida: ") + a);
            // The pre-increment takes the next word whatever it is: "--dj --tipo" stores "--tipo"
            // as the value of --dj.
            valores.insert(a, argumentos.at(++i));
        } else {
            throw ErrorUso(QStringLiteral("Opción desconocida: ") + a);
        }
    }
}

QString ArgumentosLote::Requerido(const QString& opcion) const {
    if (!valores.contains(opcion)) throw ErrorUso(QStringLiteral("Falta la opción ") + opcion);
    return valores.value(opcion);
}

std::optional<QString> ArgumentosLote::Opcional(const QString& opcion) const {
    if (!valores.contains(opcion)) return std::nullopt;
    return valores.value(opcion);
}

long ArgumentosLote::Numero(const QString& opcion) const {
    bool ok = false;
    const long n = Requerido(opcion).toLong(&ok);
    if (!ok)
        throw ErrorUso(QStringLiteral("La opción ") + opcion + QStringLiteral(" espera un número"));
    return n;
}

std::optional<long> ArgumentosLote::NumeroOpcional(const QString& opcion) const {
    if (!valores.contains(opcion)) return std::nullopt;
    // An absent option gives nullopt, but a present non-number still throws through Numero.
    return Numero(opcion);
}
