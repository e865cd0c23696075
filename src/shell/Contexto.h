#pragma once

#include "shell/ClsSistema.h"
#include "shell/ClsZaho.h"

#include <QSqlDatabase>

class clsMsgBox;

// The program's single instances for one run. Screens receive the context they work in, so a
// test builds a fresh one per case.
class Contexto {
public:
    explicit Contexto(clsMsgBox& mensaje)
        : Mensaje(mensaje), Zaho(mensaje), Sistema(Zaho, Base, mensaje) {}
    Contexto(const Contexto&) = delete;
    Contexto& operator=(const Contexto&) = delete;

    clsMsgBox& Mensaje;
    QSqlDatabase Base; // the shared local connection, opened by start-up
    ClsZaho Zaho;
    ClsSistema Sistema;
};
