/*
 * Exercises building and migrating the local database from the catalogue, whose DBTablas,
 * DBColumnas, DBTipos, DBIndices and DBColIndices rows describe the tables, columns, types and
 * indexes to create. It also covers attaching the catalogue with VinculoTodo, and BaseMdb's
 * opening of files: it restores scrambled ones, leaves plain and foreign ones untouched, and makes
 * only the program's own files writable. Each test starts from a fresh CarpetaPrueba that holds a
 * catalogue unless built with (false, false). Failures are expected to give one message through
 * the recording message box and to leave the files on disk as they were.
 */
#include "common/PuntoFallo.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "support/CarpetaPrueba.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {
// Reads the first column of the first row as an int, which suits count queries.
int Contar(const QSqlDatabase& db, const QString& sql, const QVariantList& v = {}) {
    return Consultas::Valor(db, sql, v).toInt();
}

// Reads the whole file so tests can compare its bytes before and after an operation.
QByteArray Bytes(const QString& archivo) {
    QFile f(archivo);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

// A clean first start shows no message; then every table in DBTablas must exist locally with each
// column DBColumnas lists for it.
TEST(CrearMigrarBase, FirstStartCreatesEveryCatalogueTableColumnAndIndex) {
    CarpetaPrueba carpeta;
    clsMsgBoxGrabado msg;
    ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), msg))
        << msg.Ultimo().toStdString();
    EXPECT_TRUE(msg.mensajes.isEmpty());

    QSqlDatabase cat = CarpetaPrueba::Abrir(carpeta.Catalogo());
    QSqlDatabase local = CarpetaPrueba::Abrir(carpeta.BaseLocal());
    QSqlQuery tablas = Consultas::Ejecutar(cat, "select Nombre, CodTabla from DBTablas");
    int vistas = 0;
    while (tablas.next()) {
        ++vistas;
        const QString tabla = tablas.value(0).toString();
        ASSERT_TRUE(createdb::existetabla(local, tabla)) << tabla.toStdString();
        QSqlQuery cols = Consultas::Ejecutar(
            cat, "select NombreCampo from DBColumnas where CodTabla = ?", {tablas.value(1)});
        while (cols.next())
            EXPECT_TRUE(createdb::ExisteCampo(local, tabla, cols.value(0).toString()))
                << tabla.toStdString() << "." << cols.value(0).toString().toStdString();
    }
    // At least 18 tables keeps the loop from passing without checking anything.
    EXPECT_GE(vistas, 18);
    // Every DBIndices row must yield one local index named with the Idx prefix, so an index
    // skipped or created under another name breaks the equality.
    EXPECT_EQ(
        Contar(local,
               "select count(*) from sqlite_master where type = 'index' and name like 'Idx%'"),
        Contar(cat, "select count(*) from DBIndices"));
    // The print tables also get an index named IndImpresion followed by the table name.
    for (const QString& t : createdb::TablasImpresion)
        EXPECT_TRUE(createdb::ExisteIndice(local, t, "IndImpresion" + t)) << t.toStdString();

    // Reference tables are read through the local connection once the catalogue is attached.
    EXPECT_TRUE(createdb::VinculoTodo(local, carpeta.Catalogo()).isEmpty());
    // Once attached, a catalogue table is queried through the local connection and returns the
    // catalogue's row.
    EXPECT_EQ(
        Consultas::Valor(local, "select Descripcion from Provincias where Codigo = 16").toString(),
        "Valdora");
}

