/*
 * Tests the record file ClsGenerarDJ writes for a declaration, from rows inserted into the test
 * database on top of EntornoPresentacion's agent and host data. Generar runs GenerarArchivoDJ into
 * a GrabadorRegistros and returns the bytes, and tests compare whole files or chosen records, each
 * line starting with its two-digit type. Other tests call GenerarDiskette with a ClsFileDisk to
 * check that generation stops on an amount too long for its field, a document number that is not
 * only digits, or a line for an unknown subject. The last test checks
 * DatosGeneracionDJ::DesdeLiquidacion against a saved liquidation.
 */
#include "EntornoPresentacion.h"

#include "presentation/ClsFileDisk.h"
#include "presentation/ClsGenerarDJ.h"
#include "presentation/ErrorPresentacion.h"
#include "presentation/GrabadorRegistros.h"

#include <QTemporaryDir>

namespace {
// Spaces to complete a text field of the layout.
QString P(const QString& texto, int ancho) {
    // P("CENTRO", 20) gives CENTRO followed by 14 spaces.
    return texto + QString(ancho - texto.size(), QLatin1Char(' '));
}

qlonglong M(double unidades) {
    // Converts units to stored ten-thousandths, rounding half away from zero so binary error
    // cannot lose one: 24.70 × 10000 is just under 247000 and becomes 247000.
    return qlonglong(unidades * 10000 + (unidades < 0 ? -0.5 : 0.5));
}

QByteArray Archivo(const QStringList& registros) {
    QByteArray b;
    for (const QString& r : registros)
        b += r.toLatin1() + '\n';
    return b;
}
} // namespace

class GeneracionDJ : public EntornoPresentacion {
protected:
    // The body written for the current declaration; the messages stay in `mensajes`.
    QByteArray Generar(const DatosGeneracionDJ& datos) {
        ClsGenerarDJ gen(ctx.Sistema, ctx.Zaho, datos);
        const QString ruta = dir.filePath("cuerpo");
        GrabadorRegistros g(ruta);
        // Problems are reported to mensajes, so a test can check both the file and what was
        // reported.
        gen.GenerarArchivoDJ(g, mensajes);
        // Cerrar comes before Leer, so the file is read only after the writer is done with it.
        g.Cerrar();
        cantidad = g.Cantidad();
        return Leer(ruta);
    }
    static QStringList Tipos(const QByteArray& archivo) {
        QStringList t;
        // The final line feed leaves an empty last piece, which is skipped.
        for (const QByteArray& linea : archivo.split('\n'))
            if (!linea.isEmpty()) t << QString::fromLatin1(linea.left(2));
        return t;
    }

    void Sujeto(long codigo, const QString& nombre, const QString& cuit, const QVariant& nroIB,
                long situacion, bool convenio) {
        // Subjects are stored under CodDJ 0; the convenio flag goes in as 0 or 1.
        Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, NroIB, "
            "SituacionIB, EsConvenio) values (?, 0, ?, ?, ?, ?, ?, ?)",
            {Agente, qlonglong(codigo), nombre, cuit, nroIB, qlonglong(situacion),
             qlonglong(convenio ? 1 : 0)});
    }
    void Liquidacion(long codDJ, double monto, double total, const QString& venc,
                     const QString& pago) {
        // Amounts go through M into ten-thousandths: monto into MontoIngresar, total into
        // CapitalIngresar.
        Sql("insert into DJLiquidacion (CUIT, CodDJ, CapitalIngresar, MontoIngresar, "
            "FechaVencimiento, FechaPago, EsCancelacionTotal, FechaCreacion) values (?, ?, ?, ?, "
            "?, ?, 0, '2005-04-20 10:00:00')",
            {Agente, qlonglong(codDJ), M(total), M(monto), venc, pago});
    }

    QTemporaryDir dir;
    long cantidad = 0;
};

