#pragma once

#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QWidget;
class frmXAcercaDe;

// The generic screens and window routines: the about screen that doubles as the start-up
// splash, the welcome and closing screens, centring, enabling a group of controls and the tiled
// background. One instance belongs to whoever runs the program's start-up.
class a_c_graph {
public:
    // `principal` is the main window: parent of the modal screens (may be set later).
    explicit a_c_graph(QWidget* principal = nullptr);
    ~a_c_graph();
    a_c_graph(const a_c_graph&) = delete;
    a_c_graph& operator=(const a_c_graph&) = delete;

    void FijarPrincipal(QWidget* principal) { this->principal = principal; }

    // Fills and shows the about screen: modeless while `comienzo` (the start-up splash, which
    // no click dismisses), modal otherwise. A null picture shows the program's own drawing.
    void AcercaDe_Mostrar(const QString& release, const QString& version, const QString& beta,
                          bool comienzo, const QString& nombre, const QString& descripcion,
                          const QPixmap& imagen = {});
    // Writes the splash's status line and lets it repaint before returning.
    void AcercaDe_Actualizar(const QString& texto);
    void AcercaDe_Descargar();
    // The about screen while it is on screen (the splash), else null.
    frmXAcercaDe* AcercaDe() const;

    // Shows the welcome screen modally; true when it is to be shown again at the next start.
    bool InicioMensaje_Mostrar(const QString& descripcion, int contextoAyuda);
    // Shows the closing screen, which closes itself once it is on screen.
    void Cerrando_Mostrar(const QIcon& icono);

    // A window is centred on its screen; a child widget within `contenedor`'s inner area, and
    // left where it is without a container.
    static void CentrarFormulario(QWidget* ventana, QWidget* contenedor = nullptr);
    // Enables or disables every control inside `contenedor` (through nested frames and group
    // boxes, not into the parts of a composite control) and the container itself; when
    // disabling with `limpiar`, also empties them.
    static void HabilitarControlesContenedor(QWidget* contenedor, bool habilitar, bool limpiar);
    // A picture of ancho x alto tiled with `imagen` scaled to `porcentaje` per cent.
    static QPixmap DarMosaico(const QPixmap& imagen, int ancho, int alto, double porcentaje);

    // The program's picture (about screen) and icon, drawn here so no file is needed.
    static QPixmap DibujoKestal(int lado);
    static QIcon IconoKestal();

private:
    QWidget* principal;
    QPointer<frmXAcercaDe> acercaDe;
    bool mostrarInicio = true; // the welcome screen's last answer
};
