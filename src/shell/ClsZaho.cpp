/*
 * Loads the agent from the host database, opens the program's databases through BaseMdb and
 * replaces permitted reference tables of the catalogue with those of an update file. Cargar reads
 * the Contribs row for the CUIT given on the command line and fills the public fields.
 * ActualizarBaseSistemas closes every connection and backs up the catalogue file. It then runs
 * CopiarTablas inside one transaction, and CopiarTablas checks each permitted table with
 * CompararEstructura before deleting and reinserting its rows. On any error the backup replaces
 * the catalogue; on success the backup is removed.
 */
#include "shell/ClsZaho.h"

#include "common/ArchivoSeguro.h"
#include "common/PuntoFallo.h"
#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "db/createdb.h"
#include "shell/RutasPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// Control characters and apostrophes are removed from texts shown in captions.
QString Depurar(const QString& texto) {
    QString r;
    // The result is never longer than the input, so one allocation is enough.
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c.unicode() >= 32 && c != QLatin1Char('\'')) r += c;
    return r;
}

// Surrounding blanks are trimmed, so " 42 " gives 42. A null, empty or non-integer value ("12a",
// "3.5") gives 0, so an odd column never stops the load.
long NumeroONada(const QVariant& v) {
    bool ok = false;
    const long n = v.toString().trimmed().toLong(&ok);
    return ok ? n : 0;
}

// The engine's type of a declared column, as the table update compares them.
QString TipoBase(QString declarado) {
    // Upper-casing makes every test below case-insensitive.
    declarado = declarado.toUpper();
    // Drops a size suffix: "VARCHAR(50)" becomes "VARCHAR". Without a parenthesis indexOf gives
    // -1, and left(-1) keeps the whole text.
    declarado = declarado.left(declarado.indexOf(QLatin1Char('('))).trimmed();
    // "BIGINT" and "LONG" become INTEGER, "NVARCHAR" becomes TEXT and "DOUBLE" becomes REAL. Any
    // other name, such as "DATETIME", comes back as cleaned, so it only matches the same cleaned
    // name.
    if (declarado.contains(QLatin1String("INT")) || declarado == QLatin1String("LONG"))
        return QStringLiteral("INTEGER");
    if (declarado.contains(QLatin1String("CHAR")) || declarado.contains(QLatin1String("TEXT")) ||
        declarado.contains(QLatin1String("CLOB")))
        return QStringLiteral("TEXT");
    if (declarado.contains(QLatin1String("REAL")) || declarado.contains(QLatin1String("FLOA")) ||
        declarado.contains(QLatin1String("DOUB")))
        return QStringLiteral("REAL");
    return declarado;
}

// One column: its name and its type as TipoBase normalises it.
struct Campo {
    QString nombre;
    QString tipo;
};

// Columns in declaration order (cid). CopiarTablas builds matching select and insert lists from
// this order. A table that does not exist gives no rows, so the list is empty.
QList<Campo> Campos(const QSqlDatabase& db, const QString& tabla) {
    QList<Campo> lista;
    QSqlQuery q = Consultas::Ejecutar(
        db, QStringLiteral("select name, type from pragma_table_info(?) order by cid"), {tabla});
    while (q.next())
        lista.append({q.value(0).toString(), TipoBase(q.value(1).toString())});
    return lista;
}

// The name of the table as the database writes it, or empty when it has none of that name.
QString NombreTabla(const QSqlDatabase& db, const QString& tabla) {
    // "collate nocase" lets "provincias" find "Provincias". The returned spelling is the one later
    // used to address the destination table.
    return Consultas::Valor(db,
                            QStringLiteral("select name from sqlite_master where type = 'table' "
                                           "and name = ? collate nocase"),
                            {tabla})
        .toString();
}
} // namespace

ClsZaho::ClsZaho(clsMsgBox& mensaje) : mensaje(mensaje) {}

QString ClsZaho::DarPWD() {
    return QStringLiteral(";PWD=") + ClaveBase();
}

QString ClsZaho::ClaveBase() {
    const QString clave = qEnvironmentVariable("KESTAL_CLAVE_BASE");
    return clave.isEmpty() ? QStringLiteral("Qx3Lm9Rt5Wp2") : clave;
}

