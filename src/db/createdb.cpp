/*
 * Builds or migrates the local database from a schema catalogue held in a second database.
 * CrearMigrarBase first recovers the catalogue from its backup when needed and opens both
 * databases. Then, in one local transaction, it walks the catalogue's table list. For each table,
 * MigrarTabla either creates it or adds its missing columns, then creates its missing indexes;
 * IndiceImpresion adds the printing indexes last. Version numbers limit which catalogue rows are
 * read for an existing database. Names from the catalogue reach SQL only through Identificador
 * quoting.
 */
#include "db/createdb.h"

#include "common/ArchivoSeguro.h"
#include "common/Version.h"
#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Column definition text of a catalogue type word; empty for a word the program does not know.
QString DefinicionTipo(const QString& palabra, int tamaño) {
    // Type words are trimmed and compared case-insensitively. BOOLEAN and CURRENCY map to INTEGER
    // because flags are 0/1 and money is integer ten-thousandths; DATETIME maps to TEXT for ISO
    // text. For example, TEXTO with size 50 gives "TEXT(50)", and with size 0 gives "TEXT".
    const QString t = palabra.trimmed().toUpper();
    if (t == QLatin1String("TEXTO"))
        return tamaño > 0 ? QStringLiteral("TEXT(%1)").arg(tamaño) : QStringLiteral("TEXT");
    if (t == QLatin1String("DOUBLE")) return QStringLiteral("REAL");
    if (t == QLatin1String("LONG") || t == QLatin1String("INTEGER") ||
        t == QLatin1String("BOOLEAN") || t == QLatin1String("CURRENCY"))
        return QStringLiteral("INTEGER");
    if (t == QLatin1String("DATETIME")) return QStringLiteral("TEXT");
    return {};
}

// Value given to the rows that existed before a column was added; null where none applies.
QString Relleno(const QString& palabra) {
    // BOOLEAN and DATETIME get no fill, so earlier rows keep NULL in those columns; LeerLogico
    // reads that as false and LeerFecha as an invalid date.
    const QString t = palabra.trimmed().toUpper();
    if (t == QLatin1String("TEXTO")) return QStringLiteral("''");
    if (t == QLatin1String("DOUBLE") || t == QLatin1String("LONG") ||
        t == QLatin1String("INTEGER") || t == QLatin1String("CURRENCY"))
        return QStringLiteral("0");
    return {};
}

// Version number of the table filter (1.0.2 → 102) and of the column and index filters (2).
int VersionTablas() {
    // Joins the three parts as decimal text before converting: Mayor 1, Menor 0, Revision 2 give
    // "102", that is 102, and 1.10.2 gives 1102.
    return QStringLiteral("%1%2%3")
        .arg(Version::Mayor)
        .arg(Version::Menor)
        .arg(Version::Revision)
        .toInt();
}

// One catalogue column: its name, its type word and its declared size.
struct Columna {
    QString nombre;
    QString tipo;
    int tamaño;
};

