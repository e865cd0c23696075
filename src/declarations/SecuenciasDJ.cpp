/*
 * Builds the sequence list once and converts between list codes and stored sequence numbers in
 * both directions.
 */
#include "declarations/SecuenciasDJ.h"

const QList<SecuenciasDJ::Entrada>& SecuenciasDJ::Entradas() {
    // Built on the first call and reused by every later one.
    static const QList<Entrada> lista = [] {
        QList<Entrada> l{{QStringLiteral("0"), QStringLiteral("Original")}};
        for (int n = 1; n <= 9; ++n)
            l.append({QString::number(n), QStringLiteral("Rectificativa ") + QString::number(n)});
        l.append({CodigoOtra, QStringLiteral("Rectificativa")});
        return l;
    }();
    return lista;
}

QString SecuenciasDJ::CodigoDe(long secuencia) {
    // 12 gives "O" and 3 gives "3"; a negative number also gives "O".
    return secuencia >= 0 && secuencia <= 9 ? QString::number(secuencia) : CodigoOtra;
}

std::optional<long> SecuenciasDJ::Secuencia(const QString& codigo, const QString& numero) {
    if (codigo == CodigoOtra) {
        bool ok = false;
        const long n = numero.trimmed().toLong(&ok);
        if (!ok || n <= 0) return std::nullopt;
        return n;
    }
    // Any single digit is accepted, so "7" gives 7; an empty code fails the size test and gives
    // nothing.
    if (codigo.size() == 1 && codigo[0].isDigit()) return codigo.toLong();
    return std::nullopt;
}
