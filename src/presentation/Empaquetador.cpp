#include "presentation/Empaquetador.h"

#include "common/clsMsgBox.h"

#include <QByteArray>
#include <QDir>
#include <QLibrary>

#include <cstdint>

namespace {
using FuncionEmpaquetar = int16_t (*)(const char*, char*, int32_t, char*, int32_t);
const char* const PuntoEntrada = "EmpaquetarArchivo";
} // namespace

const QString Empaquetador::MensajeError =
    QStringLiteral("Se produjo un error durante la generación.");
const QString Empaquetador::TituloError = QStringLiteral("Errores de generación");

QString Empaquetador::RutaEnPrograma(const QString& carpetaPrograma) {
    return QDir(carpetaPrograma).filePath(QStringLiteral("libempaquetador.so"));
}

Empaquetador::Empaquetador(QString rutaLibreria) : ruta(std::move(rutaLibreria)) {}

Empaquetador::Resultado Empaquetador::Empaquetar(const QString& archivo) const {
    Resultado r;
    // Loaded by its full path only: a library of the same name elsewhere on the system must
    // never stand in for the program's own.
    QLibrary libreria(QDir::cleanPath(QDir(ruta).absolutePath()));
    if (!libreria.load()) {
        r.detalle = libreria.errorString();
        return r;
    }
    const auto empaquetar = reinterpret_cast<FuncionEmpaquetar>(libreria.resolve(PuntoEntrada));
    if (!empaquetar) {
        r.detalle = libreria.errorString();
        return r;
    }
    // Buffers one character longer than the size given, so the text always ends in a NUL.
    QByteArray salida(TamRuta + 1, '\0');
    QByteArray mensaje(TamMensaje + 1, '\0');
    const QByteArray entrada = archivo.toLocal8Bit();
    r.estado = empaquetar(entrada.constData(), salida.data(), TamRuta, mensaje.data(), TamMensaje);
    if (r.estado == 0)
        r.archivo = QString::fromLocal8Bit(salida.constData());
    else
        r.detalle = QString::fromLocal8Bit(mensaje.constData());
    return r;
}

void Empaquetador::AvisarError(clsMsgBox& mensaje) {
    mensaje.Simple(MensajeError, clsMsgBox::Icono::Stop, TituloError);
}
