/*
 * Exercises the dj verbs nueva, copiar, eliminar and lista through in-process runs on one agent's
 * folder, then checks the local database with direct SQL. In SetUp the first run has to come
 * before any Sql call, because that run creates the database the inserts write into. Every refusal
 * is checked twice: the exit state and message, and row counts that stay as they were.
 */
#include "lote/LoteAgente.h"

#include "common/Reloj.h"
#include "db/Consultas.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

// A program folder whose local database already holds the agent's general data and signatory
// (a retention agent only), with the clock on 10/03/2005.
class LoteDJ : public LoteAgente {
protected:
    void SetUp() override {
        // With the clock in March 2005, 2005-03 is the latest period accepted, so 200504 is
        // refused below.
        Reloj::Fijar(QDateTime(QDate(2005, 3, 10), QTime(9, 0)));
        ASSERT_EQ(Correr({"dj", "lista"}).Estado, LoteHecho); // creates the local database
        // The CodDJ 0 row holds the agent's general data; with CodTipoAgente 1 the agent is only a
        // retention agent, which is why a percepción declaration is refused below.
        Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, SedeDependencia, FirApellido) "
            "values (?, 0, 1, 1, 'Pérez')",
            {Agente});
    }
    qlonglong Declaraciones() { return Sql("select count(*) from DJDatos").toLongLong(); }
};

TEST_F(LoteDJ, NuevaPrintsTheNewCodeAndStoresTheSequence) {
    const ResultadoLote r =
        Correr({"dj", "nueva", "--periodo", "200502", "--tipo", "retencion", "--secuencia", "12"});
    EXPECT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    // "1" is the code of the first declaration. The check on EmpGenerales shows nueva also writes
    // a general data row under CodDJ 1, next to the CodDJ 0 one.
    EXPECT_EQ(r.Salida, "1\n");
    EXPECT_EQ(
        Sql("select Secuencia from DJDatos where CUIT = ? and CodDJ = 1", {Agente}).toLongLong(),
        12);
    EXPECT_EQ(Sql("select count(*) from EmpGenerales where CodDJ = 1").toLongLong(), 1);
}

TEST_F(LoteDJ, NuevaRefusedByAScreenCheckWritesNothing) {
    struct Caso {
        QStringList args;
        const char* mensaje;
    };
    // The cases are a period before 03-2004, a percepción declaration for a retention-only agent,
    // and a period after the clock's 2005-03. The double space in the last message is matched
    // exactly as printed.
    const Caso casos[] = {
        {{"--periodo", "200402", "--tipo", "retencion"},
         "El período no puede ser anterior al 03-2004"},
        {{"--periodo", "200502", "--tipo", "percepcion"},
         "Para ingresar una DJ de Percepción debe estar registrado como Agente de Percepción en "
         "Datos Generales"},
        {{"--periodo", "200504", "--tipo", "retencion"},
         "El período no puede ser mayor al  2005-03"},
    };
    for (const Caso& c : casos) {
        const ResultadoLote r = Correr(QStringList{"dj", "nueva"} + c.args);
        EXPECT_EQ(r.Estado, LoteRechazado) << c.mensaje;
        EXPECT_TRUE(r.Errores.contains(c.mensaje)) << r.Errores.toStdString();
        EXPECT_TRUE(r.Salida.isEmpty());
    }
    // After three refusals there is still no declaration and only the CodDJ 0 general row, so a
    // failed check writes nothing.
    EXPECT_EQ(Declaraciones(), 0);
    EXPECT_EQ(Sql("select count(*) from EmpGenerales").toLongLong(), 1);

    // Month 13 is not a valid period, so it is rejected as a usage error rather than refused by a
    // check.
    const ResultadoLote uso = Correr({"dj", "nueva", "--periodo", "200513", "--tipo", "retencion"});
    EXPECT_EQ(uso.Estado, LoteUsoIncorrecto);
}

TEST_F(LoteDJ, CopiarPrintsTheNewCodeOrRefusesAnExistingSequence) {
    ASSERT_EQ(Correr({"dj", "nueva", "--periodo", "200502", "--tipo", "retencion"}).Estado,
              LoteHecho);
    // A retention line on declaration 1 shows whether copiar carries detail rows into the new
    // declaration.
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Importe) values (?, 1, 1, 10000)",
        {Agente});

    // Declaration 1 has sequence 0, so sequence 1 is new; the copy gets code 2 and its own
    // retention row.
    const ResultadoLote r = Correr({"dj", "copiar", "--dj", "1", "--secuencia", "1"});
    EXPECT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    EXPECT_EQ(r.Salida, "2\n");
    EXPECT_EQ(Sql("select count(*) from DedRetenciones where CodDJ = 2").toLongLong(), 1);

    // Sequence 1 for this period now exists as declaration 2, so a second copy is refused and the
    // counts stay at 2 declarations and 2 retention lines.
    const ResultadoLote otra = Correr({"dj", "copiar", "--dj", "1", "--secuencia", "1"});
    EXPECT_EQ(otra.Estado, LoteRechazado);
    EXPECT_TRUE(otra.Errores.contains("La declaración jurada que intenta agregar ya existe."));
    EXPECT_TRUE(otra.Salida.isEmpty());
    EXPECT_EQ(Declaraciones(), 2);
    EXPECT_EQ(Sql("select count(*) from DedRetenciones").toLongLong(), 2);
}