void MigrarTabla(QSqlDatabase& local, QSqlDatabase& catalogo, const QString& nombre, int codTabla,
                 int hereda) {
    const bool existe = createdb::existetabla(local, nombre);
    // A new table uses threshold 0, which reads every catalogue column. An existing table reads
    // only columns whose Version is not below Version::Revision.
    const int umbral = existe ? Version::Revision : 0;

    // Reads the columns of the table itself and of the table it inherits from (Hereda), ordered by
    // table code and then Orden. The inner join leaves out any column whose type has no DBTipos
    // row.
    QSqlQuery columnas = Consultas::Ejecutar(
        catalogo,
        QStringLiteral("SELECT C.NombreCampo, C.Version, Ti.Nulos, Ti.Type, Ti.Size, Ti.Requerido "
                       "FROM DBTipos AS Ti INNER JOIN DBColumnas AS C ON Ti.TypeName = C.TipoDatos "
                       "WHERE (C.CodTabla = ? or C.CodTabla = ?) and C.Version >= ? "
                       "ORDER BY C.CodTabla, C.Orden"),
        {codTabla, hereda, umbral});
    QList<Columna> lista;
    while (columnas.next())
        lista.append({columnas.value(0).toString(), columnas.value(3).toString(),
                      columnas.value(4).toInt()});

    QStringList definiciones;
    for (const Columna& c : lista) {
        // Columns already present are skipped, so running the migration again adds nothing twice.
        if (existe && createdb::ExisteCampo(local, nombre, c.nombre)) continue;
        const QString definicion = DefinicionTipo(c.tipo, c.tamaño);
        // An unknown type throws, which aborts the whole run; the caller's catch rolls everything
        // back.
        if (definicion.isEmpty())
            throw ErrorBase(QStringLiteral("La columna '%1' de la tabla '%2' tiene un tipo "
                                           "desconocido para el sistema: '%3'.")
                                .arg(c.nombre, nombre, c.tipo));
        const QString columna = createdb::Identificador(c.nombre) + QLatin1Char(' ') + definicion;
        // For a new table the definitions are collected here and then used in a single CREATE
        // TABLE after the loop.
        if (!existe) {
            definiciones << columna;
            continue;
        }
        // For an existing table, each missing column is added on its own, and older rows are then
        // filled where the column is null. For example, a CURRENCY Importe column gives an ADD
        // COLUMN "Importe" INTEGER followed by an update setting "Importe" = 0.
        Consultas::Ejecutar(local, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                       .arg(createdb::Identificador(nombre), columna));
        const QString relleno = Relleno(c.tipo);
        if (!relleno.isEmpty())
            Consultas::Ejecutar(local, QStringLiteral("update %1 set %2 = %3 where %2 is null")
                                           .arg(createdb::Identificador(nombre),
                                                createdb::Identificador(c.nombre), relleno));
    }
    if (!existe) {
        // CREATE TABLE needs at least one column, so a new table that the catalogue leaves without
        // columns is reported instead.
        if (definiciones.isEmpty())
            throw ErrorBase(
                QStringLiteral("La tabla '%1' no tiene columnas definidas en el catálogo.")
                    .arg(nombre));
        Consultas::Ejecutar(local, QStringLiteral("CREATE TABLE %1 (%2)")
                                       .arg(createdb::Identificador(nombre),
                                            definiciones.join(QStringLiteral(", "))));
    }

    // Only the table's own indexes are read, not those of the table it inherits from. The test is
    // VersionModif strictly above the threshold, unlike the columns' >=.
    QSqlQuery indices = Consultas::Ejecutar(
        catalogo,
        QStringLiteral("select CodIndice, NombreIndice, PK from DBIndices where CodTabla = ? and "
                       "VersionModif > ?"),
        {codTabla, umbral});
    while (indices.next()) {
        const QString indice = indices.value(1).toString();
        // An index that already exists by that name is left as it is.
        if (createdb::ExisteIndice(local, nombre, indice)) continue;
        QSqlQuery cols = Consultas::Ejecutar(
            catalogo,
            QStringLiteral(
                "select NombreCampo from DBColIndices where CodIndice = ? order by Orden"),
            {indices.value(0)});
        QStringList campos;
        while (cols.next())
            campos << createdb::Identificador(cols.value(0).toString());
        if (campos.isEmpty())
            throw ErrorBase(QStringLiteral("El índice '%1' de la tabla '%2' no tiene columnas.")
                                .arg(indice, nombre));
        // A nonzero PK makes the index UNIQUE, for example CREATE UNIQUE INDEX "I" ON "T" ("A",
        // "B").
        const bool pk = indices.value(2).toInt() != 0;
        Consultas::Ejecutar(local, QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                       .arg(pk ? QStringLiteral("UNIQUE ") : QString(),
                                            createdb::Identificador(indice),
                                            createdb::Identificador(nombre),
                                            campos.join(QStringLiteral(", "))));
    }
}

