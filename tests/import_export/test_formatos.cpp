/*
 * Tests the import and export formats: creating, changing and deleting a user's own format,
 * checking field positions, keeping user formats through a catalogue update and moving old ones
 * out of the catalogue. It also round-trips rows through export and import. The Formatos fixture
 * builds a ClsFormatos on the shared connection, so every test sees the standard formats already
 * loaded. Formats are created with GuardarFormato, edited through CamposEditor and GuardarCampos,
 * and read back with Cargar and Listar. The export tests load rows through the fixture's Importar
 * first, since ProcesoExportacion writes what the tables already hold.
 */
#include "EntornoImportacion.h"

#include "import_export/ProcesoExportacion.h"
#include "shell/ClsZaho.h"

using namespace entorno_imp;

namespace {

class Formatos : public Entorno {
protected:
    // Built on the fixture's connection, so a format saved here is visible to any later query in
    // the same test.
    ClsFormatos formatos{ctx.Base};

    // Builds a field for ValidarCampos cases; importar defaults to true because only imported
    // fields are checked for overlap, as the third validation case shows.
    static CampoFormato Campo(const char* concepto, int desde, int hasta, bool importar = true) {
        CampoFormato c;
        c.Concepto = concepto;
        c.Desde = desde;
        c.Hasta = hasta;
        c.Importar = importar;
        return c;
    }
};

TEST_F(Formatos, UnFormatoNuevoCopiaElEstandarYSoloElPropioSeModifica) {
    long id = 0;
    // A name made only of blanks is refused before the duplicate check, and the duplicate check
    // ignores case against the standard format's name.
    EXPECT_EQ(formatos.GuardarFormato(1, "  ", id), "El nombre del formato no es válido.");
    EXPECT_EQ(formatos.GuardarFormato(1, "estándar de retenciones", id),
              "El nombre de formato especificado ya se encuentra cargado.");
    // The apostrophe is dropped from the stored name, which the next checks expect as "Míos".
    ASSERT_EQ(formatos.GuardarFormato(1, "Mío's", id), "");
    // The first user format takes PrimerIdUsuario, which keeps user ids apart from the standard
    // ids.
    EXPECT_EQ(id, ClsFormatos::PrimerIdUsuario);
    const FormatoImpExp mio = *formatos.Cargar(id);
    EXPECT_EQ(mio.Nombre, "Míos");
    EXPECT_TRUE(mio.Modificable);
    // A new format starts as a copy of the standard one for its type, so its field count and its
    // 86-character line match the standard.
    EXPECT_EQ(mio.Campos.size(), Estandar(1).Campos.size());
    EXPECT_EQ(mio.LargoLinea(), 86);

    const QList<FormatoImpExp> lista = formatos.Listar(1);
    // Type 1 lists the standard format first, then the user's own.
    ASSERT_EQ(lista.size(), 2);
    EXPECT_FALSE(lista.at(0).Modificable);
    EXPECT_EQ(lista.at(1).IdFmt, id);

    // GuardarFormato takes the id by reference; passing the standard id 1 tries to rename it,
    // which is refused.
    long estandar = 1;
    EXPECT_EQ(formatos.GuardarFormato(1, "Otro", estandar), ClsFormatos::MsgNoModificable);
    EXPECT_EQ(formatos.GuardarCampos(1, formatos.CamposEditor(1), ".", "dd/mm/yy"),
              ClsFormatos::MsgNoModificable);
    EXPECT_EQ(formatos.Eliminar(1), ClsFormatos::MsgNoEliminable);
    EXPECT_EQ(formatos.Listar(1).size(), 2);

    // Moving a field and changing the settings of one's own format; a rename keeps the settings.
    QList<CampoFormato> campos = formatos.CamposEditor(id);
    // Moving field 9 to 90..104 makes it the furthest field, so the line length becomes 104, up
    // from 86.
    campos[9].Desde = 90;
    campos[9].Hasta = 104;
    ASSERT_EQ(formatos.GuardarCampos(id, campos, ".", "dd/mm/yy"), "");
    // The rename must keep the decimal symbol and date format just saved by GuardarCampos.
    ASSERT_EQ(formatos.GuardarFormato(1, "Renombrado", id), "");
    const FormatoImpExp cambiado = *formatos.Cargar(id);
    EXPECT_EQ(cambiado.Nombre, "Renombrado");
    EXPECT_EQ(cambiado.SimbDecimal, ".");
    EXPECT_EQ(cambiado.FmtFechas, "dd/mm/yy");
    EXPECT_EQ(cambiado.LargoLinea(), 104);
    // The standard format still measures 86, so editing the copy did not touch the fields it was
    // copied from.
    EXPECT_EQ(Estandar(1).LargoLinea(), 86);

    EXPECT_EQ(formatos.Eliminar(id), "");
    EXPECT_EQ(formatos.Listar(1).size(), 1);
    // Deleting the format also removes its field rows, leaving the user field table empty.
    EXPECT_EQ(Valor("select count(*) from Importacion_FmtUsuario_Campos").toInt(), 0);
}

TEST_F(Formatos, CamposSuperpuestosOMalUbicadosSeRechazan) {
    struct Caso {
        QList<CampoFormato> campos;
        QString mensaje;
        // Index of the field reported by ValidarCampos, or -1 when the list is accepted.
        int fila;
    };
    // Overlap is reported at the later field's index: in the second case A (3..4) and C (3..3)
    // clash, so the row is 2. An unimported field (B with importar false) may overlap freely.
    // Desde 0 with Hasta 5 gets the HASTA-below-DESDE message, and fields that touch (1..5 then
    // 6..6) are accepted.
    const QList<Caso> casos{
        {{Campo("A", 1, 5), Campo("B", 5, 8)},
         "Los campos de los conceptos 'A' y 'B' se superponen.",
         1},
        {{Campo("A", 3, 4), Campo("B", 6, 7), Campo("C", 3, 3)},
         "Los campos de los conceptos 'A' y 'C' se superponen.",
         2},
        {{Campo("A", 1, 5), Campo("B", 3, 4, false)}, "", -1},
        {{Campo("A", -1, 5)}, "Valor inválido el campo DESDE del concepto: A", 0},
        {{Campo("A", 1, -1)}, "Valor inválido el campo HASTA del concepto: A", 0},
        {{Campo("A", 6, 5)}, "El campo HASTA es inferior al campo DESDE para el concepto: A", 0},
        {{Campo("A", 0, 5)}, "El campo HASTA es inferior al campo DESDE para el concepto: A", 0},
        {{Campo("A", 1, 5), Campo("B", 6, 6)}, "", -1},
    };
    for (const Caso& c : casos) {
        // Reset for each case so a case that leaves fila untouched shows as -1.
        int fila = -1;
        EXPECT_EQ(ClsFormatos::ValidarCampos(c.campos, &fila), c.mensaje);
        EXPECT_EQ(fila, c.fila) << c.mensaje.toStdString();
    }
}

TEST_F(Formatos, LosFormatosDelUsuarioSobrevivenAUnaActualizacionDeTablas) {
    long id = 0;
    // A type-2 format saved before the update; it must still be there, with its nine fields,
    // afterwards.
    ASSERT_EQ(formatos.GuardarFormato(2, "Percepciones del banco", id), "");
    // An update file carrying every catalogue table, the format tables included.
    const QString actualizacion = carpeta.Raiz() + "/actualizacion.mdb";
    CarpetaPrueba::CrearDesdeScript(actualizacion, "catalogue/Si010002.sql");
    ctx.Zaho.Cargar(Agente, carpeta.Programa());
    // The connection stays closed while the system tables are replaced. It is then reopened and
    // relinked to the catalogue, and a fresh ClsFormatos reads the result.
    ctx.Base.close();
    const QString error = ctx.Zaho.ActualizarBaseSistemas(
        carpeta.Catalogo(), actualizacion,
        {"ConceptosPer", "ConceptosRet", "Importacion_Fmt", "Importacion_Fmt_Campos"});
    EXPECT_EQ(error, "");
    ASSERT_EQ(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base), QString());
    ASSERT_EQ(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()), QString());
    ClsFormatos despues(ctx.Base);
    const QList<FormatoImpExp> lista = despues.Listar(2);
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista.at(1).Nombre, "Percepciones del banco");
    EXPECT_EQ(despues.Cargar(id)->Campos.size(), 9);
}

