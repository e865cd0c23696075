// Expected records written by hand from the record layouts, field by field, without looking at
// the writers: a retention declaration with one line of every kind, a perception declaration,
// and the three voucher files. Each file is also checked as the agency reads it: LF-ended records,
// single-byte text with no control byte and no byte from 128 to 159, every record of its type's
// width.

#include "EntornoPresentacion.h"

#include "liquidation/AgenteVolante.h"
#include "liquidation/ClsIntereses.h"
#include "liquidation/ClsPagosParciales.h"
#include "liquidation/ClsVolanteInteres.h"
#include "liquidation/ClsVolanteMulta.h"
#include "presentation/ArchivoVolante.h"
#include "presentation/ClsGenerarDJ.h"
#include "presentation/ClsInterface.h"
#include "presentation/GrabadorRegistros.h"
#include "support/LiteralImporte.h"

#include <QMap>
#include <QTemporaryDir>

#include <algorithm>

namespace {
// Text field completed with spaces on the right.
QByteArray T(const QByteArray& texto, int ancho) {
    return texto + QByteArray(ancho - texto.size(), ' ');
}
// Latin-1 bytes of a literal written in the source's UTF-8.
QByteArray L1(const char* utf8) {
    return QString::fromUtf8(utf8).toLatin1();
}

// Ten-thousandths of an amount given in cents (the INTEGER currency columns).
qlonglong C(qlonglong centavos) {
    return centavos * 100;
}

const QMap<QByteArray, int> AnchoDJ{{"01", 64},  {"02", 128}, {"03", 87},  {"04", 20},  {"05", 99},
                                    {"06", 81},  {"07", 91},  {"08", 59},  {"09", 101}, {"10", 40},
                                    {"11", 178}, {"12", 35},  {"16", 149}, {"20", 193}, {"98", 24}};
const QMap<QByteArray, int> AnchoVolante{{"01", 74}, {"98", 24}};

// The records of a file, after checking how the agency reads it.
QList<QByteArray> Registros(const QByteArray& archivo, const QMap<QByteArray, int>& anchos) {
    QList<QByteArray> r;
    EXPECT_TRUE(archivo.endsWith('\n'));
    for (const QByteArray& linea : archivo.chopped(archivo.endsWith('\n') ? 1 : 0).split('\n')) {
        for (const char c : linea) {
            const unsigned char b = static_cast<unsigned char>(c);
            EXPECT_FALSE(b < 32 || (b >= 128 && b <= 159))
                << "byte " << int(b) << " in " << linea.toStdString();
        }
        const QByteArray tipo = linea.left(2);
        EXPECT_TRUE(anchos.contains(tipo)) << linea.toStdString();
        // The one record allowed to be shorter: the fiscal address when the host has none.
        if (!(tipo == "16" && linea.size() == 2)) {
            EXPECT_EQ(linea.size(), anchos.value(tipo)) << "record " << tipo.toStdString();
        }
        r << linea;
    }
    return r;
}

// Groups whose row order the queries leave to the database are compared as sets; the order of
// the record types is compared exactly.
void CompararCuerpo(const QList<QByteArray>& escritos, const QList<QByteArray>& esperados) {
    auto tipos = [](const QList<QByteArray>& rs) {
        QList<QByteArray> t;
        for (const QByteArray& r : rs)
            t << r.left(2);
        return t;
    };
    ASSERT_EQ(tipos(escritos), tipos(esperados));
    auto ordenados = [](QList<QByteArray> rs) {
        std::stable_sort(rs.begin(), rs.end(), [](const QByteArray& a, const QByteArray& b) {
            return a.left(2) < b.left(2) || (a.left(2) == b.left(2) && a < b);
        });
        return rs;
    };
    const QList<QByteArray> e = ordenados(esperados), w = ordenados(escritos);
    for (qsizetype i = 0; i < e.size(); ++i)
        EXPECT_EQ(w[i].toStdString(), e[i].toStdString())
            << "record " << e[i].left(2).toStdString();
}
} // namespace

