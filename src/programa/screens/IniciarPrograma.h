#pragma once

#include <QString>
#include <memory>

class Contexto;
class ArranqueSesion;
class QWidget;
class a_c_graph;
class frmPrincipal;

// The program's start-up: the session's start-up shared with the batch command (lock, regional
// settings, agent, local database, catalogue link, recovery), with the splash telling each step,
// then the main window with the navigation window and the welcome screen.
class IniciarPrograma {
public:
    IniciarPrograma(Contexto& ctx, const QString& carpetaPrograma);
    ~IniciarPrograma();

    // Runs every step; false when the program must end (the reason has been shown).
    bool Ejecutar(const QString& lineaComando);

    frmPrincipal* Principal() const { return principal.get(); }
    a_c_graph& Graph() const { return *graph; }

    // Installs the barcode font of the program folder for the user, when it is there. Every
    // failure is ignored: printed forms draw their barcode themselves.
    static void InstalarFuente(const QString& carpeta, int tipo);

private:
    bool Pasos(const QString& lineaComando);

    Contexto& ctx;
    QString carpeta;
    std::unique_ptr<ArranqueSesion> arranque; // holds the single-copy lock
    std::unique_ptr<a_c_graph> graph;
    std::unique_ptr<frmPrincipal> principal;
};