// A row inserted before the catalogue changes shows how new columns are filled in rows that
// already exist.
TEST(CrearMigrarBase, LaterStartAddsOnlyNewColumnsAndIndexesFillingExistingRows) {
    CarpetaPrueba carpeta;
    clsMsgBoxGrabado msg;
    ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), msg));
    {
        QSqlDatabase local = CarpetaPrueba::Abrir(carpeta.BaseLocal());
        Consultas::Ejecutar(
            local,
            "insert into EmpProClie (CUIT, CodDJ, CodClieProv) values ('30712345671', 0, 1)");
        QSqlDatabase cat = CarpetaPrueba::Abrir(carpeta.Catalogo());
        const QVariant cod =
            Consultas::Valor(cat, "select CodTabla from DBTablas where Nombre = 'EmpProClie'");
        // A new release: three new columns and a new index; one old column is dropped from the
        // local table's point of view by being described with a version below the threshold.
        Consultas::Ejecutar(cat, "insert into DBColumnas values (?, 'Telefono', 'Texto30', 2, 90)",
                            {cod});
        Consultas::Ejecutar(cat, "insert into DBColumnas values (?, 'Saldo', 'Moneda', 2, 91)",
                            {cod});
        Consultas::Ejecutar(cat, "insert into DBColumnas values (?, 'FechaBaja', 'Fecha', 2, 92)",
                            {cod});
        Consultas::Ejecutar(cat, "insert into DBColumnas values (?, 'Viejo', 'Texto30', 1, 93)",
                            {cod});
        // Index 900 is defined in DBIndices with its column in DBColIndices; the second start must
        // create it together with the new Telefono column.
        Consultas::Ejecutar(cat, "insert into DBIndices values (?, 900, 'IdxProClieTel', 0, 3)",
                            {cod});
        Consultas::Ejecutar(cat, "insert into DBColIndices values (900, 'Telefono', 1)");
    }
    ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), msg))
        << msg.Ultimo().toStdString();
    QSqlDatabase local = CarpetaPrueba::Abrir(carpeta.BaseLocal());
    // The old row gets empty text for the Texto30 column and zero for the Moneda one, not null,
    // while the Fecha column stays null: each type has its own fill for existing rows.
    EXPECT_EQ(Consultas::Valor(local, "select Telefono from EmpProClie").toString(), "");
    EXPECT_FALSE(Consultas::Valor(local, "select Telefono from EmpProClie").isNull());
    EXPECT_EQ(Consultas::Valor(local, "select Saldo from EmpProClie").toInt(), 0);
    EXPECT_TRUE(Consultas::Valor(local, "select FechaBaja from EmpProClie").isNull());
    EXPECT_FALSE(createdb::ExisteCampo(local, "EmpProClie", "Viejo"));
    EXPECT_TRUE(createdb::ExisteIndice(local, "EmpProClie", "IdxProClieTel"));
}

// Each case breaks the catalogue in one way: the Texto70 type mapped to MEMO, expected to fail on
// EmpProClie, and a DBTablas row for a table without columns. Both must fail with one message
// naming the table, and no local file may be left, since the database was being created from
// nothing.
TEST(CrearMigrarBase, BadCatalogueRowsStopWithTheTableNamedAndNoDatabaseLeft) {
    struct Caso {
        const char* cambio;
        const char* tabla;
    };
    const Caso casos[] = {
        {"update DBTipos set Type = 'MEMO' where TypeName = 'Texto70'", "EmpProClie"},
        {"insert into DBTablas values ('Vacia', 999, 0, 102)", "Vacia"},
    };
    for (const Caso& c : casos) {
        CarpetaPrueba carpeta;
        {
            QSqlDatabase cat = CarpetaPrueba::Abrir(carpeta.Catalogo());
            Consultas::Ejecutar(cat, c.cambio);
        }
        clsMsgBoxGrabado msg;
        EXPECT_FALSE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), msg));
        ASSERT_EQ(msg.mensajes.size(), 1);
        EXPECT_TRUE(msg.Ultimo().contains(c.tabla)) << msg.Ultimo().toStdString();
        EXPECT_FALSE(QFile::exists(carpeta.BaseLocal())) << c.cambio;
    }
}

