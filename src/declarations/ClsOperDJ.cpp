#include "declarations/ClsOperDJ.h"

#include "common/Reloj.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "db/Transaccion.h"
#include "db/ValorBase.h"
#include "db/createdb.h"

#include <QSqlQuery>

namespace {
const QString CampoCodDJ = QStringLiteral("CodDJ");
const QString TablaPagosParciales = QStringLiteral("DJPagosParciales");
const QString TablaPagosACuenta = QStringLiteral("DJPagosaCuenta");

// Column names of a local table, in their defined order. The table name is bound as a value of
// the table-valued pragma, never spliced.
QStringList Columnas(const QSqlDatabase& db, const QString& tabla) {
    QSqlQuery q = Consultas::Ejecutar(
        db, QStringLiteral("select name from pragma_table_info(?, 'main') order by cid"), {tabla});
    QStringList columnas;
    while (q.next())
        columnas << q.value(0).toString();
    return columnas;
}
} // namespace

QStringList ClsOperDJ::TablasConCodDJ(const QSqlDatabase& db) {
    QSqlQuery q =
        Consultas::Ejecutar(db, QStringLiteral("select name from main.sqlite_master "
                                               "where type = 'table' and name not like "
                                               "'sqlite\\_%' escape '\\' order by rowid"));
    QStringList tablas;
    while (q.next()) {
        const QString tabla = q.value(0).toString();
        if (TieneCampo(db, tabla, CampoCodDJ)) tablas << tabla;
    }
    return tablas;
}

QString ClsOperDJ::TraerTodosCampos(const QSqlDatabase& db, const QString& tabla,
                                    const QStringList& excepto) {
    QStringList campos;
    for (const QString& c : Columnas(db, tabla))
        if (!excepto.contains(c, Qt::CaseInsensitive)) campos << createdb::Identificador(c);
    return campos.join(QStringLiteral(", "));
}

bool ClsOperDJ::TieneCampo(const QSqlDatabase& db, const QString& tabla, const QString& campo) {
    try {
        return Columnas(db, tabla).contains(campo, Qt::CaseInsensitive);
    } catch (const ErrorBase&) {
        return false;
    }
}

void ClsOperDJ::CopiarFilas(const QSqlDatabase& db, long desde, long hasta, const QString& cuit) {
    for (const QString& tabla : TablasConCodDJ(db)) {
        // Partial payments lock the lines of the declaration they hang from; carried as they
        // are they would lock the copy, which exists to change lines. What they paid is carried
        // as payments on account below.
        if (tabla.compare(TablaPagosParciales, Qt::CaseInsensitive) == 0) continue;
        const QString campos = TraerTodosCampos(db, tabla, {CampoCodDJ});
        const QString t = createdb::Identificador(tabla);
        // The target columns are named, so rows match by column name whatever the order.
        const QString sql =
            QStringLiteral("insert into %1 (\"CodDJ\"%2) select ?%2 from %1 "
                           "where CUIT = ? and CodDJ = ?")
                .arg(t, campos.isEmpty() ? QString() : QStringLiteral(", ") + campos);
        Consultas::Ejecutar(db, sql, {qlonglong(hasta), cuit, qlonglong(desde)});
    }
    // Each partial payment becomes a payment on account of the copy: the capital it paid
    // (MontoPagado; the interest paid with it is no capital) on its date, so the copy's
    // liquidation deducts it and the presentation file lists it. Payment codes are unique per
    // agent: above the agent's highest, offset by the partial payment's own (unique) code.
    if (!TieneCampo(db, TablaPagosParciales, CampoCodDJ) ||
        !TieneCampo(db, TablaPagosACuenta, CampoCodDJ))
        return;
    Consultas::Ejecutar(
        db,
        QStringLiteral("insert into DJPagosaCuenta (CUIT, CodDJ, idpago, FechaPago, Importe, "
                       "comprobante) select CUIT, ?, (select coalesce(max(idpago), 0) from "
                       "DJPagosaCuenta where CUIT = ?) + CodPagoParcial, FechaPago, MontoPagado, "
                       "' ' from DJPagosParciales where CUIT = ? and CodDJ = ? and "
                       "coalesce(MontoPagado, 0) <> 0"),
        {qlonglong(hasta), cuit, cuit, qlonglong(desde)});
}

void ClsOperDJ::CopiarDJ(long desde, long hasta, const QString& cuit, const QSqlDatabase& db,
                         long secuencia) {
    Transaccion transaccion(db);
    CopiarFilas(db, desde, hasta, cuit);
    Consultas::Ejecutar(
        db,
        QStringLiteral("update DJDatos set FCreacion = ?, Secuencia = ? "
                       "where CUIT = ? and CodDJ = ?"),
        {ValorBase::FechaHora(Reloj::Ahora()), qlonglong(secuencia), cuit, qlonglong(hasta)});
    transaccion.Confirmar();
}

void ClsOperDJ::EliminarDJTablas(const QSqlDatabase& db, long codDJ, const QString& cuit) {
    Transaccion transaccion(db);
    for (const QString& tabla : TablasConCodDJ(db))
        Consultas::Ejecutar(db,
                            QStringLiteral("delete from %1 where CodDJ = ? and CUIT = ?")
                                .arg(createdb::Identificador(tabla)),
                            {qlonglong(codDJ), cuit});
    transaccion.Confirmar();
}
