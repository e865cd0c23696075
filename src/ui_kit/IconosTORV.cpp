/*
 * Draws every toolbar, list, tree and drive icon in code with QPainter on a 32-unit grid, with no
 * image files. Small helpers draw a sheet, plus and minus discs, a cross, a tick, a pencil, a
 * magnifier, a printer, a database drum, an arrow, a tray, a folder and a check box. Each public
 * method picks a combination by index inside a lambda that dibujar runs. An index with no case
 * gives a null QIcon. Icons are drawn anew on each call; nothing is cached.
 */
#include "ui_kit/IconosTORV.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {
// Every picture is drawn on a 32 × 32 grid and scaled by the icon engine.
constexpr int Lado = 32;

// The shared palette; helpers use Borde for outlines and derive lighter or darker shades with
// lighter() and darker().
const QColor Borde(70, 70, 80);
const QColor Verde(40, 150, 60);
const QColor Rojo(200, 40, 40);
const QColor Azul(40, 90, 180);
const QColor Amarillo(240, 200, 70);
const QColor Gris(150, 155, 165);

// The pixmap is 64 × 64 and the painter is scaled by 2, so figures use 32-unit coordinates with
// twice the detail. The painter's scope closes before the QIcon is made, so painting has ended
// when the pixmap is used.
QIcon dibujar(const std::function<void(QPainter&)>& figura) {
    QPixmap pm(Lado * 2, Lado * 2);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        figura(p);
    }
    return QIcon(pm);
}