TEST_F(LoteDJ, AnAddressEditTheProgramLeftHalfWayIsUndoneBeforeARunReadsAddresses) {
    ASSERT_EQ(Correr({"dj", "nueva", "--periodo", "200502", "--tipo", "retencion"}).Estado,
              LoteHecho);
    const auto domicilio = [&](long codDJ, const char* calle) {
        Sql("insert into Domicilios (CUIT, CodDJ, \"CodDueño\", CodReferencia, CodDomicilio, "
            "CodTipoDomicilio, Calle, Numero, Localidad, CodPostal, CodProvincia) values "
            "(?, ?, 2, 1, 1, 0, ?, 100, 'Villa Serena', '5500', 16)",
            {Agente, qlonglong(codDJ), calle});
    };
    // The program was killed while a branch address of declaration 1 was being edited: the
    // scratch copy holds the confirmed street, the real row the unconfirmed one.
    domicilio(1, "Sin confirmar");
    // CodDJ -2 holds the scratch copy of declaration 1's address.
    domicilio(-2, "Confirmada");
    // This Config row marks the edit as pending; the run must leave no CodConfig matching
    // "CopiaDomicilios%".
    Sql("insert into Config (CodConfig, Valor1, Valor2, Valor3) values (?, ?, '1', '1')",
        {"CopiaDomicilios2-" + Agente, Agente});

    const ResultadoLote r = Correr({"dj", "copiar", "--dj", "1", "--secuencia", "1"});
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    const auto calle = [&](long codDJ) {
        return Sql("select group_concat(Calle) from Domicilios where CUIT = ? and CodDJ = ?",
                   {Agente, qlonglong(codDJ)})
            .toString()
            .toStdString();
    };
    // Both declaration 1 and its new copy 2 show the confirmed street, so the scratch copy was
    // restored before copiar read the addresses. The -2 rows are gone: group_concat over no rows
    // gives null, which reads as "".
    EXPECT_EQ(calle(2), "Confirmada");
    EXPECT_EQ(calle(1), "Confirmada");
    EXPECT_EQ(calle(-2), "");
    EXPECT_EQ(Sql("select count(*) from Config where CodConfig like 'CopiaDomicilios%'").toInt(),
              0);
}

TEST_F(LoteDJ, EliminarRemovesTheDeclarationOrRefusesAnUnknownOne) {
    ASSERT_EQ(Correr({"dj", "nueva", "--periodo", "200502", "--tipo", "retencion"}).Estado,
              LoteHecho);
    const ResultadoLote desconocida = Correr({"dj", "eliminar", "--dj", "7"});
    EXPECT_EQ(desconocida.Estado, LoteRechazado);
    // Code 7 does not exist, so the refusal leaves the single declaration in place.
    EXPECT_TRUE(desconocida.Errores.contains("No existe la declaración jurada 7"));
    EXPECT_EQ(Declaraciones(), 1);

    const ResultadoLote r = Correr({"dj", "eliminar", "--dj", "1"});
    EXPECT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    EXPECT_EQ(Declaraciones(), 0);
    // Deleting declaration 1 also removes its CodDJ 1 general row but keeps the agent's CodDJ 0
    // row.
    EXPECT_EQ(Sql("select count(*) from EmpGenerales where CodDJ = 1").toLongLong(), 0);
    EXPECT_EQ(Sql("select count(*) from EmpGenerales where CodDJ = 0").toLongLong(), 1);
}

TEST_F(LoteDJ, ListaPrintsOneTabSeparatedLinePerDeclaration) {
    ASSERT_EQ(Correr({"dj", "nueva", "--periodo", "200502", "--tipo", "retencion"}).Estado,
              LoteHecho);
    ASSERT_EQ(
        Correr({"dj", "nueva", "--periodo", "200412", "--tipo", "retencion", "--secuencia", "3"})
            .Estado,
        LoteHecho);
    // Declaration 1 gets one retention row and one annulled row; declaration 2 gets none.
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion) values (?, 1, 1)", {Agente});
    Sql("insert into DedRetencionesAnuladas (CUIT, CodDJ, CodRetencion) values (?, 1, 1)",
        {Agente});
    const ResultadoLote r = Correr({"dj", "lista"});
    EXPECT_EQ(r.Estado, LoteHecho);
    // Lines follow the declaration code, not the period: 200412 comes second. The last column is 2
    // for declaration 1, which has the two rows inserted above, and 0 for declaration 2.
    EXPECT_EQ(r.Salida, "1\t200502\t0\t1\t2\n2\t200412\t3\t1\t0\n");
}
