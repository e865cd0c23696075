/*
 * Tests importing each declaration type: the order of the checks, line-by-line reports and how a
 * whole import is kept or dropped. It also covers encodings, fixed-width measuring, and cleanup
 * after cancellations, engine errors and a killed process. Most tests build lines with LineaRet or
 * by hand, run them through the fixture's Importar, and inspect the returned ResultadoImportacion
 * and the tables. The Importacion fixture adds a helper that inserts a retention directly and one
 * that returns the first report line, which carries the first refusal.
 */
#include "EntornoImportacion.h"

#include "declarations/Declaraciones.h"
#include "import_export/TextoArchivo.h"

using namespace entorno_imp;

namespace {

class Importacion : public Entorno {
protected:
    // Inserts a retention for the agent under DJ 1, bypassing the import, so a later line can
    // clash with its certificate number.
    void Retencion(const QString& constancia, long codigo = 50) {
        Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, "
            "NroConstancia, TipoComprobante, "
            "CodClienteProv, BaseRetencion, Alicuota, Importe, NroLote) values (?, 1, ?, 2, "
            "'2005-03-01', ?, 2, 1, 10000, 1, 100, 0)",
            {Agente, qlonglong(codigo), constancia});
    }
    // The report lists per-line errors first, so its first line holds the earliest refusal.
    QString Error(const ResultadoImportacion& r) {
        const QStringList lineas = r.Texto.split('\n');
        return lineas.isEmpty() ? QString() : lineas.first();
    }
};

// A ';'-delimited line in the standard field order, every field broken; the steps fix one field
// at a time and each import must refuse with the message of the first check still failing.
struct Paso {
    int campo;
    QString arreglo;
    // Each step records the check that fails before its fix is applied. The fix then lets the next
    // check in the type's order surface.
    QString mensaje; // of the check failing before this fix
};

struct OrdenTipo {
    long tipo;
    QStringList roto;
    QList<Paso> pasos;
};

