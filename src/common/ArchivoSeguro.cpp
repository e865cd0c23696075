#include "common/ArchivoSeguro.h"

#include "common/PuntoFallo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
QString NoSePudo(const QString& archivo, const QString& motivo) {
    return QStringLiteral("No se pudo escribir el archivo '%1': %2").arg(archivo, motivo);
}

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
    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly)) return NoSePudo(archivo, salida.errorString());
    QString error;
    bool bien = false;
    try {
        bien = escribir(salida, &error);
    } catch (...) {
        salida.cancelWriting();
        throw;
    }
    if (!bien) {
        salida.cancelWriting();
        return NoSePudo(archivo, error.isEmpty() ? salida.errorString() : error);
    }
    PuntoFallo::Pasar(QStringLiteral("ArchivoSeguro.antesDeReemplazar"));
    // commit() flushes, syncs the temporary file to disk and renames it over the destination.
    if (!salida.commit()) return NoSePudo(archivo, salida.errorString());
    SincronizarCarpeta(archivo);
    return {};
}

QString ArchivoSeguro::Escribir(const QString& archivo, const QByteArray& datos) {
    return Escribir(archivo,
                    [&](QIODevice& d, QString*) { return d.write(datos) == datos.size(); });
}

QString ArchivoSeguro::Copiar(const QString& origen, const QString& destino) {
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        return QStringLiteral("No se pudo leer el archivo '%1': %2")
            .arg(origen, entrada.errorString());
    return Escribir(destino, [&](QIODevice& d, QString* error) {
        while (!entrada.atEnd()) {
            const QByteArray bloque = entrada.read(1 << 20);
            if (bloque.isEmpty() && entrada.error() != QFileDevice::NoError) {
                *error = entrada.errorString();
                return false;
            }
            if (d.write(bloque) != bloque.size()) return false;
        }
        return true;
    });
}

QString ArchivoSeguro::Reemplazar(const QString& origen, const QString& destino) {
    // rename(2) replaces the destination atomically; QFile::rename would refuse an existing one.
    if (std::rename(QFile::encodeName(origen).constData(),
                    QFile::encodeName(destino).constData()) != 0)
        return QStringLiteral("No se pudo reemplazar el archivo '%1' por '%2': %3")
            .arg(destino, origen, QString::fromLocal8Bit(std::strerror(errno)));
    SincronizarCarpeta(destino);
    return {};
}
