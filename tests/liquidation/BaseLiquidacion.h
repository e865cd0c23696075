/*
 * Sets up liquidation tests on a fresh local database: SetUp creates and migrates it from the
 * catalogue, opens and links it, sets the agent in the context, fixes the clock, inserts one
 * declaration and its general data, and makes that declaration current. Tests then add rows with
 * Declaracion and Fila and count the results with FilasLiquidacion. Importe values are built from
 * decimal text with M.
 */
#pragma once

#include "common/Importe.h"
#include "common/Reloj.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"

#include <gtest/gtest.h>

// An exact amount from its decimal digits ("1234.5678").
inline Importe M(const char* texto) {
    // The text is read with '.' as the decimal separator, whatever the locale.
    return *Importe::LeerDecimal(QString::fromLatin1(texto), QLatin1Char('.'));
}

// A local database from the catalogue with the agent 30712345671, its general data and one
// declaration of March 2005 (CodDJ 5) current; detail rows are written straight with SQL.
class BaseLiquidacion : public ::testing::Test {
protected:
    static inline const QString Agente = QStringLiteral("30712345671");
    static inline const QString OtroAgente = QStringLiteral("20123456786");
    static constexpr long CodDJ = 5;

    // The order is required: the database must exist and be linked before any insert, and Actual
    // runs last, after the DJDatos row for CodDJ has been written.
    void SetUp() override {
        ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), mensajes))
            << mensajes.Ultimo().toStdString();
        // Abrir and VinculoTodo return an empty text on success and the error text otherwise.
        ASSERT_TRUE(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base).isEmpty());
        ASSERT_TRUE(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()).isEmpty());
        ctx.Zaho.Cuit = Agente;
        ctx.Zaho.Descripcion = QStringLiteral("Molinos D'Amico S.A.");
        // A Friday; the declaration's due month is April 2005.
        Reloj::Fijar(QDateTime(QDate(2005, 4, 8), QTime(10, 0)));
        Declaracion(CodDJ, 1);
        Generales();
        Actual(CodDJ);
    }
    void TearDown() override { Reloj::Fijar({}); }

    // Año is quoted because of the ñ in its name. Each declaration gets the same fixed creation
    // date and SinMovimiento 0.
    void Declaracion(long codDJ, long tipoDJ, long secuencia = 0, long año = 2005, long mes = 3) {
        Consultas::Ejecutar(ctx.Base,
                            "insert into DJDatos (CUIT, CodDJ, \"Año\", mes, Secuencia, TipoDJ, "
                            "FCreacion, SinMovimiento) values (?, ?, ?, ?, ?, ?, '2005-04-01', 0)",
                            {Agente, qlonglong(codDJ), qlonglong(año), qlonglong(mes),
                             qlonglong(secuencia), qlonglong(tipoDJ)});
    }
    // The general data are stored under CodDJ 0, not under the declaration's code.
    void Generales() {
        Consultas::Ejecutar(ctx.Base,
                            "insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, "
                            "NroInscripcionRetencion, NroInscripcionPercepcion, FirApellido, "
                            "FirNombre, FirCaracterDe, FirTipoDocumento, FirNroDocumento, FirCUIT) "
                            "values (?, 0, 3, '901234567', '907654321', 'Pérez', 'Ana', 5, 1, "
                            "'20111222', '27201112223')",
                            {Agente});
    }
    void Actual(long codDJ) {
        ctx.Sistema.CodDJ = codDJ;
        ctx.Sistema.CargarDJDesdeCodDJ();
    }
    // One row of a money table of the declaration (the amount in ten-thousandths).
    void Fila(const char* tabla, const char* columna, const Importe& monto, long codDJ = CodDJ,
              const QString& cuit = Agente) {
        // Only the table and column names are put into the SQL text; the CUIT, code and amount are
        // bound as parameters.
        Consultas::Ejecutar(ctx.Base,
                            QStringLiteral("insert into %1 (CUIT, CodDJ, %2) values (?, ?, ?)")
                                .arg(QLatin1String(tabla), QLatin1String(columna)),
                            {cuit, qlonglong(codDJ), monto.ABase()});
    }
    long FilasLiquidacion() {
        // Counts every DJLiquidacion row, whatever its agent or declaration.
        return long(Consultas::Valor(ctx.Base, "select count(*) from DJLiquidacion").toLongLong());
    }

    CarpetaPrueba carpeta;
    clsMsgBoxGrabado mensajes;
    // `ctx` is declared after `mensajes` and is built from it, so this member order must be kept.
    Contexto ctx{mensajes};
};