TEST_F(Importacion, CadaTipoVerificaEnSuOrdenYRechazaConElPrimerMensaje) {
    // These two rows make certificates 0105000000007 (a retention) and 0105000000008 (a
    // cancellation) already taken, giving the duplicate cases in the table.
    Retencion("0105000000007", 50);
    Sql("insert into DedRetencionesAnuladas (CUIT, CodDJ, CodRetencion, NroConstaciaAnulacion, "
        "FechaAnulacion, MontoAnulado, "
        "CodClienteProv, NroLote) values (?, 1, 1, '0105000000008', '2005-03-02', 10, 1, 0)",
        {Agente});
    const QString otroCuit = "30500000003"; // valid, not registered
    // Per type, the broken fields and the fixes in the order the checks run. For type 5, field 2
    // is fixed twice: situation 0 still fails the eight-digit inscription check for "12", while
    // situation 1 lets the line through.
    const QList<OrdenTipo> tipos{
        {1,
         {"15/04/2005", "0199000000001", otroCuit, "99", "8", " ", "1", "0", "0", "0"},
         {{3, "02", "El código de concepto no es válido"},
          {1, "0105000000007", Declaraciones::MsgAñoConstancia},
          {1, "0105000000001", "Ya existe una retención con el mismo número de constancia"},
          {2, SujetoA, "El CUIT no se corresponde con ningún cliente/proveedor ingresado."},
          {0, "15/03/2005",
           "La fecha de la retención debe estar comprendida en el período que declara"},
          {7, "1000", "La base de la retención no es válida"},
          {4, "1", "El tipo de comprobante no es válido"},
          {5, "A", "La letra del comprobante no es válida"},
          {8, "3", "La alícuota no es válida"},
          {9, "30", "El impuesto no es válido"}}},
        {2,
         {"15/07/2005", otroCuit, "9", "0", "a", "1", "0", "0", "-5"},
         {{2, "1", "El código de concepto no es válido"},
          {3, "1", "El tipo de comprobante no es válido"},
          {4, "B", "La letra del comprobante no es válida"},
          {1, SujetoB, "El CUIT no se corresponde con ningún cliente/proveedor ingresado."},
          {6, "100", "La base de la percepción no es válida"},
          {7, "1", "La alícuota no es válida"},
          {8, "1", "El impuesto no es válido"}}},
        {3,
         {"15/04/2005", "0199000000001", otroCuit, "0", "", "01/03/2005", "0"},
         {{1, "0105000000008", Declaraciones::MsgAñoConstancia},
          {1, "0105000000007", "Ya existe una retención con el mismo número de constancia"},
          {2, SujetoA, "El CUIT no se corresponde con ningún cliente/proveedor ingresado."},
          {0, "01/03/2005",
           "La fecha de la Anulacion debe estar comprendida en el período que declara"},
          {3, "10", "El impuesto no es válido"},
          {1, "0105000000009", "El número de constancia ya existe"}}},
        {4,
         {"01/01/2004", otroCuit, "0", "01/01/2004", "0", "", "1"},
         {{4, "2", "El tipo de comprobante no es válido"},
          {2, "5", "El impuesto no es válido"},
          {1, SujetoA, "El CUIT no se corresponde con ningún cliente/proveedor ingresado."}}},
        {5,
         {"20111111112", "", "3", "12", "0", "", "", "", "", "", "", "", "", "12", "0"},
         {{1, "Gómez, Ana", "Debe ingresar el apellido y nombre"},
          {2, "0", "La situación ante Ingresos Brutos no es válida"},
          {2, "1", "El número de inscripción debe tener 8 posiciones"},
          {5, "Mitre", "Debe ingresar el domicilio del cliente ó proveedor"},
          {12, "Villa Serena", "Debe ingresar la localidad del cliente ó proveedor"},
          {13, "5500", "Debe ingresar el código postal del cliente ó proveedor"},
          {14, "16", "Debe ingresar el código de provincia del cliente ó proveedor"}}},
    };
    for (const OrdenTipo& t : tipos) {
        QStringList campos = t.roto;
        for (const Paso& p : t.pasos) {
            // Each broken stage is sent as one delimited line and must load nothing.
            const ResultadoImportacion r =
                Importar(t.tipo, campos.join(';').toUtf8() + "\r\n", true);
            EXPECT_EQ(r.Cargadas, 0);
            EXPECT_EQ(Error(r), "Errores en la línea 1: " + p.mensaje) << "type " << t.tipo;
            campos[p.campo] = p.arreglo;
        }
        // After the last fix the line must load; a failure here shows the full report.
        const ResultadoImportacion r = Importar(t.tipo, campos.join(';').toUtf8() + "\r\n", true);
        EXPECT_EQ(r.Cargadas, 1) << "type " << t.tipo << ": " << r.Texto.toStdString()
                                 << r.Error.toStdString();
    }
    // The type-1 line stored its values as scaled integers: base "1000" as 10000000, tax "30" as
    // 300000, aliquot 3.
    EXPECT_EQ(Valor("select count(*) from DedRetenciones where NroConstancia = '0105000000001' and "
                    "Concepto = 2 and "
                    "BaseRetencion = 10000000 and Importe = 300000 and Alicuota = 3 and "
                    "CodClienteProv = 1 and CodDJ = 1")
                  .toInt(),
              1);
}

// A negative base or aliquot would reach the agency's file unsigned: refused as the screens
// refuse them.
TEST_F(Importacion, BasesYAlicuotasNegativasSeRechazan) {
    struct Caso {
        long tipo;
        QString linea;
        QString mensaje;
    };
    // Each line is valid apart from one negative base or aliquot, so the message names that field
    // alone.
    const QList<Caso> casos{
        {1, "15/03/2005;0105000000001;" + SujetoA + ";2;2;;1;-1000;3;30",
         "La base de la retención no es válida"},
        {1, "15/03/2005;0105000000001;" + SujetoA + ";2;2;;1;1000;-3;30",
         "La alícuota no es válida"},
        {2, "15/03/2005;" + SujetoB + ";1;1;B;1;-100;1;1", "La base de la percepción no es válida"},
        {2, "15/03/2005;" + SujetoB + ";1;1;B;1;100;-1;1", "La alícuota no es válida"},
    };
    for (const Caso& k : casos) {
        const ResultadoImportacion r = Importar(k.tipo, k.linea.toUtf8() + "\r\n", true);
        EXPECT_EQ(r.Cargadas, 0) << k.linea.toStdString();
        EXPECT_EQ(Error(r), "Errores en la línea 1: " + k.mensaje) << k.linea.toStdString();
    }
}

