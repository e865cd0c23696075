/*
 * Lays out a template into pages of drawings and paints them. Maquetar runs once per copy
 * (ejemplar). It either places a single fixed page section or builds header, detail rows, summary
 * and footer with page breaks. Text parts are resolved against the formulas and data rows, and
 * page-number markers are substituted at the end. Pintar draws one page at a given
 * millimetre-to-device scale; Imagen, GuardarPdf and GuardarPng use it to produce output, and
 * Textos exposes each page's resolved texts.
 */
#include "forms_output/InformeMaquetado.h"

#include "common/ArchivoSeguro.h"
#include "common/Importe.h"
#include "common/Regional.h"
#include "db/ValorBase.h"
#include "forms_output/BarrasI25.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

// Column names are matched case-insensitively and the first match wins; -1 means no such column.
int FilasInforme::Columna(const QString& nombre) const {
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

const QString kMoneda = QStringLiteral("###,###,###,###,##0.00");
// Page numbers are known only after the layout: they are marked and replaced at the end.
const QString kPagina = QStringLiteral("\x01P\x01");
// resolver emits these markers, and Maquetar replaces them once every page of every copy is laid
// out.
const QString kPaginas = QStringLiteral("\x01T\x01");
// Widest bar module (narrow bar) in millimetres.
constexpr double kModuloMaximoMm = 0.5;

QString formatear(const QVariant& v, const QString& formato) {
    // A null value prints as empty whatever the format.
    if (v.isNull()) return {};
    if (formato == QLatin1String("fecha")) {
        const QDate d = ValorBase::LeerFecha(v);
        // A value that does not read as a date is printed as raw text.
        return d.isValid() ? d.toString(Regional::Actual().formatoFecha) : v.toString();
    }
    if (formato == QLatin1String("moneda")) return Importe::DesdeBase(v).Formatear(kMoneda);
    return v.toString();
}

// fila −1 means there is no current row. At a page break the footer and the next header are placed
// while fila still holds the last row of the closed page.
struct Contexto {
    const QHash<QString, QString>& formulas;
    const FilasInforme& filas;
    int fila = -1;
    QString ejemplar;
};

QString resolver(const QList<ParteTexto>& partes, const Contexto& c) {
    QString s;
    for (const ParteTexto& p : partes) {
        switch (p.tipo) {
        case ParteTexto::Literal:
            s += p.texto;
            break;
        case ParteTexto::Formula:
            // Formula names are looked up in lower case, so the hash keys must be lower case; a
            // missing formula adds nothing.
            s += c.formulas.value(p.texto.toLower());
            break;
        case ParteTexto::Campo: {
            const int col = c.filas.Columna(p.texto);
            // A field outside a detail row, or in an unknown column, adds nothing.
            if (col >= 0 && c.fila >= 0 && c.fila < c.filas.filas.size())
                s += formatear(c.filas.filas[c.fila].value(col), p.formato);
            break;
        }
        case ParteTexto::Suma: {
            const int col = c.filas.Columna(p.texto);
            Importe total; // ten-thousandths: the sum is exact, and refused past the range
            if (col >= 0)
                for (const QVariantList& f : c.filas.filas)
                    total += Importe::DesdeBase(f.value(col));
            s += p.formato == QLatin1String("moneda") ? total.Formatear(kMoneda)
                                                      : QString::number(total.Diezmilesimos());
            break;
        }
        case ParteTexto::Cuenta:
            // Counts all rows of the report, not the rows on the current page.
            s += QString::number(c.filas.filas.size());
            break;
        case ParteTexto::Pagina:
            s += kPagina;
            break;
        case ParteTexto::Paginas:
            s += kPaginas;
            break;
        case ParteTexto::Ejemplar:
            s += c.ejemplar;
            break;
        }
    }
    return s;
}

void colocar(InformeMaquetado::Pagina& pagina, const PlantillaInforme& pl, const SeccionInforme& s,
             QPointF origen, const Contexto& c) {
    for (const ElementoInforme& e : s.elementos) {
        if (!e.condicion.isEmpty()) {
            // An element is shown when its formula is non-blank; with condicionNegada it is shown
            // only when the formula is blank.
            const bool lleno = !c.formulas.value(e.condicion.toLower()).trimmed().isEmpty();
            if (lleno == e.condicionNegada) continue;
        }
        InformeMaquetado::Dibujo d;
        d.tipo = e.tipo;
        // Element boxes are relative to their section, so they are shifted to the section's place
        // on the page.
        d.caja = e.caja.translated(origen);
        d.grosor = e.grosor;
        d.gris = e.gris;
        d.marco = e.marco;
        d.recortar = e.recortar;
        if (e.tipo == ElementoInforme::Texto) {
            d.estilo = pl.estilos.value(e.estilo);
            // arriba takes precedence over abajo; with neither set the text is centred vertically.
            d.banderas = e.alineacion | (e.arriba  ? Qt::AlignTop
                                         : e.abajo ? Qt::AlignBottom
                                                   : Qt::AlignVCenter);
            if (!e.recortar) d.banderas |= Qt::TextWordWrap;
            d.texto = resolver(e.partes, c);
        } else if (e.tipo == ElementoInforme::Barras) {
            // A barcode takes its digits from the named formula. Empty digits leave the barcode
            // blank.
            d.texto = BarrasI25::Digitos(c.formulas.value(e.formula.toLower()));
        }
        pagina << d;
    }
}

} // namespace

