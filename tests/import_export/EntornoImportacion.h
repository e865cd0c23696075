/*
 * Test fixture for import tests: each test gets a fresh folder whose local database is created or
 * migrated from the catalog, opened and linked, then filled with the agent's declaration row and
 * two subjects before the declaration is loaded into the context. The constructor must run in that
 * order, since the inserts need the open, linked base and CargarDJDesdeCodDJ needs the declaration
 * row. The clock is fixed after setup and cleared by the destructor, and the message log is
 * emptied last so a test sees only the messages its own import produced. Importar writes the given
 * bytes to a file in the folder and runs a ProcesoImportacion over it.
 */
#pragma once

// A program folder with the local database, the agent 30712345671 inside its March 2005
// retention declaration (CodDJ 1) and two registered subjects, plus helpers to write import files
// and run imports in the standard formats.

#include "common/Reloj.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "import_export/ClsFormatos.h"
#include "import_export/ProcesoImportacion.h"
#include "import_export/clsImport.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace entorno_imp {

inline const QString Agente = QStringLiteral("30712345671");
inline const QString SujetoA = QStringLiteral("20333333334"); // code 1
inline const QString SujetoB = QStringLiteral("27111111117"); // code 2

// One retention line of the standard plain format (86 characters).
struct LineaRet {
    QString fecha = "15/03/2005";
    QString constancia = "0105000000001";
    QString cuit = SujetoA;
    QString concepto = "02";
    QString tipo = "2";
    QString letra = " ";
    QString comprobante = "000000000001";
    QString base = "000000001000,00";
    QString alicuota = "003,00";
    QString importe = "000000000030,00";

    QString Texto() const {
        return fecha.leftJustified(10) + constancia.leftJustified(13) + cuit.leftJustified(11) +
               concepto.leftJustified(2) + tipo.leftJustified(1) + letra.leftJustified(1) +
               comprobante.leftJustified(12) + base.rightJustified(15) +
               alicuota.rightJustified(6) + importe.rightJustified(15);
    }
};

class Entorno : public ::testing::Test {
protected:
    // ctx takes mensaje by reference, so mensaje must be declared before ctx (it is, below) or it
    // would be used before being built.
    Entorno() : ctx(mensaje) {
        EXPECT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), mensaje));
        EXPECT_EQ(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base), QString());
        EXPECT_EQ(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()), QString());
        ctx.Zaho.Cuit = Agente;
        Sql("insert into DJDatos (CUIT, CodDJ, Año, mes, Secuencia, TipoDJ, SinMovimiento) values "
            "(?, 1, 2005, 3, 0, 1, 0)",
            {Agente});
        Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente) values (?, 0, 3)", {Agente});
        Sujeto(1, SujetoA);
        Sujeto(2, SujetoB);
        // CodDJ 1 matches the declaration row inserted above, so the context loads the March 2005
        // declaration.
        ctx.Sistema.CodDJ = 1;
        ctx.Sistema.CargarDJDesdeCodDJ();
        // Fixed to 2 April 2005, just after the declared period, so date checks during an import
        // give the same result on every run.
        Reloj::Fijar(QDateTime(QDate(2005, 4, 2), QTime(10, 0)));
        mensaje.Limpiar();
    }
    // Clears the fixed time with a null QDateTime.
    ~Entorno() override { Reloj::Fijar(QDateTime()); }

    void Sql(const QString& sql, const QVariantList& v = {}) {
        Consultas::Ejecutar(ctx.Base, sql, v);
    }
    QVariant Valor(const QString& sql, const QVariantList& v = {}) {
        return Consultas::Valor(ctx.Base, sql, v);
    }
    // The table name is pasted into the SQL and only the agent's rows are counted.
    long long Cuenta(const QString& tabla) {
        return Valor(QStringLiteral("select count(*) from %1 where CUIT = ?").arg(tabla), {Agente})
            .toLongLong();
    }
    // Subjects go in with CodDJ 0, situation 1, an empty NroIB and no agreement; nombre defaults
    // to "Sujeto".
    void Sujeto(long codigo, const QString& cuit, const QString& nombre = "Sujeto") {
        Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, "
            "SituacionIB, NroIB, EsConvenio) "
            "values (?, 0, ?, ?, ?, 1, '', 0)",
            {Agente, qlonglong(codigo), nombre, cuit});
    }

    // Repeated calls with the same name overwrite the file; the QFile closes when it goes out of
    // scope at the return, so the data is on disk before the path is used.
    QString Archivo(const QByteArray& contenido, const QString& nombre = "entrada.txt") {
        const QString ruta = carpeta.Raiz() + "/" + nombre;
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    // Every line, the last included, gets the terminator; characters outside Latin-1 come out as
    // '?'.
    static QByteArray Lineas(const QStringList& lineas, const QByteArray& fin = "\r\n") {
        QByteArray b;
        for (const QString& l : lineas)
            b += l.toLatin1() + fin;
        return b;
    }

    FormatoImpExp Estandar(long tipo) { return *ClsFormatos(ctx.Base).Cargar(tipo); }

    // Each call rewrites entrada.txt, uses formato when given or else the standard format stored
    // for tipo, and installs the progress callback only when a test has set one.
    ResultadoImportacion Importar(long tipo, const QByteArray& contenido, bool delimitado = false,
                                  std::optional<FormatoImpExp> formato = std::nullopt) {
        clsImport param(ctx.Sistema, tipo);
        ProcesoImportacion proceso(param, mensaje);
        if (progreso) proceso.Progreso = progreso;
        return proceso.Importar(formato ? *formato : Estandar(tipo), delimitado,
                                Archivo(contenido));
    }

    clsMsgBoxGrabado mensaje;
    CarpetaPrueba carpeta;
    Contexto ctx;
    std::function<bool(qint64, qint64, long)> progreso;
};

} // namespace entorno_imp