// The printing index on (CUIT, CodDJ). Index names are global in this engine, so each table's
// index carries the table's name after "IndImpresion".
void IndiceImpresion(QSqlDatabase& local) {
    for (const QString& tabla : createdb::TablasImpresion) {
        // Tables missing from the local database are skipped, and an existing index is not created
        // again.
        if (!createdb::existetabla(local, tabla)) continue;
        const QString indice = QStringLiteral("IndImpresion") + tabla;
        if (createdb::ExisteIndice(local, tabla, indice)) continue;
        Consultas::Ejecutar(
            local, QStringLiteral("CREATE INDEX %1 ON %2 (CUIT, CodDJ)")
                       .arg(createdb::Identificador(indice), createdb::Identificador(tabla)));
    }
}

} // namespace

QString createdb::Identificador(const QString& nombre) {
    QString n = nombre;
    // Doubling embedded double quotes escapes them: a"b becomes "a""b".
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

bool createdb::existetabla(const QSqlDatabase& db, const QString& tabla) {
    // Only the main schema is searched, so tables of the attached "sis" catalogue do not count.
    // The name is compared case-insensitively.
    return Consultas::Valor(db,
                            QStringLiteral("select count(*) from main.sqlite_master where type = "
                                           "'table' and name = ? collate nocase"),
                            {tabla})
               .toInt() > 0;
}

bool createdb::ExisteCampo(const QSqlDatabase& db, const QString& tabla, const QString& campo) {
    return Consultas::Valor(db,
                            QStringLiteral("select count(*) from pragma_table_info(?) where name "
                                           "= ? collate nocase"),
                            {tabla, campo})
               .toInt() > 0;
}

bool createdb::ExisteIndice(const QSqlDatabase& db, const QString& tabla, const QString& indice) {
    // The table name is compared case-insensitively, but the index name only exactly.
    return Consultas::Valor(db,
                            QStringLiteral("select count(*) from main.sqlite_master where type = "
                                           "'index' and tbl_name = ? collate nocase and name = ?"),
                            {tabla, indice})
               .toInt() > 0;
}

QString createdb::VinculoTodo(QSqlDatabase& local, const QString& baseSistema) {
    try {
        // Detaches an existing "sis" first so the attach uses the current path. A failure is
        // returned as text rather than thrown, and an empty text means success.
        if (Consultas::Valor(local, QStringLiteral("select count(*) from pragma_database_list "
                                                   "where name = 'sis'"))
                .toInt() > 0)
            Consultas::Ejecutar(local, QStringLiteral("DETACH DATABASE sis"));
        Consultas::Ejecutar(local, QStringLiteral("ATTACH DATABASE ? AS sis"), {baseSistema});
    } catch (const ErrorBase& e) {
        return e.Descripcion();
    }
    return {};
}

QString createdb::PathRespaldoCatalogo(const QString& baseSistema) {
    // The backup sits in the catalogue's own folder under a fixed file name.
    return QFileInfo(baseSistema).absolutePath() + QStringLiteral("/Sistema1.mdb");
}

QString createdb::RecuperarCatalogo(const QString& baseSistema) {
    const QString respaldo = PathRespaldoCatalogo(baseSistema);
    // The replacement runs only when the catalogue is missing and a backup exists; its result text
    // is returned as is.
    if (QFile::exists(baseSistema) || !QFile::exists(respaldo)) return {};
    return ArchivoSeguro::Reemplazar(respaldo, baseSistema);
}

bool createdb::CrearMigrarBase(const QString& baseSistema, const QString& baseDatos,
                               clsMsgBox& mensaje) {
    QString error = RecuperarCatalogo(baseSistema);
    if (!error.isEmpty()) {
        mensaje.Simple(
            AccionSegura::Texto(QStringLiteral("No se pudo recuperar la base de datos de "
                                               "sistema de su copia de resguardo."),
                                error));
        return false;
    }
    // Recorded before this call creates any file, so a failure later removes only a file this call
    // created.
    bool existia = QFile::exists(baseDatos);
    QSqlDatabase catalogo;
    error = BaseMdb::Abrir(baseSistema, catalogo);
    if (!error.isEmpty()) {
        mensaje.Simple(AccionSegura::Texto(
            QStringLiteral("No se pudo abrir la base de datos de sistema."), error));
        return false;
    }
    if (!existia) {
        // Create the file so the open routine finds it; removed again if the creation fails.
        QFile nuevo(baseDatos);
        // Creating the empty file is enough for the open routine; an error here stops the run
        // before the local open.
        if (!nuevo.open(QIODevice::WriteOnly)) {
            mensaje.Simple(AccionSegura::Texto(
                QStringLiteral("No se pudo crear la base de datos %1.").arg(baseDatos),
                nuevo.errorString()));
            catalogo.close();
            return false;
        }
    }
    QSqlDatabase local;
    error = BaseMdb::Abrir(baseDatos, local);
    if (!error.isEmpty()) {
        mensaje.Simple(
            AccionSegura::Texto(QStringLiteral("No se pudo abrir la base de datos local."), error));
        catalogo.close();
        if (!existia) QFile::remove(baseDatos);
        return false;
    }

    QString tablaActual;
    try {
        // A file with no table in it is what a first start killed before its commit leaves:
        // it is a new database, every table is created.
        if (existia &&
            Consultas::Valor(local, QStringLiteral("select count(*) from main.sqlite_master where "
                                                   "type = 'table'"))
                    .toInt() == 0)
            existia = false;
        // The transaction is begun and ended by hand. The catch below rolls it back, so any throw
        // inside leaves the local file as it was.
        if (!local.transaction()) throw ErrorBase(local.lastError().text());
        QSqlQuery tablas =
            existia ? Consultas::Ejecutar(
                          catalogo,
                          QStringLiteral("Select Nombre, CodTabla, Hereda from DBTablas "
                                         "where VersionModif >= ? order by rowid"),
                          {VersionTablas()})
                    : Consultas::Ejecutar(catalogo,
                                          QStringLiteral("Select Nombre, CodTabla, Hereda from "
                                                         "DBTablas order by rowid"));
        while (tablas.next()) {
            // Set before the work so the catch can name the table that failed.
            tablaActual = tablas.value(0).toString();
            if (tablas.value(2).isNull())
                throw ErrorBase(QStringLiteral("La tabla no indica de qué tabla hereda."));
            MigrarTabla(local, catalogo, tablaActual, tablas.value(1).toInt(),
                        tablas.value(2).toInt());
        }
        // Cleared so that a failure in the printing indexes or in the commit is reported without a
        // table name.
        tablaActual.clear();
        IndiceImpresion(local);
        if (!local.commit()) throw ErrorBase(local.lastError().text());
    } catch (const ErrorBase& e) {
        local.rollback();
        // With a table name the message names the table; otherwise it uses the general wording
        // built by AccionSegura::Texto.
        error = tablaActual.isEmpty()
                    ? AccionSegura::Texto(
                          QStringLiteral("No se pudo crear o actualizar la base de datos local."),
                          e.Descripcion())
                    : QStringLiteral(
                          "No se pudo crear o actualizar la tabla '%1' de la base de datos: %2")
                          .arg(tablaActual, e.Descripcion());
    }
    local.close();
    catalogo.close();
    const QString nombreLocal = local.connectionName(), nombreCatalogo = catalogo.connectionName();
    // Both handles are reset before removeDatabase, since Qt keeps the connection and warns while
    // a QSqlDatabase still refers to it.
    local = QSqlDatabase();
    catalogo = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombreLocal);
    QSqlDatabase::removeDatabase(nombreCatalogo);
    if (!error.isEmpty()) {
        // On failure, a file this call created, or one found with no table in it, is deleted.
        if (!existia) QFile::remove(baseDatos);
        mensaje.Simple(error);
        return false;
    }
    return true;
}