// Certificate and voucher numbers reach the agency's file as digits: a line whose number holds
// anything else is refused here, where it can still be corrected.
TEST_F(Importacion, NumerosDeConstanciaYComprobanteSoloConDigitos) {
    struct Caso {
        long tipo;
        QString linea;
        QString mensaje;
    };
    const QString a = SujetoA;
    // Letters, a hyphen or a space inside a certificate or voucher number are refused, in each of
    // the types that carry them.
    const QList<Caso> casos{
        {1, "15/03/2005;0105ABCDEFGHI;" + a + ";02;1;A;1;1000;3;30",
         Declaraciones::MsgConstanciaDigitos},
        {1, "15/03/2005;0105000000001;" + a + ";02;1;A;0726-1;1000;3;30",
         Declaraciones::MsgComprobanteDigitos},
        {2, "15/03/2005;" + a + ";1;1;B;X1;100;1;1", Declaraciones::MsgComprobanteDigitos},
        {3, "15/03/2005;0105ABCDEFGHI;" + a + ";10;;01/03/2005;0",
         Declaraciones::MsgConstanciaDigitos},
        {3, "15/03/2005;0105000000009;" + a + ";10;0105-0000001;01/03/2005;0",
         Declaraciones::MsgConstanciaDigitos},
        {4, "01/01/2004;" + a + ";5;01/01/2004;2;;1 A", Declaraciones::MsgComprobanteDigitos},
    };
    for (const Caso& c : casos) {
        const ResultadoImportacion r = Importar(c.tipo, c.linea.toUtf8() + "\r\n", true);
        EXPECT_EQ(r.Cargadas, 0) << c.linea.toStdString();
        EXPECT_EQ(Error(r), "Errores en la línea 1: " + c.mensaje) << c.linea.toStdString();
    }
    // The same lines with digits alone go in.
    EXPECT_EQ(Importar(1,
                       ("15/03/2005;0105000000001;" + a + ";02;1;A;07261;1000;3;30\r\n").toUtf8(),
                       true)
                  .Cargadas,
              1);
    EXPECT_EQ(
        Importar(3,
                 ("15/03/2005;0105000000009;" + a + ";10;0105000000002;01/03/2005;0\r\n").toUtf8(),
                 true)
            .Cargadas,
        1);
}

TEST_F(Importacion, PlanoConFinesLfYUltimaLineaSinFinSeLeeEntero) {
    LineaRet a, b, c;
    b.constancia = "0105000000002";
    c.constancia = "0105000000003";
    const QByteArray contenido =
        a.Texto().toLatin1() + "\n" + b.Texto().toLatin1() + "\r\n" + c.Texto().toLatin1();
    const ResultadoImportacion r = Importar(1, contenido);
    EXPECT_TRUE(r.Exito) << r.Texto.toStdString() << r.Error.toStdString();
    EXPECT_EQ(r.Cargadas, 3);
    EXPECT_EQ(Cuenta("DedRetenciones"), 3);
    // The batch gets its number and date once the whole import is kept.
    EXPECT_EQ(
        Valor("select count(*) from DedRetenciones where NroLote = 1 and FechaLote = '2005-04-02'")
            .toInt(),
        3);
    // The report's count line has two spaces before the number.
    EXPECT_TRUE(r.Texto.startsWith("Cantidad de registros cargados correctamente:  3\nCantidad de "
                                   "registros no cargados: 0\n"));
    ASSERT_TRUE(Importar(1, Lineas({LineaRet{.constancia = "0105000000004"}.Texto()})).Exito);
    // The next kept import takes the next batch number.
    EXPECT_EQ(Valor("select count(*) from DedRetenciones where NroLote = 2").toInt(), 1);
}

