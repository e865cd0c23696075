/*
 * Tests the batch "retencion" commands (agregar, lista, eliminar) against a program folder whose
 * local database is filled by hand. The fixture fixes the clock and inserts the agent, a
 * declaration of 03/2005 with code 1 and one subject. The tests then run command lines through
 * Correr and check the status, the output and the DedRetenciones rows. A valid line is built by
 * Linea, and Con changes one option of it. Each refusal must leave the table empty. Per-act agents
 * must get a constancia number from the system.
 */
#include "lote/LoteAgente.h"

#include "common/Reloj.h"
#include "db/Consultas.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace {
// The subject's CUIT. It is inserted as CuitProv in SetUp and passed with --cuit, so agregar
// resolves it to subject code 7.
const QString Sujeto = QStringLiteral("20333333334");

// A program folder with a retention declaration of 03/2005 (code 1) and one subject.
class LoteRetencion : public LoteAgente {
protected:
    void SetUp() override {
        // The clock is fixed in April 2005, after the declared period 03/2005, so dates and
        // constancias are checked against a fixed day.
        Reloj::Fijar(QDateTime(QDate(2005, 4, 10), QTime(9, 0)));
        // Run before any insert, because the inserts below go into the database this run leaves
        // behind. With no declaration 1 yet, the command is refused.
        ASSERT_EQ(Correr({"retencion", "lista", "--dj", "1"}).Estado, LoteRechazado);
        // The agent gets general data both under code 0 and under the declaration's code 1. The
        // per-act test changes only the CodDJ 1 row.
        for (int dj : {0, 1})
            Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, SedeDependencia, "
                "ModalidadPago, OrganismoEstado) values (?, ?, 1, 1, 0, 0)",
                {Agente, dj});
        // The declaration itself: code 1, year 2005, month 3, sequence 0, TipoDJ 1.
        Sql("insert into DJDatos (CUIT, CodDJ, Año, mes, Secuencia, TipoDJ, SinMovimiento) "
            "values (?, 1, 2005, 3, 0, 1, 0)",
            {Agente});
        // The subject is registered under CodDJ 0 with code 7. That code is what
        // DedRetenciones.CodClienteProv must hold after agregar.
        Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, "
            "SituacionIB, NroIB, EsConvenio) values (?, 0, 7, 'Sujeto', ?, 0, '12345678', 0)",
            {Agente, Sujeto});
    }
    // Counts the stored retention lines. Every refusal case ends by checking that this count is
    // still 0.
    qlonglong Lineas() { return Sql("select count(*) from DedRetenciones").toLongLong(); }

    // The constancia is always the last option, so dropping the last two items of the list removes
    // it. PerActAgentsGetTheNextNumber relies on this.
    static QStringList Linea(const QString& fecha, const QString& constancia) {
        return {
            "retencion", "agregar", "--dj",          "1",       "--concepto",        "2",
            "--fecha",   fecha,     "--comprobante", "4",       "--nro-comprobante", "55",
            "--cuit",    Sujeto,    "--base",        "1000.50", "--constancia",      constancia};
    }
    // The valid line of 10/03/2005 with one option set to another value (added when missing).
    static QStringList Con(const QString& opcion, const QString& valor) {
        QStringList args = Linea("10/03/2005", "0105000000001");
        // If the option is found, its value is the next item. If not, the option and its value are
        // appended at the end.
        const qsizetype i = args.indexOf(opcion);
        if (i < 0)
            args << opcion << valor;
        else
            args[i + 1] = valor;
        return args;
    }
};

TEST_F(LoteRetencion, AgregarStoresTheProposedAmountAndListaShowsIt) {
    const ResultadoLote r = Correr(Linea("10/03/2005", "0105000000001"));
    ASSERT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    // On success agregar prints the new line's code; here that code is 1, the first line.
    EXPECT_EQ(r.Salida, "1\n");
    // Concept 2, direct subject: 3 % of 1.000,50 is 30,015, stored to the cent as the screen's
    // arrow copies it.
    EXPECT_EQ(Sql("select Alicuota || '|' || Importe || '|' || BaseRetencion || '|' || "
                  "CodClienteProv from DedRetenciones")
                  .toString(),
              "3.0|300200|10005000|7");

    const ResultadoLote lista = Correr({"retencion", "lista", "--dj", "1"});
    EXPECT_EQ(lista.Estado, LoteHecho);
    // The listing shows the date in ISO form and the amount to two decimals: 30.015 rounded gives
    // 30.02.
    EXPECT_EQ(lista.Salida, "1\t2005-03-10\t0105000000001\t" + Sujeto + "\t30.02\n");

    // Deleting the code printed by agregar empties the table again.
    EXPECT_EQ(Correr({"retencion", "eliminar", "--dj", "1", "--codigo", "1"}).Estado, LoteHecho);
    EXPECT_EQ(Lineas(), 0);
}

