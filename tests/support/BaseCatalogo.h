#pragma once

#include "common/Reloj.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"

#include <gtest/gtest.h>

// A local database built from the catalogue in a fresh program folder, opened on a context with
// the agent 30712345671 current; the clock is set free again after each test. Fixtures of rules
// and screens that work on the database derive from it.
class BaseCatalogo : public ::testing::Test {
protected:
    static inline const QString Agente = QStringLiteral("30712345671");
    static inline const QString OtroAgente = QStringLiteral("20123456786");

    void SetUp() override {
        ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), mensajes))
            << mensajes.Ultimo().toStdString();
        ASSERT_TRUE(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base).isEmpty());
        ASSERT_TRUE(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()).isEmpty());
        ctx.Zaho.Cuit = Agente;
    }
    void TearDown() override { Reloj::Fijar({}); }

    void Sql(const QString& sql, const QVariantList& valores = {}) {
        Consultas::Ejecutar(ctx.Base, sql, valores);
    }
    qlonglong Cuenta(const QString& sql, const QVariantList& valores = {}) {
        return Consultas::Valor(ctx.Base, sql, valores).toLongLong();
    }

    CarpetaPrueba carpeta;
    clsMsgBoxGrabado mensajes;
    Contexto ctx{mensajes};
};