TEST_F(Importacion, LineasMalasSeInformanPorNumeroYElRestoSeCarga) {
    LineaRet bien, corta, fecha, duplicada, acento;
    corta.constancia = "0105000000002";
    fecha.constancia = "0105000000003";
    fecha.fecha = "31/02/2005";
    acento.constancia = "0105000000005";
    acento.letra = "Ñ";
    // 80 characters, short of the 86 a record must have.
    const QString lineaCorta = corta.Texto().left(80);
    QByteArray contenido = Lineas({bien.Texto(), lineaCorta, fecha.Texto(), duplicada.Texto()});
    contenido += acento.Texto().toLatin1() + "\r\n"; // the code page, with accents
    contenido += QByteArray("\x00\x01\xff\xfe binario", 12) + "\r\n";
    const ResultadoImportacion r = Importar(1, contenido);
    EXPECT_EQ(r.Cargadas, 2) << r.Texto.toStdString();
    EXPECT_EQ(r.Rechazadas, 4);
    const QStringList lineas = r.Texto.split('\n');
    EXPECT_EQ(lineas.at(0), "Errores en la línea 2: " + ProcesoImportacion::MsgLongitudes);
    EXPECT_EQ(lineas.at(1),
              "Errores en la línea 3: El campo Fecha de la retención tiene una fecha inválida.");
    EXPECT_EQ(lineas.at(2),
              "Errores en la línea 4: Ya existe una retención con el mismo número de constancia");
    EXPECT_EQ(lineas.at(3), "Errores en la línea 6: " + ProcesoImportacion::MsgLongitudes);
    EXPECT_EQ(
        Valor("select Letra from DedRetenciones where NroConstancia = '0105000000005'").toString(),
        "Ñ");
}

TEST_F(Importacion, ArchivoVacioInexistenteOFormatoSinCamposSeRechazan) {
    // An empty file is refused before any line is read.
    EXPECT_EQ(Importar(1, QByteArray()).Error, "El archivo a importar está vacío.");
    clsImport param(ctx.Sistema, 1);
    ProcesoImportacion proceso(param, mensaje);
    EXPECT_EQ(proceso.Importar(Estandar(1), false, carpeta.Raiz() + "/no_existe.txt").Error,
              "El archivo a importar no es válido.");
    // With every Desde set to 0 the format itself is invalid, and the import stops before reading
    // lines.
    FormatoImpExp vacio = Estandar(1);
    for (CampoFormato& c : vacio.Campos)
        c.Desde = 0;
    EXPECT_EQ(Importar(1, "x\r\n", false, vacio).Error, "El formato de importación no es válido.");
}

TEST_F(Importacion, UnaImportacionDetenidaONulaNoDejaFilas) {
    QStringList lineas;
    for (int i = 1; i <= 50; ++i)
        lineas
            << LineaRet{.constancia = QString("01050000000%1").arg(i, 2, 10, QChar('0'))}.Texto();
    long avisos = 0;
    // Every progress report must have read no more than the total. Returning false cancels; here
    // that happens on the third report, once the line number reaches 30.
    progreso = [&](qint64 leidos, qint64 total, long linea) {
        EXPECT_LE(leidos, total);
        ++avisos;
        return linea < 30; // Cancel on the progress window
    };
    const ResultadoImportacion r = Importar(1, Lineas(lineas));
    EXPECT_TRUE(r.Cancelada);
    EXPECT_FALSE(r.Exito);
    EXPECT_EQ(avisos, 3);
    // A cancelled import keeps nothing: no rows and no Valor3 in the DedRetenciones config row.
    EXPECT_TRUE(r.Texto.endsWith("NINGUN REGISTRO IMPORTADO..."));
    EXPECT_EQ(Cuenta("DedRetenciones"), 0);
    EXPECT_TRUE(Valor("select Valor3 from Config where CodConfig = 'DedRetenciones'").isNull());

    // Every line refused: nothing kept either.
    progreso = nullptr;
    // An import whose every line is refused is not a success and leaves no rows.
    EXPECT_FALSE(Importar(1, Lineas({LineaRet{.concepto = "99"}.Texto()})).Exito);
    EXPECT_EQ(Cuenta("DedRetenciones"), 0);
}