// Nueva is valid but Rara's OLE type is expected to fail; Nueva must be absent afterwards, so a
// table's migration applies all of its new columns or none.
TEST(CrearMigrarBase, FailedMigrationLeavesTheExistingDatabaseAsItWas) {
    CarpetaPrueba carpeta;
    clsMsgBoxGrabado msg;
    ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), msg));
    {
        QSqlDatabase cat = CarpetaPrueba::Abrir(carpeta.Catalogo());
        const QVariant cod =
            Consultas::Valor(cat, "select CodTabla from DBTablas where Nombre = 'DJDatos'");
        Consultas::Ejecutar(cat, "insert into DBColumnas values (?, 'Nueva', 'Texto30', 2, 90)",
                            {cod});
        Consultas::Ejecutar(cat, "insert into DBTipos values ('Raro', 'OLE', 0, 1, 0)");
        Consultas::Ejecutar(cat, "insert into DBColumnas values (?, 'Rara', 'Raro', 2, 91)", {cod});
    }
    // msg is not cleared after the first run, so only the last message is checked.
    EXPECT_FALSE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), msg));
    EXPECT_TRUE(msg.Ultimo().contains("DJDatos"));
    QSqlDatabase local = CarpetaPrueba::Abrir(carpeta.BaseLocal());
    EXPECT_FALSE(createdb::ExisteCampo(local, "DJDatos", "Nueva"));
}

// The (false, false) folder has no catalogue: one message, and no local file is created.
TEST(CrearMigrarBase, MissingCatalogueIsReportedAndNothingIsCreated) {
    CarpetaPrueba carpeta(false, false);
    clsMsgBoxGrabado msg;
    EXPECT_FALSE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), msg));
    EXPECT_EQ(msg.mensajes.size(), 1);
    EXPECT_FALSE(QFile::exists(carpeta.BaseLocal()));
}

// After the catalogue is renamed into a subfolder, VinculoTodo given the new path must attach it,
// which the ConceptosRet count through the local connection confirms; empty returned text means
// success.
TEST(VinculoTodo, FollowsAMovedCatalogue) {
    CarpetaPrueba carpeta;
    clsMsgBoxGrabado msg;
    ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), msg));
    QDir(carpeta.Raiz()).mkpath("otra");
    const QString movido = carpeta.Raiz() + "/otra/Si010002.mdb";
    ASSERT_TRUE(QFile::rename(carpeta.Catalogo(), movido));
    QSqlDatabase local = CarpetaPrueba::Abrir(carpeta.BaseLocal());
    ASSERT_TRUE(createdb::VinculoTodo(local, movido).isEmpty());
    EXPECT_GT(Contar(local, "select count(*) from ConceptosRet"), 0);
    // Attaching again (after a table update reopens the connection) replaces the old link.
    EXPECT_TRUE(createdb::VinculoTodo(local, movido).isEmpty());
}

// The test expects every changed byte at an offset that is a multiple of ten, no higher than 390,
// so all changes lie in the first 400 bytes. Opening the scrambled catalogue restores those bytes
// on disk, and opening the restored file again must not scramble it back.
TEST(BaseMdb, ScrambledFilesAreRestoredOnOpeningAndPlainOnesAreNotTouched) {
    CarpetaPrueba carpeta;
    const QByteArray plano = Bytes(carpeta.Catalogo());
    ASSERT_FALSE(BaseMdb::EstaEncriptada(carpeta.Catalogo()));

    ASSERT_TRUE(BaseMdb::EncriptoDesencripto(carpeta.Catalogo()));
    const QByteArray revuelto = Bytes(carpeta.Catalogo());
    EXPECT_TRUE(BaseMdb::EstaEncriptada(carpeta.Catalogo()));
    int distintos = 0;
    for (int i = 0; i < plano.size(); ++i)
        if (plano[i] != revuelto[i]) {
            ++distintos;
            EXPECT_EQ(i % 10, 0) << i;
            EXPECT_LE(i, 390);
        }
    EXPECT_GT(distintos, 0);

    QSqlDatabase db;
    EXPECT_EQ(BaseMdb::Abrir(carpeta.Catalogo(), db), "");
    EXPECT_GT(Contar(db, "select count(*) from DBTablas"), 0);
    db.close();
    const QByteArray abierto = Bytes(carpeta.Catalogo());
    EXPECT_EQ(abierto.left(400), plano.left(400));
    EXPECT_EQ(BaseMdb::Abrir(carpeta.Catalogo(), db), "");
    db.close();
    EXPECT_EQ(Bytes(carpeta.Catalogo()).left(400), plano.left(400));
}

