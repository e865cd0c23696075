#pragma once

#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A report template in the program's own text format (UTF-8, one directive per line, '#' starts
// a comment, lengths in millimetres from the top-left corner of the section):
//
//   informe 1                                  format version, first directive
//   titulo "Presentación y Pago"               document title (PDF metadata)
//   pagina A4 vertical                         or horizontal
//   margenes 12 12 12 12                       left top right bottom
//   ejemplares "Original" "Duplicado"          the page is repeated once per copy, {Ejemplar}
//   datos "Kestal.mdb"                         data file the report reads (in index order)
//   tabla tmp                                  table of the first data file, one detail per row
//   formula EmpCuit NroFormulario …            the formula names the report accepts
//   estilo normal "DejaVu Sans" 9 [negrita] [cursiva]
//   seccion pagina | encabezado ALTO | detalle ALTO | resumen ALTO | pie ALTO
//   texto X Y ANCHO ALTO ESTILO izquierda|centro|derecha [marco] [recortar] [arriba] [abajo]
//         [gris N] "contenido con {Formula}, {tmp.Campo:fecha}, {suma:tmp.Campo}, {cuenta},
//         {Pagina}, {Paginas}, {Ejemplar}; {{ is a brace"
//   linea X1 Y1 X2 Y2 [GROSOR]
//   rect X Y ANCHO ALTO [GROSOR] [gris N]
//   barras X Y ANCHO ALTO Formula               Interleaved 2 of 5 of the formula's digits
//   … si Formula | … si !Formula              any element, after everything else: drawn only
//                                              when the formula is filled (or, with !, empty)
//
// Word-wrapped text (without "recortar") that needs more lines than its box holds makes the box
// grow downward, frame included: letters are never cut.
//
// A form has one "pagina" section; a list has encabezado (each page), detalle (each row),
// resumen (after the last row) and pie (bottom of each page). Field formats: texto (default),
// fecha (ISO date shown with the regional date format), moneda (ten-thousandths as an amount).
// Formula names are compared without regard to case.
struct EstiloTexto {
    QString familia = QStringLiteral("DejaVu Sans");
    double puntos = 9;
    bool negrita = false;
    bool cursiva = false;
};

struct ParteTexto {
    enum Tipo { Literal, Formula, Campo, Suma, Cuenta, Pagina, Paginas, Ejemplar };
    Tipo tipo = Literal;
    QString texto;   // the literal, or the formula / column name
    QString formato; // texto, fecha, moneda
};

struct ElementoInforme {
    enum Tipo { Texto, Linea, Rectangulo, Barras };
    Tipo tipo = Texto;
    QRectF caja; // for a line: from topLeft to bottomRight
    QString estilo;
    int alineacion = 0; // Qt::AlignmentFlag horizontal part
    bool marco = false;
    bool recortar = false;
    bool arriba = false;
    bool abajo = false;
    int gris = -1; // background 0..255, -1 none
    double grosor = 0.25;
    QList<ParteTexto> partes;
    QString formula;              // barcode source
    QString condicion;            // formula that must be filled (empty: always drawn)
    bool condicionNegada = false; // drawn only when that formula is empty instead
};

struct SeccionInforme {
    enum Tipo { Pagina, Encabezado, Detalle, Resumen, Pie };
    Tipo tipo = Pagina;
    double alto = 0;
    QList<ElementoInforme> elementos;
};

class PlantillaInforme {
public:
    // Reads and checks a template; on failure returns false and sets `error` ("línea N: …").
    bool Leer(const QString& ruta, QString* error);
    bool Analizar(const QString& texto, QString* error);

    bool TieneFormula(const QString& nombre) const;
    const SeccionInforme* Seccion(SeccionInforme::Tipo tipo) const;
    bool EsLista() const { return Seccion(SeccionInforme::Detalle) != nullptr; }
    QSizeF TamañoPagina() const; // mm

    QString titulo;
    bool horizontal = false;
    QMarginsF margenes{12, 12, 12, 12};
    QStringList ejemplares;
    QStringList datos;
    QString tabla;
    QStringList formulas; // as declared
    QHash<QString, EstiloTexto> estilos;
    QList<SeccionInforme> secciones;
};