TEST_F(Importacion, MasDeCienRechazosPreguntaSiCancelar) {
    QStringList lineas;
    for (int i = 0; i < 105; ++i)
        lineas << LineaRet{.concepto = "99"}.Texto();
    lineas << LineaRet{}.Texto();
    // Answering Si to the question asked when the 101st line is refused cancels the import;
    // nothing already loaded is kept.
    mensaje.respuestas.enqueue(clsMsgBox::Si);
    const ResultadoImportacion r = Importar(1, Lineas(lineas));
    ASSERT_EQ(mensaje.mensajes.size(), 1);
    EXPECT_EQ(mensaje.mensajes.first().texto, "La cantidad de registros no importados asciende a "
                                              "más de 100.\n¿Desea cancelar la importación?");
    EXPECT_EQ(r.Rechazadas, 101);
    EXPECT_TRUE(r.Cancelada);
    EXPECT_EQ(Cuenta("DedRetenciones"), 0);

    mensaje.Limpiar();
    // Answering No goes on to the end: the question is asked only once, all 105 bad lines are
    // refused and the good line loads.
    mensaje.respuestas.enqueue(clsMsgBox::No);
    const ResultadoImportacion sigue = Importar(1, Lineas(lineas));
    EXPECT_EQ(mensaje.mensajes.size(), 1);
    EXPECT_EQ(sigue.Cargadas, 1);
    EXPECT_EQ(sigue.Rechazadas, 105);
}

TEST_F(Importacion, ComprobantesYPeriodoDeLasPercepciones) {
    // Voucher type 2 with no letter is accepted; a perception of another month too.
    const ResultadoImportacion r =
        Importar(2, "01/07/2005;" + SujetoA.toLatin1() + ";1;2;;1;100;1;1\r\n", true);
    EXPECT_EQ(r.Cargadas, 1) << r.Texto.toStdString();
    EXPECT_EQ(Valor("select Fecha || '|' || Letra from DedPercepciones").toString(), "2005-07-01|");
}

TEST_F(Importacion, UnClienteYaRegistradoSeReemplazaConservandoSuCodigo) {
    // Two addresses for client code 2, told apart by CodDueño. The import replaces the "Vieja"
    // one, while "Sucursal" must survive.
    Sql("insert into Domicilios (CUIT, CodDJ, \"CodDueño\", CodReferencia, CodDomicilio, "
        "CodTipoDomicilio, Calle) values "
        "(?, 0, 3, 2, 1, 1, 'Vieja'), (?, 0, 2, 2, 2, 1, 'Sucursal')",
        {Agente, Agente});
    // SujetoB is already a client; the second line is a new client.
    const QByteArray linea = SujetoB.toLatin1() +
                             ";Nuevo Nombre;1;;0;Mitre;123;;;;;;Villa Serena;5500;16\r\n" +
                             "20111111112;Otro;0;12345679;0;;;;;;;;;;\r\n";
    const ResultadoImportacion r = Importar(5, linea, true);
    EXPECT_EQ(r.Cargadas, 2) << r.Texto.toStdString();
    EXPECT_EQ(Valor("select count(*) from EmpProClie where CuitProv = ?", {SujetoB}).toInt(), 1);
    // The existing client keeps code 2 and takes the new name, with no second row for its CUIT.
    EXPECT_EQ(
        Valor("select CodClieProv || ApellidoYNombre from EmpProClie where CuitProv = ?", {SujetoB})
            .toString(),
        "2Nuevo Nombre");
    EXPECT_EQ(Valor("select group_concat(Calle, ',') from (select Calle from Domicilios where "
                    "CodReferencia = 2 order by Calle)")
                  .toString(),
              "Mitre,Sucursal");
    // The new client gets the next free code, 3.
    EXPECT_EQ(
        Valor("select CodClieProv || '|' || NroIB from EmpProClie where CuitProv = '20111111112'")
            .toString(),
        "3|12345679");
    EXPECT_EQ(Valor("select count(*) from EmpProClie where NroLote = 1").toInt(), 2);
}

TEST_F(Importacion, DosLineasConLaMismaConstanciaSoloEntraLaPrimera) {
    LineaRet a;
    const ResultadoImportacion r = Importar(1, Lineas({a.Texto(), a.Texto()}));
    EXPECT_EQ(r.Cargadas, 1);
    EXPECT_EQ(r.Texto.split('\n').first(),
              "Errores en la línea 2: Ya existe una retención con el mismo número de constancia");
}

TEST_F(Importacion, UnaConstanciaRechazadaPorOtroControlQuedaLibreParaLaLineaSiguiente) {
    LineaRet refusada{.alicuota = "000,00"}, buena;
    const ResultadoImportacion r = Importar(1, Lineas({refusada.Texto(), buena.Texto()}));
    EXPECT_EQ(r.Cargadas, 1) << r.Texto.toStdString();
    EXPECT_EQ(r.Texto.split('\n').first(), "Errores en la línea 1: La alícuota no es válida");
    EXPECT_EQ(
        Valor("select count(*) from DedRetenciones where NroConstancia = ?", {buena.constancia})
            .toInt(),
        1);
}