class RegistrosIndependientes : public EntornoPresentacion {
protected:
    QByteArray Cuerpo(const DatosGeneracionDJ& datos) {
        ClsGenerarDJ gen(ctx.Sistema, ctx.Zaho, datos);
        const QString ruta = dir.filePath("cuerpo");
        GrabadorRegistros g(ruta);
        gen.GenerarArchivoDJ(g, mensajes);
        g.Cerrar();
        cantidad = g.Cantidad();
        return Leer(ruta);
    }

    void Generales(long codDJ, long tipoAgente, const QVariant& insRet, const QVariant& insPer,
                   long tipoDoc, const QVariant& nroDoc, const QVariant& firCuit) {
        Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoOrganizacion, CodTipoAgente, "
            "NroInscripcionRetencion, NroInscripcionPercepcion, OrganismoEstado, SedeDependencia, "
            "ModalidadPago, FirApellido, FirNombre, FirCaracterDe, FirTipoDocumento, "
            "FirNroDocumento, FirCUIT) values (?, ?, 3, ?, ?, ?, 1, 7, 0, ?, ?, 2, ?, ?, ?)",
            {Agente, qlonglong(codDJ), qlonglong(tipoAgente), insRet, insPer,
             QString::fromUtf8("O'Brien\tLynch"), QString::fromUtf8("José María"),
             qlonglong(tipoDoc), nroDoc, firCuit});
    }
    void Sujeto(long codigo, const QString& nombre, const QString& cuit, const QString& nroIB,
                long situacion, bool convenio) {
        Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, NroIB, "
            "SituacionIB, EsConvenio) values (?, 0, ?, ?, ?, ?, ?, ?)",
            {Agente, qlonglong(codigo), nombre, cuit, nroIB, qlonglong(situacion),
             qlonglong(convenio ? 1 : 0)});
    }
    // Four subjects in the register: 1 under the multilateral agreement with a 916 number,
    // 2 direct, 3 not registered (only annulled lines), 4 without any line.
    void Sujetos() {
        Sujeto(1, QString::fromUtf8("Pérez, Juan Carlos"), "20123456786", "916123456", 0, true);
        Sujeto(2, QString::fromUtf8("Compañía “Ñandú” € Łódź ÿ"), "30698765435", "901234", 0,
               false);
        Sujeto(3, "Sin inscripcion SA", "30500010912", "", 1, false);
        Sujeto(4, "Nunca Usado", "20999999995", "", 0, false);
    }
    void Domicilio(long codDJ, long dueño, long referencia, long codigo, const QString& calle,
                   const QVariant& piso) {
        Sql(QStringLiteral("insert into Domicilios (CUIT, CodDJ, \"CodDueño\", CodReferencia, "
                           "CodDomicilio, CodTipoDomicilio, Calle, Numero, Torre, Piso, "
                           "DeptoOficina, Sector, Barrio, Localidad, CodPostal, CodProvincia) "
                           "values (?, ?, ?, ?, ?, 1, ?, 742, 't2', ?, 'of. 3b', 'S1', "
                           "'Güemes', 'Villa Serena', 'M5500ABC', 16)"),
            {Agente, qlonglong(codDJ), qlonglong(dueño), qlonglong(referencia), qlonglong(codigo),
             calle, piso});
    }
    void Liquidacion(long codDJ, qlonglong capital, qlonglong monto, const QString& venc,
                     const QString& pago) {
        Sql("insert into DJLiquidacion (CUIT, CodDJ, CapitalIngresar, MontoIngresar, "
            "FechaVencimiento, FechaPago, EsCancelacionTotal, FechaCreacion) values (?, ?, ?, ?, "
            "?, ?, 0, '2005-05-20 10:00:00')",
            {Agente, qlonglong(codDJ), C(capital), C(monto), venc, pago});
    }

    QTemporaryDir dir;
    long cantidad = 0;
};

