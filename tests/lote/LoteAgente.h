#pragma once

#include "lote/EjecucionLote.h"

#include "common/Reloj.h"
#include "db/Consultas.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

// A test program folder that kestal-lote runs on for one agent: each run, the statements that
// prepare or inspect its local database (on a connection of their own, closed before the next
// run), and the clock put back after each test.
class LoteAgente : public ::testing::Test {
protected:
    static inline const QString Agente = QStringLiteral("30712345671");

    void TearDown() override { Reloj::Fijar({}); }

    ResultadoLote Correr(const QStringList& args) {
        return CorrerLote(carpeta, QStringList{Agente} + args);
    }
    // Runs one statement and returns the first value it selects, if any.
    QVariant Sql(const QString& sql, const QVariantList& valores = {}) {
        QVariant v;
        QString conexion;
        {
            QSqlDatabase db = CarpetaPrueba::Abrir(carpeta.BaseLocal());
            conexion = db.connectionName();
            v = Consultas::Valor(db, sql, valores);
            db.close();
        }
        QSqlDatabase::removeDatabase(conexion);
        return v;
    }
    // The general data of a retention agent with its inscription number and signatory, as the
    // printed forms need them.
    void DatosGeneralesConFirmante() {
        Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, NroInscripcionRetencion, "
            "FirApellido, FirNombre, FirCaracterDe, FirTipoDocumento, FirNroDocumento) values "
            "(?, 0, 1, '901234567', 'Pérez', 'Ana', 8, 1, '20111222')",
            {Agente});
    }

    CarpetaPrueba carpeta;
};