TEST_F(Formatos, LosFormatosPropiosGuardadosEnElCatalogoPasanALaBaseLocal) {
    // An old-style user format (Modificable 1, id 6) is written into the catalogue's format table,
    // as older installs kept it there.
    Sql("insert into Importacion_Fmt (IDFmt, Nombre, Predet, Modificable, SimbDecimal, FmtFechas, "
        "TipoFmt) "
        "values (6, 'Viejo', 0, 1, '.', 'mm/dd/yyyy', 1)");
    // Its fields copy format 1 shifted one column right, so its line measures 87 instead of 86, a
    // value checked after the move.
    Sql("insert into Importacion_Fmt_Campos (IdFormato, IdTipoReg, IdCampo, Desde, Hasta, "
        "Importar) "
        "select 6, IdTipoReg, IdCampo, Desde + 1, Hasta + 1, Importar from Importacion_Fmt_Campos "
        "where IdFormato = 1");
    // The format moves to the local database under PrimerIdUsuario and leaves the catalogue.
    // Neither catalogue table may keep a modifiable format or fields of id 6.
    formatos.MigrarDesdeCatalogo();
    formatos.MigrarDesdeCatalogo(); // a second start finds nothing more to move
    const QList<FormatoImpExp> lista = formatos.Listar(1);
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista.at(1).IdFmt, ClsFormatos::PrimerIdUsuario);
    EXPECT_TRUE(lista.at(1).Modificable);
    const FormatoImpExp viejo = *formatos.Cargar(ClsFormatos::PrimerIdUsuario);
    EXPECT_EQ(viejo.FmtFechas, "mm/dd/yyyy");
    EXPECT_EQ(viejo.LargoLinea(), 87);
    EXPECT_EQ(Valor("select count(*) from sis.Importacion_Fmt where Modificable <> 0").toInt(), 0);
    EXPECT_EQ(Valor("select count(*) from sis.Importacion_Fmt_Campos where IdFormato = 6").toInt(),
              0);
}

