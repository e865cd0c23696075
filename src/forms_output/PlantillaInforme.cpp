/*
 * Parses a line-based report template into PlantillaInforme: a header line, page settings, data
 * files and table, declared formulas and styles, then sections holding text, line, rectangle and
 * barcode elements. Each line is split into words by partir and dispatched on its lower-cased
 * first word and its word count. Any failure stops the parse and puts 'línea N: …' in error. Names
 * that may be declared after their use (formulas, styles, table fields) are collected and checked
 * only once the whole text is read. analizarContenido cuts text contents into literal and
 * placeholder parts.
 */
#include "forms_output/PlantillaInforme.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Splits a line into words; "…" is one word (\" and \\ escape inside). Returns false on an
// unterminated quote. Quoted words are marked so that a quoted "gris" is not an option.
struct Palabra {
    QString texto;
    // numeroDe refuses quoted words, and both the si condition and the rectangle's gris option
    // need unquoted ones.
    bool citada = false;
};

// Example: `estilo t "Times New Roman" 9 # body` gives estilo, t, the quoted word Times New Roman
// and 9; the comment is dropped.
bool partir(const QString& linea, QList<Palabra>& palabras) {
    int i = 0;
    const int n = linea.size();
    while (i < n) {
        if (linea[i].isSpace()) {
            ++i;
            continue;
        }
        // '#' starts a comment only where a word would begin; inside an unquoted word such as a#b
        // it stays part of the word.
        if (linea[i] == QLatin1Char('#')) break;
        Palabra p;
        if (linea[i] == QLatin1Char('"')) {
            p.citada = true;
            ++i;
            bool cerrada = false;
            while (i < n) {
                const QChar c = linea[i];
                // A backslash takes the next character literally; a backslash that ends the line
                // is kept as an ordinary character.
                if (c == QLatin1Char('\\') && i + 1 < n) {
                    p.texto += linea[i + 1];
                    i += 2;
                    continue;
                }
                if (c == QLatin1Char('"')) {
                    cerrada = true;
                    ++i;
                    break;
                }
                p.texto += c;
                ++i;
            }
            // An unclosed quote makes the caller report 'comillas sin cerrar' for this line.
            if (!cerrada) return false;
        } else {
            while (i < n && !linea[i].isSpace())
                p.texto += linea[i++];
        }
        palabras << p;
    }
    return true;
}

// Names must be plain identifiers; the table name in particular is placed inside the SQL statement
// of MotorInforme::Preparar. The expression is built once and shared.
const QRegularExpression& identificador() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

} // namespace

bool PlantillaInforme::Leer(const QString& ruta, QString* error) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("no se puede leer %1").arg(ruta);
        return false;
    }
    // The whole file is decoded as UTF-8; CRLF line ends still parse because partir treats the
    // trailing carriage return as space.
    return Analizar(QString::fromUtf8(f.readAll()), error);
}

bool PlantillaInforme::TieneFormula(const QString& nombre) const {
    // Case-insensitive linear search, so 'Total' and 'total' are the same formula.
    for (const QString& f : formulas)
        if (f.compare(nombre, Qt::CaseInsensitive) == 0) return true;
    return false;
}

const SeccionInforme* PlantillaInforme::Seccion(SeccionInforme::Tipo tipo) const {
    // The pointer points into secciones and holds only until that list changes.
    for (const SeccionInforme& s : secciones)
        if (s.tipo == tipo) return &s;
    return nullptr;
}

QSizeF PlantillaInforme::TamañoPagina() const {
    // A4 size in millimetres, with width and height swapped for landscape.
    return horizontal ? QSizeF(297, 210) : QSizeF(210, 297);
}