// A retention declaration of April 2005, first rectification, with one line of every kind.
TEST_F(RegistrosIndependientes, RetentionDeclarationRecordByRecord) {
    Declaracion(5, 1, 2005, 4, 1, "2005-05-02 09:05:07");
    Generales(5, 1, "12345", QVariant(), 6, "99", "20-17345678-3");
    Sujetos();
    Sql("insert into EmpSucursales (CUIT, CodDJ, CodSucursal, Numero, FechaAlta) values "
        "(?, 5, 1, 12, '2001-07-09'), (?, 5, 2, 340, NULL), (?, 0, 9, 9, '2001-01-01')",
        {Agente, Agente, Agente});
    // Base 1.234,50 at 3 % is 37,035: exactly half a cent, rounded up.
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, NroConstancia, "
        "TipoComprobante, Letra, NroComprobante, BaseRetencion, Alicuota, Importe, "
        "CodClienteProv) values "
        "(?, 5, 1, 1, '2005-04-10', '200500000123', 1, 'a', '000100001234', ?, 1, ?, 1), "
        "(?, 5, 2, 2, '2005-04-15', '7', 3, 'b', '45', ?, 2.5, ?, 2), "
        "(?, 5, 3, 99, '2005-04-30', '8', 1, 'c', '46', ?, 2.5, ?, 2)",
        {Agente, C(1000000), C(10000), Agente, C(123450), C(3086), Agente, C(20000), C(500)});
    Sql("insert into DedRetencionesAnuladas (CUIT, CodDJ, CodRetencion, NroConstaciaAnulacion, "
        "FechaAnulacion, MontoAnulado, NroConstanciaRet, FechaRet, MontoRetencion, "
        "CodClienteProv) values (?, 5, 1, '77', '2005-04-20', ?, '200500000099', '2005-03-31', ?, "
        "3)",
        {Agente, C(5000), C(8000)});
    Sql("insert into DedSaldosFavor (CUIT, CodDJ, Periodo, Secuencia, Importe) values "
        "(?, 5, '200502', 0, ?), (?, 5, '200501', 1, ?)",
        {Agente, C(1234), Agente, C(66)});
    Sql("insert into DJPagosaCuenta (CUIT, CodDJ, idpago, FechaPago, Importe, comprobante) values "
        "(?, 5, 1, '2005-05-05', ?, ' '), (?, 5, 2, '2005-05-06', ?, ?)",
        {Agente, C(2000), Agente, C(286), QStringLiteral("ab\t12")});
    // The branch's address, a subject with a retention line, one with only annulled lines and
    // one without lines, and a subject address copied into the declaration.
    Domicilio(5, 2, 1, 1, QString::fromUtf8("Sarmiento"), "PB");
    Domicilio(0, 3, 1, 2, QString::fromUtf8("Belgrano"), "3");
    Domicilio(0, 3, 3, 3, QStringLiteral("Anulado"), "1");
    Domicilio(0, 3, 4, 4, QStringLiteral("Sin Lineas"), "1");
    Domicilio(5, 3, 2, 5, QStringLiteral("Copia"), "1");
    Domicilio(0, 2, 1, 6, QStringLiteral("Registro"), "1");
    // Due the 16th of May (the 15th is a Sunday), paid the 20th of June: 35 days at the
    // 2005 rate 0,00073333.
    Liquidacion(5, 4103, 4000, "2005-05-16", "2005-06-20");

    const QByteArray cuerpo = Cuerpo({"123456", 40.00_p, 1.03_p, 1});
    EXPECT_TRUE(mensajes.mensajes.isEmpty()) << mensajes.Ultimo().toStdString();

    // clang-format off
    const QList<QByteArray> esperados{
        "01" "5475" "00101" "30712345671" "5475" "019" "2005" "04" "0" "000" "01" "123456" "090507" "002" "20050620",
        "02" + T("CONSTRUCTORA DEL SUR S.A.", 100) + "03" "1" "000012345" "000000000" "1" "07" "01",
        "03" + T("OBRIENLYNCH", 35) + T(L1("JOSÉ MARÍA"), 35) + "02" "06" "20173456783",
        "04" "00001" "00012" "20010709",
        "04" "00002" "00340" "00000000",
        // Concept 1 for a 916 subject in 2005: 1 %; concept 2 direct: 3 %; concept 99: none.
        "05" "01" "20050410" "00200500000123" "01" "A" "000100001234" "20123456786" "000000001000000" "0100" "0100" "000000010000" "000000010000",
        "05" "02" "20050415" "00000000000007" "03" "B" "000000000045" "30698765435" "000000000123450" "0300" "0250" "000000003704" "000000003086",
        "05" "99" "20050430" "00000000000008" "01" "C" "000000000046" "30698765435" "000000000020000" "0000" "0250" "000000000000" "000000000500",
        "06" "20050420" "00000000000077" "000000005000" "00200500000099" "20050331" "000000008000" "30500010912",
        "09" "00001" + T(L1("PÉREZ, JUAN CARLOS"), 70) + "20123456786" "00" "1" "0916123456",
        "09" "00002" + T(L1("COMPAÑÍA  ÑANDÚ     ÓD   "), 70) + "30698765435" "00" "0" "0000901234",
        "09" "00003" + T("SIN INSCRIPCION SA", 70) + "30500010912" "01" "0" "0000000000",
        "10" "200502" "00" "000000000001234" "000000000001300",
        "10" "200501" "01" "000000000000066" "000000000001300",
        // Net 135,86 − 50,00 = 85,86; balances 13,00; difference 72,86.
        "11" "0" "000000000008586" "000000000001300" "000000000002286" "000000000000000" "000000000007286" "000000000004000" "20050516" "20050516" "20050620" "00035" "00000025667" "000000000000103" "000000000004103" "000000000001000",
        "12" "20050505" "000000000002000" "          ",
        "12" "20050506" "000000000000286" "AB 12     ",
        "16" + T("AV. LIBERTAD", 20) + T("1450", 6) + T("", 5) + T("", 5) + T("3", 5) + T("B", 5) + T("", 5) + T("CENTRO", 20) + T("", 1) + T("VILLA SERENA", 15) + T("CAPITAL", 50) + "16" + T("5500", 8),
        "20" "2" "00001" + T("SARMIENTO", 50) + "00742" + T("T2", 4) + "000" + T("OF. 3B", 8) + T("S1", 5) + T(L1("GÜEMES"), 50) + T("VILLA SERENA", 50) + "M5500ABC" "16",
        "20" "3" "00001" + T("BELGRANO", 50) + "00742" + T("T2", 4) + "003" + T("OF. 3B", 8) + T("S1", 5) + T(L1("GÜEMES"), 50) + T("VILLA SERENA", 50) + "M5500ABC" "16",
        "98" "5475" "019" "000000000004000",
        "98" "5476" "019" "000000000000103",
    };
    // clang-format on
    CompararCuerpo(Registros(cuerpo, AnchoDJ), esperados);
    EXPECT_EQ(cantidad, esperados.size());
}