// Sets a round-capped, round-joined pen and clears the brush, so the lines and paths drawn after
// it are outlines only.
void trazo(QPainter& p, const QColor& c, qreal ancho) {
    p.setPen(QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// A closed outline through the points, in order.
QPainterPath contorno(std::initializer_list<QPointF> puntos) {
    // The first point starts the path and each later one adds a segment; closeSubpath joins the
    // last point back to the first.
    QPainterPath c;
    for (const QPointF& q : puntos)
        if (c.elementCount() == 0)
            c.moveTo(q);
        else
            c.lineTo(q);
    c.closeSubpath();
    return c;
}

// A sheet of paper with a folded corner and a few text lines.
void hoja(QPainter& p, QRectF r) {
    // `d` is the fold: 30 % of the width. For QRectF(4, 2, 19, 25), d is 5.7, so the fold runs
    // from (17.3, 2) to (23, 7.7). The text lines start 3 below the fold and repeat every 3.5
    // while they stay 2 above the bottom, at y 10.7, 14.2, 17.7, 21.2 and 24.7: five lines.
    const qreal d = r.width() * 0.3;
    p.setPen(QPen(Borde, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(contorno({r.topLeft(), QPointF(r.right() - d, r.top()),
                         QPointF(r.right(), r.top() + d), r.bottomRight(), r.bottomLeft()}));
    p.drawLine(QPointF(r.right() - d, r.top()), QPointF(r.right() - d, r.top() + d));
    p.drawLine(QPointF(r.right() - d, r.top() + d), QPointF(r.right(), r.top() + d));
    trazo(p, Gris, 1.2);
    for (qreal y = r.top() + d + 3; y < r.bottom() - 2; y += 3.5)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// A filled disc of radius `t` with a white cross whose arms reach 0.55·t from the centre; for t =
// 7 each bar is 7.7 long.
void mas(QPainter& p, QPointF c, qreal t, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c, t, t);
    trazo(p, Qt::white, 2.4);
    p.drawLine(QPointF(c.x() - t * 0.55, c.y()), QPointF(c.x() + t * 0.55, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - t * 0.55), QPointF(c.x(), c.y() + t * 0.55));
}

// The same disc as mas with only the horizontal bar, always red.
void menos(QPainter& p, QPointF c, qreal t) {
    p.setPen(Qt::NoPen);
    p.setBrush(Rojo);
    p.drawEllipse(c, t, t);
    trazo(p, Qt::white, 2.4);
    p.drawLine(QPointF(c.x() - t * 0.55, c.y()), QPointF(c.x() + t * 0.55, c.y()));
}

// The two diagonals span c ± t, so t = 5.5 covers an 11 × 11 square.
void cruz(QPainter& p, QPointF c, qreal t, qreal ancho = 3.5) {
    trazo(p, Rojo, ancho);
    p.drawLine(QPointF(c.x() - t, c.y() - t), QPointF(c.x() + t, c.y() + t));
    p.drawLine(QPointF(c.x() - t, c.y() + t), QPointF(c.x() + t, c.y() - t));
}

// The tick starts on the left edge at 55 % of the height, drops to the bottom at 38 % of the width
// and rises to the top-right corner.
void tilde(QPainter& p, QRectF r, const QColor& color, qreal ancho = 4) {
    trazo(p, color, ancho);
    QPainterPath c;
    c.moveTo(r.left(), r.top() + r.height() * 0.55);
    c.lineTo(r.left() + r.width() * 0.38, r.bottom());
    c.lineTo(r.right(), r.top());
    p.drawPath(c);
}

// save and restore keep the translation and the 45° turn about (22, 14) from reaching later
// drawing. The pencil is drawn along its local y axis: yellow body, tip triangle below, eraser
// above.
void lapiz(QPainter& p) {
    p.save();
    p.translate(22, 14);
    p.rotate(45);
    p.setPen(QPen(Borde, 1));
    p.setBrush(Amarillo);
    p.drawRect(QRectF(-3, -12, 6, 18));
    p.setBrush(QColor(235, 190, 150));
    p.drawPath(contorno({QPointF(-3, 6), QPointF(3, 6), QPointF(0, 12)}));
    p.setBrush(QColor(230, 120, 140));
    p.drawRect(QRectF(-3, -14, 6, 3));
    p.restore();
}

// The handle is drawn first, from 0.7·r to 1.6·r along the diagonal, so the filled lens covers its
// inner end.
void lupa(QPainter& p, QPointF c, qreal r) {
    trazo(p, Borde, 3.5);
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.6, r * 1.6));
    p.setPen(QPen(Borde, 2.2));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(c, r, r);
}

// The drawing order puts the output sheet over the printer body and the paper above it behind; the
// green dot is the light.
void impresora(QPainter& p) {
    p.setPen(QPen(Borde, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(Gris);
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 19, 16, 10));
    trazo(p, Gris, 1);
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(21, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(Verde);
    p.drawEllipse(QPointF(25, 15.5), 1.3, 1.3);
}

// A database drum.
void tambor(QPainter& p, QRectF r, const QColor& color) {
    // `e`, a quarter of the height, is the height of the top and bottom ellipses; for a height of
    // 19 it is 4.75. The side walls and the lower half-ellipse (arcTo from 180° through 180°) form
    // the body. The lighter top ellipse is drawn last, over it.
    const qreal e = r.height() * 0.25;
    QPainterPath c;
    c.moveTo(r.left(), r.top() + e / 2);
    c.lineTo(r.left(), r.bottom() - e / 2);
    c.arcTo(QRectF(r.left(), r.bottom() - e, r.width(), e), 180, 180);
    c.lineTo(r.right(), r.top() + e / 2);
    p.setPen(QPen(Borde, 1.2));
    p.setBrush(color);
    p.drawPath(c);
    p.setBrush(color.lighter(130));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), e));
}

