/*
 * Shows a laid-out report as one image per page in a scroll area, and lets the user print it or
 * save it as PDF. The layout is built once, on the first show. Every later action works on that
 * same InformeMaquetado: redrawing on resize, printing through ImprimirEn and saving the PDF.
 * Failures are reported through clsMsgBox. They are kept in `resultado`, which the caller reads
 * after exec returns.
 */
#include "forms_output/screens/frmImpresion.h"

#include "common/clsMsgBox.h"
#include "forms_output/MotorInforme.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

frmImpresion::frmImpresion(MotorInforme& motor, clsMsgBox& mensaje, QWidget* parent)
    : QDialog(parent), motor(motor), mensaje(mensaje) {
    setObjectName(QStringLiteral("frmImpresion"));
    setWindowTitle(QStringLiteral("Impresión"));
    if (!motor.Icono.isNull()) setWindowIcon(motor.Icono);

    // widgetResizable makes the canvas follow the viewport width, which Dibujar uses to scale the
    // pages.
    Imagen = new QScrollArea(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setWidgetResizable(true);
    Imagen->setBackgroundRole(QPalette::Dark);
    auto* lienzo = new QWidget;
    paginas = new QVBoxLayout(lienzo);
    paginas->setSpacing(12);
    paginas->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Imagen->setWidget(lienzo);

    cmdImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdGuardarPDF = new QPushButton(QStringLiteral("&Guardar PDF"), this);
    cmdGuardarPDF->setObjectName(QStringLiteral("cmdGuardarPDF"));
    cmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdImprimir, 1);
    botones->addWidget(cmdGuardarPDF, 1);
    botones->addWidget(cmdSalir, 1);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(Imagen, 1);
    principal->addLayout(botones);
    principal->setContentsMargins(6, 6, 6, 20);

    connect(cmdImprimir, &QPushButton::clicked, this, &frmImpresion::Imprimir);
    connect(cmdGuardarPDF, &QPushButton::clicked, this, &frmImpresion::GuardarPdf);
    // An action may have left a wait cursor set; closing restores it so the application is not
    // left busy-looking.
    connect(cmdSalir, &QPushButton::clicked, this, [this] {
        QApplication::restoreOverrideCursor();
        accept();
    });
    // Under 700 pixels high: it opens whole on a 768-pixel screen under a title bar and a panel.
    resize(900, 660);
}

int frmImpresion::PaginasMostradas() const {
    return int(etiquetas.size());
}

// Loading waits for the first show so the viewport already has its real width. The flag keeps a
// hide and reshow from preparing the report again.
void frmImpresion::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!cargado) {
        cargado = true;
        Cargar();
    }
}

void frmImpresion::Cargar() {
    const int anterior = motor.Destino;
    // The preview always prepares with Destino 0; the caller's value is put back right after, so
    // the engine is left as it was handed in.
    motor.Destino = 0;
    QString detalle;
    resultado = motor.Preparar(informe, &detalle);
    motor.Destino = anterior;
    // On failure the layout is emptied, so Dibujar shows no pages and both output buttons stay
    // disabled while the window remains open.
    if (resultado != MotorInforme::Correcto) {
        informe = InformeMaquetado();
        Mostrar(resultado);
    }
    cmdImprimir->setEnabled(resultado == MotorInforme::Correcto);
    cmdGuardarPDF->setEnabled(resultado == MotorInforme::Correcto);
    Dibujar();
}

void frmImpresion::Mostrar(int codigo) {
    // Restored first so the message box is not shown under a wait cursor.
    QApplication::restoreOverrideCursor();
    mensaje.Simple(MotorInforme::Mensaje(codigo));
}

void frmImpresion::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Pages are drawn again at the new width once the resize settles.
    if (cargado) QTimer::singleShot(0, this, &frmImpresion::Dibujar);
}

