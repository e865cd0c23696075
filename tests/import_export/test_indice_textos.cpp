/*
 * Checks that IndiceTextos keys each text exactly as written: every added text finds the value
 * first given to it, and near misses are not found (a digit more or less, a changed last digit,
 * another letter case). Adding a text a second time keeps its first value, and Limpiar leaves the
 * index empty.
 */
#include "import_export/IndiceTextos.h"

#include <gtest/gtest.h>

namespace {

TEST(IndiceTextos, CadaTextoSeEncuentraSoloAsiMismoConSuPrimerValor) {
    // Digit texts of different length, texts past the integer form, and texts with other
    // characters must never meet.
    const QStringList textos{"0105000000001",     "105000000001",       "0",   "00",
                             "99999999999999999", "123456789012345678", "12a", "",
                             "20-33333333-4",     "2033333333４"};
    IndiceTextos indice;
    for (int i = 0; i < textos.size(); ++i)
        indice.Agregar(textos.at(i), i + 1);
    for (int i = 0; i < textos.size(); ++i)
        EXPECT_EQ(indice.Buscar(textos.at(i)), std::optional<qlonglong>(i + 1))
            << textos.at(i).toStdString();
    // Ten distinct texts give a count of ten, so no two of them were merged into one entry.
    EXPECT_EQ(indice.Cantidad(), textos.size());
    for (const QString& ausente :
         QStringList{"1", "000", "0105000000002", "12A", "123456789012345679"})
        EXPECT_FALSE(indice.Contiene(ausente)) << ausente.toStdString();

    // Each of these texts is already stored: "0" holds 3 (index 2 plus one) and "12a" holds 7, and
    // adding them again with 50 leaves those values in place.
    indice.Agregar("0", 50);
    indice.Agregar("12a", 50);
    EXPECT_EQ(indice.Buscar("0"), 3);
    EXPECT_EQ(indice.Buscar("12a"), 7);
    indice.Limpiar();
    EXPECT_FALSE(indice.Contiene("0105000000001"));
}

} // namespace