InformeMaquetado InformeMaquetado::Maquetar(const PlantillaInforme& pl,
                                            const QHash<QString, QString>& formulas,
                                            const FilasInforme& filas) {
    InformeMaquetado r;
    r.titulo = pl.titulo;
    r.tamaño = pl.TamañoPagina();
    const QPointF arriba(pl.margenes.left(), pl.margenes.top());
    const double fondo = r.tamaño.height() - pl.margenes.bottom();
    // A template without copies is laid out once, with an empty copy name.
    const QStringList ejemplares = pl.ejemplares.isEmpty() ? QStringList{QString()} : pl.ejemplares;

    for (const QString& ejemplar : ejemplares) {
        Contexto c{formulas, filas, -1, ejemplar};
        // With a Pagina section each copy is exactly one page. Rows, paging and the other sections
        // are ignored.
        if (const SeccionInforme* s = pl.Seccion(SeccionInforme::Pagina)) {
            Pagina p;
            colocar(p, pl, *s, arriba, c);
            r.paginas << p;
            continue;
        }
        const SeccionInforme* enc = pl.Seccion(SeccionInforme::Encabezado);
        const SeccionInforme* det = pl.Seccion(SeccionInforme::Detalle);
        const SeccionInforme* res = pl.Seccion(SeccionInforme::Resumen);
        const SeccionInforme* pie = pl.Seccion(SeccionInforme::Pie);
        // The footer starts at limite, so detail rows and the summary must end above it.
        const double limite = fondo - (pie ? pie->alto : 0);
        Pagina pagina;
        double y = 0;
        auto abrir = [&]() {
            pagina.clear();
            y = arriba.y();
            if (enc) {
                colocar(pagina, pl, *enc, QPointF(arriba.x(), y), c);
                y += enc->alto;
            }
        };
        auto cerrar = [&]() {
            if (pie) colocar(pagina, pl, *pie, QPointF(arriba.x(), limite), c);
            r.paginas << pagina;
        };
        abrir();
        for (int i = 0; i < filas.filas.size(); ++i) {
            // A break happens only when the row does not fit and the page already holds a row
            // below the header. A row taller than the free space therefore still lands on a fresh
            // page instead of breaking forever. The 1e-6 absorbs rounding.
            if (y + det->alto > limite + 1e-6 && y > arriba.y() + (enc ? enc->alto : 0) + 1e-6) {
                cerrar();
                abrir();
            }
            c.fila = i;
            colocar(pagina, pl, *det, QPointF(arriba.x(), y), c);
            y += det->alto;
        }
        c.fila = -1;
        if (res) {
            // Unlike detail rows, the summary moves to a new page whenever it does not fit, even
            // if the current page holds only the header.
            if (y + res->alto > limite + 1e-6) {
                cerrar();
                abrir();
            }
            colocar(pagina, pl, *res, QPointF(arriba.x(), y), c);
        }
        cerrar();
    }
    // Page numbers run across all copies. For example, two copies of three pages each are numbered
    // 1 to 6 of 6.
    const QString total = QString::number(r.paginas.size());
    for (int i = 0; i < r.paginas.size(); ++i) {
        for (Dibujo& d : r.paginas[i]) {
            d.texto.replace(kPagina, QString::number(i + 1));
            d.texto.replace(kPaginas, total);
        }
    }
    return r;
}