TEST_F(GeneracionDJ, DeclaracionDeRetencionesConTodosLosRegistros) {
    Declaracion(5, 1);
    // No perception inscription number is given, and the signer's surname carries an apostrophe
    // that record 03 drops.
    Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoOrganizacion, CodTipoAgente, "
        "NroInscripcionRetencion, NroInscripcionPercepcion, OrganismoEstado, SedeDependencia, "
        "ModalidadPago, FirApellido, FirNombre, FirCaracterDe, FirTipoDocumento, FirNroDocumento, "
        "FirCUIT) values (?, 5, 3, 1, '901234567', NULL, 0, 2, 1, 'O''Brien', 'Ana María', 1, 6, "
        "'12345678', '27-12345678-3')",
        {Agente});
    // Branch 2 has no date, and branch 3 belongs to declaration 4 and gives no record. Branches
    // come out by code, 1 before 2, though inserted the other way round.
    Sql("insert into EmpSucursales (CUIT, CodDJ, CodSucursal, Numero, FechaAlta) values "
        "(?, 5, 2, 7, NULL), (?, 5, 1, 12, '2004-06-01'), (?, 4, 3, 9, '2004-06-01')",
        {Agente, Agente, Agente});
    // Subject 3 has no lines and gets no 09 record; subject 4 appears only through an annulled
    // retention and shows its situation as 01.
    Sujeto(1, "Pérez Hnos.", "30-71111111-2", "9161234567", 0, true);
    Sujeto(2, "Gómez, Luis", "20222222223", "123", 0, false);
    Sujeto(3, "Sin líneas", "20333333334", QVariant(), 0, false);
    Sujeto(4, "Solo anulada", "20444444445", QVariant(), 1, false);
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, NroConstancia, "
        "TipoComprobante, Letra, NroComprobante, BaseRetencion, Alicuota, Importe, "
        "CodClienteProv) values "
        "(?, 5, 2, 1, '2005-03-20', '0005000000002', 2, NULL, '77', ?, 2.0, ?, 2), "
        "(?, 5, 1, 2, '2005-03-10', '0005000000001', 1, 'a', '000100001234', ?, 1.5, ?, 1)",
        {Agente, M(1234.75), M(24.70), Agente, M(10000), M(150)});
    Sql("insert into DedRetencionesAnuladas (CUIT, CodDJ, CodRetencion, NroConstaciaAnulacion, "
        "FechaAnulacion, MontoAnulado, NroConstanciaRet, FechaRet, MontoRetencion, "
        "CodClienteProv) values (?, 5, 1, '0005000000009', '2005-03-25', ?, '0005000000003', "
        "'2005-02-10', ?, 4)",
        {Agente, M(50), M(50)});
    Sql("insert into DedSaldosFavor (CUIT, CodDJ, Periodo, Secuencia, Importe) values "
        "(?, 5, '200502', 0, ?), (?, 5, '200501', 1, ?)",
        {Agente, M(30), Agente, M(20)});
    Sql("insert into DJPagosaCuenta (CUIT, CodDJ, idpago, FechaPago, Importe, comprobante) "
        "values (?, 5, 1, '2005-03-30', ?, ?), (?, 5, 2, '2005-03-31', ?, ' ')",
        {Agente, M(40), QString("ab\t1"), Agente, M(10)});
    // 20,00 to pay and 20,15 in total, the difference being the 0,15 of interest.
    Liquidacion(5, 20, 20.15, "2005-04-15", "2005-04-25");
    Sql("insert into Domicilios (CUIT, CodDJ, \"CodDueño\", CodReferencia, CodDomicilio, Calle, "
        "Numero, Torre, Piso, DeptoOficina, Sector, Barrio, Localidad, CodPostal, CodProvincia) "
        "values "
        "(?, 5, 2, 1, 1, 'San Martín', 100, NULL, '2', 'A', NULL, 'Centro', 'Villa Serena', "
        "'5500', 16), "
        "(?, 4, 2, 3, 2, 'Otra declaración', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 16), "
        "(?, 0, 3, 1, 3, 'Belgrano', 50, 'T1', 'PB', NULL, 'S2', 'Norte', 'Puerto Alto', "
        "'5501', 16), "
        "(?, 0, 3, 3, 4, 'Sin líneas', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 16)",
        {Agente, Agente, Agente, Agente});

    // MontoCancelar 20,00 and Intereses 0,15 end up in the two 98 records.
    const QByteArray archivo =
        Generar({"123456", Importe::DesdeCentavos(2000), Importe::DesdeCentavos(15), 1});

    const QStringList esperado = {
        "01547500101307123456715475019200503000000123456142536002"
        "20050425",
        "02" + P("CONSTRUCTORA DEL SUR S.A.", 100) +
            "031901234567000000000"
            "0"
            "02"
            "02",
        "03" + P("OBRIEN", 35) + P("ANA MARÍA", 35) +
            "01"
            "06"
            "27123456783",
        "04"
        "00001"
        "00012"
        "20040601",
        "04"
        "00002"
        "00007"
        "00000000",
        // Concept 2 for a convenio subject of jurisdiction 916: 1,50 %; concept 1 direct: 2 %,
        // and 1.234,75 × 2 % = 24,695 is written 24,70.
        "05"
        "02"
        "20050310"
        "00005000000001"
        "01"
        "A"
        "000100001234"
        "30711111112"
        "000000001000000"
        "0150"
        "0150"
        "000000015000"
        "000000015000",
        "05"
        "01"
        "20050320"
        "00005000000002"
        "02"
        " "
        "000000000077"
        "20222222223"
        "000000000123475"
        "0200"
        "0200"
        "000000002470"
        "000000002470",
        "06"
        "20050325"
        "00005000000009"
        "000000005000"
        "00005000000003"
        "20050210"
        "000000005000"
        "20444444445",
        "09"
        "00001" +
            P("PÉREZ HNOS.", 70) +
            "30711111112"
            "00"
            "1"
            "9161234567",
        "09"
        "00002" +
            P("GÓMEZ, LUIS", 70) +
            "20222222223"
            "00"
            "0"
            "0000000123",
        "09"
        "00004" +
            P("SOLO ANULADA", 70) +
            "20444444445"
            "01"
            "0"
            "0000000000",
        "10"
        "200502"
        "00"
        "000000000003000"
        "000000000005000",
        "10"
        "200501"
        "01"
        "000000000002000"
        "000000000005000",
        // Net 124,70; balances 50; payments on account 50; to pay 74,70; 10 days at 0,00073333.
        "11"
        "0"
        "000000000012470"
        "000000000005000"
        "000000000005000"
        "000000000000000"
        "000000000007470"
        "000000000002000"
        "20050415"
        "20050415"
        "20050425"
        "00010"
        "00000007333"
        "000000000000015"
        "000000000002015"
        "000000000000470",
        "12"
        "20050330"
        "000000000004000"
        "AB 1      ",
        "12"
        "20050331"
        "000000000001000"
        "          ",
        "16" + P("AV. LIBERTAD", 20) + P("1450", 6) + P("", 5) + P("", 5) + P("3", 5) + P("B", 5) +
            P("", 5) + P("CENTRO", 20) + " " + P("VILLA SERENA", 15) + P("CAPITAL", 50) + "16" +
            P("5500", 8),
        "20"
        "2"
        "00001" +
            P("SAN MARTÍN", 50) + "00100" + P("", 4) + "002" + P("A", 8) + P("", 5) +
            P("CENTRO", 50) + P("VILLA SERENA", 50) + P("5500", 8) + "16",
        "20"
        "3"
        "00001" +
            P("BELGRANO", 50) + "00050" + P("T1", 4) + "000" + P("", 8) + P("S2", 5) +
            P("NORTE", 50) + P("PUERTO ALTO", 50) + P("5501", 8) + "16",
        "98"
        "5475"
        "019"
        "000000000002000",
        "98"
        "5476"
        "019"
        "000000000000015",
    };
    // Each expected record is first checked against its type's length, so a mistake in the
    // expectation is named by its index instead of hidden in the whole-file comparison.
    const QList<int> largos = {64, 128, 87,  20, 20, 99,  99,  81,  101, 101, 101,
                               40, 40,  178, 35, 35, 149, 193, 193, 24,  24};
    for (int i = 0; i < esperado.size(); ++i)
        ASSERT_EQ(esperado[i].size(), largos[i]) << "registro esperado " << i;
    // Among the conversions: dashes leave the CUIT, letter 'a' becomes 'A' and a null letter a
    // space, NroIB 123 is zero-filled to 10 digits, and floor PB becomes 000 while floor 2 becomes
    // 002.
    EXPECT_EQ(archivo, Archivo(esperado));
    // Cantidad counts records, one per line.
    EXPECT_EQ(cantidad, esperado.size());
    // A complete declaration reports no message at all.
    EXPECT_TRUE(mensajes.mensajes.isEmpty()) << mensajes.Ultimo().toStdString();
}

