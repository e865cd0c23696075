/*
 * Tests console progress. ProgresoConsola writes to its stream only when told it is on a terminal,
 * redrawing one line with carriage returns and ending it with a single newline. The first test
 * checks that format and the silent case. The second imports 2500 lines through the batch and
 * expects nothing at all on standard error.
 */
#include "lote/LoteAgente.h"
#include "lote/ProgresoConsola.h"

#include <QFile>
#include <gtest/gtest.h>

// On a terminal the progress is one line drawn over itself, with the percentage and the pace,
// and ended once; anywhere else nothing is written.
TEST(ProgresoConsola, UnaLineaQueSeRedibujaSoloEnUnaTerminal) {
    QString escrito;
    {
        QTextStream errores(&escrito);
        ProgresoConsola p(errores, QStringLiteral("Importando"), true);
        // 50 of 200 is 25 %; the third value is the line count, shown with a thousands dot.
        p.Avance(50, 200, 1000);
        p.Avance(200, 200, 4000);
        p.Terminar();
        // Called twice, yet only one newline may result.
        p.Terminar();
    }
    // Splitting on carriage returns leaves one piece per drawing.
    const QStringList dibujos = escrito.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    ASSERT_EQ(dibujos.size(), 2) << escrito.toStdString();
    EXPECT_TRUE(dibujos[0].startsWith(QStringLiteral("Importando:  25 % (1.000 líneas, ")))
        << dibujos[0].toStdString();
    EXPECT_TRUE(dibujos[0].contains(QStringLiteral(" líneas/s)")));
    EXPECT_TRUE(dibujos[1].startsWith(QStringLiteral("Importando: 100 % (4.000 líneas, ")));
    EXPECT_EQ(escrito.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(escrito.endsWith(QLatin1Char('\n')));

    QString nada;
    {
        QTextStream errores(&nada);
        ProgresoConsola p(errores, QStringLiteral("Importando"), false);
        p.Avance(50, 200, 1000);
    }
    EXPECT_EQ(nada, QString());
    QTextStream texto(&nada);
    // A QTextStream over a string is not a terminal.
    EXPECT_FALSE(ProgresoConsola::EsTerminal(texto));
}

// A script reading the error output of a long import gets the refused lines and nothing else.
TEST_F(LoteAgente, ImportarLargoNoEscribeProgresoFueraDeUnaTerminal) {
    ASSERT_EQ(Correr({"formatos"}).Estado, LoteHecho);
    Sql("insert into DJDatos (CUIT, CodDJ, Año, mes, Secuencia, TipoDJ, SinMovimiento) "
        "values (?, 1, 2005, 3, 0, 1, 0)",
        {Agente});
    Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, "
        "SituacionIB) values (?, 0, 1, 'Sujeto', '20333333334', 1)",
        {Agente});
    const QString ruta = carpeta.Raiz() + "/largo.txt";
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each line gets its own nine-digit number after "0105" and its own counter, and all 2500
    // lines must be imported.
    for (int i = 1; i <= 2500; ++i)
        f.write(QStringLiteral("15/03/2005;0105%1;20333333334;2;2;;%2;1000;3;30\n")
                    .arg(i, 9, 10, QLatin1Char('0'))
                    .arg(i)
                    .toLatin1());
    f.close();
    const ResultadoLote r = Correr({"importar", "--dj", "1", "--tipo", "retenciones", "--formato",
                                    "estándar de retenciones", "--delimitado", ruta});
    EXPECT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    EXPECT_EQ(r.Salida, "Líneas leídas: 2500\nLíneas importadas: 2500\nLíneas rechazadas: 0\n");
    EXPECT_EQ(r.Errores, QString());
}
