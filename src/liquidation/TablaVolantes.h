#pragma once

#include "db/Consultas.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

class ClsSistema;

// The stored rows of one kind of voucher: a table whose rows belong to the register (CodDJ 0)
// or to the declaration the system stands on, each one keyed by its code column. Table and
// column names are the rules' own literals, never data; every value is a bound parameter.
class TablaVolantes {
public:
    enum class Ambito { Registro, Declaracion };

    TablaVolantes(ClsSistema& sistema, QString tabla, QString clave, Ambito ambito);

    // Updates the row `codigo` when it is not 0, else inserts a new one with the next code;
    // `columnas` and `valores` go in the same order. Returns the row's code.
    long Guardar(long codigo, const QStringList& columnas, const QVariantList& valores) const;
    // `select <columnas>` of the row `codigo`, positioned before it (next() is false when the
    // row is gone).
    QSqlQuery Fila(const QString& columnas, long codigo) const;
    void Eliminar(long codigo) const;
    void EliminarTodos() const;
    // The query of every row: `columnas` is what the grid shows, the code first.
    SQLCondicion Lista(const QString& columnas) const;

private:
    SQLCondicion Filtro() const;

    ClsSistema& sistema;
    QString tabla;
    QString clave;
    Ambito ambito;
};