TEST_F(Importacion, CadaErrorDeConversionDeUnaLineaSeInformaConSuNumero) {
    // Two broken fields on line 2, one on line 3; every message keeps its line number.
    const QByteArray contenido = "15/03/2005;0105000000001;20333333334;2;2;;1;1000;3;30\r\n"
                                 "31/02/2005;0105000000002;20333333335;2;2;;2;1000;3;30\r\n"
                                 "15/03/2005;0105000000003;20333333334;2;2;;3;1000;3;1.5\r\n";
    const ResultadoImportacion r = Importar(1, contenido, true);
    EXPECT_EQ(r.Cargadas, 1) << r.Texto.toStdString();
    EXPECT_EQ(r.Rechazadas, 2);
    const QStringList lineas = r.Texto.split('\n');
    ASSERT_GE(lineas.size(), 3) << r.Texto.toStdString();
    // A line with several conversion errors gets one report line per error, each carrying the same
    // line number.
    EXPECT_EQ(lineas.mid(0, 3),
              (QStringList{
                  "Errores en la línea 2: El campo Fecha de la retención tiene una fecha inválida.",
                  "Errores en la línea 2: El campo CUIT del sujeto retenido tiene una CUIT "
                  "inválido.",
                  "Errores en la línea 3: El campo Importe retenido debería ser Numérico."}))
        << r.Texto.toStdString();
}

TEST_F(Importacion, PlanoSeMideContraElPrimerRegistroYLoQueSigueAlUltimoCampoNoSeLee) {
    // The three records differ only in certificate, and each is 86 characters, the format's
    // length.
    const QString a = LineaRet{}.Texto();
    const QString b = LineaRet{.constancia = "0105000000002"}.Texto();
    const QString c = LineaRet{.constancia = "0105000000003"}.Texto();
    ASSERT_EQ(a.size(), 86);
    struct Caso {
        const char* nombre;
        QStringList lineas;
        long cargadas;
        QList<int> rechazadas; // line numbers refused for their length
    };
    // Every record is measured against the first one's length. Text after the last field is
    // ignored when the lengths match: with 90 characters each, "XYZW" does not stop a load. A
    // record of 86 after a first of 90, or 87 after 86, is refused. Records shorter than the
    // format are all refused.
    const QList<Caso> casos{
        {"trailing spaces on every record", {a + "    ", b + "    ", c + "    "}, 3, {}},
        {"text past the last field", {a + "XYZW", b + "1234", c + "    "}, 3, {}},
        {"a record shorter than the first", {a + "    ", b, c + "    "}, 2, {2}},
        {"a record longer than the first", {a, b + " ", c}, 2, {2}},
        {"records shorter than the format", {a.left(80), b.left(80)}, 0, {1, 2}},
    };
    for (const Caso& k : casos) {
        const ResultadoImportacion r = Importar(1, Lineas(k.lineas));
        EXPECT_EQ(r.Cargadas, k.cargadas) << k.nombre << ": " << r.Texto.toStdString();
        QStringList esperadas;
        for (const int n : k.rechazadas)
            esperadas << QString("Errores en la línea %1: ").arg(n) +
                             ProcesoImportacion::MsgLongitudes;
        EXPECT_EQ(r.Texto.split('\n').mid(0, esperadas.size()), esperadas) << k.nombre;
        // Loaded rows are counted by the voucher number the default line carries.
        EXPECT_EQ(Valor("select count(*) from DedRetenciones where NroComprobante = '000000000001'")
                      .toInt(),
                  k.cargadas)
            << k.nombre;
        Sql("delete from DedRetenciones");
    }
}

