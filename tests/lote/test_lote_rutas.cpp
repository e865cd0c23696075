#include "lote/EjecucionLote.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// "rutas" needs no agent and starts nothing: it tells where a start-up would look, including a
// host database that is not there.
TEST(LoteRutas, PrintsEveryPathInUseWithoutStartingAnything) {
    CarpetaPrueba carpeta(true, false);
    const QString p = QDir::cleanPath(carpeta.Programa());
    const ResultadoLote r = CorrerLote(carpeta, {"rutas"});
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    const QStringList lineas = r.Salida.split('\n', Qt::SkipEmptyParts);
    for (const QString& esperada : QStringList{
             "programa: " + p, "datos: " + p + " (la carpeta del programa)",
             "base local: " + p + "/Kestal.mdb (no existe)", "candado: " + p + "/Kestal.lock",
             "catálogo en uso: " + p + "/Si010002.mdb", "catálogo propio: (no se usa)",
             "base del Zaho: " + QDir::cleanPath(carpeta.Host()) + " (no existe)",
             "trabajo: " + QDir::tempPath(), "ayuda: " + p + "/help"})
        EXPECT_TRUE(lineas.contains(esperada)) << esperada.toStdString() << "\n"
                                               << r.Salida.toStdString();
    EXPECT_FALSE(QFile::exists(carpeta.BaseLocal()));
    EXPECT_FALSE(QFile::exists(p + "/Kestal.lock"));

    // Only alone: with more words, "rutas" is read as a CUIT and the next word as its verb.
    EXPECT_EQ(CorrerLote(carpeta, {"rutas", "--x"}).Estado, LoteUsoIncorrecto);
}
