#include "EntornoPresentacion.h"

#include "db/ErrorBase.h"
#include "presentation/ClsFileDisk.h"
#include "presentation/ClsGenerarDJ.h"
#include "presentation/ErrorPresentacion.h"
#include "presentation/FilasMotor.h"
#include "presentation/GrabadorRegistros.h"

#include <QSqlQuery>
#include <QTemporaryDir>

namespace {
qlonglong M(double unidades) {
    return qlonglong(unidades * 10000 + (unidades < 0 ? -0.5 : 0.5));
}
} // namespace

// The detail records are written as bytes in place; every value those bytes do not cover goes
// through the general field formatting. Both ways must give the same file, byte for byte.
class RegistrosEnBytes : public EntornoPresentacion {
protected:
    QByteArray Generar(bool general) {
        ClsGenerarDJ gen(ctx.Sistema, ctx.Zaho, {"123456", Importe(), Importe(), 2});
        gen.FormatoGeneral = general;
        const QString ruta = dir.filePath(general ? "general" : "bytes");
        GrabadorRegistros g(ruta);
        gen.GenerarArchivoDJ(g, mensajes);
        g.Cerrar();
        return Leer(ruta);
    }
    static QList<QByteArray> Detalle(const QByteArray& archivo, const QByteArray& tipo) {
        QList<QByteArray> r;
        for (const QByteArray& l : archivo.split('\n'))
            if (l.startsWith(tipo)) r << l;
        return r;
    }
    void Sujetos() {
        Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, NroIB, "
            "SituacionIB, EsConvenio) values (?, 0, 1, 'Uno', '20222222223', '123', 0, 0), "
            "(?, 0, 2, 'Dos', '30-71111111-2', '9161234567', 0, 1)",
            {Agente, Agente});
    }

    QTemporaryDir dir;
};

TEST_F(RegistrosEnBytes, RetencionesIgualesPorAmbosCaminos) {
    Declaracion(5, 1);
    Sujetos();
    // Row code, concept, date, certificate, voucher type, letter, voucher, base, rate, amount,
    // subject: plain values and the odd ones a copied or old database may hold.
    const QList<QVariantList> filas{
        {1, 2, "2005-03-10", "0005000000001", 1, "a", "000100001234", M(1234.33), 1.5, M(18.51), 1},
        {2, 2, "2005-03-11", "5", 2, QVariant(), "77", M(100), 2.0, M(2), 2},
        {3, 2, "2005-03-12 10:00:00", "0000", 3, "'b", "0", M(50), 3.0, M(1.5), "1"},
        {4, 1, "1899-12-30", "12", "x", "é", "1", QVariant(), "3,5", 12.5, 1},
        {5, 2, QVariant(), "3", 1, "abc", "99", M(10), 2.5, M(0.25), 2},
        {6, 2, "2005-02-30", "4", 1, "A", "12", M(-10), 0.0, M(-1), 1},
    };
    for (const QVariantList& f : filas)
        Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, "
            "NroConstancia, TipoComprobante, Letra, NroComprobante, BaseRetencion, Alicuota, "
            "Importe, CodClienteProv) values (?, 5, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            QVariantList{Agente} + f);

    const QByteArray bytes = Generar(false);
    const QByteArray general = Generar(true);
    EXPECT_EQ(bytes, general);
    const QList<QByteArray> lineas = Detalle(bytes, "05");
    ASSERT_EQ(lineas.size(), filas.size());
    // The plain row: capital letter, certificate and voucher zero-padded, the subject's CUIT.
    EXPECT_EQ(lineas[0].left(52), QByteArray("05") + "02" + "20050310" + "00005000000001" + "01" +
                                      "A" + "000100001234" + "20222222223");
    // The apostrophe is dropped before the letter is cut; the time of day is not part of the date.
    EXPECT_EQ(lineas[2].mid(4, 8), "20050312");
    EXPECT_EQ(lineas[2].mid(28, 1), "B");
    EXPECT_EQ(lineas[1].mid(28, 1), " ");
    EXPECT_EQ(lineas[3].mid(4, 8), "00000000");
}