// A perception declaration of June 2005 with more annulled than perceived, presentation only,
// and an agent whose host has no fiscal address.
TEST_F(RegistrosIndependientes, PerceptionDeclarationRecordByRecord) {
    Declaracion(6, 2, 2005, 6, 0, "2005-07-01 23:59:01");
    Sql("update DJDatos set SinMovimiento = NULL where CodDJ = 6");
    Generales(6, 2, QVariant(), "987654321", 1, "12345678", QVariant());
    Sujetos();
    // 999,99 at 1,5 % is 14,99985: rounds to 15,00.
    Sql("insert into DedPercepciones (CUIT, CodDJ, CodPercepcion, Concepto, Fecha, "
        "TipoComprobante, Letra, NroComprobante, BasePercepcion, Alicuota, Importe, "
        "CodClienteProv) values "
        "(?, 6, 1, 2, '2005-06-10', 1, 'a', '000200000055', ?, 1.5, ?, 2), "
        "(?, 6, 2, 4, '2005-06-11', 2, 'b', '12', ?, 1, ?, 1)",
        {Agente, C(99999), C(1500), Agente, C(10000), C(100)});
    Sql("insert into DedPercepcionesAnuladas (CUIT, CodDJ, CodPercepcion, FechaAnulacion, "
        "MontoAnulado, FechaPer, TipoComprobante, Letra, NroComprobante, CodClienteProv) values "
        "(?, 6, 1, '2005-06-20', ?, NULL, 6, 'c', '99', 3)",
        {Agente, C(2000)});
    Domicilio(0, 3, 1, 1, QStringLiteral("Belgrano"), "3");
    Domicilio(0, 3, 3, 2, QStringLiteral("Anulado"), "1");
    Liquidacion(6, 0, 0, "2005-07-15", "2005-07-15");
    {
        QSqlDatabase host = CarpetaPrueba::Abrir(carpeta.Host());
        Consultas::Ejecutar(host, "update domicilio set domFiscal = 0 where ncontrib = 1");
        host.close();
    }

    const QByteArray cuerpo = Cuerpo({"000042", Importe(), Importe(), 2});
    EXPECT_TRUE(mensajes.mensajes.isEmpty()) << mensajes.Ultimo().toStdString();

    const QByteArray cero15(15, '0');
    // clang-format off
    const QList<QByteArray> esperados{
        "01" "5481" "00101" "30712345671" "5478" "019" "2005" "06" "0" "000" "00" "000042" "235901" "002" "20050715",
        "02" + T("CONSTRUCTORA DEL SUR S.A.", 100) + "03" "2" "000000000" "987654321" "1" "07" "01",
        "03" + T("OBRIENLYNCH", 35) + T(L1("JOSÉ MARÍA"), 35) + "02" "01" "00012345678",
        "07" "02" "20050610" "01" "A" "000200000055" "30698765435" "000000000099999" "0150" "0150" "000000000001500" "000000000001500",
        "07" "04" "20050611" "02" "B" "000000000012" "20123456786" "000000000010000" "0100" "0100" "000000000000100" "000000000000100",
        "08" "20050620" "06" "C" "000000000099" "000000000002000" "00000000" "30500010912",
        "09" "00001" + T(L1("PÉREZ, JUAN CARLOS"), 70) + "20123456786" "00" "1" "0916123456",
        "09" "00002" + T(L1("COMPAÑÍA  ÑANDÚ     ÓD   "), 70) + "30698765435" "00" "0" "0000901234",
        "09" "00003" + T("SIN INSCRIPCION SA", 70) + "30500010912" "01" "0" "0000000000",
        // Net 16,00 − 20,00: negative, written as its absolute value after a "1".
        "11" "1" "000000000000400" + cero15 + cero15 + "000000000000400" + cero15 + cero15 + "20050715" "20050715" "20050715" "00000" "00000000000" + cero15 + cero15 + cero15,
        "16",
        "20" "3" "00001" + T("BELGRANO", 50) + "00742" + T("T2", 4) + "003" + T("OF. 3B", 8) + T("S1", 5) + T(L1("GÜEMES"), 50) + T("VILLA SERENA", 50) + "M5500ABC" "16",
        "98" "5478" "019" + cero15,
    };
    // clang-format on
    CompararCuerpo(Registros(cuerpo, AnchoDJ), esperados);
    EXPECT_EQ(cantidad, esperados.size());
}

