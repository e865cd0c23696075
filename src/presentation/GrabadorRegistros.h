#pragma once

#include "common/SalidaSegura.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Writes the records of a file for the agency: each record cleaned of control characters,
// encoded in Windows-1252 and ended by a single line feed, through one buffer so that a file of
// hundreds of thousands of records costs a few large writes.
class GrabadorRegistros {
public:
    // Prepares `ruta` for output; throws ErrorPresentacion when it cannot. The file takes the
    // name only in Cerrar(): dropped unfinished, it leaves whatever was there before.
    // `alGrabar` runs once per record written (the media writer's record counter).
    explicit GrabadorRegistros(const QString& ruta, std::function<void()> alGrabar = {});
    ~GrabadorRegistros();
    GrabadorRegistros(const GrabadorRegistros&) = delete;
    GrabadorRegistros& operator=(const GrabadorRegistros&) = delete;

    void GrabarRegistro(const QString& Registro);

    // A record built in place, for the groups that scale with the declaration's lines: Ampliar
    // gives room for `bytes` more bytes of the record begun (bytes already in the code page,
    // printable), TerminarRegistro ends it as GrabarRegistro would, Deshacer drops what was
    // written of it. The pointer is valid until the next call.
    char* Ampliar(qsizetype bytes) {
        const qsizetype inicio = pendiente.size();
        pendiente.resize(inicio + bytes);
        return pendiente.data() + inicio;
    }
    void Deshacer() { pendiente.resize(inicioRegistro); }
    void TerminarRegistro();
    long Cantidad() const { return cantidad; }
    // Writes what is pending, syncs and puts the file in place; throws ErrorPresentacion with
    // the cause of a failed write (the destination then keeps what it held).
    void Cerrar();

    // Every character below code 32 or from 128 to 159 becomes a space; the length stays.
    static QString FCad(const QString& Cadena);

private:
    void Volcar();

    SalidaSegura archivo;
    bool cerrado = false;
    QByteArray pendiente;
    qsizetype inicioRegistro = 0; // where the record being built begins in `pendiente`
    std::function<void()> alGrabar;
    long cantidad = 0;
};