TEST_F(Formatos, ExportarEImportarDevuelveLasMismasFilas) {
    // Of the two retention lines only one must load, so each later export holds exactly one row.
    ASSERT_TRUE(
        Importar(1, Lineas({LineaRet{}.Texto(),
                            LineaRet{.constancia = "0105000000002", .importe = "-1,5"}.Texto()}))
            .Cargadas == 1);
    // A cancelled perception (type 4) loaded from a ';'-delimited line.
    ASSERT_EQ(
        Importar(4, "05/03/2005;" + SujetoB.toLatin1() + ";12,34;01/02/2005;1;A;00011\r\n", true)
            .Cargadas,
        1);
    // Each export goes to the same file, which is overwritten on every pass; the table is emptied
    // before reading it back.
    for (const bool delimitado : {false, true}) {
        for (const long tipo : {1L, 4L}) {
            clsImport param(ctx.Sistema, tipo);
            ProcesoExportacion exportar(param);
            const QString archivo = carpeta.Raiz() + "/salida.txt";
            // Export always uses the standard format for the type, so a fixed-width line must
            // equal the LineaRet text it was built from.
            const ResultadoExportacion r = exportar.Exportar(Estandar(tipo), delimitado, archivo);
            ASSERT_TRUE(r.Exito) << r.Texto.toStdString() << r.Error.toStdString();
            EXPECT_EQ(r.Texto, "Exportación terminada exitosamente");
            QFile f(archivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray contenido = f.readAll();
            // Every record ends in CRLF, the last one included.
            EXPECT_TRUE(contenido.endsWith("\r\n"));
            if (!delimitado && tipo == 1) {
                EXPECT_EQ(contenido, LineaRet{}.Texto().toLatin1() + "\r\n");
            }
            if (delimitado && tipo == 4) {
                // Delimited export puts a ';' after the last field, which the input line lacked.
                EXPECT_EQ(contenido,
                          "05/03/2005;" + SujetoB.toLatin1() + ";12,34;01/02/2005;1;A;00011;\r\n");
            }
            // Reading the file back into an empty declaration gives the same rows.
            const QString tabla = clsImport::TablaImportacion.at(tipo);
            Sql(QString("delete from %1").arg(tabla));
            const ResultadoImportacion vuelta = Importar(tipo, contenido, delimitado);
            EXPECT_EQ(vuelta.Cargadas, 1) << vuelta.Texto.toStdString();
        }
    }
    // After all four round trips the tables still hold the original values. "12,34" is kept as
    // 123400, that is with four implied decimals.
    EXPECT_EQ(Valor("select Importe from DedRetenciones").toLongLong(), 300000);
    EXPECT_EQ(
        Valor("select MontoAnulado || '|' || FechaPer from DedPercepcionesAnuladas").toString(),
        "123400|2005-02-01");
}

TEST_F(Formatos, UnaExportacionFallidaNoTocaElArchivoExistente) {
    ASSERT_EQ(Importar(1, Lineas({LineaRet{}.Texto()})).Cargadas, 1);
    // A file with known content stands in the target path before the export starts.
    const QString archivo = Archivo("contenido previo", "previo.txt");
    clsImport param(ctx.Sistema, 1);
    ProcesoExportacion exportar(param);
    // Progress is reported after every line and always asks to stop, so the export is cancelled at
    // its first line.
    exportar.CadaLineas = 1;
    exportar.Progreso = [](long) { return false; };
    EXPECT_TRUE(exportar.Exportar(Estandar(1), false, archivo).Cancelada);
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The earlier content must still be there byte for byte, so a cancelled export never truncated
    // the target.
    EXPECT_EQ(f.readAll(), "contenido previo");
}

} // namespace

