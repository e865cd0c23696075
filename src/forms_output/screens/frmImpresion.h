#pragma once

#include "forms_output/InformeMaquetado.h"

#include <QDialog>
#include <QList>

class MotorInforme;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class clsMsgBox;

// The preview window: the report's pages one under the other, "Im&primir" (the system's print
// dialog), "&Guardar PDF" and "&Salir". Engine failures are shown and leave the window open.
class frmImpresion : public QDialog {
    Q_OBJECT
public:
    frmImpresion(MotorInforme& motor, clsMsgBox& mensaje, QWidget* parent = nullptr);

    // The result code of the last run (0 when the report was laid out or printed).
    int Resultado() const { return resultado; }
    const InformeMaquetado& Informe() const { return informe; }
    int PaginasMostradas() const;

    // Paints every page on `impresora`; 0 or the engine's printer code.
    static int ImprimirEn(const InformeMaquetado& informe, QPrinter& impresora);

public slots:
    void Imprimir();
    void GuardarPdf();

protected:
    // The system's dialogs; tests replace them.
    virtual bool ElegirImpresora(QPrinter& impresora);
    virtual QString ElegirArchivoPdf();
    // Opens a saved file with the desktop's program for it; false when none could.
    virtual bool AbrirArchivo(const QString& ruta);

    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Cargar();
    void Mostrar(int codigo);
    void Dibujar();

    MotorInforme& motor;
    clsMsgBox& mensaje;
    InformeMaquetado informe;
    int resultado = 0;
    bool cargado = false;
    int anchoDibujado = -1;

    QScrollArea* Imagen;
    QVBoxLayout* paginas;
    QList<QLabel*> etiquetas;
    QPushButton* cmdImprimir;
    QPushButton* cmdGuardarPDF;
    QPushButton* cmdSalir;
};
