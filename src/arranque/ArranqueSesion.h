#pragma once

#include <QString>
#include <functional>
#include <memory>

class CandadoInstancia;
class Contexto;

// The start-up of a session, shared by the program and the batch command so that both run the
// same checks and the same recovery steps in the same order: the single-copy lock, the sweep of
// work files that killed runs left, the regional settings, the agent through the host link, the
// creation or migration of the local database, its opening, the catalogue link and the undoing
// of address edits a killed program left half-way. Windows (splash, fonts, main window) are the
// program's own and are built around it, through the progress callback.
class ArranqueSesion {
public:
    // The steps the progress callback announces, before each runs.
    enum class Paso { Configuracion, Contribuyente, BaseDatos, Aplicacion };
    using Progreso = std::function<void(Paso paso, const QString& texto)>;

    ArranqueSesion(Contexto& ctx, const QString& carpetaPrograma);
    ~ArranqueSesion();
    ArranqueSesion(const ArranqueSesion&) = delete;
    ArranqueSesion& operator=(const ArranqueSesion&) = delete;

    // Runs every step for the agent named by `lineaComando`. False when a check refused (its
    // message has been shown through the context). Engine errors escape to the front, which says
    // what was being done. The lock is held while this object lives.
    bool Ejecutar(const QString& lineaComando, const Progreso& progreso = {});

    // The splash text of each step.
    static QString Texto(Paso paso);

private:
    Contexto& ctx;
    QString carpeta;
    std::unique_ptr<CandadoInstancia> candado;
};