TEST_F(Importacion, LaCodificacionSeDecideUnaVezPorArchivo) {
    // "Ã±" in the code page is C3 B1, which alone is valid UTF-8 for "ñ": only the whole file
    // tells which it is. Names of clients carry the text.
    auto linea = [](const char* cuit, const QString& nombre) {
        return QString::fromLatin1(cuit) + ";" + nombre + ";0;12345679;0;;;;;;;;;;";
    };
    // l1 and l3 are plain text; l2 holds the two characters that a code-page "ñ" turns into when
    // read as UTF-8.
    const QString l1 = linea("20333333334", "Peña");
    const QString l2 = linea("27111111117", QString::fromUtf8("PeÃ±a"));
    const QString l3 = linea("20111111112", "Año €");
    const QByteArray fin = "\r\n";
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        QStringList nombres; // stored, in line order
    };
    // The first file fails as UTF-8 because of the code-page "€" in l3, so all of it is read in
    // the code page and l2 keeps its two characters. In the last case the first line reads as
    // valid UTF-8, but the code-page "ñ" of l1 does not, so the whole file is still read in the
    // code page. A byte-order mark selects UTF-8 outright.
    const QList<Caso> casos{
        {"code page",
         TextoArchivo::Codificar(l1) + fin + TextoArchivo::Codificar(l2) + fin +
             TextoArchivo::Codificar(l3) + fin,
         {"Peña", QString::fromUtf8("PeÃ±a"), "Año €"}},
        {"UTF-8",
         l1.toUtf8() + fin + l2.toUtf8() + fin + l3.toUtf8() + fin,
         {"Peña", QString::fromUtf8("PeÃ±a"), "Año €"}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF" + l1.toUtf8() + fin + l3.toUtf8() + fin,
         {"Peña", "Año €"}},
        {"code page whose first lines read as UTF-8",
         TextoArchivo::Codificar(l2) + fin + TextoArchivo::Codificar(l1) + fin,
         {QString::fromUtf8("PeÃ±a"), "Peña"}},
    };
    for (const Caso& k : casos) {
        Sql("delete from EmpProClie");
        Sql("delete from Domicilios");
        const ResultadoImportacion r = Importar(5, k.contenido, true);
        EXPECT_EQ(r.Rechazadas, 0) << k.nombre << ": " << r.Texto.toStdString();
        QStringList guardados;
        QSqlQuery q(ctx.Base);
        // Client codes follow line order, so sorting by code gives the names in file order.
        ASSERT_TRUE(q.exec("select ApellidoYNombre from EmpProClie order by CodClieProv"));
        while (q.next())
            guardados << q.value(0).toString();
        EXPECT_EQ(guardados, k.nombres) << k.nombre;
    }
}

} // namespace

#include "import_export/ClsImportacion.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST_F(Importacion, UnErrorDelMotorAMitadDeArchivoNoDejaNada) {
    // A fault injected into the table: the third line's insert fails.
    Sql("create trigger falla before insert on DedRetenciones when new.NroConstancia = "
        "'0105000000003' "
        "begin select raise(abort, 'disco lleno'); end");
    QStringList lineas;
    for (int i = 1; i <= 5; ++i)
        lineas << LineaRet{.constancia = QString("010500000000%1").arg(i)}.Texto();
    const ResultadoImportacion r = Importar(1, Lineas(lineas));
    EXPECT_FALSE(r.Exito);
    EXPECT_TRUE(r.Error.startsWith("Error en el módulo ImportarDatos:")) << r.Error.toStdString();
    EXPECT_TRUE(r.Error.contains("disco lleno"));
    // Nothing is kept after the engine error: no rows, and no batch recorded in Config.
    EXPECT_EQ(Cuenta("DedRetenciones"), 0);
    EXPECT_TRUE(Valor("select Valor3 from Config where CodConfig = 'DedRetenciones'").isNull());
}

TEST_F(Importacion, UnaLineaSinLosCamposDeSuTipoEsUnErrorDelModulo) {
    ClsImportacion validador(ctx.Sistema);
    // Only the concept is set before EndLoad, so the type-1 fields it needs are absent and it
    // throws instead of writing a partial row.
    validador.Iniciar(1);
    validador.SetProperty("Concepto", QVariant::fromValue(*Importe::LeerDecimal("2", '.')));
    EXPECT_THROW(validador.EndLoad(), ErrorImportacion);
    EXPECT_EQ(Cuenta("DedRetenciones"), 0);
}