TEST_F(LoteRetencion, AScreenCheckRefusesAndWritesNothing) {
    struct Caso {
        QStringList args;
        QString mensaje;
    };
    const QList<Caso> casos{
        {Linea("01/04/2005", "0105000000001"),
         "La fecha de la retención debe estar comprendida en el período que declara"},
        {Linea("10/03/2005", "0106000000001"),
         "Los caracteres del 3 al 4 del número de constancia se deben corresponder con el año de "
         "la DJ ingresada"},
        {Linea("10/03/2005", ""), "Debe ingresar el número de constancia"},
        // What the screen's fields refuse as they are typed.
        {Con("--base", "-100000"), "La base no puede ser negativa"},
        {Con("--base", "1,005"), "La base no puede tener más de dos decimales"},
        {Con("--alicuota", "-3"), "La alícuota no puede ser negativa"},
        {Con("--alicuota", "1.755"), "La alícuota no puede tener más de dos decimales"},
        {Con("--importe", "-30"), "El importe no puede ser negativo"},
        {Con("--importe", "30,015"), "El importe no puede tener más de dos decimales"},
        {Con("--nro-comprobante", "55-A"), "El número de comprobante debe contener sólo dígitos"},
        {Linea("10/03/2005", "0105ABCDEFGHI"),
         "El número de constancia debe contener sólo dígitos"},
    };
    // Every case must be refused, print nothing and name its own message. A case only adds to the
    // checks; it is never skipped.
    for (const Caso& c : casos) {
        const ResultadoLote r = Correr(c.args);
        EXPECT_EQ(r.Estado, LoteRechazado) << c.mensaje.toStdString();
        EXPECT_TRUE(r.Errores.contains(c.mensaje)) << r.Errores.toStdString();
        EXPECT_TRUE(r.Salida.isEmpty());
    }
    EXPECT_EQ(Lineas(), 0);

    // A line missing required options is a usage error. It is not a refusal, so it is kept apart
    // from the cases above.
    const ResultadoLote uso =
        Correr({"retencion", "agregar", "--dj", "1", "--fecha", "2005-03-10"});
    EXPECT_EQ(uso.Estado, LoteUsoIncorrecto);
    const ResultadoLote otra = Correr({"retencion", "lista", "--dj", "9"});
    EXPECT_EQ(otra.Estado, LoteRechazado);
    EXPECT_TRUE(otra.Errores.contains("No existe la declaración jurada 9"));
}

TEST_F(LoteRetencion, PerActAgentsGetTheNextNumber) {
    // With both fields set to 1 on the declaration's row, the agent counts as per-act. Agregar
    // must then refuse a constancia given on the command line.
    Sql("update EmpGenerales set ModalidadPago = 1, OrganismoEstado = 1 where CodDJ = 1");
    QStringList args = Linea("10/03/2005", "0105000000001");
    const ResultadoLote refusal = Correr(args);
    EXPECT_EQ(refusal.Estado, LoteRechazado);
    EXPECT_TRUE(refusal.Errores.contains("el número de constancia lo asigna el sistema"));
    EXPECT_EQ(Lineas(), 0);

    // Drops "--constancia" and its value, which Linea puts last.
    args = args.mid(0, args.size() - 2);
    ASSERT_EQ(Correr(args).Estado, LoteHecho);
    ASSERT_EQ(Correr(args).Estado, LoteHecho);
    // Two successive agregar runs take consecutive numbers. Both numbers start with 0105, the
    // pattern that matches the 2005 declaration.
    EXPECT_EQ(Sql("select group_concat(NroConstancia) from DedRetenciones").toString(),
              "0105000000001,0105000000002");
    // After handing out numbers 1 and 2, the config row's Valor3 ends at 3.
    EXPECT_EQ(Sql("select Valor3 from Config where CodConfig = 'ConstanciaRetenc'").toString(),
              "3");
}

} // namespace
