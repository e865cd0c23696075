#pragma once

#include "lote/EjecucionLote.h"

#include "common/Reloj.h"
#include "db/Consultas.h"

#include <QDir>
#include <QFile>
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

    // The program folder the build assembled.
    static QString Dist() {
        return qEnvironmentVariableIsSet("KESTAL_DIST") ? qEnvironmentVariable("KESTAL_DIST")
                                                        : QStringLiteral(KESTAL_DIST);
    }
    // Copies the agency's components (encryption program, its public key, packing library) from
    // the built program folder; returns the name of the first one missing, or "".
    QString CopiarComponentesAgencia() {
        for (const char* archivo : {"cifrador", "clave_publica_agencia.hex", "libempaquetador.so"})
            if (!QFile::copy(QDir(Dist()).filePath(archivo),
                             QDir(carpeta.Programa()).filePath(archivo)))
                return QString::fromLatin1(archivo);
        return {};
    }
    // A retention declaration of March 2005 (CodDJ 5) with one line of 900,00 to client Gómez,
    // for an agent with its general data and signatory.
    void DeclaracionMarzo2005ConUnaLinea() {
        DatosGeneralesConFirmante();
        Sql("insert into DJDatos (CUIT, CodDJ, \"Año\", mes, Secuencia, TipoDJ) values "
            "(?, 5, 2005, 3, 0, 1)",
            {Agente});
        Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, "
            "SituacionIB, EsConvenio) values (?, 0, 1, 'Gómez', '20222222223', 0, 0)",
            {Agente});
        Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, "
            "NroConstancia, BaseRetencion, Alicuota, Importe, CodClienteProv) values "
            "(?, 5, 1, 2, '2005-03-10', '0005000000001', 30000000, 3.0, 9000000, 1)",
            {Agente});
    }

    CarpetaPrueba carpeta;
};