// The voucher files: record 01 of 74 characters and its records 98.
class VolantesIndependientes : public RegistrosIndependientes {
protected:
    void SetUp() override {
        RegistrosIndependientes::SetUp();
        Generales(0, 3, "12345", "987654321", 6, QVariant(), "20173456783");
        agente = *AgenteVolante::Leer(ctx.Sistema, ctx.Zaho);
    }
    // The records joined by line ends, so that a failure shows them as text.
    static std::string Unir(const QList<QByteArray>& registros) {
        return registros.join('\n').toStdString();
    }
    std::string Cuerpo(const ArchivoVolante& a) {
        const QString ruta = dir.filePath("volante");
        EXPECT_TRUE(a.Grabar(ruta, mensajes)) << mensajes.Ultimo().toStdString();
        EXPECT_TRUE(mensajes.mensajes.isEmpty()) << mensajes.Ultimo().toStdString();
        return Unir(Registros(Leer(ruta), AnchoVolante));
    }
    static QByteArray B(const QString& s) { return s.toLatin1(); }

    const QDateTime ahora{QDate(2014, 4, 17), QTime(14, 3, 9)};
    AgenteVolante agente;
};

TEST_F(VolantesIndependientes, InterestVoucherFiles) {
    ClsIntereses tasas(ctx.Base);
    ClsVolanteInteres reglas(ctx.Sistema, tasas);

    // Late payment, retention: the interest paid now is the amount.
    DatosVolanteInteres mora;
    mora.TipoAgente = 1;
    mora.Periodo = "200503";
    mora.NroComprobante = "123";
    mora.FechaVencimiento = "15/04/2005";
    mora.FechaPago = "25/04/2005";
    mora.FechaPresentacion = "02/05/2005";
    mora.ImporteAbonado = 1000.00_p;
    mora.InteresAbonado = 7.33_p;
    ArchivoVolante a = ArchivoVolante::Interes(reglas, mora, agente, ahora);
    const QByteArray c1 = B(reglas.Control(mora, agente));
    ASSERT_EQ(c1.size(), 6);
    // clang-format off
    EXPECT_EQ(Cuerpo(a), Unir({
                             "01" "5479" "00200" "30712345671" "5476" "019" "200503" "0" "000" "000012345" "00" + c1 + "140309" "002" "20050502" "0",
                             "98" "5476" "019" "000000000000733",
                         }));
    // clang-format on
    EXPECT_EQ(a.NombreArchivo(), QString::fromLatin1(c1) + "F5479.dat");

    // Difference, perception: 5 days at 0,001 on 1.005,00 is 5,025, rounded up to 5,03; less the
    // 1,00 already paid.
    DatosVolanteInteres dif = mora;
    dif.Diferencia = true;
    dif.TipoAgente = 2;
    dif.Periodo = "201403";
    dif.FechaVencimiento = "15/04/2014";
    dif.FechaPago = "20/04/2014";
    dif.FechaPresentacion = "05/05/2014";
    dif.ImporteAbonado = 1005.00_p;
    dif.InteresAbonado = 1.00_p;
    a = ArchivoVolante::Interes(reglas, dif, agente, ahora);
    const QByteArray c2 = B(reglas.Control(dif, agente));
    // clang-format off
    EXPECT_EQ(Cuerpo(a), Unir({
                             "01" "5484" "00200" "30712345671" "5479" "019" "201403" "0" "001" "987654321" "00" + c2 + "140309" "002" "20140505" "0",
                             "98" "5479" "019" "000000000000403",
                         }));
    // clang-format on
}

