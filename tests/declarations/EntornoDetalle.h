#pragma once

// A program folder with the local database built from the catalogue and a context over it for
// the agent 30712345671, with helpers to create declarations, subjects and lines. Shared by the
// tests of the declaration services and of the detail-entry screens.

#include "common/Reloj.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"
#include "support/VistaGrabada.h"
#include "support/test_generales_entorno.h"
#include "ui_kit/AccesoImportacion.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace detalle {

inline const QString Agente = QStringLiteral("30712345671");
// Subjects of the live register: a direct contributor and one not registered.
inline const QString CuitDirecto = QStringLiteral("20333333334");
inline const QString CuitNoInscripto = QStringLiteral("27222222225");

// The screen helpers the detail tests use.
using entorno::Control;
using entorno::Elegir;
using entorno::EscribirCuit;
using entorno::Pulsar;
using entorno::TieneFoco;

// An import screen that only counts how often it is opened, registered while this lives.
struct ImportacionContada {
    int Aperturas = 0;
    ImportacionContada() {
        AccesoImportacion::Registrar([this](QWidget*, long) {
            ++Aperturas;
            return false;
        });
    }
    ~ImportacionContada() { AccesoImportacion::Registrar({}); }
    ImportacionContada(const ImportacionContada&) = delete;
    ImportacionContada& operator=(const ImportacionContada&) = delete;
};

class Entorno : public ::testing::Test {
protected:
    Entorno() : ctx(mensaje) {
        EXPECT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), mensaje));
        EXPECT_EQ(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base), QString());
        EXPECT_EQ(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()), QString());
        ctx.Zaho.Cuit = Agente;
        mensaje.Limpiar();
        Reloj::Fijar(QDateTime(QDate(2006, 2, 20), QTime(10, 30)));
    }
    ~Entorno() override { Reloj::Fijar(QDateTime()); }

    void Sql(const QString& sql, const QVariantList& valores = {}) {
        Consultas::Ejecutar(ctx.Base, sql, valores);
    }
    QVariant Valor(const QString& sql, const QVariantList& valores = {}) {
        return Consultas::Valor(ctx.Base, sql, valores);
    }

    // The general data of a declaration (0: the live register).
    void Generales(long codDJ, long sede = 1, long modalidad = 0, bool organismo = false,
                   long tipoAgente = 1) {
        Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, SedeDependencia, "
            "ModalidadPago, OrganismoEstado, NroInscripcionRetencion) values (?, ?, ?, ?, ?, ?, "
            "'201234567')",
            {Agente, qlonglong(codDJ), qlonglong(tipoAgente), qlonglong(sede), qlonglong(modalidad),
             organismo ? 1 : 0});
    }

    // A declaration of the agent; with `actual` it becomes the current one.
    void Declaracion(long codDJ, long año, long mes, long secuencia = 0, bool actual = true,
                     long tipo = 1) {
        Sql("insert into DJDatos (CUIT, CodDJ, Año, mes, Secuencia, TipoDJ, SinMovimiento) "
            "values (?, ?, ?, ?, ?, ?, 0)",
            {Agente, qlonglong(codDJ), qlonglong(año), qlonglong(mes), qlonglong(secuencia),
             qlonglong(tipo)});
        if (actual) {
            ctx.Sistema.CodDJ = codDJ;
            ctx.Sistema.CargarDJDesdeCodDJ();
        }
    }

    // The current declaration already liquidated, on 01/04/2005.
    void Liquidada(long codDJ = 1) {
        Sql("insert into DJLiquidacion (CUIT, CodDJ, FechaCreacion) values (?, ?, '2005-04-01')",
            {Agente, qlonglong(codDJ)});
    }

    // A subject of the live register.
    void Sujeto(long codigo, const QString& cuit, long situacion = 0,
                const QString& nro = "12345678", bool convenio = false,
                const QString& nombre = QStringLiteral("Sujeto")) {
        Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, "
            "SituacionIB, NroIB, EsConvenio) values (?, 0, ?, ?, ?, ?, ?, ?)",
            {Agente, qlonglong(codigo), nombre, cuit, qlonglong(situacion), nro, convenio ? 1 : 0});
    }

    // A retention line written straight into the table.
    void Retencion(long codDJ, long codigo, const QString& fecha, const QString& constancia,
                   long sujeto = 1, qint64 importe = 100000) {
        Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, "
            "NroConstancia, TipoComprobante, Letra, NroComprobante, CodClienteProv, "
            "BaseRetencion, Alicuota, Importe) values (?, ?, ?, 2, ?, ?, 4, '', '1', ?, ?, 3, ?)",
            {Agente, qlonglong(codDJ), qlonglong(codigo), fecha, constancia, qlonglong(sujeto),
             importe * 10, importe});
    }

    // Opens a detail screen printing into `vista`, shown and active as the user finds it.
    template <class P> std::unique_ptr<P> AbrirPantalla() {
        auto p = std::make_unique<P>(ctx);
        p->FijarVista(&vista);
        p->show();
        p->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        return p;
    }

    clsMsgBoxGrabado mensaje;
    CarpetaPrueba carpeta;
    Contexto ctx;
    VistaGrabada vista;
};

} // namespace detalle
