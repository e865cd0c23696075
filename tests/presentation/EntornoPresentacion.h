/*
 * Test fixture for presentation tests. SetUp creates or migrates the local database from the
 * catalog, opens it in ctx.Base, links the catalog's tables and loads the agent's data into
 * ctx.Zaho; each step must succeed before the next. Declaracion inserts a DJDatos row and mirrors
 * the same values into ctx.Sistema, so the code under test sees that declaration as current.
 * TearDown unfixes the clock that a test may have fixed.
 */
#pragma once

#include "common/Reloj.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"

#include <QFile>
#include <gtest/gtest.h>

// A program folder with its local database, the agent 30712345671 loaded from the test host
// database, and helpers to insert the rows of a declaration directly.
class EntornoPresentacion : public ::testing::Test {
protected:
    static inline const QString Agente = QStringLiteral("30712345671");

    void SetUp() override {
        ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), mensajes))
            << mensajes.Ultimo().toStdString();
        ASSERT_TRUE(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base).isEmpty());
        ASSERT_TRUE(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()).isEmpty());
        ASSERT_TRUE(ctx.Zaho.Cargar(Agente, carpeta.Programa()));
        // Messages from setup are cleared so that each test sees only its own.
        mensajes.Limpiar();
    }
    void TearDown() override { Reloj::Fijar({}); }

    // Makes declaration `codDJ` current and gives it its DJDatos row.
    void Declaracion(long codDJ, long tipo, long año = 2005, long mes = 3, long secuencia = 0,
                     const QString& creacion = QStringLiteral("2005-04-02 14:25:36")) {
        Sql("insert into DJDatos (CUIT, CodDJ, \"Año\", mes, Secuencia, TipoDJ, FCreacion, "
            "SinMovimiento) values (?, ?, ?, ?, ?, ?, ?, 0)",
            {Agente, qlonglong(codDJ), qlonglong(año), qlonglong(mes), qlonglong(secuencia),
             qlonglong(tipo), creacion});
        ctx.Sistema.CodDJ = codDJ;
        ctx.Sistema.AñoDJ = año;
        ctx.Sistema.MesDJ = mes;
        ctx.Sistema.SecDJ = secuencia;
        ctx.Sistema.TipoDJ = tipo;
        // Type 1 is a retention declaration; any other type counts as a perception.
        ctx.Sistema.EsRetencion = tipo == 1;
        ctx.Sistema.EsPercepcion = tipo != 1;
    }

    void Sql(const QString& sql, const QVariantList& valores = {}) {
        Consultas::Ejecutar(ctx.Base, sql, valores);
    }

    static QByteArray Leer(const QString& ruta) {
        QFile f(ruta);
        // On failure it returns a marker text, so a failed read shows up in the comparison output.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se pudo leer>");
    }

    CarpetaPrueba carpeta;
    clsMsgBoxGrabado mensajes;
    // The context takes a reference to mensajes, which is declared above it and so is constructed
    // first.
    Contexto ctx{mensajes};
};
