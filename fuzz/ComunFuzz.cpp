/*
 * Sets up the shared environment for fuzzing. It starts a Qt application that needs no display,
 * creates and migrates a local database from the catalogue, and seeds it with declaration 1, the
 * agent's general data and two subjects. It keeps the five standard import formats and saves the
 * database as a pristine copy; Reponer puts that copy back and reopens it, so a caller can start
 * each input from the same data. Entorno::Uno builds the environment on its first call and returns
 * it on every later one. Falla prints a message and aborts the process. LeerEntradaImportacion
 * turns raw input bytes into an import type, a modified standard format and the text of the file
 * to import.
 */
#include "ComunFuzz.h"

#include "common/Reloj.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "import_export/ClsFormatos.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

// The application is built once and later calls return at once. Fatal Qt messages are printed and
// abort the process, and all other messages are dropped. argc and argv are static because
// QGuiApplication keeps references to them for as long as it lives.
void IniciarQt() {
    static std::unique_ptr<QGuiApplication> app;
    if (app) return;
    // The offscreen platform has to be set before the application is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
        if (tipo == QtFatalMsg) {
            std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(texto));
            std::abort();
        }
    });
    static int argc = 1;
    static char nombre[] = "fuzz";
    static char* argv[] = {nombre, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
}

// Flushes stderr before abort, which does not flush open streams.
void Falla(const QString& texto) {
    std::fprintf(stderr, "INVARIANTE ROTO: %s\n", texto.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

// Truncate keeps a longer earlier file from leaving a tail; a short write counts as a failure too.
void Escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        Falla(QStringLiteral("no se pudo escribir ") + ruta);
}

// The lambda runs once, on the first call, and the Entorno it creates is never deleted. The root
// path is copied into a static because the captureless lambda given to atexit cannot capture it.
Entorno& Entorno::Uno() {
    // Lives until exit, as the program's context does; its folder goes with the process.
    static Entorno* uno = [] {
        auto* e = new Entorno;
        static const QString raiz = e->carpeta.Raiz();
        std::atexit([] { QDir(raiz).removeRecursively(); });
        return e;
    }();
    return *uno;
}

// The steps run in this order: create and migrate, open, link the catalogue, seed, load formats 1
// to 5, close, copy as pristine, then Reponer reopens the database. Any failed step aborts with
// its message.
Entorno::Entorno() {
    IniciarQt();
    Exigir(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), mensaje),
           QStringLiteral("no se creó la base local: ") + mensaje.Ultimo());
    Exigir(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base).isEmpty(),
           QStringLiteral("no se abrió la base local"));
    Exigir(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()).isEmpty(),
           QStringLiteral("no se vinculó el catálogo"));
    ctx.Zaho.Cuit = Agente;
    Consultas::Ejecutar(ctx.Base,
                        QStringLiteral("insert into DJDatos (CUIT, CodDJ, Año, mes, Secuencia, "
                                       "TipoDJ, SinMovimiento) values (?, 1, 2005, 3, 0, 1, 0)"),
                        {Agente});
    Consultas::Ejecutar(ctx.Base,
                        QStringLiteral("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente) "
                                       "values (?, 0, 3)"),
                        {Agente});
    const QStringList sujetos{QStringLiteral("20333333334"), QStringLiteral("27111111117")};
    for (int i = 0; i < sujetos.size(); ++i)
        Consultas::Ejecutar(
            ctx.Base,
            QStringLiteral("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, "
                           "CuitProv, SituacionIB, NroIB, EsConvenio) "
                           "values (?, 0, ?, 'Sujeto', ?, 1, '', 0)"),
            {Agente, qlonglong(i + 1), sujetos.at(i)});
    for (long tipo = 1; tipo <= 5; ++tipo) {
        const std::optional<FormatoImpExp> f = ClsFormatos(ctx.Base).Cargar(tipo);
        Exigir(f.has_value(), QStringLiteral("falta el formato estándar %1").arg(tipo));
        estandar << *f;
    }
    ctx.Base.close();
    pristina = carpeta.Raiz() + QStringLiteral("/Kestal-pristina.mdb");
    Exigir(QFile::copy(carpeta.BaseLocal(), pristina), QStringLiteral("no se copió la base"));
    Reloj::Fijar(QDateTime(QDate(2005, 4, 2), QTime(10, 0)));
    Reponer();
}

