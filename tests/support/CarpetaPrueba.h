#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A fresh program layout in a temporary folder: <tmp>/Kestal/ is the program folder, with the
// catalogue built from the source tree, and <tmp>/Torv.mdb the host database with two taxpayers
// (a legal person 30712345671 with nContrib 1 and a natural person 20123456786 with nContrib 2).
class CarpetaPrueba {
public:
    explicit CarpetaPrueba(bool conCatalogo = true, bool conHost = true);

    QString Raiz() const { return dir.path(); }
    QString Programa() const;  // <tmp>/Kestal
    QString Catalogo() const;  // <tmp>/Kestal/Si010002.mdb
    QString BaseLocal() const; // <tmp>/Kestal/Kestal.mdb
    QString Host() const;      // <tmp>/Torv.mdb

    // Builds an SQLite file from a script of the source tree (path relative to the source root).
    static void CrearDesdeScript(const QString& archivo, const QString& scriptRelativo);
    // Opens a file on a new connection of its own.
    static QSqlDatabase Abrir(const QString& archivo);

private:
    QTemporaryDir dir;
};
