/*
 * Wraps one engine transaction. The constructor begins it or throws, Confirmar commits once, and
 * the destructor rolls back anything not yet committed.
 */
#include "db/Transaccion.h"

#include "db/ErrorBase.h"

#include <QSqlError>

Transaccion::Transaccion(QSqlDatabase db) : base(std::move(db)) {
    if (!base.transaction()) throw ErrorBase(base.lastError().text());
    abierta = true;
}

Transaccion::~Transaccion() {
    if (abierta) base.rollback();
}

void Transaccion::Confirmar() {
    if (!abierta) return;
    if (!base.commit()) throw ErrorBase(base.lastError().text());
    abierta = false;
}