TEST(BaseMdb, KilledWhileUnscramblingTheFileIsFoundWholeAndOpensOnRestart) {
    CarpetaPrueba carpeta;
    const QByteArray plano = Bytes(carpeta.Catalogo());
    ASSERT_TRUE(BaseMdb::EncriptoDesencripto(carpeta.Catalogo()));
    const QByteArray revuelto = Bytes(carpeta.Catalogo());
    const auto permisos = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    // The file gets owner read-write and group read, so the check after the restart can tell
    // whether the replacement kept them.
    ASSERT_TRUE(QFile::setPermissions(carpeta.Catalogo(), permisos));
    // In a child process the fault hook ends the process at the point named BaseMdb.encriptado;
    // exit code 9 shows that point was reached, while 0 would mean it never was. The parent then
    // finds the file byte for byte still scrambled, so restoring does not rewrite the file in
    // place.
    EXPECT_EXIT(
        {
            PuntoFallo::Fijar([](const QString& p) {
                if (p == "BaseMdb.encriptado") _exit(9); // half the header written
            });
            QSqlDatabase db;
            BaseMdb::Abrir(carpeta.Catalogo(), db);
            _exit(0);
        },
        ::testing::ExitedWithCode(9), "");
    // The file is still the whole scrambled one, so the next start unscrambles it.
    EXPECT_EQ(Bytes(carpeta.Catalogo()), revuelto);
    QSqlDatabase db;
    EXPECT_EQ(BaseMdb::Abrir(carpeta.Catalogo(), db), "");
    EXPECT_GT(Contar(db, "select count(*) from DBTablas"), 0);
    db.close();
    EXPECT_EQ(Bytes(carpeta.Catalogo()), plano);
    // The file put in its place keeps the original's permissions.
    EXPECT_EQ(QFile::permissions(carpeta.Catalogo()) & 0x7077, permisos); // owner, group, other
}

// Both files are made read-only; opening Host with Uso::Ajena leaves it so, while the default use
// on the catalogue gives back owner write.
TEST(BaseMdb, OnlyTheProgramsOwnFilesAreMadeWritable) {
    CarpetaPrueba carpeta;
    const auto soloLectura =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString& f : {carpeta.Host(), carpeta.Catalogo()})
        ASSERT_TRUE(QFile::setPermissions(f, soloLectura));
    QSqlDatabase ajena, propia;
    EXPECT_EQ(BaseMdb::Abrir(carpeta.Host(), ajena, BaseMdb::Uso::Ajena), "");
    EXPECT_EQ(BaseMdb::Abrir(carpeta.Catalogo(), propia), "");
    EXPECT_FALSE(QFile::permissions(carpeta.Host()) & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFile::permissions(carpeta.Catalogo()) & QFileDevice::WriteOwner);
    ajena.close();
    propia.close();
}

// Covers both leftovers of a start killed before any table existed: a zero-byte file, and a file
// with a header but no table. Each must be built anew rather than migrated.
TEST(createdb, AnEmptyOrTablelessLocalDatabaseLeftByAKilledStartIsCreatedAnew) {
    for (const bool conCabecera : {false, true}) {
        CarpetaPrueba carpeta;
        {
            QFile f(carpeta.BaseLocal());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // zero bytes
        }
        if (conCabecera) {
            // A database file with its header and no table in it.
            QSqlDatabase db = CarpetaPrueba::Abrir(carpeta.BaseLocal());
            // Creating and dropping a table makes the engine write its header while leaving no
            // table behind.
            Consultas::EjecutarScript(db, "create table t (a); drop table t");
            db.close();
        }
        clsMsgBoxGrabado msg;
        ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), msg))
            << msg.Ultimo().toStdString();
        QSqlDatabase local = CarpetaPrueba::Abrir(carpeta.BaseLocal());
        EXPECT_EQ(Contar(local, "select count(*) from EmpGenerales"), 0); // the table is there
        EXPECT_TRUE(createdb::existetabla(local, "DedRetenciones"));
    }
}