namespace {

TEST_F(Formatos, LosClientesSeExportanConSuDomicilioYVuelvenIguales) {
    // Starts with no clients, so only the two imported ones are exported.
    Sql("delete from EmpProClie");
    // The second client has an empty address; after the round trip its street number and province
    // come back as 0.
    const QByteArray clientes =
        "20111111112;Gómez, Ana;1;;0;Mitre;123;A;2;B;S1;Centro;Villa Serena;5500;16\r\n"
        "27111111117;Pérez;0;12345679;0;;;;;;;;;;\r\n";
    ASSERT_EQ(Importar(5, clientes, true).Cargadas, 2);
    clsImport param(ctx.Sistema, 5);
    ProcesoExportacion exportar(param);
    const QString archivo = carpeta.Raiz() + "/clientes.txt";
    ASSERT_TRUE(exportar.Exportar(Estandar(5), false, archivo).Exito);
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray plano = f.readAll();
    // Fixed-width client records measure 220 bytes each with their line ending, so two make 440.
    EXPECT_EQ(plano.size(), 2 * 220);
    EXPECT_TRUE(plano.contains("G\xF3mez, Ana")); // the Windows code page
    Sql("delete from EmpProClie");
    // Addresses are deleted too, so the join below sees only what the re-import created.
    Sql("delete from Domicilios");
    // The plain file is read back with the fixed layout, not the delimited one it was first loaded
    // from.
    const ResultadoImportacion vuelta = Importar(5, plano);
    EXPECT_EQ(vuelta.Cargadas, 2) << vuelta.Texto.toStdString();
    // Joining clients to addresses by client code shows that each client got its address back,
    // ordered by CUIT.
    EXPECT_EQ(Valor("select group_concat(x, '|') from (select ApellidoYNombre || ',' || Calle || "
                    "',' || Numero || ',' || "
                    "Torre || ',' || CodPostal || ',' || CodProvincia as x from EmpProClie join "
                    "Domicilios on "
                    "CodReferencia = CodClieProv order by CuitProv)")
                  .toString(),
              "Gómez, Ana,Mitre,123,A,5500,16|Pérez,,0,,,0");
}

} // namespace
