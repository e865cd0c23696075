#include "db/BaseMdb.h"

#include "common/ArchivoSeguro.h"
#include "common/PuntoFallo.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QByteArray cabecera("SQLite format 3\0", 16);
}

bool BaseMdb::EstaEncriptada(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray inicio = f.read(16);
    // An empty file is a new database, not a scrambled one.
    if (inicio.size() < cabecera.size() || inicio == cabecera) return false;
    // Only a file that reads as a database once unscrambled is one of ours: any other file the
    // user points at is left byte for byte as it is, and the engine refuses it.
    for (int pos = 0; pos < inicio.size(); pos += 10)
        inicio[pos] = static_cast<char>(static_cast<unsigned char>(inicio[pos]) ^ ClaveEncriptado);
    return inicio == cabecera;
}

bool BaseMdb::EncriptoDesencripto(const QString& archivo) {
    QFile original(archivo);
    if (!original.open(QIODevice::ReadOnly)) return false;
    const QString error = ArchivoSeguro::Escribir(archivo, [&](QIODevice& copia, QString* motivo) {
        qint64 inicio = 0; // offset of the block in the file
        while (!original.atEnd()) {
            QByteArray bloque = original.read(1 << 20);
            if (bloque.isEmpty()) {
                *motivo = original.errorString();
                return original.error() == QFileDevice::NoError;
            }
            for (qint64 pos = 0; pos <= 390; pos += 10)
                if (pos >= inicio && pos < inicio + bloque.size()) {
                    char& byte = bloque[pos - inicio];
                    byte = static_cast<char>(static_cast<unsigned char>(byte) ^ ClaveEncriptado);
                }
            // Half the header combined and written: the point a kill is tested at.
            const qint64 mitad = bloque.size() / 2;
            if (copia.write(bloque.constData(), mitad) != mitad) return false;
            PuntoFallo::Pasar(QStringLiteral("BaseMdb.encriptado"));
            if (copia.write(bloque.constData() + mitad, bloque.size() - mitad) !=
                bloque.size() - mitad)
                return false;
            inicio += bloque.size();
        }
        return true;
    });
    return error.isEmpty();
}

QString BaseMdb::Abrir(const QString& archivo, QSqlDatabase& base, Uso uso) {
    QFileInfo info(archivo);
    if (!info.exists()) return QStringLiteral("No se encuentra el archivo '%1'.").arg(archivo);
    if (uso == Uso::Propia)
        QFile::setPermissions(archivo, QFile::permissions(archivo) | QFileDevice::WriteOwner |
                                           QFileDevice::ReadOwner);
    if (EstaEncriptada(archivo) && !EncriptoDesencripto(archivo))
        return QStringLiteral("Ha ocurrido un error al desencriptar la base de datos");

    if (!base.isValid()) {
        static QAtomicInt contador;
        base = QSqlDatabase::addDatabase(
            QStringLiteral("QSQLITE"),
            QStringLiteral("kestal_%1").arg(contador.fetchAndAddRelaxed(1)));
    }
    base.close();
    base.setDatabaseName(archivo);
    if (!base.open()) return base.lastError().text();
    // The engine opens any file lazily; reading the schema tells a database from anything else.
    QSqlQuery q(base);
    if (!q.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        const QSqlError error = q.lastError();
        base.close();
        // The engine says "file is not a database" in English: the user is told in Spanish.
        if (error.nativeErrorCode() == QLatin1String("26") || error.text().isEmpty())
            return uso == Uso::Ajena
                       ? QStringLiteral("El archivo elegido no es una base de datos")
                       : QStringLiteral("El archivo '%1' no es una base de datos.").arg(archivo);
        return error.text();
    }
    return {};
}

void BaseMdb::CerrarTodas() {
    for (const QString& nombre : QSqlDatabase::connectionNames())
        QSqlDatabase::database(nombre, false).close();
}
