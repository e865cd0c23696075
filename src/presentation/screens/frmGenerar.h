#pragma once

#include <QDialog>
#include <QStringList>

class ClsFileDisk;
class Contexto;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabBar;
class TORVBot;
class TORVDir;
struct DatosGeneracionDJ;

// The media screen: the user picks how the generated body is delivered (diskette-sized
// volumes, a folder for a CD, or the Internet package) and where. The screen stays open so the
// same body can be delivered several times; closing it removes the body.
class frmGenerar : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContextoAyuda = 25;
    static constexpr int ContextoAyudaBarra = 14;
    // The tab keys, in their fixed order.
    static const QStringList ClavesPestañas;

    frmGenerar(Contexto& ctx, ClsFileDisk& ObjDiskette, QWidget* parent = nullptr);
    ~frmGenerar() override;

    // The coordinator's MostrarPantalla: the tabs it offers, the help context, shown modally.
    static int MostrarPantalla(Contexto& ctx, ClsFileDisk& disco, int contextoAyuda = 0,
                               QWidget* parent = nullptr);
    // The body writer of `disco` runs inside the waiting window.
    static void EsperarConReloj(ClsFileDisk& disco, QWidget* parent = nullptr);
    // Generar of the liquidation screen: the body of the current declaration written with the
    // values it shows, then this screen.
    static void GenerarDJ(Contexto& ctx, const DatosGeneracionDJ& datos, QWidget* parent = nullptr);

    // The medium chosen: 0 diskette, 1 CD, 2 Internet.
    int MedioElegido() const;
    void ElegirMedio(int medio);
    // Removable media (mount points) offered for the diskette volumes; the last entry of the
    // list is always "a chosen folder".
    void CargarUnidades(const QStringList& raices);
    static QStringList UnidadesExtraibles();

    TORVBot* Bot = nullptr;
    TORVDir* DirDestino = nullptr;
    QTabBar* Pestañas = nullptr;
    QGroupBox* FraUnidad = nullptr;
    QComboBox* CboUnidad = nullptr;
    QPushButton* BotFormatear = nullptr;
    QProgressBar* BarraProgreso = nullptr;
    QStatusBar* BarraEstado = nullptr;
    QLabel* LblPanelPorcentaje = nullptr; // first panel: "Porcentaje completado"
    QLabel* LblPanelValor = nullptr;      // second panel: copy of the hidden label
    QLabel* PorcentajeMostrar = nullptr;  // hidden
    QList<QWidget*> PanelesOpcion;

public slots:
    void Aceptar();
    void Cancelar();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CambioPestaña();
    void Formatear();
    void AcomodarPaneles();

    Contexto& ctx;
    ClsFileDisk& disco;
    bool activado = false;
};