TEST_F(GeneracionDJ, DeclaracionDePercepcionesConNombreFueraDelJuegoDeCaracteres) {
    Declaracion(6, 2, 2005, 3, 1);
    Sujeto(2, "Łukasz Żółć", "20222222223", "123", 0, false);
    Sql("insert into DedPercepciones (CUIT, CodDJ, CodPercepcion, Concepto, Fecha, "
        "TipoComprobante, Letra, NroComprobante, BasePercepcion, Alicuota, Importe, "
        "CodClienteProv) values (?, 6, 1, 2, '2005-03-05', 1, 'b', '55', ?, 1.5, ?, 2)",
        {Agente, M(200), M(3)});
    Sql("insert into DedPercepcionesAnuladas (CUIT, CodDJ, CodPercepcion, FechaAnulacion, "
        "MontoAnulado, FechaPer, TipoComprobante, Letra, NroComprobante, CodClienteProv) values "
        "(?, 6, 1, '2005-03-28', ?, '2005-03-05', 1, 'B', '55', 2)",
        {Agente, M(5)});
    Liquidacion(6, 0, 0, "2005-04-15", "2005-04-15");

    const QByteArray archivo = Generar({"654321", Importe(), Importe(), 2});

    const QList<QByteArray> lineas = archivo.split('\n');
    // Perceptions and their annulments give records 07 and 08 in place of 05 and 06. With no
    // branches, balances or payments on account, those records are absent and a single 98 record
    // closes the file.
    EXPECT_EQ(Tipos(archivo), QStringList({"01", "02", "03", "07", "08", "09", "11", "16", "98"}));
    // Record 01 ends with the payment date, here the due date itself.
    EXPECT_EQ(lineas.value(0), "01548100101307123456715478019200503000001654321142536002"
                               "20050415");
    EXPECT_EQ(lineas.value(3), "07"
                               "02"
                               "20050305"
                               "01"
                               "B"
                               "000000000055"
                               "20222222223"
                               "000000000020000"
                               "0150"
                               "0150"
                               "000000000000300"
                               "000000000000300");
    // The annulment record repeats the date, type, letter and number of the perception it annuls:
    // 20050305, 01, B and 55.
    EXPECT_EQ(lineas.value(4), "08"
                               "20050328"
                               "01"
                               "B"
                               "000000000055"
                               "000000000000500"
                               "20050305"
                               "20222222223");
    // Ł, Ż, ł and ć are not in the code page: one space each, the field keeps its width.
    EXPECT_EQ(lineas.value(5), ("09"
                                "00002" +
                                P(" UKASZ  Ó  ", 70) +
                                "20222222223"
                                "00"
                                "0"
                                "0000000123")
                                   .toLatin1());
    // A negative net (more annulled than perceived) is flagged and written as its magnitude;
    // the balance goes to the agent. Payment on the due date: no days, no interest.
    EXPECT_EQ(lineas.value(6), "11"
                               "1"
                               "000000000000200"
                               "000000000000000"
                               "000000000000000"
                               "000000000000200"
                               "000000000000000"
                               "000000000000000"
                               "20050415"
                               "20050415"
                               "20050415"
                               "00000"
                               "00000000000"
                               "000000000000000"
                               "000000000000000"
                               "000000000000000");
    // Presentation only: one payment record, with the perception tax number.
    EXPECT_EQ(lineas.value(8), "98"
                               "5478"
                               "019"
                               "000000000000000");
}