bool ClsZaho::Cargar(const QString& lineaComando, const QString& path) {
    // Stored first, so CarpetaPrograma is set even when the load fails.
    carpeta = path;
    if (lineaComando.isEmpty()) {
        mensaje.Simple(
            QStringLiteral("El ingreso al sistema se debe realizar por medio del módulo Zaho"));
        return false;
    }
    QSqlDatabase host;
    const RutasPrograma rutas = RutasPrograma::De(path);
    const QString noEncontrado = rutas.HostNoEncontrado();
    // A missing host file is reported with its path before any attempt to open it.
    if (!noEncontrado.isEmpty()) {
        mensaje.Simple(noEncontrado);
        return false;
    }
    if (!AbrirBaseMdb(rutas.Host, host, BaseMdb::Uso::Ajena)) {
        mensaje.Simple(QStringLiteral("No se pudo abrir la base de datos del Zaho"));
        return false;
    }
    // Set before the lookup, so after a failed load Cuit still holds the text that was tried.
    Cuit = lineaComando;
    bool encontrado = false;
    // A query error is shown but leaves encontrado false, so the "Imposible localizar" message
    // follows it.
    try {
        QSqlQuery q =
            Consultas::Ejecutar(host,
                                QStringLiteral("SELECT Descrip, nContrib, TipoPersona, "
                                               "FormaJuridica FROM Contribs WHERE Cuit = ?"),
                                {Cuit});
        // Only the first matching row is read.
        if (q.next()) {
            encontrado = true;
            Descripcion = Depurar(q.value(0).toString());
            nContrib = NumeroONada(q.value(1));
            TipoPersona = NumeroONada(q.value(2));
            FormaJuridica = NumeroONada(q.value(3));
        }
    } catch (const ErrorBase& e) {
        mensaje.Simple(AccionSegura::Texto(
            QStringLiteral(
                "No se pudieron leer los datos del contribuyente en la base de datos del Zaho."),
            e.Descripcion()));
    }
    // Closed whether or not the row was found; the early returns above happen before the host is
    // opened.
    host.close();
    if (!encontrado) {
        mensaje.Simple(QStringLiteral("Imposible localizar los datos del contribuyente ") +
                       lineaComando);
        return false;
    }
    return true;
}

bool ClsZaho::AbrirBaseMdb(const QString& direccion, QSqlDatabase& base, BaseMdb::Uso uso) {
    // BaseMdb::Abrir returns empty text on success; any other text is the reason, shown with the
    // path.
    const QString error = BaseMdb::Abrir(direccion, base, uso);
    if (error.isEmpty()) return true;
    mensaje.Simple(AccionSegura::Texto(
        QStringLiteral("No se pudo abrir la base de datos %1.").arg(direccion), error));
    return false;
}

bool ClsZaho::encriptoDesencripto(const QString& base) {
    if (BaseMdb::EncriptoDesencripto(base)) return true;
    mensaje.Simple(QStringLiteral("Ha ocurrido un error al desencriptar la base de datos"));
    return false;
}

bool ClsZaho::ExisteInList(const QString& valorBuscado, const QStringList& datos) {
    // Case-insensitive, so "provincias" is found in a list holding "Provincias".
    return datos.contains(valorBuscado, Qt::CaseInsensitive);
}

void ClsZaho::CerrarBases() {
    BaseMdb::CerrarTodas();
}

