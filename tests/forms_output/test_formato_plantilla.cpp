/*
 * Checks the report template format that PlantillaInforme::Analizar reads and
 * InformeMaquetado::Maquetar lays out. Each test parses a template text, usually built on a
 * two-line header, and then lays it out with a formula map and, for lists, data rows. It then
 * checks the texts, drawn elements, pages or a rendered image. Malformed templates must fail with
 * a message that names the offending line. Valid ones are checked for formula lookup that ignores
 * case, escaped braces, conditional elements, text boxes that grow, page breaks in lists with a
 * trailing summary, and exact money sums that refuse to overflow.
 */
#include "common/Importe.h"
#include "forms_output/InformeMaquetado.h"
#include "forms_output/PlantillaInforme.h"

#include <QImage>
#include <gtest/gtest.h>
#include <limits>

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
        {kCabecera + "seccion pagina\nlinea 0 0 10 0 si Nadie\n",
         "línea 4: fórmula no declarada 'Nadie'"},
        {kCabecera + "formula F\nseccion pagina\nrect 0 0 10 5 si !\n",
         "línea 5: condición no válida '!'"},
    };
    for (const auto& c : casos) {
        PlantillaInforme p;
        QString error;
        // The expected message is streamed after the check so that a failing case can be
        // identified in the output.
        EXPECT_FALSE(p.Analizar(c.texto, &error)) << c.error;
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

// Doubled braces give literal braces, so "{{{EMPFECHAVTO}}}" becomes "{", then the formula's
// value, then "}". A "#" inside quotes is kept as text.
TEST(FormatoPlantilla, ReadsFormulasCaseInsensitivelyAndBracesEscaped) {
    PlantillaInforme p;
    QString error;
    ASSERT_TRUE(p.Analizar(
        kCabecera + "formula empFechaVto\nseccion pagina\n"
                    "texto 0 0 50 5 n izquierda \"{{{EMPFECHAVTO}}} # no es comentario\"\n",
        &error))
        << error.toStdString();
    EXPECT_TRUE(p.TieneFormula("EmpFechaVto"));
    // The map key is all lower case while the template declares empFechaVto and uses EMPFECHAVTO.
    // The expected text only appears if the lookup ignores case.
    const InformeMaquetado m = InformeMaquetado::Maquetar(p, {{"empfechavto", "15/04/2005"}});
    EXPECT_EQ(m.Textos(0), QStringList{"{15/04/2005} # no es comentario"});
}

// An element with "si F" is kept only when F has a value. One with "si !F" is kept when F is blank
// or missing. The same rule applies to a line element ("si G").
TEST(FormatoPlantilla, ElementsWithAConditionFollowTheirFormula) {
    PlantillaInforme p;
    QString error;
    ASSERT_TRUE(p.Analizar(kCabecera + "formula F G\nseccion pagina\n"
                                       "texto 0 0 50 5 n izquierda \"siempre\"\n"
                                       "texto 0 5 50 5 n izquierda \"con {F}\" si F\n"
                                       "texto 0 10 50 5 n izquierda \"sin F\" si !F\n"
                                       "linea 0 15 50 15 0.1 si G\n",
                           &error))
        << error.toStdString();
    // The count covers every item drawn on page 0. With F and G set there are two texts plus the
    // line, giving 3. With F only blank, or nothing set, the "sin F" text replaces "con F" and the
    // line drops, giving 2.
    const struct {
        QHash<QString, QString> formulas;
        QStringList textos;
        int elementos;
    } casos[] = {
        {{{"f", "x"}, {"g", "1"}}, {"siempre", "con x"}, 3},
        {{{"f", "  "}}, {"siempre", "sin F"}, 2}, // blanks count as empty
        {{}, {"siempre", "sin F"}, 2},
    };
    for (const auto& c : casos) {
        const InformeMaquetado m = InformeMaquetado::Maquetar(p, c.formulas);
        EXPECT_EQ(m.Textos(0), c.textos);
        EXPECT_EQ(m.paginas[0].size(), c.elementos);
    }
}

TEST(FormatoPlantilla, WrappedTextTallerThanItsBoxGrowsTheBoxInsteadOfBeingCut) {
    // A framed 40 x 5 mm box at 9 points holds one line; the name needs two.
    PlantillaInforme p;
    QString error;
    ASSERT_TRUE(p.Analizar(kCabecera + "formula N\nseccion pagina\n"
                                       "texto 10 10 40 5 n izquierda marco \"{N}\"\n",
                           &error))
        << error.toStdString();
    // esc turns millimetres into pixels: 150 / 25.4 ≈ 5.906 px per mm.
    const double ppp = 150, esc = ppp / 25.4;
    // Dark pixels in the band from 1 mm to 6 mm below the box's bottom (page origin at the
    // 12 mm margins).
    const auto tintaDebajo = [&](const QString& nombre) {
        const QImage img = InformeMaquetado::Maquetar(p, {{"n", nombre}}).Imagen(0, ppp);
        int oscuros = 0;
        // The box spans 10 to 15 mm down, so the band from 16 to 21 mm lies 1 to 6 mm below it.
        // With the 12 mm margin this is pixel rows int(28 × 5.906) = 165 up to 194, and columns
        // 135 up to 360, inside the box's width.
        for (int y = int((12 + 16) * esc); y < int((12 + 21) * esc); ++y)
            for (int x = int((12 + 11) * esc); x < int((12 + 49) * esc); ++x)
                if (qGray(img.pixel(x, y)) < 128) ++oscuros;
        return oscuros;
    };
    // A short name fits the single line, so nothing is drawn below the box. The long name wraps,
    // and the grown frame and second line put more than 20 dark pixels into the band.
    EXPECT_EQ(tintaDebajo("Pérez"), 0);
    EXPECT_GT(tintaDebajo("Pérez Gómez de la Quintana, María Guadalupe Ágata"), 20);
}

// A list with a 20 mm header, 10 mm rows, a 10 mm summary and a 10 mm footer on a page whose
// printable height is 297 − 2 × 10 = 277 mm: (277 − 20 − 10) / 10 = 24 rows per page.
PlantillaInforme Lista() {
    // The template lists rows of table tmp: one line per row with tmp.N, a summary with the sum of
    // tmp.Importe and the row count, and a footer with page number and page count. EXPECT rather
    // than ASSERT is used because gtest's ASSERT macros only work in functions returning void.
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

// Each row has N from 1 to n and Importe 10000, which prints as 1,00. So n rows sum to "n,00", for
// example 25 rows give "Suma 25,00 en 25".
FilasInforme Filas(int n) {
    FilasInforme f;
    f.columnas = QStringList{"N", "Importe"};
    for (int i = 1; i <= n; ++i)
        f.filas << QVariantList{i, 10000}; // 1,00 each
    return f;
}

// The printable height is 277 mm. After the 20 mm header and 10 mm footer, 247 mm are left. 23
// rows (230 mm) plus the 10 mm summary fit in 240 mm. 24 rows plus the summary need 250 mm, so the
// summary goes alone to the next page. 48 rows fill two pages and push the summary to a third.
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
        // The header and footer repeat on every page, so the last page holds the header, its
        // remaining rows, the summary and the footer.
        const QStringList ultima = m.Textos(c.paginas - 1);
        // Header, rows, summary, footer.
        EXPECT_EQ(ultima.size(), 1 + c.filasUltima + 1 + 1) << c.filas;
        // On the last page the page number equals the page count, for example "3/3" for 48 rows.
        EXPECT_EQ(ultima.last(), QStringLiteral("%1/%1").arg(c.paginas));
        // The summary is always second to last. With no rows it still prints "Suma 0,00 en 0".
        EXPECT_EQ(ultima[ultima.size() - 2],
                  QStringLiteral("Suma %1,00 en %2").arg(c.filas).arg(c.filas));
        EXPECT_EQ(m.Textos(0).first(), QStringLiteral("Encabezado"));
        if (c.paginas > 1) {
            // A full first page holds the header, 24 rows and the footer, with no summary.
            EXPECT_EQ(m.Textos(0).size(), 1 + 24 + 1) << c.filas;
        }
    }
}

} // namespace

