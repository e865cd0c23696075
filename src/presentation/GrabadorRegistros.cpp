#include "presentation/GrabadorRegistros.h"

#include "presentation/ErrorPresentacion.h"
#include "presentation/Windows1252.h"

namespace {
constexpr qsizetype TamañoBufer = 1 << 16;
}

GrabadorRegistros::GrabadorRegistros(const QString& ruta, std::function<void()> alGrabar)
    : archivo(ruta), alGrabar(std::move(alGrabar)) {
    if (!archivo.Abrir()) throw ErrorPresentacion(archivo.Error());
    pendiente.reserve(TamañoBufer + 1024);
}

// Left without Cerrar(), the unfinished file is dropped by SalidaSegura.
GrabadorRegistros::~GrabadorRegistros() = default;

QString GrabadorRegistros::FCad(const QString& Cadena) {
    QString r = Cadena;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u < 32 || (u >= 128 && u <= 159)) c = QLatin1Char(' ');
    }
    return r;
}

void GrabadorRegistros::GrabarRegistro(const QString& Registro) {
    // One pass for the common record of plain characters; a record with anything past Latin-1
    // punctuation goes through the encoder (composition, surrogate pairs, the code page table).
    bool simple = true;
    for (QChar c : Registro)
        if (c.unicode() >= 0x300) {
            simple = false;
            break;
        }
    if (simple) {
        const qsizetype inicio = pendiente.size();
        pendiente.resize(inicio + Registro.size());
        char* destino = pendiente.data() + inicio;
        for (QChar c : Registro) {
            const char16_t u = c.unicode();
            // Controls, the C1 range and the characters whose Windows-1252 byte would fall in
            // 128..159 all become a space; the rest of Latin-1 is its own byte.
            *destino++ = (u < 32 || (u >= 127 && u <= 159) || u > 0xFF) ? ' ' : char(u);
        }
    } else {
        QByteArray bytes = Windows1252::Codificar(FCad(Registro));
        for (char& b : bytes) {
            const auto u = static_cast<unsigned char>(b);
            if (u >= 128 && u <= 159) b = ' ';
        }
        pendiente += bytes;
    }
    TerminarRegistro();
}

void GrabadorRegistros::TerminarRegistro() {
    pendiente += '\n';
    ++cantidad;
    if (alGrabar) alGrabar();
    if (pendiente.size() >= TamañoBufer) Volcar();
    inicioRegistro = pendiente.size();
}

void GrabadorRegistros::Volcar() {
    if (pendiente.isEmpty()) return;
    if (archivo.write(pendiente) != pendiente.size()) {
        pendiente.clear();
        inicioRegistro = 0;
        throw ErrorPresentacion(archivo.Error());
    }
    pendiente.clear();
    inicioRegistro = 0;
}

void GrabadorRegistros::Cerrar() {
    if (cerrado) return;
    Volcar();
    const QString error = archivo.Confirmar();
    if (!error.isEmpty()) throw ErrorPresentacion(error);
    cerrado = true;
}