// A thick arrow from `a` to `b`.
void flecha(QPainter& p, QPointF a, QPointF b, const QColor& color) {
    // The shaft stops 4 short of `b` so its round cap stays under the head. Each wing is a 7-long
    // line from `b` back toward `a`, turned by +35° or −35°. The three points form the filled
    // head.
    trazo(p, color, 3.5);
    const QLineF l(a, b);
    QLineF cuerpo(a, b);
    cuerpo.setLength(l.length() - 4);
    p.drawLine(cuerpo);
    QLineF ala1 = QLineF(b, a);
    ala1.setLength(7);
    ala1.setAngle(ala1.angle() + 35);
    QLineF ala2 = QLineF(b, a);
    ala2.setLength(7);
    ala2.setAngle(ala2.angle() - 35);
    p.setPen(QPen(color, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(color);
    p.drawPath(contorno({b, ala1.p2(), ala2.p2()}));
}

// An open-topped tray with one line inside, used under the import and export arrows.
void bandeja(QPainter& p) {
    trazo(p, Borde, 2.2);
    QPainterPath c;
    c.moveTo(4, 18);
    c.lineTo(4, 28);
    c.lineTo(28, 28);
    c.lineTo(28, 18);
    p.drawPath(c);
    p.drawLine(QPointF(10, 23), QPointF(22, 23));
}

// The back with its tab is drawn in a darker yellow. An open folder adds a slanted front and a
// closed one a flat rectangle.
void carpeta(QPainter& p, bool abierta) {
    p.setPen(QPen(QColor(160, 120, 30), 1.2));
    p.setBrush(Amarillo.darker(110));
    p.drawPath(contorno({QPointF(3, 8), QPointF(12, 8), QPointF(15, 11), QPointF(29, 11),
                         QPointF(29, 26), QPointF(3, 26)}));
    p.setBrush(Amarillo);
    if (abierta)
        p.drawPath(contorno({QPointF(7, 15), QPointF(31, 15), QPointF(27, 26), QPointF(3, 26)}));
    else
        p.drawRect(QRectF(3, 13, 26, 13));
}

// The tick is drawn only when `marcada` is true; otherwise the box stays empty.
void casilla(QPainter& p, bool marcada) {
    p.setPen(QPen(Borde, 1.6));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(5, 5, 22, 22), 3, 3);
    if (marcada) tilde(p, QRectF(9, 10, 14, 12), Verde, 3.5);
}
} // namespace

