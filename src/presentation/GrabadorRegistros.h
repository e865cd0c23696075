#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

// Writes the records of a file for the agency: each record cleaned of control characters,
// encoded in Windows-1252 and ended by a single line feed, through one buffer so that a file of
// hundreds of thousands of records costs a few large writes.
class GrabadorRegistros {
public:
    // Opens `ruta` for output, replacing its content; throws ErrorPresentacion when it cannot.
    // `alGrabar` runs once per record written (the media writer's record counter).
    explicit GrabadorRegistros(const QString& ruta, std::function<void()> alGrabar = {});
    ~GrabadorRegistros();
    GrabadorRegistros(const GrabadorRegistros&) = delete;
    GrabadorRegistros& operator=(const GrabadorRegistros&) = delete;

    void GrabarRegistro(const QString& Registro);
    long Cantidad() const { return cantidad; }
    // Writes what is pending and closes; throws ErrorPresentacion on a write error.
    void Cerrar();

    // Every character below code 32 or from 128 to 159 becomes a space; the length stays.
    static QString FCad(const QString& Cadena);

private:
    void Volcar();

    QFile archivo;
    QByteArray pendiente;
    std::function<void()> alGrabar;
    long cantidad = 0;
};
