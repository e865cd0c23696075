#pragma once

class ClsSistema;

// Makes the live register (CodDJ 0) current for as long as it is held and then restores the
// declaration that was current before, on every way out: a normal close, the window's close box,
// an exception. Entering twice keeps the first saved code.
class GuardaCodDJ {
public:
    explicit GuardaCodDJ(ClsSistema& sistema) : sistema(sistema) {}
    ~GuardaCodDJ() { Salir(); }
    GuardaCodDJ(const GuardaCodDJ&) = delete;
    GuardaCodDJ& operator=(const GuardaCodDJ&) = delete;

    void Entrar();
    void Salir();
    bool Dentro() const { return dentro; }
    long CodDJGuardado() const { return guardado; }

private:
    ClsSistema& sistema;
    long guardado = 0;
    bool dentro = false;
};