// The cases are 1, 2, 4, 5, 6, 9 to 12, 14 to 16, 20 to 28, 30 and 31. Every other index,
// including 3, 7, 8, 13, 17 to 19 and 29, gives a null icon.
QIcon IconosTORV::Boton(int indice) {
    switch (indice) {
    case 1: // Nuevo
        return dibujar([](QPainter& p) {
            hoja(p, QRectF(4, 2, 19, 25));
            mas(p, QPointF(23, 23), 7, Verde);
        });
    case 2: // Editar
        return dibujar([](QPainter& p) {
            hoja(p, QRectF(3, 2, 19, 26));
            lapiz(p);
        });
    case 4: // EliminarDato
        return dibujar([](QPainter& p) {
            hoja(p, QRectF(4, 2, 19, 25));
            cruz(p, QPointF(22, 22), 5.5);
        });
    case 5: // EliminarItem
        return dibujar([](QPainter& p) {
            trazo(p, Borde, 2.2);
            // Three list rows at y 6, 12 and 18, with the minus disc over their lower right.
            for (int y : {6, 12, 18})
                p.drawLine(QPointF(4, y), QPointF(24, y));
            menos(p, QPointF(22, 23), 7);
        });
    case 6: // EliminarTodos
        return dibujar([](QPainter& p) {
            hoja(p, QRectF(9, 1, 17, 21));
            hoja(p, QRectF(4, 6, 17, 21));
            cruz(p, QPointF(22, 23), 5.5);
        });
    case 9: // PapelesdeTrabajo
        return dibujar([](QPainter& p) { impresora(p); });
    case 10: // ImprimirDecla
        return dibujar([](QPainter& p) {
            impresora(p);
            trazo(p, Borde, 1);
            // Vertical strokes at x 10, 11.8 and so on up to 20.8, seven in all, fill the paper
            // above the printer.
            for (qreal x = 10; x < 22; x += 1.8)
                p.drawLine(QPointF(x, 5), QPointF(x, 11));
        });
    case 11: // Importar
        return dibujar([](QPainter& p) {
            bandeja(p);
            flecha(p, QPointF(16, 2), QPointF(16, 21), Verde);
        });
    case 12: // Generar
        return dibujar([](QPainter& p) {
            p.setPen(QPen(Borde, 1.2));
            p.setBrush(Azul);
            p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 4, 14, 9));
            p.setBrush(Gris.lighter(120));
            p.drawRect(QRectF(8, 18, 16, 10));
            p.setBrush(Azul);
            p.drawRect(QRectF(18, 5.5, 3, 6));
        });
    case 14: // Buscar
        return dibujar([](QPainter& p) { lupa(p, QPointF(13, 13), 8); });
    case 15: // Copiar
        return dibujar([](QPainter& p) {
            hoja(p, QRectF(4, 2, 16, 21));
            hoja(p, QRectF(12, 9, 16, 21));
        });
    case 16: // Opciones
        return dibujar([](QPainter& p) {
            trazo(p, Borde, 2.2);
            // `topes` holds each slider knob's x; the lines are at y 7, 16 and 25. The brush is
            // cleared after each knob so that only the knobs are filled.
            const qreal topes[] = {9, 20, 13};
            for (int i = 0; i < 3; ++i) {
                const qreal y = 7 + i * 9;
                p.drawLine(QPointF(4, y), QPointF(28, y));
                p.setBrush(Azul);
                p.drawRoundedRect(QRectF(topes[i] - 3, y - 4, 6, 8), 1.5, 1.5);
                p.setBrush(Qt::NoBrush);
            }
        });
    case 20: // Cancelar
        return dibujar([](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Rojo);
            p.drawEllipse(QPointF(16, 16), 13, 13);
            trazo(p, Qt::white, 3.5);
            p.drawLine(QPointF(11, 11), QPointF(21, 21));
            p.drawLine(QPointF(11, 21), QPointF(21, 11));
        });
    case 21: // Aceptar
        return dibujar([](QPainter& p) { tilde(p, QRectF(4, 6, 24, 20), Verde, 5); });
    case 22: // BuscarEditando
        return dibujar([](QPainter& p) {
            lupa(p, QPointF(13, 13), 8);
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(11);
            p.setFont(f);
            p.setPen(Azul);
            // The question mark is centred inside the lens, whose centre is (13, 13).
            p.drawText(QRectF(5, 5, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        });
    case 23: // Respaldo
        return dibujar([](QPainter& p) {
            tambor(p, QRectF(3, 10, 16, 19), Azul.lighter(150));
            // For a backup the arrow leaves the drum to the right; for a restore it points left,
            // back toward the drum.
            flecha(p, QPointF(16, 8), QPointF(29, 8), Verde);
        });
    case 24: // Restauracion
        return dibujar([](QPainter& p) {
            tambor(p, QRectF(13, 10, 16, 19), Azul.lighter(150));
            flecha(p, QPointF(29, 5), QPointF(6, 5), Verde);
        });
    case 25: // Compactar
        return dibujar([](QPainter& p) {
            tambor(p, QRectF(9, 4, 14, 24), Azul.lighter(150));
            // The two arrows press in on the drum from both sides.
            flecha(p, QPointF(1, 16), QPointF(9, 16), Borde);
            flecha(p, QPointF(31, 16), QPointF(23, 16), Borde);
        });
    case 26: // Exportar
        return dibujar([](QPainter& p) {
            bandeja(p);
            flecha(p, QPointF(16, 21), QPointF(16, 2), Azul);
        });
    case 27: // Check
        return dibujar([](QPainter& p) { casilla(p, true); });
    case 28: // Migrar
        return dibujar([](QPainter& p) {
            tambor(p, QRectF(1, 12, 10, 16), Gris);
            tambor(p, QRectF(21, 12, 10, 16), Azul.lighter(150));
            flecha(p, QPointF(6, 7), QPointF(26, 7), Verde);
        });
    case 30: // Salir
        return dibujar([](QPainter& p) {
            p.setPen(QPen(Borde, 1.2));
            p.setBrush(QColor(150, 100, 60));
            p.drawRect(QRectF(4, 3, 14, 26));
            p.setBrush(Amarillo);
            p.drawEllipse(QPointF(15, 16), 1.3, 1.3);
            flecha(p, QPointF(14, 16), QPointF(30, 16), Rojo);
        });
    case 31: // ExportarExcel
        return dibujar([](QPainter& p) {
            p.setPen(QPen(Verde.darker(120), 1.2));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 3, 20, 22));
            // Row lines at y 9, 14.5 and 20 stop before 25.5 leaves the sheet; two column lines
            // split it into three.
            for (qreal y = 9; y < 25; y += 5.5)
                p.drawLine(QPointF(3, y), QPointF(23, y));
            p.drawLine(QPointF(10, 3), QPointF(10, 25));
            p.drawLine(QPointF(16.5, 3), QPointF(16.5, 25));
            flecha(p, QPointF(14, 20), QPointF(30, 29), Verde);
        });
    default:
        return QIcon();
    }
}