TEST_F(RegistrosEnBytes, PercepcionesIgualesPorAmbosCaminos) {
    Declaracion(6, 2);
    Sujetos();
    const QList<QVariantList> filas{
        {1, 2, "2005-03-05", 1, "b", "55", M(200), 1.5, M(3), 2},
        {2, 2, "2005-03-06", 4, QVariant(), "00012", M(10), 3.0, M(0.3), 1},
        {3, 1, "2005-03-07T08:00", "4", "ñ", "1", 7, 2, M(1), 1},
    };
    for (const QVariantList& f : filas)
        Sql("insert into DedPercepciones (CUIT, CodDJ, CodPercepcion, Concepto, Fecha, "
            "TipoComprobante, Letra, NroComprobante, BasePercepcion, Alicuota, Importe, "
            "CodClienteProv) values (?, 6, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            QVariantList{Agente} + f);

    const QByteArray bytes = Generar(false);
    EXPECT_EQ(bytes, Generar(true));
    const QList<QByteArray> lineas = Detalle(bytes, "07");
    ASSERT_EQ(lineas.size(), filas.size());
    EXPECT_EQ(lineas[1].left(38),
              QByteArray("07") + "02" + "20050306" + "04" + " " + "000000000012" + "20222222223");
    EXPECT_EQ(lineas[2].mid(14, 1), "\xD1"); // Ñ in the code page
}

// A value that does not fit stops the generation the same way on both paths.
TEST_F(RegistrosEnBytes, UnValorQueNoCabeSeRechazaIgual) {
    Declaracion(5, 1);
    Sujetos();
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, NroConstancia, "
        "TipoComprobante, NroComprobante, BaseRetencion, Alicuota, Importe, CodClienteProv) "
        "values (?, 5, 1, 2, '2005-03-10', '123456789012345', 1, '1', ?, 1.5, ?, 1)",
        {Agente, M(100), M(1.5)});
    for (const bool general : {false, true}) {
        ClsGenerarDJ gen(ctx.Sistema, ctx.Zaho, {"123456", Importe(), Importe(), 2});
        gen.FormatoGeneral = general;
        GrabadorRegistros g(dir.filePath("x"));
        try {
            gen.GenerarArchivoDJ(g, mensajes);
            ADD_FAILURE() << "no refusal";
        } catch (const ErrorPresentacion& e) {
            EXPECT_EQ(e.Descripcion(),
                      "El valor 123456789012345 no cabe en un campo de 14 posiciones.");
        }
    }
}

// The engine's rows read directly give the values Qt's driver gives, type included, for the
// rows the general formatting takes.
TEST_F(RegistrosEnBytes, FilasDelMotorDanLosValoresDelDriver) {
    Sql("create table t (a, b, c, d, e)");
    Sql("insert into t values (7, 2.5, 'Pérez', NULL, x'00ff'), (-9223372036854775808, 1e300, '', "
        "NULL, 'ñ')");
    QSqlQuery q(ctx.Base);
    ASSERT_TRUE(q.exec("select a, b, c, d, e from t where a <> 5 order by rowid"));
    FilasMotor m(ctx.Base, "select a, b, c, d, e from t where a <> ? order by rowid", {5});
    int filas = 0;
    while (q.next()) {
        ASSERT_TRUE(m.Siguiente());
        ++filas;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(m.Valor(i).metaType(), q.value(i).metaType());
            EXPECT_EQ(m.Valor(i).isNull(), q.value(i).isNull());
            EXPECT_EQ(m.Valor(i), q.value(i));
        }
    }
    EXPECT_FALSE(m.Siguiente());
    EXPECT_EQ(filas, 2);
    EXPECT_THROW(FilasMotor(ctx.Base, "select nada from ninguna"), ErrorBase);
}

// The progress counts the detail lines against the declaration's total; stopped from there, the
// body is emptied and nothing is reported as an error.
TEST_F(RegistrosEnBytes, ProgresoCuentaLasLineasYCancelarVaciaElCuerpo) {
    Declaracion(5, 1);
    Sujetos();
    Sql("insert into DedRetenciones (CUIT, CodDJ, CodRetencion, Concepto, Fecha, NroConstancia, "
        "TipoComprobante, Letra, NroComprobante, BaseRetencion, Alicuota, Importe, "
        "CodClienteProv) with recursive n(i) as (select 1 union all select i + 1 from n where "
        "i < 2500) select ?, 5, i, 2, '2005-03-10', i, 1, 'A', i, 1000000, 1.5, 15000, 1 from n",
        {Agente});
    QList<QPair<qint64, qint64>> avances;
    {
        ClsFileDisk disco(mensajes);
        disco.InicializarTemporarios();
        ClsGenerarDJ gen(ctx.Sistema, ctx.Zaho, {"123456", Importe(), Importe(), 2});
        gen.Progreso = [&](qint64 hechas, qint64 total) {
            avances << qMakePair(hechas, total);
            return true;
        };
        EXPECT_TRUE(gen.GenerarDiskette(disco, mensajes));
        EXPECT_FALSE(gen.Cancelada());
    }
    EXPECT_EQ(avances, (QList<QPair<qint64, qint64>>{{1000, 2500}, {2000, 2500}, {2500, 2500}}));

    ClsFileDisk disco(mensajes);
    disco.InicializarTemporarios();
    ClsGenerarDJ gen(ctx.Sistema, ctx.Zaho, {"123456", Importe(), Importe(), 2});
    gen.Progreso = [](qint64, qint64) { return false; };
    EXPECT_FALSE(gen.GenerarDiskette(disco, mensajes));
    EXPECT_TRUE(gen.Cancelada());
    EXPECT_EQ(disco.DarCantRegistros(1), 0);
    EXPECT_EQ(Leer(disco.ColecTemp1.at(0)), QByteArray());
    EXPECT_TRUE(mensajes.mensajes.isEmpty()) << mensajes.Ultimo().toStdString();
}
