#pragma once

#include "db/createdb.h"
#include "support/BaseCatalogo.h"

#include <QSqlQuery>
#include <QSqlRecord>

// A local database built from the catalogue, the agent 30712345671 current on the live register
// registered as a retention and perception agent, the clock fixed on 10/03/2005, and helpers to
// write declarations and read every table at once.
class BaseDDJJ : public BaseCatalogo {
protected:
    void SetUp() override {
        BaseCatalogo::SetUp();
        if (HasFatalFailure()) return;
        Reloj::Fijar(QDateTime(QDate(2005, 3, 10), QTime(9, 30)));
        Generales(3);
    }

    // The live register's general data with the agent kind (1 retention, 2 perception, 3 both).
    void Generales(long tipoAgente, long codDJ = 0, const QString& cuit = Agente) {
        Sql("delete from EmpGenerales where CUIT = ? and CodDJ = ?", {cuit, qlonglong(codDJ)});
        Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, SedeDependencia, FirApellido) "
            "values (?, ?, ?, 1, 'Pérez')",
            {cuit, qlonglong(codDJ), qlonglong(tipoAgente)});
    }
    void DJ(long codDJ, long año, long mes, long secuencia, long tipo,
            const QString& cuit = Agente) {
        Sql("insert into DJDatos (CUIT, CodDJ, \"Año\", mes, Secuencia, TipoDJ, FCreacion, "
            "SinMovimiento) values (?, ?, ?, ?, ?, ?, '2005-01-01 00:00:00', 0)",
            {cuit, qlonglong(codDJ), qlonglong(año), qlonglong(mes), qlonglong(secuencia),
             qlonglong(tipo)});
    }
    void Retencion(long codDJ, long codigo, const QString& cuit = Agente) {
        Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, "
            "NroConstancia, Importe, CodClienteProv) values (?, ?, ?, 1, '2005-03-02', ?, "
            "123450, 1)",
            {cuit, qlonglong(codDJ), qlonglong(codigo), QStringLiteral("C%1").arg(codigo)});
    }
    void PagoParcial(long codDJ) {
        Sql("insert into DJPagosParciales (CUIT, CodDJ, CodPagoParcial, FechaPago, MontoPagado) "
            "values (?, ?, 1, '2005-04-20', 10000)",
            {Agente, qlonglong(codDJ)});
    }
    void Actual(long codDJ) {
        ctx.Sistema.CodDJ = codDJ;
        ctx.Sistema.CargarDJDesdeCodDJ();
    }

    // Every row of every local table, as "table|v1|v2|..." in a stable order: a whole-database
    // picture to compare before and after an operation.
    QStringList Foto() {
        QStringList filas;
        QSqlQuery t = Consultas::Ejecutar(
            ctx.Base, "select name from main.sqlite_master where type = 'table' order by name");
        while (t.next()) {
            const QString tabla = t.value(0).toString();
            QSqlQuery q =
                Consultas::Ejecutar(ctx.Base, "select * from " + createdb::Identificador(tabla));
            while (q.next()) {
                QStringList v{tabla};
                for (int i = 0; i < q.record().count(); ++i)
                    v << q.value(i).toString();
                filas << v.join('|');
            }
        }
        filas.sort();
        return filas;
    }
};
