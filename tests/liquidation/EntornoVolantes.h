/*
 * Test fixture that builds a fresh local database from the catalogue in a test folder and links
 * it. It records the agent's general data, fixes the clock, then clears the message log so each
 * test sees only its own messages. Helpers run SQL on that database, read the agent, parse amounts
 * and create declarations. CrearDJ makes each new declaration current through Visitar, so later
 * reads follow the last one created.
 */
#pragma once

// A program folder with the local database built from the catalogue, the agent 30712345671 with
// its general data (retention and perception agent), and the clock fixed on Tuesday 10/03/2026
// at 09:30:15. Shared by the voucher and partial-payment tests.

#include "common/Reloj.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "liquidation/AgenteVolante.h"
#include "liquidation/ClsIntereses.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"

#include <gtest/gtest.h>

class EntornoVolantes : public ::testing::Test {
protected:
    static inline const QString Cuit = QStringLiteral("30712345671");
    static inline const QDate Hoy{2026, 3, 10};

    // ctx is built from mensaje in the initializer list; this relies on mensaje being declared
    // before ctx below, since members are constructed in declaration order.
    EntornoVolantes() : ctx(mensaje) {
        EXPECT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), mensaje));
        EXPECT_EQ(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base), QString());
        EXPECT_EQ(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()), QString());
        ctx.Zaho.Cuit = Cuit;
        ctx.Zaho.Descripcion = QStringLiteral("Comercial Andina S.A.");
        Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, NroInscripcionRetencion, "
            "NroInscripcionPercepcion) values (?, 0, 3, '901234567', '12345')",
            {Cuit});
        Reloj::Fijar(QDateTime(Hoy, QTime(9, 30, 15)));
        mensaje.Limpiar();
    }
    // An empty QDateTime replaces the moment fixed in the constructor, so the fixed time is not
    // carried into the next test.
    ~EntornoVolantes() override { Reloj::Fijar(QDateTime()); }

    void Sql(const QString& sql, const QVariantList& valores = {}) {
        Consultas::Ejecutar(ctx.Base, sql, valores);
    }
    QVariant Valor(const QString& sql, const QVariantList& valores = {}) {
        return Consultas::Valor(ctx.Base, sql, valores);
    }
    // The result of Leer is dereferenced without a check, so this presumes the general data row
    // inserted in the constructor is still there.
    AgenteVolante Agente() { return *AgenteVolante::Leer(ctx.Sistema, ctx.Zaho); }
    static QString Dia(const QDate& fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }
    // Same precondition: the text must parse as an amount, or the dereference has nothing to read.
    static Importe Monto(const char* texto) { return *Importe::Leer(QString::fromUtf8(texto)); }

    // A declaration of the agent; makes it current as the tree does.
    long CrearDJ(long año, long mes, long secuencia, long tipo, bool sinMovimiento = false) {
        // The new code is one above the largest in the table, so 1 on an empty table; the creation
        // stamp is a fixed literal, not the fixed clock.
        const long cod = Valor("select coalesce(max(CodDJ), 0) + 1 from DJDatos").toLongLong();
        Sql("insert into DJDatos (CUIT, CodDJ, Año, mes, Secuencia, TipoDJ, FCreacion, "
            "SinMovimiento) values (?, ?, ?, ?, ?, ?, '2026-02-03 14:05:09', ?)",
            {Cuit, qlonglong(cod), qlonglong(año), qlonglong(mes), qlonglong(secuencia),
             qlonglong(tipo), sinMovimiento ? 1 : 0});
        // Making the declaration current right away means every later Sql or Agente call works on
        // it until another is created or visited.
        Visitar(cod);
        return cod;
    }
    void Visitar(long codDJ) {
        ctx.Sistema.CodDJ = codDJ;
        ctx.Sistema.CargarDJDesdeCodDJ();
    }

    CarpetaPrueba carpeta;
    clsMsgBoxGrabado mensaje;
    Contexto ctx;
};
