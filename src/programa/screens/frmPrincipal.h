#pragma once

#include <QMainWindow>

class Contexto;
class QAction;
class QLabel;
class QMdiArea;
class a_c_graph;

// The main window: menus, the agent's caption band, the status bar and the work area in which
// the navigation window lives. Closing it shows the closing screen and ends the program.
class frmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    frmPrincipal(Contexto& ctx, a_c_graph& graph, QWidget* parent = nullptr);

    // The caption band: "CUIT: " + CUIT + 20 spaces + description.
    void FijarDescripcion(const QString& cuit, const QString& descripcion);
    QString Descripcion() const;
    // The tiled background of the work area.
    void FijarFondo(const QPixmap& fondo);
    // Adds a window to the work area, filling it.
    void AgregarVentana(QWidget* ventana);
    QMdiArea* AreaTrabajo() const { return area; }

    QAction* AccionPantalla() const { return mnuPantalla; }
    QAction* AccionActualizarTablas() const { return mnuActualizarTablas; }
    QAction* AccionCalculadora() const { return mnuCalculadora; }
    QAction* AccionContenido() const { return mnuContenido; }
    QAction* AccionAcercaDe() const { return mnuAcercaDe; }
    QAction* AccionSalir() const { return mnuSalir; }

    // The calculator programs looked for, in order; the first found on the PATH is started.
    static QStringList Calculadoras();
    // Updates the reference tables from `archivo` and reopens the local database; shows the
    // result. Split from the menu's file dialog so it can be driven directly.
    void ActualizarTablasDesde(const QString& archivo);

signals:
    // Asks for help at a context number.
    void AyudaPedida(int contexto);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearMenus();
    void CrearBarraEstado();
    void ActualizarReloj();
    void ActualizarTablas();
    void Calculadora();

    Contexto& ctx;
    a_c_graph& graph;
    QLabel* LblDesc;
    QMdiArea* area;
    QLabel* panelInsercion;
    QLabel* panelHora;
    QLabel* panelFecha;
    bool modoInsercion = true;
    bool cerrando = false;
    QAction* mnuPantalla = nullptr;
    QAction* mnuActualizarTablas = nullptr;
    QAction* mnuSalir = nullptr;
    QAction* mnuCalculadora = nullptr;
    QAction* mnuContenido = nullptr;
    QAction* mnuAcercaDe = nullptr;
};
