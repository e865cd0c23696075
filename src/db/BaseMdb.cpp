#include "db/BaseMdb.h"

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
    QFile f(archivo);
    if (!f.open(QIODevice::ReadWrite)) return false;
    for (qint64 pos = 0; pos <= 390; pos += 10) {
        if (!f.seek(pos)) return false;
        char byte;
        if (f.read(&byte, 1) != 1) break; // a shorter file has no more bytes to combine
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ ClaveEncriptado);
        if (!f.seek(pos) || f.write(&byte, 1) != 1) return false;
    }
    return f.flush();
}

QString BaseMdb::Abrir(const QString& archivo, QSqlDatabase& base) {
    QFileInfo info(archivo);
    if (!info.exists()) return QStringLiteral("No se encuentra el archivo '%1'.").arg(archivo);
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
        const QString error = q.lastError().text();
        base.close();
        return error.isEmpty() ? QStringLiteral("El archivo '%1' no es una base de datos.").arg(archivo)
                               : error;
    }
    return {};
}

void BaseMdb::CerrarTodas() {
    for (const QString& nombre : QSqlDatabase::connectionNames())
        QSqlDatabase::database(nombre, false).close();
}
