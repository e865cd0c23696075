// A whole import of a short file, in a user format taken from the input's first bytes, into the
// March 2005 declaration of a fresh fixture: the checks, the lookups and the transaction. After
// it the declaration holds exactly the lines the import reports as loaded, or nothing at all,
// and the database is sound.

#include "ComunFuzz.h"

#include "db/Consultas.h"
#include "import_export/ProcesoImportacion.h"
#include "import_export/clsImport.h"

#include <QSqlRecord>

namespace {

// Every row of the table for the agent, as one text: what "nothing changed" is compared with.
QString Contenido(const QString& tabla) {
    QSqlQuery q = Consultas::Ejecutar(
        fuzz::Entorno::Uno().ctx.Base,
        QStringLiteral("select * from %1 where CUIT = ? order by rowid").arg(tabla),
        {fuzz::Entorno::Agente});
    QStringList filas;
    while (q.next()) {
        QStringList valores;
        for (int c = 0; c < q.record().count(); ++c)
            valores << q.value(c).toString();
        filas << valores.join(QLatin1Char('|'));
    }
    return filas.join(QLatin1Char('\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // A short file: the import's cost grows with the lines, the paths it takes do not.
    if (largo > 4096) return -1;
    fuzz::Entorno& entorno = fuzz::Entorno::Uno();
    const std::optional<fuzz::EntradaImportacion> e = fuzz::LeerEntradaImportacion(
        QByteArray::fromRawData(reinterpret_cast<const char*>(datos), qsizetype(largo)));
    if (!e) return -1;
    entorno.Reponer();
    const QString ruta = entorno.carpeta.Raiz() + QStringLiteral("/entrada.txt");
    fuzz::Escribir(ruta, e->archivo);

    clsImport param(entorno.ctx.Sistema, e->tipo);
    const QString tabla = param.Tabla();
    const QString antes = Contenido(tabla);
    const qlonglong filasAntes = antes.isEmpty() ? 0 : antes.count(QLatin1Char('\n')) + 1;
    ProcesoImportacion proceso(param, entorno.mensaje);
    const ResultadoImportacion r = proceso.Importar(e->formato, e->delimitado, ruta);

    const QString despues = Contenido(tabla);
    if (!r.Exito) {
        fuzz::Exigir(despues == antes,
                     QStringLiteral("una importación sin éxito cambió %1: %2").arg(tabla, r.Error));
        fuzz::Exigir(r.Cargadas == 0, QStringLiteral("importación sin éxito con líneas cargadas"));
    } else {
        fuzz::Exigir(r.Error.isEmpty() && r.Cargadas > 0,
                     QStringLiteral("importación con éxito sin líneas o con error"));
        const qlonglong filas = Consultas::Valor(entorno.ctx.Base,
                                                 QStringLiteral("select count(*) from %1 where "
                                                                "CUIT = ?")
                                                     .arg(tabla),
                                                 {fuzz::Entorno::Agente})
                                    .toLongLong();
        if (e->tipo == clsImport::Clientes)
            // A subject already registered is updated in place, a new one is added.
            fuzz::Exigir(
                filas >= filasAntes && filas <= filasAntes + r.Cargadas,
                QStringLiteral("sujetos: %1 filas tras cargar %2").arg(filas).arg(r.Cargadas));
        else
            fuzz::Exigir(
                filas == filasAntes + r.Cargadas,
                QStringLiteral("%1: %2 filas, %3 cargadas").arg(tabla).arg(filas).arg(r.Cargadas));
    }
    if (r.Error.isEmpty())
        fuzz::Exigir(r.Leidas == r.Cargadas + r.Rechazadas || r.Cancelada || !r.Exito,
                     QStringLiteral("líneas leídas que no son cargadas ni rechazadas"));
    const QString integridad = entorno.Integridad();
    fuzz::Exigir(integridad == QLatin1String("ok"), QStringLiteral("integridad: ") + integridad);
    return 0;
}
