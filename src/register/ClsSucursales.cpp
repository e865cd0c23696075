/*
 * Keeps the agent's branches in EmpSucursales under the system's current filter, and ties their
 * saving and deletion to the address rows of owner kind Dueño. Validar checks the screen's values
 * in a fixed order and queries for a duplicate number. Guardar writes the branch, hands a new
 * branch's code to the address control and confirms the address copy in the same transaction. When
 * that transaction fails, it restores the copy. Each deletion removes the addresses and then the
 * branches in one transaction.
 */
#include "register/ClsSucursales.h"

#include "common/Reloj.h"
#include "db/Transaccion.h"
#include "db/ValorBase.h"
#include "register/ClsDomicilios.h"
#include "shell/ClsSistema.h"

// The filter's text comes first in the where clause, so the values from ValoresLista bind its
// placeholders in the same order.
QString ClsSucursales::SqlLista() const {
    return QStringLiteral("select CodSucursal, Numero, FechaAlta from EmpSucursales where ") +
           sistema.SQLFiltro().texto + QStringLiteral(" order by CodSucursal");
}

QVariantList ClsSucursales::ValoresLista() const {
    return sistema.SQLFiltro().valores;
}

// A text that is not exactly ten characters, such as a partly typed one, gives a null date without
// parsing. The format still rejects ten characters that are no real day.
QDate ClsSucursales::LeerFecha(const QString& texto) {
    if (texto.size() != 10) return {};
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

FallaSucursal ClsSucursales::Validar(const DatosSucursal& s, bool tieneDomicilio) const {
    if (s.Numero == 0)
        return {QStringLiteral("Debe ingresar el número de establecimiento"),
                FallaSucursal::Numero};
    const QDate fecha = LeerFecha(s.FechaAlta);
    if (!fecha.isValid())
        return {QStringLiteral("Debe ingresar la fecha de alta de la sucursal"),
                FallaSucursal::Fecha};
    if (!tieneDomicilio)
        return {QStringLiteral("Debe ingresar el domicilio de la sucursal"),
                FallaSucursal::Domicilio};
    // This is a copy, so the number and the branch's own code can be appended after the filter's
    // values, in the order of the placeholders.
    SQLCondicion f = sistema.SQLFiltro();
    QString sql = QStringLiteral("select count(*) from EmpSucursales where ") + f.texto +
                  QStringLiteral(" and Numero = ?");
    f.valores << qlonglong(s.Numero);
    // Editing branch 5 with number 12 counts only the other branches numbered 12. A new branch,
    // code 0, is compared with every branch.
    if (s.CodSucursal != 0) {
        sql += QStringLiteral(" and CodSucursal <> ?");
        f.valores << qlonglong(s.CodSucursal);
    }
    if (Consultas::Valor(sistema.Base(), sql, f.valores).toLongLong() > 0)
        return {QStringLiteral("Ya existe una sucursal con el mismo número"),
                FallaSucursal::Numero};
    // This rule comes after the duplicate query, so a duplicate number is reported before a future
    // date.
    if (fecha > Reloj::Hoy())
        return {QStringLiteral(
                    "La fecha de alta de la sucursal no puede ser superior a la fecha de hoy"),
                FallaSucursal::Fecha};
    return {};
}

long ClsSucursales::Guardar(const DatosSucursal& s, ClsDomicilios& domicilios) {
    const QSqlDatabase& db = sistema.Base();
    const SQLCondicion f = sistema.SQLFiltro();
    const QVariant fecha = ValorBase::Fecha(LeerFecha(s.FechaAlta));
    // Read before anything changes, because only a copy that was pending on entry is restored when
    // the transaction fails.
    const bool habiaCopia = domicilios.CopiaPendiente();
    long codigo = s.CodSucursal;
    try {
        Transaccion t(db);
        if (codigo != 0) {
            Consultas::Ejecutar(db,
                                QStringLiteral("update EmpSucursales set Numero = ?, FechaAlta = ? "
                                               "where ") +
                                    f.texto + QStringLiteral(" and CodSucursal = ?"),
                                QVariantList{qlonglong(s.Numero), fecha} + f.valores +
                                    QVariantList{qlonglong(codigo)});
        } else {
            codigo = sistema.DevolverMaximo(QStringLiteral("EmpSucursales"),
                                            QStringLiteral("CodSucursal"));
            Consultas::Ejecutar(db,
                                QStringLiteral("insert into EmpSucursales (CUIT, CodDJ, "
                                               "CodSucursal, Numero, FechaAlta) values (?, ?, ?, "
                                               "?, ?)"),
                                {sistema.Cuit(), qlonglong(sistema.CodDJ), qlonglong(codigo),
                                 qlonglong(s.Numero), fecha});
            // Only a new branch moves its addresses from the provisional code to the code just
            // inserted.
            domicilios.Nuevo_Update(codigo);
        }
        // The copy is dropped inside the transaction, so a rollback undoes the drop too; the catch
        // below answers that by marking the copy pending again.
        domicilios.CommitearCopia();
        t.Confirmar();
    } catch (...) {
        // Rolled back: the copy is still there and still the way back.
        if (habiaCopia) domicilios.RestaurarCopiaPendiente();
        throw;
    }
    return codigo;
}

void ClsSucursales::Eliminar(long codSucursal) {
    const QSqlDatabase& db = sistema.Base();
    const SQLCondicion f = sistema.SQLFiltro();
    // Both deletes stand or fall together. The addresses match by owner kind Dueño, with the
    // branch code as CodReferencia.
    Transaccion t(db);
    Consultas::Ejecutar(db,
                        QStringLiteral("delete from Domicilios where ") + f.texto +
                            QStringLiteral(" and \"CodDueño\" = ? and CodReferencia = ?"),
                        f.valores + QVariantList{qlonglong(Dueño), qlonglong(codSucursal)});
    Consultas::Ejecutar(db,
                        QStringLiteral("delete from EmpSucursales where ") + f.texto +
                            QStringLiteral(" and CodSucursal = ?"),
                        f.valores + QVariantList{qlonglong(codSucursal)});
    t.Confirmar();
}

void ClsSucursales::EliminarTodas() {
    const QSqlDatabase& db = sistema.Base();
    const SQLCondicion f = sistema.SQLFiltro();
    Transaccion t(db);
    // Every address of owner kind Dueño under the filter goes with the branches, whatever its
    // CodReferencia.
    Consultas::Ejecutar(db,
                        QStringLiteral("delete from Domicilios where ") + f.texto +
                            QStringLiteral(" and \"CodDueño\" = ?"),
                        f.valores + QVariantList{qlonglong(Dueño)});
    Consultas::Ejecutar(db, QStringLiteral("delete from EmpSucursales where ") + f.texto,
                        f.valores);
    t.Confirmar();
}
