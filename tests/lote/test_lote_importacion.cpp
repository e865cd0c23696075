/*
 * Tests batch import, export and format listing for retention lines. The fixture runs "formatos",
 * then seeds declaration 1 of March 2005 and one subject under CodDJ 0 whose CUIT is the one the
 * sample lines use. Archivo writes the input file into the folder root, overwriting it on each
 * call. The tests check the status (done, done with refused lines, refused, wrong usage), the
 * counts on standard output and the per-line messages on standard error. They also check that
 * refused requests leave DedRetenciones empty.
 */
#include "lote/LoteAgente.h"

#include "db/Consultas.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A started program folder with the March 2005 declaration 1 and one registered subject.
class LoteImportacion : public LoteAgente {
protected:
    // EXPECT is used instead of ASSERT because gtest's fatal assertions cannot be used in a
    // constructor.
    LoteImportacion() {
        EXPECT_EQ(Correr({"formatos"}).Estado, LoteHecho);
        // Secuencia 0 marks the original declaration, and SinMovimiento 0 lets it take lines; the
        // last test flips that flag to see the refusal.
        Sql("insert into DJDatos (CUIT, CodDJ, Año, mes, Secuencia, TipoDJ, SinMovimiento) "
            "values (?, 1, 2005, 3, 0, 1, 0)",
            {Agente});
        // This CUIT matches the one written in every sample line below.
        Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, "
            "SituacionIB) values (?, 0, 1, 'Sujeto', '20333333334', 1)",
            {Agente});
    }
    // Returns the single value a query yields; used here for row counts.
    QVariant Valor(const QString& sql) { return Sql(sql); }
    // WriteOnly truncates, so in a loop each case reads only its own content. The file closes and
    // flushes when f leaves scope, before the batch reads it.
    QString Archivo(const QByteArray& contenido) {
        const QString ruta = carpeta.Raiz() + "/retenciones.txt";
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
};

TEST_F(LoteImportacion, FormatosListaLosEstandaresDeCadaTipo) {
    const ResultadoLote r = CorrerLote(carpeta, {Agente, "formatos"});
    EXPECT_EQ(r.Estado, LoteHecho);
    const QStringList lineas = r.Salida.trimmed().split('\n');
    // Five standards are listed, one per tab-separated line. The first says the retention standard
    // is either 86 characters wide or delimited by ';'.
    ASSERT_EQ(lineas.size(), 5);
    EXPECT_EQ(lineas.first(), "Estándar de Retenciones\tretenciones\tplano (86 caracteres) o "
                              "delimitado por ';'\testándar");
}

