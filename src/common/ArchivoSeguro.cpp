#include "common/ArchivoSeguro.h"

#include "common/SalidaSegura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The rename itself is on disk only once the folder is: synced where the system allows it.
void SincronizarCarpeta(const QString& archivo) {
    const QByteArray carpeta = QFile::encodeName(QFileInfo(archivo).absolutePath());
    const int fd = ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

QString ArchivoSeguro::Escribir(const QString& archivo, const Escritor& escribir) {
    SalidaSegura salida(archivo);
    if (!salida.Abrir()) return salida.Error();
    QString error;
    // Whatever way this is left without a confirmation, the work file is dropped.
    const bool bien = escribir(salida, &error);
    // A failed write knows its cause better than a writer that only saw a short count.
    if (salida.Fallo()) return salida.Error();
    if (!bien)
        return QStringLiteral("No se pudo escribir el archivo '%1': %2")
            .arg(QDir::toNativeSeparators(QFileInfo(archivo).absoluteFilePath()),
                 error.isEmpty() ? QStringLiteral("no se pudo generar su contenido") : error);
    return salida.Confirmar();
}

QString ArchivoSeguro::Escribir(const QString& archivo, const QByteArray& datos) {
    return Escribir(archivo,
                    [&](QIODevice& d, QString*) { return d.write(datos) == datos.size(); });
}

bool ArchivoSeguro::Volcar(QIODevice& origen, QIODevice& destino, QString* error) {
    while (!origen.atEnd()) {
        const QByteArray bloque = origen.read(1 << 20);
        if (bloque.isEmpty()) {
            if (error) *error = origen.errorString();
            return false;
        }
        if (destino.write(bloque) != bloque.size()) return false;
    }
    return true;
}

QString ArchivoSeguro::Copiar(const QString& origen, const QString& destino) {
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        return QStringLiteral("No se pudo leer el archivo '%1': %2")
            .arg(origen, entrada.errorString());
    return Escribir(destino,
                    [&](QIODevice& d, QString* error) { return Volcar(entrada, d, error); });
}

QString ArchivoSeguro::Reemplazar(const QString& origen, const QString& destino) {
    // rename(2) replaces the destination atomically; QFile::rename would refuse an existing one.
    if (std::rename(QFile::encodeName(origen).constData(),
                    QFile::encodeName(destino).constData()) != 0) {
        const int numero = errno;
        return QStringLiteral("No se pudo reemplazar el archivo '%1' por '%2': %3")
            .arg(destino, origen, SalidaSegura::Causa(numero, QFileInfo(destino).absolutePath()));
    }
    SincronizarCarpeta(destino);
    return {};
}