// Reads the shipped v_int.rpt from the source folder named by KESTAL_FUENTES. The framed interest
// table must shrink from 28 to 21 mm when the difference formulas are absent. No text may sit in
// the 7 mm that the dropped row used to take.
TEST(FormatoPlantilla, TheMoraInterestVoucherHasNoEmptyDifferenceRow) {
    PlantillaInforme p;
    QString error;
    ASSERT_TRUE(p.Leer(QStringLiteral(KESTAL_FUENTES "/reports/v_int.rpt"), &error))
        << error.toStdString();
    // The height of the framed interest table, and whether the difference row is there.
    const auto cuadro = [&](const QHash<QString, QString>& f) {
        const InformeMaquetado m = InformeMaquetado::Maquetar(p, f);
        double alto = 0;
        for (const InformeMaquetado::Dibujo& d : m.paginas[0])
            if (d.tipo == ElementoInforme::Rectangulo && qFuzzyCompare(d.caja.top(), 12 + 113.0))
                alto = d.caja.height();
        return alto;
    };
    // With only the label set, the difference row collapses to a 21 mm frame. Adding the
    // difference label and amount gives 28 mm, so that row is 7 mm tall.
    EXPECT_EQ(cuadro({{"interespagarabonado", "Interés por mora a pagar:"}}), 21);
    EXPECT_EQ(cuadro({{"interespagarabonado", "Interés por mora abonado:"},
                      {"interesdiferencia", "Diferencia de interés a abonar:"},
                      {"fdifinteres", "26,55"}}),
              28);
    const InformeMaquetado mora =
        InformeMaquetado::Maquetar(p, {{"interespagarabonado", "Interés por mora a pagar:"}});
    for (const InformeMaquetado::Dibujo& d : mora.paginas[0]) {
        if (d.tipo != ElementoInforme::Texto) continue;
        // The band from 134 mm (113 + 21, where the short table ends) to 141 mm (where the full
        // one would end) must hold no text. The 0.01 slack lets a text placed exactly at the
        // frame's bottom edge count as inside the band.
        EXPECT_FALSE(d.caja.top() >= 12 + 134 - 0.01 && d.caja.top() < 12 + 141)
            << "a row under the table: " << d.texto.toStdString();
    }
}

// Amounts are whole numbers in units of 1/10000. 999999999999999800 + 100 = 999999999999999900,
// which prints as 99.999.999.999.999,99. Adding the largest qint64 overflows, and Maquetar must
// throw ErrorImporte instead of printing a wrong total.
TEST(FormatoPlantilla, MoneySumsAreExactAndAnOverflowIsRefused) {
    const PlantillaInforme p = Lista();
    FilasInforme f;
    f.columnas = QStringList{"N", "Importe"};
    // Two amounts whose sum a double would round: 99.999.999.999.999,99 exactly.
    f.filas << QVariantList{1, Q_INT64_C(999999999999999800)} << QVariantList{2, 100};
    const QStringList textos = InformeMaquetado::Maquetar(p, {}, f).Textos(0);
    EXPECT_TRUE(textos.contains("Suma 99.999.999.999.999,99 en 2"))
        << textos.join('|').toStdString();
    f.filas << QVariantList{3, std::numeric_limits<qint64>::max()};
    EXPECT_THROW(InformeMaquetado::Maquetar(p, {}, f), ErrorImporte);
}