TEST_F(LoteImportacion, ImportarCuentaLasLineasInformaLasRechazadasYExportarDevuelveElArchivo) {
    // The first line ends in CRLF. The second ends in LF and writes the CUIT with dashes. The
    // third has 99 in the fourth field. Only the third is refused, so both line endings and the
    // dashed CUIT are accepted.
    const QString archivo = Archivo("15/03/2005;0105000000001;20333333334;2;2;;1;1000;3;30\r\n"
                                    "16/03/2005;0105000000002;20-33333333-4;2;2;;2;500;3;15\n"
                                    "16/03/2005;0105000000003;20333333334;99;2;;3;500;3;15");
    const ResultadoLote r =
        CorrerLote(carpeta, {Agente, "importar", "--dj", "1", "--tipo", "retenciones", "--formato",
                             "estándar de retenciones", "--delimitado", archivo});
    // A mix of accepted and refused lines gives the done-with-refusals status, not a refusal.
    EXPECT_EQ(r.Estado, LoteConRechazos) << r.Errores.toStdString();
    EXPECT_EQ(r.Salida, "Líneas leídas: 3\nLíneas importadas: 2\nLíneas rechazadas: 1\n");
    EXPECT_TRUE(r.Errores.contains("Errores en la línea 3: El código de concepto no es válido"))
        << r.Errores.toStdString();
    // The two accepted lines are stored under lot 1 of declaration 1.
    EXPECT_EQ(Valor("select count(*) from DedRetenciones where CodDJ = 1 and NroLote = 1").toInt(),
              2);

    const QString salida = carpeta.Raiz() + "/salida.txt";
    // Without --delimitado the export comes out fixed-width.
    const ResultadoLote e =
        CorrerLote(carpeta, {Agente, "exportar", "--dj", "1", "--tipo", "retenciones", "--formato",
                             "Estándar de Retenciones", salida});
    EXPECT_EQ(e.Estado, LoteHecho) << e.Errores.toStdString();
    EXPECT_EQ(e.Salida, "Filas exportadas: 2\n");
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenido = f.readAll();
    // Each record is 86 characters plus CRLF, or 88 bytes, and there are two stored lines.
    EXPECT_EQ(contenido.size(), 2 * 88) << contenido.toStdString();
    // The first record shows the padding: the fourth field gets a leading zero, the empty field
    // becomes one space, "1" is left-aligned in 12 characters, and amounts are zero-filled with a
    // decimal comma.
    EXPECT_TRUE(contenido.startsWith("15/03/2005"
                                     "0105000000001"
                                     "20333333334"
                                     "02"
                                     "2"
                                     " "
                                     "1           "
                                     "000000001000,00"
                                     "003,00"
                                     "000000000030,00\r\n"))
        << contenido.toStdString();
}

TEST_F(LoteImportacion, ElEstadoDiceSiEntraronTodasAlgunasONingunaLinea) {
    const QByteArray buena = "15/03/2005;0105000000001;20333333334;2;2;;1;1000;3;30\r\n";
    // Two broken fields: both are reported with the line's number.
    const QByteArray mala = "31/02/2005;0105000000002;20333333335;2;2;;2;500;3;15\r\n";
    // The %1 in each message is the line number, filled in per case.
    const QString fecha =
        "Errores en la línea %1: El campo Fecha de la retención tiene una fecha inválida.\n";
    const QString cuit =
        "Errores en la línea %1: El campo CUIT del sujeto retenido tiene una CUIT inválido.\n";
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        int estado;
        QString errores; // the refused lines, in this order, on stderr
    };
    // Only good lines give done; a bad line before a good one gives done with refusals; only bad
    // lines give refused. Each bad line reports both broken fields, not only the first.
    const QList<Caso> casos{
        {"every line", buena, LoteHecho, ""},
        {"some lines", mala + buena, LoteConRechazos, fecha.arg(1) + cuit.arg(1)},
        {"no line", mala + mala, LoteRechazado,
         fecha.arg(1) + cuit.arg(1) + fecha.arg(2) + cuit.arg(2)},
    };
    for (const Caso& k : casos) {
        const ResultadoLote r =
            Correr({"importar", "--dj", "1", "--tipo", "retenciones", "--formato",
                    "Estándar de Retenciones", "--delimitado", Archivo(k.contenido)});
        EXPECT_EQ(r.Estado, k.estado) << k.nombre << ": " << r.Errores.toStdString();
        QString refusadas;
        // Only the per-line messages are kept, so other text on stderr does not disturb the
        // comparison while their order is still checked.
        for (const QString& l : r.Errores.split('\n'))
            if (l.startsWith("Errores en la línea ")) refusadas += l + '\n';
        EXPECT_EQ(refusadas, k.errores) << k.nombre << ": " << r.Errores.toStdString();
        // Cleared between cases so no case depends on lines the previous one stored.
        Sql("delete from DedRetenciones");
    }
    // The statuses are part of the usage text a script writer reads.
    const ResultadoLote ayuda = CorrerLote(carpeta, {"--help"});
    EXPECT_TRUE(ayuda.Salida.contains("3 hecho con líneas rechazadas"))
        << ayuda.Salida.toStdString();
}