TEST_F(GeneracionDJ, DeclaracionVaciaSinDomicilioFiscalEnElHost) {
    {
        QSqlDatabase host = CarpetaPrueba::Abrir(carpeta.Host());
        // The host database is opened apart from the test database just to delete the fiscal
        // address of ncontrib 1. Record 16 then holds only its type, so its fields in the other
        // tests come from that host row.
        Consultas::Ejecutar(host, "delete from domicilio where ncontrib = 1 and domFiscal = 1");
        host.close();
    }
    Declaracion(7, 1);
    // A control code of the wrong length is reported and the file is written all the same.
    const QByteArray archivo = Generar({"00001", Importe(), Importe(), 2});
    EXPECT_EQ(mensajes.Ultimo(), "No coincide el largo del reg 1");
    EXPECT_EQ(Tipos(archivo), QStringList({"01", "02", "03", "11", "16", "98"}));
    const QList<QByteArray> lineas = archivo.split('\n');
    // With no EmpGenerales row, every code and number in record 02 is zero except the last field,
    // 01.
    EXPECT_EQ(lineas.value(1), ("02" + P("CONSTRUCTORA DEL SUR S.A.", 100) +
                                "00"
                                "0"
                                "000000000"
                                "000000000"
                                "0"
                                "00"
                                "01")
                                   .toLatin1());
    EXPECT_EQ(lineas.value(4), "16");
    // No liquidation row: its dates are empty, written as zeros.
    EXPECT_EQ(lineas.value(3).mid(93, 24), "20050415"
                                           "00000000"
                                           "00000000");
}

