/*
 * Builds the temporary program layout and opens SQLite files for tests. The constructor creates
 * the Kestal subfolder and, on request, fills the catalogue and host files from SQL scripts found
 * under the source root KESTAL_FUENTES. Abrir gives every call its own connection name, so several
 * handles on the same file can coexist.
 */
#include "support/CarpetaPrueba.h"

#include "db/Consultas.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <stdexcept>

CarpetaPrueba::CarpetaPrueba(bool conCatalogo, bool conHost) {
    if (!dir.isValid()) throw std::runtime_error("no temporary folder");
    QDir(dir.path()).mkpath(QStringLiteral("Kestal"));
    if (conCatalogo) CrearDesdeScript(Catalogo(), QStringLiteral("catalogue/Si010002.sql"));
    if (conHost) CrearDesdeScript(Host(), QStringLiteral("tests/support/Torv_prueba.sql"));
}

QString CarpetaPrueba::Programa() const {
    return dir.filePath(QStringLiteral("Kestal"));
}
QString CarpetaPrueba::Catalogo() const {
    return Programa() + QStringLiteral("/Si010002.mdb");
}
QString CarpetaPrueba::BaseLocal() const {
    return Programa() + QStringLiteral("/Kestal.mdb");
}
QString CarpetaPrueba::Host() const {
    return dir.filePath(QStringLiteral("Torv.mdb"));
}

QSqlDatabase CarpetaPrueba::Abrir(const QString& archivo) {
    // Atomic, so connection names stay unique even when connections are opened from several
    // threads.
    static QAtomicInt contador;
    QSqlDatabase db = QSqlDatabase::addDatabase(
        QStringLiteral("QSQLITE"), QStringLiteral("prueba_%1").arg(contador.fetchAndAddRelaxed(1)));
    db.setDatabaseName(archivo);
    if (!db.open()) throw std::runtime_error(("cannot open " + archivo).toStdString());
    return db;
}

void CarpetaPrueba::CrearDesdeScript(const QString& archivo, const QString& scriptRelativo) {
    QFile script(QStringLiteral(KESTAL_FUENTES "/") + scriptRelativo);
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error(("missing " + scriptRelativo).toStdString());
    const QString texto = QString::fromUtf8(script.readAll());
    QString nombre;
    {
        QSqlDatabase db = Abrir(archivo);
        nombre = db.connectionName();
        // The whole script is committed as one transaction.
        db.transaction();
        Consultas::EjecutarScript(db, texto);
        db.commit();
        db.close();
    }
    // Removed only after the QSqlDatabase handle has left scope, since Qt warns when a connection
    // still in use is removed.
    QSqlDatabase::removeDatabase(nombre);
}
