#include "forms_output/InformeMaquetado.h"
#include "forms_output/PlantillaInforme.h"

#include <gtest/gtest.h>

namespace {

const QString kCabecera = QStringLiteral("informe 1\nestilo n \"DejaVu Sans\" 9\n");

TEST(FormatoPlantilla, RejectsMalformedTemplatesNamingTheLine) {
    const struct {
        QString texto;
        const char* error;
    } casos[] = {
        {"pagina A4 vertical\n", "línea 1: se esperaba 'informe 1'"},
        {"informe 1\nseccion pagina\ntexto 0 0 10 5 n izquierda \"{Nadie}\"\nestilo n \"DejaVu "
         "Sans\" 9\n",
         "línea 3: fórmula no declarada 'Nadie'"},
        {kCabecera + "seccion pagina\ntexto 0 0 10 5 otro izquierda \"x\"\n",
         "línea 4: estilo no declarado 'otro'"},
        {kCabecera + "seccion pagina\ntexto 0 0 10 5 n izquierda \"sin cerrar\n",
         "línea 4: comillas sin cerrar"},
        {kCabecera + "seccion pagina\ntexto 0 0 diez 5 n izquierda \"x\"\n",
         "línea 4: coordenada no válida"},
        {kCabecera + "seccion pagina\ntexto 0 0 10 5 n medio \"x\"\n",
         "línea 4: alineación desconocida 'medio'"},
        {kCabecera + "texto 0 0 10 5 n izquierda \"x\"\n",
         "línea 3: elemento fuera de una sección"},
        {kCabecera + "seccion pagina\ntexto 0 0 10 5 n izquierda \"{tmp.Campo}\"\n",
         "línea 4: tabla no declarada 'tmp'"},
        {kCabecera + "seccion detalle 5\ntexto 0 0 10 5 n izquierda \"x\"\n",
         "línea 4: el detalle necesita 'datos' y 'tabla'"},
        {kCabecera + "formula F\nseccion pagina\ntexto 0 0 10 5 n izquierda \"{F:hora}\"\n",
         "línea 5: formato desconocido 'hora'"},
        {kCabecera + "pagina Carta vertical\nseccion pagina\n",
         "línea 3: sólo se admite el papel A4"},
        {kCabecera, "línea 2: el informe no tiene secciones"},
    };
    for (const auto& c : casos) {
        PlantillaInforme p;
        QString error;
        EXPECT_FALSE(p.Analizar(c.texto, &error)) << c.error;
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

TEST(FormatoPlantilla, ReadsFormulasCaseInsensitivelyAndBracesEscaped) {
    PlantillaInforme p;
    QString error;
    ASSERT_TRUE(p.Analizar(
        kCabecera + "formula empFechaVto\nseccion pagina\n"
                    "texto 0 0 50 5 n izquierda \"{{{EMPFECHAVTO}}} # no es comentario\"\n",
        &error))
        << error.toStdString();
    EXPECT_TRUE(p.TieneFormula("EmpFechaVto"));
    const InformeMaquetado m = InformeMaquetado::Maquetar(p, {{"empfechavto", "15/04/2005"}});
    EXPECT_EQ(m.Textos(0), QStringList{"{15/04/2005} # no es comentario"});
}

// A list with a 20 mm header, 10 mm rows, a 10 mm summary and a 10 mm footer on a page whose
// printable height is 297 − 2 × 10 = 277 mm: (277 − 20 − 10) / 10 = 24 rows per page.
PlantillaInforme Lista() {
    PlantillaInforme p;
    QString error;
    EXPECT_TRUE(p.Analizar(kCabecera + R"(margenes 10 10 10 10
datos "Kestal.mdb"
tabla tmp
seccion encabezado 20
texto 0 0 100 10 n izquierda "Encabezado"
seccion detalle 10
texto 0 0 100 10 n izquierda "{tmp.N}"
seccion resumen 10
texto 0 0 100 10 n izquierda "Suma {suma:tmp.Importe} en {cuenta}"
seccion pie 10
texto 0 0 100 10 n izquierda "{Pagina}/{Paginas}"
)",
                           &error))
        << error.toStdString();
    return p;
}

FilasInforme Filas(int n) {
    FilasInforme f;
    f.columnas = QStringList{"N", "Importe"};
    for (int i = 1; i <= n; ++i)
        f.filas << QVariantList{i, 10000}; // 1,00 each
    return f;
}

TEST(FormatoPlantilla, ListsBreakPagesAndPutTheSummaryAfterTheLastRow) {
    const struct {
        int filas, paginas, filasUltima;
        bool resumenSolo;
    } casos[] = {
        {0, 1, 0, false},  {23, 1, 23, false},
        {24, 2, 0, true}, // the rows fill page 1; the summary moves on
        {25, 2, 1, false}, {48, 3, 0, true},
    };
    const PlantillaInforme p = Lista();
    for (const auto& c : casos) {
        const InformeMaquetado m = InformeMaquetado::Maquetar(p, {}, Filas(c.filas));
        ASSERT_EQ(m.paginas.size(), c.paginas) << c.filas;
        const QStringList ultima = m.Textos(c.paginas - 1);
        // Header, rows, summary, footer.
        EXPECT_EQ(ultima.size(), 1 + c.filasUltima + 1 + 1) << c.filas;
        EXPECT_EQ(ultima.last(), QStringLiteral("%1/%1").arg(c.paginas));
        EXPECT_EQ(ultima[ultima.size() - 2],
                  QStringLiteral("Suma %1,00 en %2").arg(c.filas).arg(c.filas));
        EXPECT_EQ(m.Textos(0).first(), QStringLiteral("Encabezado"));
        if (c.paginas > 1) {
            EXPECT_EQ(m.Textos(0).size(), 1 + 24 + 1) << c.filas;
        }
    }
}

} // namespace
