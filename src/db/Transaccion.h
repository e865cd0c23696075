#pragma once

#include <QSqlDatabase>

// Begins a transaction and rolls it back on destruction unless Confirmar was called, so an error
// or an early return can never leave a multi-statement change half-done.
class Transaccion {
public:
    explicit Transaccion(QSqlDatabase db);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // Commits; throws ErrorBase when the engine refuses.
    void Confirmar();

private:
    QSqlDatabase base;
    bool abierta = false;
};