TEST_F(VolantesIndependientes, FineVoucherFiles) {
    ClsIntereses tasas(ctx.Base);
    ClsVolanteMulta reglas(ctx.Sistema, tasas);

    // Perception fine paid 5 days late: interest 5,025 rounded to 5,03, in a second record 98.
    DatosVolanteMulta m;
    m.TipoAgente = 2;
    m.TipoMulta = 3;
    m.NroResolucion = "1234567";
    m.PeriodoResolucion = "200412";
    m.FechaVencimiento = "15/04/2014";
    m.Monto = 1005.00_p;
    m.FechaPago = "20/04/2014";
    ArchivoVolante a = ArchivoVolante::Multa(reglas, m, agente, ahora);
    const QByteArray c1 = B(reglas.Control(m, agente));
    // clang-format off
    EXPECT_EQ(Cuerpo(a), Unir({
                             "01" "5498" "00200" "30712345671" "5480" "019" "200412" "0" "   " "987654321" "00" + c1 + "140309" "002" "20140420" "3",
                             "98" "5480" "019" "000000000100500",
                             "98" "5479" "019" "000000000000503",
                         }));
    // clang-format on
    EXPECT_EQ(a.NombreArchivo(), QString::fromLatin1(c1) + "F5498.dat");

    // Retention fine paid on its due date: no interest, one record 98.
    m.TipoAgente = 1;
    m.TipoMulta = 1;
    m.FechaPago = "15/04/2014";
    a = ArchivoVolante::Multa(reglas, m, agente, ahora);
    const QByteArray c2 = B(reglas.Control(m, agente));
    // clang-format off
    EXPECT_EQ(Cuerpo(a), Unir({
                             "01" "5497" "00200" "30712345671" "5477" "019" "200412" "0" "   " "000012345" "00" + c2 + "140309" "002" "20140415" "1",
                             "98" "5477" "019" "000000000100500",
                         }));
    // clang-format on
}

