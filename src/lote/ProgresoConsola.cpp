/*
 * Draws a progress line only on a terminal, throttled by a clock started at construction. Terminar
 * ends a drawn line once, and the destructor calls it.
 */
#include "lote/ProgresoConsola.h"

#include <QFile>
#include <QLocale>

#include <unistd.h>

namespace {
// Redrawing more often only costs the terminal time.
constexpr qint64 IntervaloMs = 200;
} // namespace

ProgresoConsola::ProgresoConsola(QTextStream& errores, QString tarea)
    : ProgresoConsola(errores, std::move(tarea), EsTerminal(errores)) {}

ProgresoConsola::ProgresoConsola(QTextStream& errores, QString tarea, bool terminal)
    : errores(errores), tarea(std::move(tarea)), terminal(terminal) {
    reloj.start();
}

ProgresoConsola::~ProgresoConsola() {
    Terminar();
}

void ProgresoConsola::Terminar() {
    if (!dibujada) return;
    dibujada = false;
    errores << '\n';
    errores.flush();
}

bool ProgresoConsola::EsTerminal(QTextStream& salida) {
    const auto* archivo = qobject_cast<QFile*>(salida.device());
    // Only a QFile device with a valid handle is tested; a stream over a string or buffer counts
    // as no terminal.
    return archivo && archivo->handle() >= 0 && isatty(archivo->handle()) == 1;
}

void ProgresoConsola::Avance(qint64 hecho, qint64 total, qint64 lineas) {
    if (!terminal) return;
    const qint64 ahora = reloj.elapsed();
    // The first call draws (ultimo is -1), and so does one reaching a known total, so 100 % shows.
    // Other calls within 200 ms of the last drawing are skipped.
    if (ultimo >= 0 && ahora - ultimo < IntervaloMs && (total <= 0 || hecho < total)) return;
    ultimo = ahora;
    Dibujar(hecho, total, lineas);
}

void ProgresoConsola::Dibujar(qint64 hecho, qint64 total, qint64 lineas) {
    // At least 1 ms, so the rate never divides by zero.
    const qint64 ms = qMax<qint64>(1, reloj.elapsed());
    const QLocale local(QLocale::Spanish, QLocale::Argentina);
    QString texto = QLatin1Char('\r') + tarea + QStringLiteral(": ");
    // For example, 450 of 1000 prints " 45 % ", clamped to 0–100 and padded to three places.
    if (total > 0)
        texto +=
            QStringLiteral("%1 % ").arg(qBound(qint64(0), hecho * 100 / total, qint64(100)), 3);
    texto += QStringLiteral("(%1 líneas, %2 líneas/s)")
                 .arg(local.toString(lineas), local.toString(lineas * 1000 / ms));
    // Blanks clear what a longer earlier drawing left on the line.
    errores << texto.leftJustified(72);
    errores.flush();
    dibujada = true;
}
