#pragma once

#include <QList>
#include <QString>
#include <optional>

// The sequence list of a declaration: ("Original", "0"), ("Rectificativa 1", "1") … ("Rectificativa
// 9", "9") and ("Rectificativa", "O"), whose number is typed in a field beside the list.
namespace SecuenciasDJ {
struct Entrada {
    QString codigo;
    QString texto;
};

inline const QString CodigoOtra = QStringLiteral("O");

const QList<Entrada>& Entradas();

// The list code that shows a stored sequence: its own digit for 0 to 9, "O" above 9.
QString CodigoDe(long secuencia);
// The sequence an entry stands for: the digit of entries 0 to 9; for "O" the typed number when
// it is a whole number above 0. Nothing for no entry, an unknown code or a missing number.
std::optional<long> Secuencia(const QString& codigo, const QString& numero);
} // namespace SecuenciasDJ
