#include "base_ddjj.h"

#include "db/ErrorBase.h"
#include "declarations/ClsOperDJ.h"

class OperDJ : public BaseDDJJ {
protected:
    // Declaration 1 of the agent with a retention, a partial payment, a branch and an address;
    // the same codes for another agent, which nothing may touch.
    void Fuente() {
        for (const QString& cuit : {Agente, OtroAgente}) {
            DJ(1, 2005, 2, 0, 1, cuit);
            Retencion(1, 1, cuit);
            Retencion(1, 2, cuit);
            Generales(1, 1, cuit);
        }
        PagoParcial(1);
        Sql("insert into EmpSucursales (CUIT, CodDJ, CodSucursal, Numero) values (?, 1, 1, 7)",
            {Agente});
        Sql("insert into Domicilios (CUIT, CodDJ, \"CodDueño\", CodReferencia, CodDomicilio, "
            "Calle) values (?, 1, 2, 1, 1, 'Mitre')",
            {Agente});
    }
    // Rows of one declaration of the agent in `tabla`, without CodDJ, sorted.
    QStringList Filas(const QString& tabla, long codDJ) {
        const QString campos = ClsOperDJ::TraerTodosCampos(ctx.Base, tabla, {"coddj"});
        QSqlQuery q = Consultas::Ejecutar(
            ctx.Base, "select " + campos + " from " + tabla + " where CUIT = ? and CodDJ = ?",
            {Agente, qlonglong(codDJ)});
        QStringList filas;
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
                v << q.value(i).toString();
            filas << v.join('|');
        }
        filas.sort();
        return filas;
    }
};

TEST_F(OperDJ, FindsTheTablesWithCodDJAtRunTimeAndListsTheirFields) {
    const QStringList tablas = ClsOperDJ::TablasConCodDJ(ctx.Base);
    for (const char* t : {"EmpGenerales", "Domicilios", "DJDatos", "DedRetenciones",
                          "DJPagosParciales", "VolMultas"})
        EXPECT_TRUE(tablas.contains(t)) << t;
    EXPECT_FALSE(tablas.contains("Config"));
    // A table added after the program was written is found too.
    Sql("create table Nueva (CUIT text, coddj integer, Dato text)");
    EXPECT_TRUE(ClsOperDJ::TablasConCodDJ(ctx.Base).contains("Nueva"));

    EXPECT_EQ(ClsOperDJ::TraerTodosCampos(ctx.Base, "DJDatos", {"CODDJ", "fcreacion"}),
              "\"CUIT\", \"Año\", \"mes\", \"Secuencia\", \"TipoDJ\", \"SinMovimiento\"");
    EXPECT_TRUE(ClsOperDJ::TieneCampo(ctx.Base, "Domicilios", "coddueño"));
    EXPECT_FALSE(ClsOperDJ::TieneCampo(ctx.Base, "Domicilios", "CodDJX"));
    EXPECT_FALSE(ClsOperDJ::TieneCampo(ctx.Base, "NoExiste", "CodDJ"));
}

TEST_F(OperDJ, CopyCarriesEveryTableUnderTheNewCodeAndStampsTheDeclaration) {
    Fuente();
    Sql("create table Nueva (CUIT text, Dato text, CodDJ integer)");
    Sql("insert into Nueva values (?, 'x', 1)", {Agente});
    Reloj::Fijar(QDateTime(QDate(2005, 3, 11), QTime(8, 15, 5)));

    ClsOperDJ::CopiarDJ(1, 5, Agente, ctx.Base, 1);

    for (const char* t : {"DedRetenciones", "EmpGenerales", "EmpSucursales", "Domicilios", "Nueva"})
        EXPECT_EQ(Filas(t, 5), Filas(t, 1)) << t;
    EXPECT_EQ(Filas("DedRetenciones", 5).size(), 2);
    // A partial payment would lock the copy's lines: it arrives as a payment on account of the
    // capital it paid, on its date, and the source keeps it.
    EXPECT_TRUE(Filas("DJPagosParciales", 5).isEmpty());
    EXPECT_EQ(Filas("DJPagosParciales", 1).size(), 1);
    EXPECT_EQ(Cuenta("select count(*) from DJPagosaCuenta where CUIT = ? and CodDJ = 5 and "
                     "FechaPago = '2005-04-20' and Importe = 10000",
                     {Agente}),
              1);
    EXPECT_EQ(Cuenta("select count(*) from DJPagosaCuenta where CodDJ <> 5"), 0);
    EXPECT_EQ(Cuenta("select count(*) from DJDatos where CUIT = ? and CodDJ = 5 and "
                     "\"Año\" = 2005 and mes = 2 and TipoDJ = 1 and Secuencia = 1 and "
                     "FCreacion = '2005-03-11 08:15:05'",
                     {Agente}),
              1);
    // The source keeps its own stamp and sequence; the other agent gets nothing.
    EXPECT_EQ(Cuenta("select Secuencia from DJDatos where CUIT = ? and CodDJ = 1", {Agente}), 0);
    EXPECT_EQ(Cuenta("select count(*) from DedRetenciones where CUIT = ?", {OtroAgente}), 2);
    EXPECT_EQ(Cuenta("select count(*) from DJDatos where CUIT = ?", {OtroAgente}), 1);
}

TEST_F(OperDJ, DeleteRemovesTheDeclarationFromEveryTableAndNothingElse) {
    Fuente();
    DJ(2, 2005, 1, 0, 1);
    Retencion(2, 3);
    ClsOperDJ::EliminarDJTablas(ctx.Base, 1, Agente);
    for (const QString& t : ClsOperDJ::TablasConCodDJ(ctx.Base))
        EXPECT_EQ(Cuenta("select count(*) from " + createdb::Identificador(t) +
                             " where CUIT = ? and CodDJ = 1",
                         {Agente}),
                  0)
            << t.toStdString();
    EXPECT_EQ(Cuenta("select count(*) from DedRetenciones where CUIT = ? and CodDJ = 2", {Agente}),
              1);
    EXPECT_EQ(Cuenta("select count(*) from EmpGenerales where CUIT = ? and CodDJ = 0", {Agente}),
              1);
    EXPECT_EQ(
        Cuenta("select count(*) from DedRetenciones where CUIT = ? and CodDJ = 1", {OtroAgente}),
        2);
    EXPECT_EQ(Cuenta("select count(*) from DJDatos where CUIT = ?", {OtroAgente}), 1);
}

// A table that refuses the change, made the last one visited so that every other table has
// already been changed when the failure comes.
TEST_F(OperDJ, AFailureHalfWayLeavesTheDatabaseAsItWas) {
    Fuente();
    Sql("create table Ultima (CUIT text, CodDJ integer, Dato text)");
    Sql("insert into Ultima values (?, 1, 'x')", {Agente});
    Sql("create trigger NoInserta before insert on Ultima begin "
        "select raise(abort, 'tabla bloqueada'); end");
    Sql("create trigger NoBorra before delete on Ultima begin "
        "select raise(abort, 'tabla bloqueada'); end");
    ASSERT_EQ(ClsOperDJ::TablasConCodDJ(ctx.Base).last(), "Ultima");
    const QStringList antes = Foto();

    EXPECT_THROW(ClsOperDJ::CopiarDJ(1, 5, Agente, ctx.Base, 1), ErrorBase);
    EXPECT_EQ(Foto(), antes);
    EXPECT_THROW(ClsOperDJ::EliminarDJTablas(ctx.Base, 1, Agente), ErrorBase);
    EXPECT_EQ(Foto(), antes);
}