TEST_F(GeneracionDJ, UnImporteQueNoCabeEnSuCampoDetieneLaGeneracionYVaciaElCuerpo) {
    Declaracion(5, 1);
    Sujeto(1, "Pérez", "20222222223", "123", 0, false);
    // 10.000.000.000,00 needs 13 digits in N(12,2).
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, NroConstancia, "
        "BaseRetencion, Alicuota, Importe, CodClienteProv) values (?, 5, 1, 2, '2005-03-10', "
        "'1', ?, 3.0, ?, 1)",
        {Agente, M(1000), qlonglong(10000000000LL) * 10000});
    ClsFileDisk disco(mensajes);
    disco.InicializarTemporarios();
    ClsGenerarDJ gen(ctx.Sistema, ctx.Zaho, {"123456", Importe(), Importe(), 2});

    // GenerarDiskette reports the error once, with its own prefix, and returns false.
    EXPECT_FALSE(gen.GenerarDiskette(disco, mensajes));
    ASSERT_EQ(mensajes.mensajes.size(), 1);
    EXPECT_EQ(mensajes.Ultimo(), "Ha ocurrido el error en la generación: El valor "
                                 "10.000.000.000,00 no cabe en un campo de 12 posiciones.");
    EXPECT_EQ(disco.DarCantRegistros(1), 0);
    // The body file is left empty and the count of file 1 is zero.
    EXPECT_EQ(Leer(disco.ColecTemp1.at(0)), QByteArray());
}