void InformeMaquetado::Pintar(QPainter& pintor, int indice, double esc) const {
    // An index outside the page list draws nothing.
    if (indice < 0 || indice >= paginas.size()) return;
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, true);
    pintor.setRenderHint(QPainter::TextAntialiasing, true);
    auto mm = [esc](const QRectF& r) {
        return QRectF(r.x() * esc, r.y() * esc, r.width() * esc, r.height() * esc);
    };
    for (const Dibujo& d : paginas[indice]) {
        // The pen is at least one device unit wide, so hairlines stay visible at low resolution.
        const QPen pluma(Qt::black, qMax(1.0, d.grosor * esc), Qt::SolidLine, Qt::SquareCap);
        switch (d.tipo) {
        case ElementoInforme::Linea:
            pintor.setPen(pluma);
            // The line runs from the box's top-left to its bottom-right corner; a box of zero
            // height gives a horizontal line.
            pintor.drawLine(QPointF(d.caja.left() * esc, d.caja.top() * esc),
                            QPointF(d.caja.right() * esc, d.caja.bottom() * esc));
            break;
        case ElementoInforme::Rectangulo:
            // A negative gris means no fill, and grosor 0 means no border.
            if (d.gris >= 0) pintor.fillRect(mm(d.caja), QColor(d.gris, d.gris, d.gris));
            if (d.grosor > 0) {
                pintor.setPen(pluma);
                pintor.setBrush(Qt::NoBrush);
                pintor.drawRect(mm(d.caja));
            }
            break;
        case ElementoInforme::Barras:
            BarrasI25::Pintar(pintor, mm(d.caja), d.texto, kModuloMaximoMm * esc);
            break;
        case ElementoInforme::Texto: {
            QFont letra(d.estilo.familia);
            // Points become millimetres (× 25.4 / 72) and then device pixels. For example, 10 pt
            // at 1200 dpi (esc ≈ 47.24) gives 3.528 mm, about 166.7 px, rounded to 167.
            letra.setPixelSize(qMax(1, qRound(d.estilo.puntos * 25.4 / 72.0 * esc)));
            letra.setBold(d.estilo.negrita);
            letra.setItalic(d.estilo.cursiva);
            letra.setHintingPreference(QFont::PreferNoHinting);
            // Any letter spacing turns ligatures off, so "fi" stays two letters a PDF reader
            // finds and copies.
            letra.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64); // the smallest non-zero step
            pintor.setFont(letra);
            QRectF caja = mm(d.caja);
            // The text keeps a 1 mm inner margin left and right; the vertical extent is unchanged.
            const double sangria = 1.0 * esc;
            QRectF interior = caja.adjusted(sangria, 0, -sangria, 0);
            int banderas = d.banderas;
            QString texto = d.texto;
            if (d.recortar) {
                texto =
                    pintor.fontMetrics().elidedText(texto, Qt::ElideRight, int(interior.width()));
            } else {
                // Wrapped text taller than its box: the box grows downward to hold every line
                // whole (accents and descenders included), the text from the top.
                const QRectF necesaria = pintor.boundingRect(interior, banderas, texto);
                if (necesaria.height() > interior.height()) {
                    interior.setHeight(necesaria.height());
                    caja.setHeight(necesaria.height());
                    banderas = (banderas & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
                }
            }
            // Fill and frame use the box after any growth and are painted before the text, so the
            // text lies on top.
            if (d.gris >= 0) pintor.fillRect(caja, QColor(d.gris, d.gris, d.gris));
            if (d.marco) {
                pintor.setPen(pluma);
                pintor.setBrush(Qt::NoBrush);
                pintor.drawRect(caja);
            }
            pintor.setPen(Qt::black);
            pintor.drawText(interior, banderas, texto);
            break;
        }
        }
    }
    pintor.restore();
}