TEST_F(VolantesIndependientes, PartialPaymentFiles) {
    Declaracion(5, 1, 2005, 4, 1, "2005-05-02 09:05:07");
    Liquidacion(5, 4103, 4000, "2005-05-16", "2005-06-20");
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, Importe, "
        "CodClienteProv) values (?, 5, 1, 1, '2005-04-10', ?, 1)",
        {Agente, C(10000)});
    ClsPagosParciales reglas(ctx.Sistema);
    reglas.Cargar();

    // 40,00 paid 35 days after the due date at 0,00073333: 1,026662, filed as 1,03.
    DatosPagoParcial p{0, "20/06/2005", 40.00_p};
    ArchivoVolante a = ArchivoVolante::PagoParcial(reglas, p, agente, ctx.Sistema);
    const QByteArray c1 = B(reglas.Control(p, agente));
    // clang-format off
    EXPECT_EQ(Cuerpo(a), Unir({
                             "01" "5477" "00200" "30712345671" "5475" "019" "2005" "04" "0" "   " "000012345" "01" + c1 + "090507" "002" "20050620" "0",
                             "98" "5475" "019" "000000000004000",
                             "98" "5476" "019" "000000000000103",
                         }));
    // clang-format on
    EXPECT_EQ(a.NombreArchivo(), QString::fromLatin1(c1) + "F5477.dat");

    // Paid on the due date: no interest record.
    p.FechaPago = "16/05/2005";
    a = ArchivoVolante::PagoParcial(reglas, p, agente, ctx.Sistema);
    const QByteArray c2 = B(reglas.Control(p, agente));
    // clang-format off
    EXPECT_EQ(Cuerpo(a), Unir({
                             "01" "5477" "00200" "30712345671" "5475" "019" "2005" "04" "0" "   " "000012345" "01" + c2 + "090507" "002" "20050516" "0",
                             "98" "5475" "019" "000000000004000",
                         }));
    // clang-format on
}

// Upper case stays inside the single-byte code page and never changes a text's length: "ß" and
// "µ" have no capital there and are kept; "ÿ" has one only in the bytes 128-159, which the record
// writer blanks.
TEST(TextoIndependiente, UpperCaseWithinTheCodePage) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("r");
    GrabadorRegistros g(ruta);
    g.GrabarRegistro(ClsInterface::T(QString::fromUtf8("Straußÿ µ-ñ"), 12) + QLatin1Char('|') +
                     ClsInterface::A(QString::fromUtf8("aß"), 3) + QLatin1Char('|') +
                     ClsInterface::T(QString::fromUtf8("Weiß Weiß Weiß"), 12));
    g.Cerrar();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(),
              QByteArray("STRAU\xDF  \xB5-\xD1 |A\xDF |WEI\xDF WEI\xDF WE\n").toStdString());
}