// The database is closed before its file is removed; the file is removed first because QFile::copy
// does not overwrite an existing file. CodDJ is reset to the seeded declaration 1 and the recorded
// messages are cleared.
void Entorno::Reponer() {
    ctx.Base.close();
    QFile::remove(carpeta.BaseLocal());
    Exigir(QFile::copy(pristina, carpeta.BaseLocal()), QStringLiteral("no se repuso la base"));
    Exigir(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base).isEmpty(),
           QStringLiteral("no se abrió la base local"));
    Exigir(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()).isEmpty(),
           QStringLiteral("no se vinculó el catálogo"));
    ctx.Zaho.Cuit = Agente;
    ctx.Sistema.CodDJ = 1;
    ctx.Sistema.CargarDJDesdeCodDJ();
    mensaje.Limpiar();
}

QString Entorno::Integridad() {
    QSqlQuery q(ctx.Base);
    if (!q.exec(QStringLiteral("pragma integrity_check"))) return q.lastError().text();
    QStringList filas;
    while (q.next())
        filas << q.value(0).toString();
    return filas.join(QLatin1Char('\n'));
}

// Byte 0 picks type 1 to 5 (7 gives 1 + 7 % 5 = 3). Byte 1 holds flags: 1 for delimited, 2 for '.'
// decimals, 4 for field widths, 8 for a date pattern. The width bytes come next, then text up to
// the first '\n', which is used as the date pattern only with flag 8 but is always consumed; the
// rest is the file.
std::optional<EntradaImportacion> LeerEntradaImportacion(const QByteArray& datos) {
    if (datos.size() < 2) return std::nullopt;
    EntradaImportacion e;
    e.tipo = 1 + static_cast<unsigned char>(datos.at(0)) % 5;
    const unsigned char banderas = static_cast<unsigned char>(datos.at(1));
    e.delimitado = banderas & 1;
    e.formato = Entorno::Uno().Estandar(e.tipo);
    // The copy gets the first user id and is marked modifiable.
    e.formato.IdFmt = ClsFormatos::PrimerIdUsuario;
    e.formato.Modificable = true;
    e.formato.SimbDecimal = (banderas & 2) ? QStringLiteral(".") : QStringLiteral(",");
    qsizetype pos = 2;
    if (banderas & 4) {
        // One byte per field: its width (1 to 32), and with the high bit an optional field
        // left out; fields follow one another as the editor lays them out.
        QList<CampoFormato> campos;
        int desde = 1;
        for (CampoFormato c : e.formato.Campos) {
            if (pos >= datos.size()) return std::nullopt;
            const unsigned char b = static_cast<unsigned char>(datos.at(pos++));
            if ((b & 0x80) && c.Opcional) continue;
            c.Desde = desde;
            // b & 0x1F ranges from 0 to 31, so a field spans 1 to 32 characters: with b = 0x04 the
            // first field covers 1 to 5 and the next starts at 6. An optional field dropped by the
            // high bit uses no positions, and a required field keeps its place even with that bit
            // set.
            c.Hasta = desde + (b & 0x1F);
            desde = c.Hasta + 1;
            campos << c;
        }
        e.formato.Campos = campos;
    }
    // The date pattern, as the editor stores it: any text.
    const qsizetype fin = datos.indexOf('\n', pos);
    // Input with no '\n' after the width bytes is rejected, as is input that runs out of width
    // bytes before the fields do.
    if (fin < 0) return std::nullopt;
    if (banderas & 8) e.formato.FmtFechas = QString::fromUtf8(datos.mid(pos, fin - pos));
    e.archivo = datos.mid(fin + 1);
    // Formats whose fields ValidarCampos rejects (a non-empty message) are discarded, so only
    // layouts the editor would accept reach the import.
    if (!ClsFormatos::ValidarCampos(e.formato.Campos).isEmpty()) return std::nullopt;
    return e;
}

} // namespace fuzz