// The backup of the catalogue is Sistema1.mdb in the program folder. With the catalogue renamed to
// it, CrearMigrarBase brings back the same bytes and the backup is gone afterwards.
// RecuperarCatalogo returns empty text and leaves a backup alone when the catalogue is present.
TEST(createdb, AMissingCatalogueIsRecoveredFromTheBackupOfAnInterruptedUpdate) {
    CarpetaPrueba carpeta;
    const QByteArray catalogo = Bytes(carpeta.Catalogo());
    const QString respaldo = createdb::PathRespaldoCatalogo(carpeta.Catalogo());
    EXPECT_EQ(respaldo, carpeta.Programa() + "/Sistema1.mdb");
    ASSERT_TRUE(QFile::rename(carpeta.Catalogo(), respaldo));
    clsMsgBoxGrabado msg;
    ASSERT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), msg))
        << msg.Ultimo().toStdString();
    EXPECT_EQ(Bytes(carpeta.Catalogo()), catalogo);
    EXPECT_FALSE(QFile::exists(respaldo));
    // With the catalogue present, a leftover backup is not used.
    ASSERT_TRUE(QFile::copy(carpeta.Catalogo(), respaldo));
    EXPECT_EQ(createdb::RecuperarCatalogo(carpeta.Catalogo()), "");
    EXPECT_TRUE(QFile::exists(respaldo));
}

// The file starts with another engine's header followed by filler; neither EstaEncriptada nor
// Abrir may take it for a scrambled file, so Abrir returns non-empty error text and no byte
// changes. A path that does not exist fails likewise.
TEST(BaseMdb, AFileThatIsNotADatabaseIsRefusedWithTheEnginesTextAndLeftUntouched) {
    CarpetaPrueba carpeta(false, false);
    const QString archivo = carpeta.Raiz() + "/texto.mdb";
    QFile f(archivo);
    f.open(QIODevice::WriteOnly);
    // Any file the user may pick, such as a desktop database of another engine.
    QByteArray ajeno = QByteArray("\0\1\0\0Standard Jet DB\0", 20);
    ajeno += QByteArray(2048, 'x');
    f.write(ajeno);
    f.close();
    EXPECT_FALSE(BaseMdb::EstaEncriptada(archivo));
    QSqlDatabase db;
    EXPECT_FALSE(BaseMdb::Abrir(archivo, db).isEmpty());
    EXPECT_EQ(Bytes(archivo), ajeno);
    EXPECT_FALSE(BaseMdb::Abrir(carpeta.Raiz() + "/no_existe.mdb", db).isEmpty());
}

// Sorted by concept and start, each range of a concept must begin the day after the previous one
// ends, and only the last range may have a null end. For example, 2000-01-01..2004-12-31 followed
// by 2005-01-01..null passes, while a next start of 2005-01-02 leaves a gap and fails.
TEST(Catalogo, EveryConceptHasContiguousRangesEndingInOneOpenRange) {
    CarpetaPrueba carpeta;
    QSqlDatabase cat = CarpetaPrueba::Abrir(carpeta.Catalogo());
    for (const QString tabla : {"ConceptosRet", "ConceptosPer"}) {
        SCOPED_TRACE(tabla.toStdString());
        QSqlQuery q = Consultas::Ejecutar(cat, "select CodConcepto, VigDesde, VigHasta from " +
                                                   tabla + " order by CodConcepto, VigDesde");
        long anterior = -1;
        QString hastaAnterior;
        int conceptos = 0;
        while (q.next()) {
            const long concepto = q.value(0).toLongLong();
            const QDate desde = QDate::fromString(q.value(1).toString(), Qt::ISODate);
            if (concepto != anterior) {
                // The previous concept must have ended open.
                EXPECT_TRUE(anterior < 0 || hastaAnterior.isNull()) << "concepto " << anterior;
                ++conceptos;
            } else {
                // No gap and no overlap with the previous range of the same concept.
                ASSERT_FALSE(hastaAnterior.isNull()) << "concepto " << concepto;
                EXPECT_EQ(QDate::fromString(hastaAnterior, Qt::ISODate).addDays(1), desde)
                    << "concepto " << concepto;
            }
            anterior = concepto;
            // A null end is kept as a null QString, so isNull tells an open range from empty text.
            hastaAnterior = q.value(2).isNull() ? QString() : q.value(2).toString();
        }
        EXPECT_GT(conceptos, 0);
        // The last concept is checked here, since the check for an open end only runs when the
        // next concept begins.
        EXPECT_TRUE(hastaAnterior.isNull()) << "concepto " << anterior;
    }
}