QImage InformeMaquetado::Imagen(int indice, double ppp) const {
    // esc is pixels per millimetre. At 300 dpi that is ≈ 11.81, so an A4 width of 210 mm gives
    // 2480 px.
    const double esc = ppp / 25.4;
    QImage imagen(qRound(tamaño.width() * esc), qRound(tamaño.height() * esc),
                  QImage::Format_RGB32);
    // 300 dpi corresponds to 300 / 0.0254 ≈ 11811 dots per metre, which is stored so viewers know
    // the resolution.
    imagen.setDotsPerMeterX(qRound(ppp / 0.0254));
    imagen.setDotsPerMeterY(qRound(ppp / 0.0254));
    // The page is filled white first, so the drawings lie on a white background.
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    Pintar(p, indice, esc);
    return imagen;
}

bool InformeMaquetado::GuardarPdf(const QString& ruta, QString* error) const {
    // Written beside and renamed over: an earlier file is never left half-overwritten.
    const QString fallo = ArchivoSeguro::Escribir(ruta, [&](QIODevice& destino, QString*) {
        QPdfWriter escritor(&destino);
        escritor.setTitle(titulo);
        escritor.setCreator(QStringLiteral("Kestal"));
        escritor.setResolution(1200);
        escritor.setPageSize(QPageSize(tamaño, QPageSize::Millimeter));
        escritor.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p;
        if (!p.begin(&escritor)) return false;
        // The scale comes from the writer's own resolution, so page geometry matches the 1200 dpi
        // set above.
        const double esc = escritor.resolution() / 25.4;
        for (int i = 0; i < paginas.size(); ++i) {
            // newPage is called only between pages; the writer starts with the first page already
            // open.
            if (i > 0) escritor.newPage();
            Pintar(p, i, esc);
        }
        return p.end();
    });
    if (fallo.isEmpty()) return true;
    if (error) *error = fallo; // names the file and the cause
    return false;
}

// The first page keeps the given path and later pages get "-N.png". For example, "/t/out.png" with
// three pages gives out.png, out-2.png and out-3.png.
QStringList InformeMaquetado::RutasPng(const QString& ruta, int paginas) {
    QStringList rutas{ruta};
    const QFileInfo fi(ruta);
    const QString base = fi.path() + QLatin1Char('/') + fi.completeBaseName();
    for (int i = 2; i <= paginas; ++i)
        rutas << QStringLiteral("%1-%2.png").arg(base).arg(i);
    return rutas;
}

bool InformeMaquetado::GuardarPng(const QString& ruta, int ppp, QString* error) const {
    const QStringList rutas = RutasPng(ruta, int(paginas.size()));
    // Each page is written as its own file. The loop stops at the first failure, and files already
    // written stay on disk.
    for (int i = 0; i < paginas.size(); ++i) {
        const QImage imagen = Imagen(i, ppp);
        const QString fallo = ArchivoSeguro::Escribir(
            rutas[i], [&](QIODevice& destino, QString*) { return imagen.save(&destino, "PNG"); });
        if (!fallo.isEmpty()) {
            if (error) *error = fallo;
            return false;
        }
    }
    return true;
}

// Only text drawings are listed, in placement order; an index out of range gives an empty list.
QStringList InformeMaquetado::Textos(int indice) const {
    QStringList t;
    if (indice < 0 || indice >= paginas.size()) return t;
    for (const Dibujo& d : paginas[indice])
        if (d.tipo == ElementoInforme::Texto) t << d.texto;
    return t;
}
