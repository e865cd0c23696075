#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

// The progress of a long verb as one line that rewrites itself on the error output
// ("Importando: 45 % (12.345 líneas/s)"), only when that output is a terminal: a script or a log
// reading it gets nothing extra. Redrawn at most a few times a second.
class ProgresoConsola {
public:
    // `tarea` names the work ("Importando"); the line is drawn only when `errores` writes to a
    // terminal.
    ProgresoConsola(QTextStream& errores, QString tarea);
    // The same, saying whether the output is a terminal (tests).
    ProgresoConsola(QTextStream& errores, QString tarea, bool terminal);
    // Ends a line that was drawn, so what follows starts on its own line.
    ~ProgresoConsola();
    ProgresoConsola(const ProgresoConsola&) = delete;
    ProgresoConsola& operator=(const ProgresoConsola&) = delete;

    // `hecho` of `total` (any unit; total 0 when unknown) after `lineas` lines.
    void Avance(qint64 hecho, qint64 total, qint64 lineas);
    // Ends a line that was drawn (once), before other messages are written.
    void Terminar();

    // Whether `salida` ends in a terminal.
    static bool EsTerminal(QTextStream& salida);

private:
    void Dibujar(qint64 hecho, qint64 total, qint64 lineas);

    QTextStream& errores;
    QString tarea;
    bool terminal;
    bool dibujada = false;
    QElapsedTimer reloj;
    qint64 ultimo = -1; // ms of the last drawing
};
