/*
 * Reads and writes the single EmpGenerales row of the system's current filter. Escribir creates
 * the row when it is missing and then updates the given columns, all inside one transaction.
 */
#include "register/FilaEmpGenerales.h"

#include "db/Consultas.h"
#include "db/Transaccion.h"
#include "shell/ClsSistema.h"

QSqlQuery FilaEmpGenerales::Leer(const ClsSistema& sistema, const QString& columnas) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    // The filter's values bind the placeholders of its text, and limit 1 keeps the result to one
    // row.
    return Consultas::Ejecutar(sistema.Base(),
                               QStringLiteral("select ") + columnas +
                                   QStringLiteral(" from EmpGenerales where ") + filtro.texto +
                                   QStringLiteral(" limit 1"),
                               filtro.valores);
}

void FilaEmpGenerales::Escribir(ClsSistema& sistema, const QStringList& columnas,
                                const QVariantList& valores) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    Transaccion transaccion(sistema.Base());
    const QVariant existe = Consultas::Valor(
        sistema.Base(), QStringLiteral("select 1 from EmpGenerales where ") + filtro.texto,
        filtro.valores);
    // A null value from the probe is taken as no row; the insert gives the new row only its keys,
    // and the update below fills the rest.
    if (existe.isNull()) {
        Consultas::Ejecutar(sistema.Base(),
                            QStringLiteral("insert into EmpGenerales (CUIT, CodDJ) values (?, ?)"),
                            {sistema.Cuit(), qlonglong(sistema.CodDJ)});
    }
    QStringList asignaciones;
    for (const QString& c : columnas)
        asignaciones << c + QStringLiteral(" = ?");
    // The assignment values come before the filter's values, matching the placeholder order:
    // columns {A, B} give "A = ?, B = ?" and then the filter.
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("update EmpGenerales set ") +
                            asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" where ") +
                            filtro.texto,
                        valores + filtro.valores);
    transaccion.Confirmar();
}