TEST_F(Importacion, UnProcesoMuertoAMitadDeLaImportacionNoDejaFilas) {
    const int total = 20000;
    QByteArray contenido;
    for (int i = 1; i <= total; ++i)
        contenido +=
            LineaRet{.constancia = QString("0105%1").arg(i, 9, 10, QChar('0'))}.Texto().toLatin1() +
            "\r\n";
    const QString archivo = Archivo(contenido);
    const QString base = carpeta.BaseLocal(), catalogo = carpeta.Catalogo();
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // The child imports on a connection of its own and dies without any cleanup well into
        // the file, as a killed process does.
        clsMsgBoxGrabado msg;
        Contexto otro(msg);
        if (!BaseMdb::Abrir(base, otro.Base).isEmpty() ||
            !createdb::VinculoTodo(otro.Base, catalogo).isEmpty())
            _exit(2);
        otro.Zaho.Cuit = Agente;
        otro.Sistema.CodDJ = 1;
        otro.Sistema.CargarDJDesdeCodDJ();
        clsImport param(otro.Sistema, 1);
        ProcesoImportacion proceso(param, msg);
        proceso.CadaLineas = 1000;
        proceso.Progreso = [](qint64, qint64, long linea) {
            if (linea >= 19000) _exit(0);
            return true;
        };
        proceso.Importar(Estandar(1), false, archivo);
        _exit(3);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    ASSERT_EQ(WEXITSTATUS(estado), 0);
    // The dead import left its changes in the file with a hot journal: reopening must undo them.
    EXPECT_TRUE(QFile::exists(base + "-journal"));
    ctx.Base.close();
    ASSERT_EQ(BaseMdb::Abrir(base, ctx.Base), QString());
    EXPECT_EQ(Cuenta("DedRetenciones"), 0);
    EXPECT_EQ(Valor("pragma integrity_check").toString(), "ok");
}

} // namespace

namespace {

TEST_F(Importacion, ImportarLineasDejaVencidaLaLiquidacionExistente) {
    // An existing settlement dated before the imports.
    Sql("insert into DJLiquidacion (CUIT, CodDJ, FechaCreacion) values (?, 1, '2005-04-01 "
        "09:00:00')",
        {Agente});
    // A refused import leaves the settlement's date as it was.
    EXPECT_FALSE(Importar(1, Lineas({LineaRet{.concepto = "99"}.Texto()})).Exito);
    EXPECT_EQ(Valor("select FechaCreacion from DJLiquidacion").toString(), "2005-04-01 09:00:00");
    // A kept import marks the settlement as out of date by giving it a new creation time.
    ASSERT_TRUE(Importar(1, Lineas({LineaRet{}.Texto()})).Exito);
    EXPECT_EQ(Valor("select FechaCreacion from DJLiquidacion").toString(), "2005-04-02 10:00:00");
}

} // namespace

namespace {

TEST_F(Importacion, MuchasLineasEntranTodasEnElOrdenDelArchivoYLaCacheVuelveASuTamano) {
    // A cache size of its own, so the test can check that the import restores it afterwards.
    Sql("pragma cache_size = -1234");
    // Lines written to the table in groups: two full groups and a remainder.
    const int total = 2 * ClsImportacion::FilasPorSentencia + 5;
    QStringList lineas;
    for (int i = 1; i <= total; ++i)
        lineas << LineaRet{.constancia = QString("0105%1").arg(i, 9, 10, QChar('0')),
                           .comprobante = QString::number(i)}
                      .Texto();
    const ResultadoImportacion r = Importar(1, Lineas(lineas));
    ASSERT_TRUE(r.Exito) << r.Texto.toStdString() << r.Error.toStdString();
    EXPECT_EQ(r.Cargadas, total);
    EXPECT_EQ(Valor("select count(*) from DedRetenciones where CodRetencion = "
                    "cast(substr(NroConstancia, 5) as integer) and NroComprobante = "
                    "cast(CodRetencion as text) and NroLote = 1")
                  .toInt(),
              total);
    EXPECT_EQ(Valor("pragma cache_size").toInt(), -1234);

    // A refused import gives the cache back too.
    EXPECT_FALSE(Importar(1, Lineas({LineaRet{.concepto = "99"}.Texto()})).Exito);
    // The refused import still restores the cache size.
    EXPECT_EQ(Valor("pragma cache_size").toInt(), -1234);
}

} // namespace