TEST_F(LoteImportacion, PedidosMalFormadosORechazados) {
    const QString archivo = Archivo("x\r\n");
    struct Caso {
        QStringList args;
        int estado;
        QString error;
    };
    // The first three cases are usage errors and name the wrong or missing argument. The rest are
    // well formed but refused by the data: an unknown declaration, an unknown format, a type that
    // does not match declaration 1, and a single line "x" of the wrong length.
    const QList<Caso> casos{
        {{"--dj", "1", "--tipo", "ventas", "--formato", "x", archivo}, LoteUsoIncorrecto, "--tipo"},
        {{"--dj", "1", "--tipo", "retenciones", "--formato", "x"}, LoteUsoIncorrecto, "archivo"},
        {{"--tipo", "retenciones", "--formato", "x", archivo}, LoteUsoIncorrecto, "--dj"},
        {{"--dj", "9", "--tipo", "retenciones", "--formato", "Estándar de Retenciones", archivo},
         LoteRechazado,
         "No existe la declaración jurada 9"},
        {{"--dj", "1", "--tipo", "retenciones", "--formato", "Otro", archivo},
         LoteRechazado,
         "No existe el formato Otro"},
        {{"--dj", "1", "--tipo", "percepciones", "--formato", "Estándar de Percepciones", archivo},
         LoteRechazado,
         "La declaración jurada 1 no es de percepciones"},
        {{"--dj", "1", "--tipo", "retenciones", "--formato", "Estándar de Retenciones", archivo},
         LoteRechazado,
         "Errores en la línea 1: " + QString("Las longitudes de los registros no son todas iguales "
                                             "o no son iguales a las definidas.")},
    };
    for (const Caso& c : casos) {
        const ResultadoLote r = CorrerLote(carpeta, QStringList{Agente, "importar"} + c.args);
        EXPECT_EQ(r.Estado, c.estado) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.Errores.contains(c.error)) << r.Errores.toStdString();
    }
    // Checked once after the loop: no case may store anything.
    EXPECT_EQ(Valor("select count(*) from DedRetenciones").toInt(), 0);
}

TEST_F(LoteImportacion, UnaDeclaracionConPagosOSinOperacionesNoRecibeLineas) {
    const QString archivo = Archivo("15/03/2005;0105000000001;20333333334;2;2;;1;1000;3;30\r\n");
    const QStringList args{Agente,         "importar",    "--dj",      "1",
                           "--tipo",       "retenciones", "--formato", "Estándar de Retenciones",
                           "--delimitado", archivo};
    QString nombre;
    // Opens its own connection, runs the statement with the agent's CUIT and closes it. The inner
    // scope destroys the QSqlDatabase handle before removeDatabase, which Qt needs in order to
    // drop the connection while it is no longer in use.
    auto sql = [&](const QString& texto) {
        {
            QSqlDatabase db = CarpetaPrueba::Abrir(carpeta.BaseLocal());
            nombre = db.connectionName();
            Consultas::Ejecutar(db, texto, {Agente});
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
    };
    // Only one cause is active for each run: first no operations, then a partial payment with the
    // flag cleared.
    sql("update DJDatos set SinMovimiento = 1 where CUIT = ?");
    ResultadoLote r = CorrerLote(carpeta, args);
    EXPECT_EQ(r.Estado, LoteRechazado);
    EXPECT_TRUE(r.Errores.contains("Sin Operaciones en el Mes")) << r.Errores.toStdString();
    sql("update DJDatos set SinMovimiento = 0 where CUIT = ?");
    sql("insert into DJPagosParciales (CUIT, CodDJ, CodPagoParcial) values (?, 1, 1)");
    r = CorrerLote(carpeta, args);
    EXPECT_EQ(r.Estado, LoteRechazado);
    EXPECT_TRUE(r.Errores.contains("pagos posteriores a la Liquidación"))
        << r.Errores.toStdString();
    EXPECT_EQ(Valor("select count(*) from DedRetenciones").toInt(), 0);
}

} // namespace