// A number with letters or dashes would be written as zeros (or as another number): generation
// stops and names the line instead.
TEST_F(GeneracionDJ, UnNumeroQueNoEsSoloDigitosDetieneLaGeneracionNombrandoLaLinea) {
    struct Caso {
        long tipo;
        QString insercion;
        QString mensaje;
    };
    const QList<Caso> casos{
        {1,
         "insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, NroConstancia, "
         "TipoComprobante, NroComprobante, CodClienteProv) values (?, ?, 1, 2, '2005-03-10', "
         "'0726ABCDEFGHI', 4, '1', 1)",
         "La retención 1 del 10/03/2005: el número de constancia \"0726ABCDEFGHI\" debe "
         "contener sólo dígitos."},
        {1,
         "insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, NroConstancia, "
         "TipoComprobante, NroComprobante, CodClienteProv) values (?, ?, 3, 2, '2005-03-10', "
         "'0105000000001', 4, 'A-12', 1)",
         "La retención 3 del 10/03/2005: el número de comprobante \"A-12\" debe contener sólo "
         "dígitos."},
        {1,
         "insert into DedRetencionesAnuladas (CUIT, CodDJ, CodRetencion, NroConstaciaAnulacion, "
         "FechaAnulacion, NroConstanciaRet, FechaRet, CodClienteProv) values (?, ?, 2, "
         "'0105000000009', '2005-03-25', '0105-00000003', '2005-02-10', 1)",
         "La anulación de retención 2 del 25/03/2005: el número de constancia "
         "\"0105-00000003\" debe contener sólo dígitos."},
        {2,
         "insert into DedPercepciones (CUIT, CodDJ, CodPercepcion, Concepto, Fecha, "
         "TipoComprobante, NroComprobante, CodClienteProv) values (?, ?, 1, 2, '2005-03-05', 4, "
         "'55B', 1)",
         "La percepción 1 del 05/03/2005: el número de comprobante \"55B\" debe contener sólo "
         "dígitos."},
        {2,
         "insert into DedPercepcionesAnuladas (CUIT, CodDJ, CodPercepcion, FechaAnulacion, "
         "FechaPer, TipoComprobante, NroComprobante, CodClienteProv) values (?, ?, 4, "
         "'2005-03-28', '2005-03-05', 4, '5 5', 1)",
         "La anulación de percepción 4 del 28/03/2005: el número de comprobante \"5 5\" debe "
         "contener sólo dígitos."},
    };
    // One subject serves every case; each case gets its own declaration code from 11 up, so rows
    // of earlier cases stay out of its file.
    Sujeto(1, "Pérez", "20222222223", "123", 0, false);
    long codDJ = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        Declaracion(++codDJ, c.tipo);
        Sql(c.insercion, {Agente, qlonglong(codDJ)});
        // A fresh disk object for each case keeps counts and work files apart.
        ClsFileDisk disco(mensajes);
        disco.InicializarTemporarios();
        ClsGenerarDJ gen(ctx.Sistema, ctx.Zaho, {"123456", Importe(), Importe(), 2});
        // Cleared after setup, so the one expected message is the only one.
        mensajes.Limpiar();
        EXPECT_FALSE(gen.GenerarDiskette(disco, mensajes));
        ASSERT_EQ(mensajes.mensajes.size(), 1);
        // Only the tail is compared; the start is the generation error prefix seen in the other
        // tests.
        EXPECT_TRUE(mensajes.Ultimo().endsWith(": " + c.mensaje))
            << mensajes.Ultimo().toStdString();
        EXPECT_EQ(disco.DarCantRegistros(1), 0);
    }
}

TEST_F(GeneracionDJ, UnaLineaDeUnSujetoQueYaNoEstaEnElRegistroEsUnError) {
    Declaracion(5, 1);
    // CodClienteProv 9 has no EmpProClie row.
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, NroConstancia, "
        "BaseRetencion, Alicuota, Importe, CodClienteProv) values (?, 5, 1, 2, '2005-03-10', "
        "'1', 0, 3.0, 0, 9)",
        {Agente});
    ClsFileDisk disco(mensajes);
    disco.InicializarTemporarios();
    ClsGenerarDJ gen(ctx.Sistema, ctx.Zaho, {"123456", Importe(), Importe(), 2});
    EXPECT_FALSE(gen.GenerarDiskette(disco, mensajes));
    EXPECT_EQ(mensajes.Ultimo(), "Ha ocurrido el error en la generación: El cliente o proveedor "
                                 "de código 9 no está en el registro.");
}

TEST_F(GeneracionDJ, DatosDesdeLaLiquidacionGuardada) {
    Declaracion(5, 1);
    // The 20,00 cancelled are owed by the declaration's lines.
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Importe) values (?, 5, 1, ?)",
        {Agente, M(20)});
    Liquidacion(5, 20, 20.15, "2005-04-15", "2005-04-25");
    // The saved liquidation's MontoIngresar of 20 becomes MontoCancelar.
    const DatosGeneracionDJ d = DatosGeneracionDJ::DesdeLiquidacion(ctx.Sistema);
    EXPECT_EQ(d.MontoCancelar, Importe::DesdeCentavos(2000));
    // 20 × 10 × 0,00073333 = 0,1466660 → 0,15 as the screen shows it.
    EXPECT_EQ(d.Intereses, Importe::DesdeCentavos(15));
    // TipoPresentacion 1 is the value that gave two 98 records in the full retention test.
    EXPECT_EQ(d.TipoPresentacion, 1);
    EXPECT_EQ(d.NMagico.size(), 6);

    Declaracion(8, 1, 2005, 4);
    // Declaration 8, set up with no liquidation row, makes the reading throw.
    EXPECT_THROW(DatosGeneracionDJ::DesdeLiquidacion(ctx.Sistema), ErrorPresentacion);
}