QString ClsZaho::CompararEstructura(const QSqlDatabase& origen, const QString& tabla,
                                    const QSqlDatabase& destino) {
    // The destination must already have the table. It is compared under the destination's own
    // spelling of the name.
    const QString tablaDestino = NombreTabla(destino, tabla);
    if (tablaDestino.isEmpty())
        return QStringLiteral("La tabla ") + tabla +
               QStringLiteral(" no existe para ser reemplazada");
    const QList<Campo> deOrigen = Campos(origen, tabla), deDestino = Campos(destino, tablaDestino);
    // Runs twice, once in each direction, so a column present on only one side is refused. Columns
    // are matched by name ignoring case, so their order does not matter. The first mismatch found
    // is returned, or "" when none.
    auto comparar = [](const QList<Campo>& unos, const QList<Campo>& otros,
                       const QString& falta) -> QString {
        for (const Campo& c : unos) {
            auto igual = std::find_if(otros.begin(), otros.end(), [&](const Campo& o) {
                return o.nombre.compare(c.nombre, Qt::CaseInsensitive) == 0;
            });
            if (igual == otros.end()) return QStringLiteral("El campo '") + c.nombre + falta;
            // Types are compared after TipoBase, so "VARCHAR(50)" and "TEXT" agree.
            if (igual->tipo != c.tipo)
                return QStringLiteral("El campo '") + c.nombre +
                       QStringLiteral("' no se corresponde con el tipo original");
        }
        return {};
    };
    // `falta` ends the message, e.g. "El campo 'Nombre' no existe en la tabla de destino
    // 'Provincias'. ".
    QString error = comparar(deOrigen, deDestino,
                             QStringLiteral("' no existe en la tabla de destino '") + tablaDestino +
                                 QStringLiteral("'. "));
    if (error.isEmpty())
        error = comparar(deDestino, deOrigen,
                         QStringLiteral("' no existe en la tabla de origen '") + tabla +
                             QStringLiteral("'. "));
    return error;
}

QString ClsZaho::CopiarTablas(QSqlDatabase& destino, QSqlDatabase& origen,
                              const QStringList& permitidas) {
    // Excludes SQLite's own sqlite_* tables. The underscore is escaped because in LIKE it matches
    // any single character. Tables are taken in name order.
    QSqlQuery tablas = Consultas::Ejecutar(
        origen, QStringLiteral("select name from sqlite_master where type = 'table' and name not "
                               "like 'sqlite\\_%' escape '\\' order by name"));
    QStringList nombres;
    while (tablas.next())
        nombres << tablas.value(0).toString();
    int copiadasTablas = 0;
    for (const QString& tabla : nombres) {
        // Tables of the file that are not permitted are skipped without notice.
        if (!ExisteInList(tabla, permitidas)) continue;
        const QString error = CompararEstructura(origen, tabla, destino);
        // Stops at the first structure error. Tables already replaced stay replaced here; the
        // caller's transaction undoes them.
        if (!error.isEmpty()) return error;
        const QString tablaDestino = NombreTabla(destino, tabla);
        long copiadas = 0;
        try {
            // Deleting first leaves the destination with exactly the source rows.
            Consultas::Ejecutar(
                destino,
                QStringLiteral("delete from %1").arg(createdb::Identificador(tablaDestino)));
            QStringList columnas;
            for (const Campo& c : Campos(origen, tabla))
                columnas << createdb::Identificador(c.nombre);
            // Select and insert share one column list, so value i of a row binds to placeholder i.
            QSqlQuery filas = Consultas::Ejecutar(
                origen, QStringLiteral("select %1 from %2")
                            .arg(columnas.join(QLatin1Char(',')), createdb::Identificador(tabla)));
            QSqlQuery insertar(destino);
            // Prepared once and reused for every row; three columns give "values (?,?,?)".
            if (!insertar.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                                      .arg(createdb::Identificador(tablaDestino),
                                           columnas.join(QLatin1Char(',')),
                                           QStringList(columnas.size(), QStringLiteral("?"))
                                               .join(QLatin1Char(',')))))
                throw ErrorBase(insertar.lastError().text());
            while (filas.next()) {
                for (int i = 0; i < columnas.size(); ++i)
                    insertar.bindValue(i, filas.value(i));
                if (!insertar.exec()) throw ErrorBase(insertar.lastError().text());
                ++copiadas;
                PuntoFallo::Pasar(QStringLiteral("ClsZaho.copiaFila"));
            }
            // An error while stepping ends next() just as the last row does. Checking lastError
            // tells the two apart.
            if (filas.lastError().isValid()) throw ErrorBase(filas.lastError().text());
        } catch (const ErrorBase& e) {
            // copiadas is the number of rows inserted before the failing one.
            return QStringLiteral("Error en el registro") + QString::number(copiadas) +
                   QStringLiteral(" de la tabla ") + tablaDestino + QStringLiteral(": ") +
                   e.Descripcion();
        }
        ++copiadasTablas;
    }
    // Refuses a file that holds none of the permitted tables, so an unrelated file does not pass
    // as an empty update.
    if (copiadasTablas == 0)
        return QStringLiteral("La base de datos de actualización no contiene ninguna de las "
                              "tablas que se pueden actualizar (%1).")
            .arg(permitidas.join(QStringLiteral(", ")));
    return {};
}