// Indices 0 to 4 are defined; any other gives a null icon.
QIcon IconosTORV::Lista(int imagen) {
    switch (imagen) {
    case 0: // agregar
        return dibujar([](QPainter& p) { mas(p, QPointF(16, 16), 13, Verde); });
    case 1: // persona
        return dibujar([](QPainter& p) {
            p.setPen(QPen(Borde, 1.2));
            p.setBrush(Azul.lighter(140));
            p.drawEllipse(QPointF(16, 10), 6, 6);
            QPainterPath cuerpo;
            cuerpo.moveTo(4, 30);
            cuerpo.cubicTo(4, 16, 28, 16, 28, 30);
            cuerpo.closeSubpath();
            p.drawPath(cuerpo);
        });
    case 2: // nota1
        return dibujar([](QPainter& p) {
            p.setPen(QPen(Borde, 1.2));
            p.setBrush(QColor(255, 240, 150));
            p.drawRect(QRectF(5, 3, 22, 26));
            trazo(p, Gris, 1.4);
            for (qreal y = 9; y < 27; y += 4)
                p.drawLine(QPointF(8, y), QPointF(24, y));
        });
    case 3: // marcado
        return dibujar([](QPainter& p) { casilla(p, true); });
    case 4: // desmarcado
        return dibujar([](QPainter& p) { casilla(p, false); });
    default:
        return QIcon();
    }
}

QIcon IconosTORV::Carpeta(bool abierta) {
    return dibujar([abierta](QPainter& p) { carpeta(p, abierta); });
}

// Indices 0 and 1 reuse Carpeta, 2 to 7 are drawn here, and any other gives a null icon.
QIcon IconosTORV::Arbol(int imagen) {
    switch (imagen) {
    case 0: // abierto
        return Carpeta(true);
    case 1: // cerrado
        return Carpeta(false);
    case 2: // lleno: the data exist
        return dibujar([](QPainter& p) {
            hoja(p, QRectF(4, 2, 19, 25));
            tilde(p, QRectF(14, 15, 15, 13), Verde, 4.5);
        });
    case 3: // vacio: nothing entered yet
        return dibujar([](QPainter& p) { hoja(p, QRectF(6, 2, 20, 28)); });
    case 4: // actividades: a list of three entries
        return dibujar([](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Azul);
            for (int y : {5, 14, 23}) {
                p.drawEllipse(QRectF(3, y, 6, 6));
                p.drawRect(QRectF(12, y + 1, 17, 4));
            }
        });
    case 5: // carga: a sheet and a pencil
        return dibujar([](QPainter& p) {
            hoja(p, QRectF(3, 2, 19, 26));
            lapiz(p);
        });
    case 6: // agregar: a declaration
        return dibujar([](QPainter& p) {
            hoja(p, QRectF(4, 2, 19, 25));
            mas(p, QPointF(23, 23), 7, Azul);
        });
    case 7: // deducciones
        return dibujar([](QPainter& p) {
            hoja(p, QRectF(4, 2, 19, 25));
            menos(p, QPointF(23, 23), 7);
        });
    default:
        return QIcon();
    }
}

// A flat drive body with a green light on its right.
QIcon IconosTORV::Unidad() {
    return dibujar([](QPainter& p) {
        p.setPen(QPen(Borde, 1.2));
        p.setBrush(Gris.lighter(130));
        p.drawRoundedRect(QRectF(2, 10, 28, 13), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(Verde);
        p.drawEllipse(QPointF(25, 16.5), 1.8, 1.8);
    });
}