void frmImpresion::Dibujar() {
    // Pages take the viewport width less 40 pixels, never under 200. Redrawing is skipped when
    // that width and the number of pages shown have not changed.
    const int ancho = qMax(200, Imagen->viewport()->width() - 40);
    if (ancho == anchoDibujado && etiquetas.size() == informe.paginas.size()) return;
    anchoDibujado = ancho;
    // Every page label is rebuilt at the new scale, so the previous ones are deleted first.
    qDeleteAll(etiquetas);
    etiquetas.clear();
    // Dots per inch that make a page exactly `ancho` pixels wide. For example, 800 pixels on a 210
    // mm page is 800 / (210 / 25.4) ≈ 96.8.
    const double ppp = ancho / (informe.tamaño.width() / 25.4);
    for (int i = 0; i < informe.paginas.size(); ++i) {
        auto* etiqueta = new QLabel;
        etiqueta->setObjectName(QStringLiteral("Pagina%1").arg(i + 1));
        etiqueta->setPixmap(QPixmap::fromImage(informe.Imagen(i, ppp)));
        paginas->addWidget(etiqueta);
        etiquetas << etiqueta;
    }
}

int frmImpresion::ImprimirEn(const InformeMaquetado& informe, QPrinter& impresora) {
    // Full page puts the origin at the paper's corner, matching the layout's millimetre
    // coordinates. The page size is taken from the layout itself.
    impresora.setFullPage(true);
    impresora.setDocName(informe.titulo);
    impresora.setPageSize(QPageSize(informe.tamaño, QPageSize::Millimeter));
    QPainter p;
    if (!p.begin(&impresora)) return MotorInforme::ErrorImpresora;
    // Printer dots per millimetre. At 1200 dpi this is about 47.2.
    const double esc = impresora.resolution() / 25.4;
    for (int i = 0; i < informe.paginas.size(); ++i) {
        // A new page only between pages, so no blank sheet follows the last one.
        if (i > 0) impresora.newPage();
        informe.Pintar(p, i, esc);
    }
    return p.end() ? MotorInforme::Correcto : MotorInforme::ErrorImpresora;
}

bool frmImpresion::ElegirImpresora(QPrinter& impresora) {
    QPrintDialog dialogo(&impresora, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    return dialogo.exec() == QDialog::Accepted;
}

QString frmImpresion::ElegirArchivoPdf() {
    // The suggested file name is the engine's window title plus ".pdf".
    return QFileDialog::getSaveFileName(this, QStringLiteral("Guardar como PDF"),
                                        motor.TituloVentana + QStringLiteral(".pdf"),
                                        QStringLiteral("Documentos PDF (*.pdf)"));
}

void frmImpresion::Imprimir() {
    // Prints the layout already built in Cargar; nothing is prepared again. Cancelling the dialog
    // leaves `resultado` unchanged.
    motor.Destino = 1;
    QPrinter impresora(QPrinter::HighResolution);
    if (!ElegirImpresora(impresora)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    resultado = ImprimirEn(informe, impresora);
    QApplication::restoreOverrideCursor();
    if (resultado != MotorInforme::Correcto)
        Mostrar(resultado);
    else
        mensaje.Simple(QStringLiteral("La impresión finalizó correctamente"));
}

void frmImpresion::GuardarPdf() {
    const QString ruta = ElegirArchivoPdf();
    // An empty path means the save dialog was cancelled.
    if (ruta.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool bien = informe.GuardarPdf(ruta, &error);
    QApplication::restoreOverrideCursor();
    if (!bien) {
        mensaje.Simple(error); // names the file and the cause
        return;
    }
    // Saying where the file went; No by default, so Enter never launches another program.
    const QString nativa = QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath());
    if (mensaje.Mostrar(
            QStringLiteral("El archivo PDF se guardó en:\n%1\n\n¿Desea abrirlo?").arg(nativa),
            QStringLiteral("Información:"), clsMsgBox::Icono::Pregunta, clsMsgBox::Botones::SiNo,
            2) != clsMsgBox::Si)
        return;
    // The file is already saved; failing to open it only warns and repeats where it is.
    if (!AbrirArchivo(ruta))
        mensaje.Simple(QStringLiteral("No hay un programa instalado para abrir archivos PDF. El "
                                      "archivo quedó en:\n%1")
                           .arg(nativa),
                       clsMsgBox::Icono::Advertencia, mensaje.TituloError);
}

bool frmImpresion::AbrirArchivo(const QString& ruta) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}