// Resets every field first, so a reused object keeps nothing from an earlier template; after a
// failure it holds what was read up to the bad line.
bool PlantillaInforme::Analizar(const QString& texto, QString* error) {
    *this = PlantillaInforme();
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    int numero = 0;
    bool version = false;
    QString problema;
    // Records the message with the current line number and returns false, so each check can write
    // `bien = falla(...)` and the loop reports it once at its end.
    auto falla = [&](const QString& m) {
        problema = QStringLiteral("línea %1: %2").arg(numero).arg(m);
        return false;
    };
    auto numeroDe = [](const Palabra& p, double* v) {
        bool ok = false;
        *v = p.citada ? 0 : p.texto.toDouble(&ok);
        return ok;
    };
    // Placeholders are checked after the whole file is read (formulas may be declared later).
    struct Pendiente {
        int linea;
        QString nombre;
    };
    QList<Pendiente> formulasUsadas, estilosUsados, camposUsados;

    // Example: `Total {{x}}: {suma:Pagos.importe}` gives the literal `Total {x}: ` and a Suma part
    // on field importe with format moneda; `{alta:fecha}` gives a Formula part named alta with
    // format fecha; `{Pagina}` gives a Pagina part with format texto.
    auto analizarContenido = [&](const QString& contenido, QList<ParteTexto>& partes) {
        QString literal;
        for (int i = 0; i < contenido.size(); ++i) {
            const QChar c = contenido[i];
            if (c == QLatin1Char('{') && i + 1 < contenido.size() &&
                contenido[i + 1] == QLatin1Char('{')) {
                literal += c;
                ++i;
                continue;
            }
            if (c == QLatin1Char('}') && i + 1 < contenido.size() &&
                contenido[i + 1] == QLatin1Char('}')) {
                literal += c;
                ++i;
                continue;
            }
            // A lone '}' outside a placeholder is taken literally; only '{' opens one.
            if (c != QLatin1Char('{')) {
                literal += c;
                continue;
            }
            // The placeholder ends at the first '}' after it, so no name can contain one.
            const int fin = contenido.indexOf(QLatin1Char('}'), i);
            if (fin < 0) return falla(QStringLiteral("falta '}'"));
            if (!literal.isEmpty()) partes << ParteTexto{ParteTexto::Literal, literal, {}};
            literal.clear();
            QString marca = contenido.mid(i + 1, fin - i - 1).trimmed();
            i = fin;
            ParteTexto parte;
            QString formato;
            // A sum defaults to moneda, but an explicit ':format' after the field still replaces
            // it.
            if (marca.startsWith(QStringLiteral("suma:"), Qt::CaseInsensitive)) {
                parte.tipo = ParteTexto::Suma;
                marca = marca.mid(5);
                formato = QStringLiteral("moneda");
            }
            // The format is the text after the first ':', lower-cased, so {alta:FECHA} is accepted
            // as fecha.
            const int dos = marca.indexOf(QLatin1Char(':'));
            if (dos >= 0) {
                formato = marca.mid(dos + 1).toLower();
                marca = marca.left(dos);
            }
            // The page, page-count, copy and counter markers match case-insensitively and carry no
            // name; any name with a dot is a table field, and anything else is a formula.
            if (parte.tipo != ParteTexto::Suma) {
                if (marca.compare(QStringLiteral("Pagina"), Qt::CaseInsensitive) == 0)
                    parte.tipo = ParteTexto::Pagina;
                else if (marca.compare(QStringLiteral("Paginas"), Qt::CaseInsensitive) == 0)
                    parte.tipo = ParteTexto::Paginas;
                else if (marca.compare(QStringLiteral("Ejemplar"), Qt::CaseInsensitive) == 0)
                    parte.tipo = ParteTexto::Ejemplar;
                else if (marca.compare(QStringLiteral("cuenta"), Qt::CaseInsensitive) == 0)
                    parte.tipo = ParteTexto::Cuenta;
                else if (marca.contains(QLatin1Char('.')))
                    parte.tipo = ParteTexto::Campo;
                else
                    parte.tipo = ParteTexto::Formula;
            }
            // Everything after the first dot must be an identifier: {Pagos.importe} passes,
            // {Pagos.a.b} fails on 'a.b'. The table part is checked against the tabla line only
            // after the whole file is read.
            if (parte.tipo == ParteTexto::Campo || parte.tipo == ParteTexto::Suma) {
                const QString tablaUsada = marca.section(QLatin1Char('.'), 0, 0);
                parte.texto = marca.section(QLatin1Char('.'), 1);
                if (!identificador().match(parte.texto).hasMatch())
                    return falla(QStringLiteral("campo no válido {%1}").arg(marca));
                camposUsados << Pendiente{numero, tablaUsada};
            } else if (parte.tipo == ParteTexto::Formula) {
                if (!identificador().match(marca).hasMatch())
                    return falla(QStringLiteral("fórmula no válida {%1}").arg(marca));
                parte.texto = marca;
                formulasUsadas << Pendiente{numero, marca};
            }
            // Every kind of placeholder is limited to the formats texto, fecha and moneda.
            if (formato.isEmpty()) formato = QStringLiteral("texto");
            if (formato != QLatin1String("texto") && formato != QLatin1String("fecha") &&
                formato != QLatin1String("moneda"))
                return falla(QStringLiteral("formato desconocido '%1'").arg(formato));
            parte.formato = formato;
            partes << parte;
        }
        if (!literal.isEmpty()) partes << ParteTexto{ParteTexto::Literal, literal, {}};
        return true;
    };

    SeccionInforme* seccion = nullptr;
    int ultima = 0; // last line with content, for the checks of the whole template
    for (const QString& linea : lineas) {
        ++numero;
        QList<Palabra> p;
        if (!partir(linea, p)) {
            falla(QStringLiteral("comillas sin cerrar"));
            if (error) *error = problema;
            return false;
        }
        // Blank and comment-only lines are skipped and do not count as content.
        if (p.isEmpty()) continue;
        ultima = numero;
        // A known command with the wrong number of words falls through to the final 'no se
        // entiende' branch: `titulo a b` is rejected, `titulo "a b"` is accepted.
        const QString orden = p[0].texto.toLower();
        bool bien = true;
        // The first line with content must be exactly `informe 1`; every other command is
        // considered only after it.
        if (!version) {
            if (orden != QLatin1String("informe") || p.size() != 2 ||
                p[1].texto != QLatin1String("1"))
                bien = falla(QStringLiteral("se esperaba 'informe 1'"));
            version = true;
        } else if (orden == QLatin1String("titulo") && p.size() == 2) {
            titulo = p[1].texto;
        } else if (orden == QLatin1String("pagina") && p.size() == 3) {
            // The paper name is compared case-insensitively, the orientation word exactly.
            if (p[1].texto.compare(QStringLiteral("A4"), Qt::CaseInsensitive) != 0)
                bien = falla(QStringLiteral("sólo se admite el papel A4"));
            else if (p[2].texto == QLatin1String("horizontal"))
                horizontal = true;
            else if (p[2].texto != QLatin1String("vertical"))
                bien = falla(QStringLiteral("orientación desconocida"));
        } else if (orden == QLatin1String("margenes") && p.size() == 5) {
            double v[4];
            for (int k = 0; k < 4 && bien; ++k)
                if (!numeroDe(p[k + 1], &v[k]) || v[k] < 0)
                    bien = falla(QStringLiteral("margen no válido"));
            // Margins are read in left, top, right, bottom order, and each must be a number of
            // zero or more.
            if (bien) margenes = QMarginsF(v[0], v[1], v[2], v[3]);
        } else if (orden == QLatin1String("ejemplares") && p.size() >= 2) {
            // Copies accumulate over several ejemplares lines.
            for (int k = 1; k < p.size(); ++k)
                ejemplares << p[k].texto;
        } else if (orden == QLatin1String("datos") && p.size() == 2) {
            // Each datos line appends one file; MotorInforme::Preparar reads rows only from the
            // first, and FijarArchivoDatos can replace any of them.
            datos << p[1].texto;
        } else if (orden == QLatin1String("tabla") && p.size() == 2) {
            if (!identificador().match(p[1].texto).hasMatch())
                bien = falla(QStringLiteral("nombre de tabla no válido"));
            tabla = p[1].texto;
        } else if (orden == QLatin1String("formula") && p.size() >= 2) {
            // A formula declared twice, in any case, is kept once.
            for (int k = 1; k < p.size() && bien; ++k) {
                if (!identificador().match(p[k].texto).hasMatch())
                    bien =
                        falla(QStringLiteral("nombre de fórmula no válido '%1'").arg(p[k].texto));
                else if (!TieneFormula(p[k].texto))
                    formulas << p[k].texto;
            }
        } else if (orden == QLatin1String("estilo") && p.size() >= 4) {
            EstiloTexto e;
            e.familia = p[2].texto;
            // Form: estilo name family size [negrita] [cursiva], with the size above 0.
            if (!numeroDe(p[3], &e.puntos) || e.puntos <= 0)
                bien = falla(QStringLiteral("tamaño de letra no válido"));
            for (int k = 4; k < p.size() && bien; ++k) {
                if (p[k].texto == QLatin1String("negrita"))
                    e.negrita = true;
                else if (p[k].texto == QLatin1String("cursiva"))
                    e.cursiva = true;
                else
                    bien =
                        falla(QStringLiteral("opción de estilo desconocida '%1'").arg(p[k].texto));
            }
            // A later style with the same name replaces the earlier one.
            estilos.insert(p[1].texto, e);
        } else if (orden == QLatin1String("seccion") && p.size() >= 2) {
            static const QHash<QString, SeccionInforme::Tipo> tipos{
                {QStringLiteral("pagina"), SeccionInforme::Pagina},
                {QStringLiteral("encabezado"), SeccionInforme::Encabezado},
                {QStringLiteral("detalle"), SeccionInforme::Detalle},
                {QStringLiteral("resumen"), SeccionInforme::Resumen},
                {QStringLiteral("pie"), SeccionInforme::Pie}};
            // Section names match case-insensitively against the five kinds in the table above.
            const auto t = tipos.constFind(p[1].texto.toLower());
            SeccionInforme s;
            if (t == tipos.constEnd()) {
                bien = falla(QStringLiteral("sección desconocida '%1'").arg(p[1].texto));
            } else {
                s.tipo = *t;
                // The pagina section takes no height; every other kind needs a height above 0, and
                // each kind may appear only once.
                if (s.tipo == SeccionInforme::Pagina) {
                    if (p.size() != 2)
                        bien = falla(QStringLiteral("la sección pagina no lleva alto"));
                } else if (p.size() != 3 || !numeroDe(p[2], &s.alto) || s.alto <= 0) {
                    bien = falla(QStringLiteral("falta el alto de la sección"));
                }
                if (bien && Seccion(s.tipo))
                    bien = falla(QStringLiteral("sección repetida '%1'").arg(p[1].texto));
            }
            if (bien) {
                secciones << s;
                // The elements that follow attach to this last section; the address is taken right
                // after the append, so it points at the new entry.
                seccion = &secciones.last();
            }
        } else if (orden == QLatin1String("texto") || orden == QLatin1String("linea") ||
                   orden == QLatin1String("rect") || orden == QLatin1String("barras")) {
            if (!seccion) {
                bien = falla(QStringLiteral("elemento fuera de una sección"));
            } else {
                ElementoInforme e;
                // "si Formula" / "si !Formula" at the end: the element's condition.
                if (p.size() >= 3 && !p[p.size() - 2].citada &&
                    p[p.size() - 2].texto == QLatin1String("si") && !p.last().citada) {
                    QString nombre = p.last().texto;
                    e.condicionNegada = nombre.startsWith(QLatin1Char('!'));
                    if (e.condicionNegada) nombre.remove(0, 1);
                    if (!identificador().match(nombre).hasMatch()) {
                        bien =
                            falla(QStringLiteral("condición no válida '%1'").arg(p.last().texto));
                    } else {
                        e.condicion = nombre;
                        formulasUsadas << Pendiente{numero, nombre};
                    }
                    // Dropping the two words before the coordinates are read makes `rect 0 0 10 10
                    // si Pagado` parse exactly like `rect 0 0 10 10`, with the condition Pagado
                    // kept aside.
                    p.resize(p.size() - 2);
                }
                double v[4];
                // Coordinates are read only when the condition parsed; the empty branch leaves
                // bien false.
                if (!bien) {
                } else if (p.size() < 5) {
                    bien = falla(QStringLiteral("faltan coordenadas"));
                } else {
                    for (int k = 0; k < 4 && bien; ++k)
                        if (!numeroDe(p[k + 1], &v[k]))
                            bien = falla(QStringLiteral("coordenada no válida"));
                }
                // Options start after the command and its four numbers.
                int resto = 5;
                // Consumes the word after 'gris' by advancing the caller's k; the value must be a
                // number from 0 to 255 and is truncated, so 127.9 becomes 127.
                auto opcionGris = [&](int& k) {
                    double g = 0;
                    if (k + 1 >= p.size() || !numeroDe(p[k + 1], &g) || g < 0 || g > 255)
                        return falla(QStringLiteral("gris no válido"));
                    e.gris = int(g);
                    ++k;
                    return true;
                };
                if (bien && orden == QLatin1String("linea")) {
                    e.tipo = ElementoInforme::Linea;
                    // A line takes two end points, not a width and height: `linea 10 20 200 20
                    // 0.5` runs from (10,20) to (200,20) with width 0.5.
                    e.caja = QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3]));
                    if (p.size() > 6)
                        bien = falla(QStringLiteral("sobran palabras"));
                    else if (p.size() == 6 && !numeroDe(p[5], &e.grosor))
                        bien = falla(QStringLiteral("grosor no válido"));
                } else if (bien && orden == QLatin1String("rect")) {
                    e.tipo = ElementoInforme::Rectangulo;
                    e.caja = QRectF(v[0], v[1], v[2], v[3]);
                    // An unquoted 'gris N' sets the gray; every other word must be a number and
                    // becomes the line width, a later number replacing an earlier one.
                    for (int k = resto; k < p.size() && bien; ++k) {
                        if (!p[k].citada && p[k].texto == QLatin1String("gris"))
                            bien = opcionGris(k);
                        else if (!numeroDe(p[k], &e.grosor))
                            bien = falla(QStringLiteral("opción desconocida '%1'").arg(p[k].texto));
                    }
                } else if (bien && orden == QLatin1String("barras")) {
                    e.tipo = ElementoInforme::Barras;
                    e.caja = QRectF(v[0], v[1], v[2], v[3]);
                    // The barcode takes exactly one extra word, its formula, which must be
                    // declared somewhere in the template.
                    if (p.size() != 6)
                        bien = falla(QStringLiteral("barras lleva una fórmula"));
                    else {
                        e.formula = p[5].texto;
                        formulasUsadas << Pendiente{numero, e.formula};
                    }
                } else if (bien) {
                    e.tipo = ElementoInforme::Texto;
                    e.caja = QRectF(v[0], v[1], v[2], v[3]);
                    // Text needs a style, an alignment and a quoted last word holding the content,
                    // eight words at least; options sit between the alignment and the content.
                    if (p.size() < 8 || !p.last().citada) {
                        bien = falla(QStringLiteral("texto lleva estilo, alineación y contenido"));
                    } else {
                        e.estilo = p[5].texto;
                        // The style name is checked only after the whole file is read, so a style
                        // may be declared after its use.
                        estilosUsados << Pendiente{numero, e.estilo};
                        const QString al = p[6].texto;
                        if (al == QLatin1String("izquierda"))
                            e.alineacion = Qt::AlignLeft;
                        else if (al == QLatin1String("centro"))
                            e.alineacion = Qt::AlignHCenter;
                        else if (al == QLatin1String("derecha"))
                            e.alineacion = Qt::AlignRight;
                        else
                            bien = falla(QStringLiteral("alineación desconocida '%1'").arg(al));
                        for (int k = 7; k < p.size() - 1 && bien; ++k) {
                            const QString o = p[k].texto;
                            if (o == QLatin1String("marco"))
                                e.marco = true;
                            else if (o == QLatin1String("recortar"))
                                e.recortar = true;
                            else if (o == QLatin1String("arriba"))
                                e.arriba = true;
                            else if (o == QLatin1String("abajo"))
                                e.abajo = true;
                            else if (o == QLatin1String("gris"))
                                bien = opcionGris(k);
                            else
                                bien = falla(QStringLiteral("opción desconocida '%1'").arg(o));
                        }
                        // The content is split into parts only after every option has passed.
                        if (bien) bien = analizarContenido(p.last().texto, e.partes);
                    }
                }
                // An element joins its section only when its whole line has parsed.
                if (bien) seccion->elementos << e;
            }
        } else {
            bien = falla(QStringLiteral("no se entiende '%1'").arg(p[0].texto));
        }
        if (!bien) {
            if (error) *error = problema;
            return false;
        }
    }

    auto fallaEn = [&](int linea, const QString& m) {
        if (error) *error = QStringLiteral("línea %1: %2").arg(linea).arg(m);
        return false;
    };
    // Checks over the whole template point at the last line with content.
    numero = qMax(ultima, 1);
    // Only an empty or comment-only text gets here without the header line.
    if (!version) return fallaEn(1, QStringLiteral("se esperaba 'informe 1'"));
    if (secciones.isEmpty())
        return fallaEn(numero, QStringLiteral("el informe no tiene secciones"));
    // Formula, style and field names are checked in the order they were met, and the first unknown
    // one is reported at the line that used it.
    for (const Pendiente& f : formulasUsadas)
        if (!TieneFormula(f.nombre))
            return fallaEn(f.linea, QStringLiteral("fórmula no declarada '%1'").arg(f.nombre));
    for (const Pendiente& e : estilosUsados)
        if (!estilos.contains(e.nombre))
            return fallaEn(e.linea, QStringLiteral("estilo no declarado '%1'").arg(e.nombre));
    // Fields must name the declared table, compared case-insensitively; without a tabla line every
    // field fails.
    for (const Pendiente& c : camposUsados)
        if (tabla.isEmpty() || c.nombre.compare(tabla, Qt::CaseInsensitive) != 0)
            return fallaEn(c.linea, QStringLiteral("tabla no declarada '%1'").arg(c.nombre));
    // A pagina section must be the template's only section.
    if (Seccion(SeccionInforme::Pagina) && secciones.size() > 1)
        return fallaEn(numero, QStringLiteral("la sección pagina no se combina con otras"));
    // When EsLista holds, both a table and at least one data file are required.
    if (EsLista() && (tabla.isEmpty() || datos.isEmpty()))
        return fallaEn(numero, QStringLiteral("el detalle necesita 'datos' y 'tabla'"));
    // A template that is not a list must have a pagina section.
    if (!Seccion(SeccionInforme::Pagina) && !EsLista())
        return fallaEn(numero, QStringLiteral("falta la sección pagina o detalle"));
    return true;
}