// Amounts computed in the files are rounded once, to cents, on the exact product. 1.000,23 for
// 10 days at 0,00073333 is 7,334986659: 7,33 in every file, never 7,34 (a rounding to
// ten-thousandths first would make it 7,3350).
TEST_F(VolantesIndependientes, ComputedAmountsAreRoundedOnceToCents) {
    Declaracion(5, 1, 2005, 3, 0, "2005-04-02 08:00:00");
    Sujetos();
    // 1.234,33 at the 1,5 % of concept 3 for a direct subject is 18,51495: 18,51.
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, "
        "BaseRetencion, Alicuota, Importe, CodClienteProv) values "
        "(?, 5, 1, 1, '2005-03-10', 0, 0, ?, 1), (?, 5, 2, 3, '2005-03-11', ?, 1.5, ?, 2)",
        {Agente, C(200000), Agente, C(123433), C(1851)});
    Liquidacion(5, 101356, 100023, "2005-04-15", "2005-04-25");
    const DatosGeneracionDJ datos = DatosGeneracionDJ::DesdeLiquidacion(ctx.Sistema);
    EXPECT_EQ(datos.Intereses.Decimal(4).toStdString(), "7.3300");
    ClsGenerarDJ gen(ctx.Sistema, ctx.Zaho, datos);
    GrabadorRegistros g(dir.filePath("dj"));
    gen.GenerarArchivoDJ(g, mensajes);
    g.Cerrar();
    EXPECT_TRUE(Leer(dir.filePath("dj"))
                    .endsWith("985475019000000000100023\n"
                              "985476019000000000000733\n"))
        << Leer(dir.filePath("dj")).right(60).toStdString();
    EXPECT_TRUE(Leer(dir.filePath("dj"))
                    .contains("000000000123433"
                              "0150"
                              "0150"
                              "000000001851"
                              "000000001851\n"))
        << Leer(dir.filePath("dj")).toStdString();

    ClsPagosParciales parciales(ctx.Sistema);
    parciales.Cargar();
    const ArchivoVolante pp = ArchivoVolante::PagoParcial(
        parciales, DatosPagoParcial{0, "25/04/2005", 1000.23_p}, agente, ctx.Sistema);
    EXPECT_EQ(pp.Registros.value(2).toStdString(), "985476019000000000000733");

    ClsIntereses tasas(ctx.Base);
    ClsVolanteMulta multas(ctx.Sistema, tasas);
    DatosVolanteMulta m;
    m.TipoAgente = 1;
    m.TipoMulta = 1;
    m.NroResolucion = "1";
    m.PeriodoResolucion = "200503";
    m.FechaVencimiento = "15/04/2005";
    m.Monto = 1000.23_p;
    m.FechaPago = "25/04/2005";
    EXPECT_EQ(ArchivoVolante::Multa(multas, m, agente, ahora).Registros.value(2).toStdString(),
              "985476019000000000000733");

    ClsVolanteInteres intereses(ctx.Sistema, tasas);
    DatosVolanteInteres d;
    d.Diferencia = true;
    d.TipoAgente = 1;
    d.Periodo = "200503";
    d.FechaVencimiento = "15/04/2005";
    d.FechaPago = "25/04/2005";
    d.FechaPresentacion = "02/05/2005";
    d.ImporteAbonado = 1000.23_p;
    d.InteresAbonado = 1.00_p;
    EXPECT_EQ(ArchivoVolante::Interes(intereses, d, agente, ahora).Registros.value(1).toStdString(),
              "985476019000000000000633");
}