const QStringList ClsZaho::TablasActualizables{
    QStringLiteral("ConceptosPer"), QStringLiteral("ConceptosRet"),
    QStringLiteral("EmpComprobante"), QStringLiteral("Intereses"), QStringLiteral("Provincias")};

QString ClsZaho::ActualizarBaseSistemas(const QString& pathBaseOld, const QString& pathBaseNew,
                                        const QStringList& pTablasPermitidas) {
    // Both paths are made absolute first, so a relative and an absolute spelling of one file are
    // refused alike.
    if (QFileInfo(pathBaseOld).absoluteFilePath() == QFileInfo(pathBaseNew).absoluteFilePath())
        return QStringLiteral(
            "La base de datos de actualización no puede ser la misma que la de sistema");
    // All connections are closed before the file is copied, so none of them writes to it during
    // the copy.
    CerrarBases();
    // The backup is written whole or not at all, so it can always stand for the catalogue.
    const QString respaldo = createdb::PathRespaldoCatalogo(pathBaseOld);
    QString error = ArchivoSeguro::Copiar(pathBaseOld, respaldo);
    if (!error.isEmpty()) return QStringLiteral("Error en el proceso de actualización: ") + error;

    QSqlDatabase nueva, sistema;
    // The update file is opened as Ajena; the catalogue is opened with the default Propia.
    if (!AbrirBaseMdb(pathBaseNew, nueva, BaseMdb::Uso::Ajena)) {
        error = QStringLiteral("No se pudo abrir la base de datos de actualización");
    } else if (!AbrirBaseMdb(pathBaseOld, sistema)) {
        error = QStringLiteral("No se pudo abrir la base de datos de sistemas");
    } else {
        // The transaction makes the copy atomic: killed before the commit, the engine rolls the
        // catalogue back the next time it is opened.
        try {
            // Every delete and insert of CopiarTablas falls inside this one transaction.
            if (!sistema.transaction()) throw ErrorBase(sistema.lastError().text());
            error = CopiarTablas(sistema, nueva, pTablasPermitidas);
            if (error.isEmpty()) {
                PuntoFallo::Pasar(QStringLiteral("ClsZaho.antesDeConfirmar"));
                if (!sistema.commit()) throw ErrorBase(sistema.lastError().text());
            } else if (!sistema.rollback()) {
                error += QStringLiteral("\n") + sistema.lastError().text();
            }
        } catch (const ErrorBase& e) {
            // A failed begin or commit lands here. The rollback result is ignored and the error
            // text is replaced.
            sistema.rollback();
            error = QStringLiteral("Error en el proceso de actualización: ") + e.Descripcion();
        }
    }
    // Each connection is closed and the handle cleared before removeDatabase, because Qt warns
    // when a handle still refers to the connection being removed.
    for (QSqlDatabase* db : {&nueva, &sistema}) {
        if (!db->isValid()) continue;
        const QString nombre = db->connectionName();
        db->close();
        *db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre);
    }
    if (!error.isEmpty()) {
        // The catalogue goes back to exactly the bytes it had, in one rename: there is no moment
        // without a catalogue.
        CerrarBases();
        // Any error, including one from opening a database, restores the backup.
        PuntoFallo::Pasar(QStringLiteral("ClsZaho.antesDeRestaurar"));
        const QString restaurar = ArchivoSeguro::Reemplazar(respaldo, pathBaseOld);
        if (!restaurar.isEmpty()) error += QStringLiteral("\n") + restaurar;
    } else {
        // After a successful commit the backup is no longer needed; a failed removal is not
        // reported.
        QFile::remove(respaldo);
    }
    return error;
}
