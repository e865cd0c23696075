#pragma once

#include "forms_output/PlantillaInforme.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QPainter;

// The rows of the table a list reads: column names and one value list per row.
struct FilasInforme {
    QStringList columnas;
    QList<QVariantList> filas;
    int Columna(const QString& nombre) const; // -1 when absent (case-insensitive)
};

// A report laid out into pages (millimetres), ready to paint on any device.
class InformeMaquetado {
public:
    struct Dibujo {
        ElementoInforme::Tipo tipo = ElementoInforme::Texto;
        QRectF caja; // mm on the page
        EstiloTexto estilo;
        int banderas = 0; // Qt alignment and wrap flags
        bool marco = false;
        bool recortar = false;
        int gris = -1;
        double grosor = 0.25;
        QString texto; // the text, or the barcode's digits
    };
    using Pagina = QList<Dibujo>;

    // Fills the template with formula values (keys in lower case) and rows.
    static InformeMaquetado Maquetar(const PlantillaInforme& plantilla,
                                     const QHash<QString, QString>& formulas,
                                     const FilasInforme& filas = {});

    QString titulo;
    QSizeF tamaño{210, 297};
    QList<Pagina> paginas;

    // Paints page `indice` with `pxPorMm` device pixels per millimetre, from the device origin.
    void Pintar(QPainter& pintor, int indice, double pxPorMm) const;
    // PDF of every page; false with `error` when the file cannot be written.
    bool GuardarPdf(const QString& ruta, QString* error = nullptr) const;
    // One PNG per page: `ruta`, then `base-2.png`, `base-3.png`, …
    bool GuardarPng(const QString& ruta, int ppp = 300, QString* error = nullptr) const;
    static QStringList RutasPng(const QString& ruta, int paginas);
    // One page as an image (white background).
    QImage Imagen(int indice, double ppp) const;
    // Every text drawn on the page (tests, search).
    QStringList Textos(int indice) const;
};
