/*
 * Implements the importar, exportar and formatos verbs. importar and exportar share LeerPedido,
 * which parses options, makes the named declaration current, checks that its kind fits the kind of
 * lines and finds the format by type and name. Each then runs its process with a console progress
 * line, prints counts on the output and per-line problems on the error output. Database errors
 * (ErrorBase) become refusals, while ErrorUso passes up to the run, which prints the verb's usage.
 * formatos lists each stored format after migrating the catalogue.
 */
#include "lote/ArgumentosLote.h"
#include "lote/Lote.h"
#include "lote/ProgresoConsola.h"
#include "lote/Verbos.h"

#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "declarations/ClsDedPercepciones.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/ReglasDDJJ.h"
#include "import_export/ClsFormatos.h"
#include "import_export/ProcesoExportacion.h"
#include "import_export/ProcesoImportacion.h"
#include "import_export/clsImport.h"
#include "shell/Contexto.h"
#include "shell/Inicial.h"

namespace {
const QString UsoImportar =
    QStringLiteral("  importar --dj N --tipo "
                   "retenciones|retenciones-anuladas|percepciones|percepciones-anuladas|clientes\n"
                   "           --formato NOMBRE [--delimitado] ARCHIVO\n"
                   "           (estado 3: importado, con líneas rechazadas nombradas en la "
                   "salida de errores)");
const QString UsoExportar =
    QStringLiteral("  exportar --dj N --tipo "
                   "retenciones|retenciones-anuladas|percepciones|percepciones-anuladas|clientes\n"
                   "           --formato NOMBRE [--delimitado] ARCHIVO");
const QString UsoFormatos = QStringLiteral("  formatos");

// A name's position is the type code handed to clsImport and compared with its constants, so the
// order has to match them. Entry 0 is empty, so indexOf gives 0 for an empty --tipo and -1 for an
// unknown one, and both are refused.
const QStringList NombresTipo{QString(),
                              QStringLiteral("retenciones"),
                              QStringLiteral("percepciones"),
                              QStringLiteral("retenciones-anuladas"),
                              QStringLiteral("percepciones-anuladas"),
                              QStringLiteral("clientes")};

// Same as in the declarations verbs: the message goes through the context's box, then status 1.
int Rechazo(SesionLote& s, const QString& mensaje) {
    s.Ctx.Mensaje.Error(mensaje);
    return LoteRechazado;
}

// What importar and exportar share: the type, the declaration made current, the format and the
// file.
struct Pedido {
    long tipo = 0;
    FormatoImpExp formato;
    bool delimitado = false;
    QString archivo;
};

// Reads the options; false (with the message already given) when a rule refuses them.
bool LeerPedido(SesionLote& s, const QStringList& opciones, Pedido& p) {
    const ArgumentosLote a(
        opciones, {QStringLiteral("--dj"), QStringLiteral("--tipo"), QStringLiteral("--formato")},
        {QStringLiteral("--delimitado")});
    p.tipo = NombresTipo.indexOf(a.Requerido(QStringLiteral("--tipo")));
    if (p.tipo <= 0)
        throw ErrorUso(QStringLiteral(
            "La opción --tipo espera retenciones, retenciones-anuladas, percepciones, "
            "percepciones-anuladas o clientes"));
    // Exactly one plain word, the file; none or two both get this message.
    if (a.Posicionales().size() != 1) throw ErrorUso(QStringLiteral("Falta el nombre del archivo"));
    p.archivo = a.Posicionales().first();
    p.delimitado = a.Tiene(QStringLiteral("--delimitado"));
    const QString nombre = a.Requerido(QStringLiteral("--formato"));
    // Clients and providers belong to the register: their declaration is optional.
    const std::optional<long> codDJ = p.tipo == clsImport::Clientes
                                          ? a.NumeroOpcional(QStringLiteral("--dj"))
                                          : a.Numero(QStringLiteral("--dj"));
    // An absent or zero --dj skips the existence check, and code 0 is then made current.
    if (codDJ && *codDJ != 0) {
        ReglasDDJJ reglas(s.Ctx.Sistema);
        if (!reglas.Existe(*codDJ)) {
            Rechazo(s,
                    QStringLiteral("No existe la declaración jurada ") + QString::number(*codDJ));
            return false;
        }
    }
    s.Ctx.Sistema.CodDJ = codDJ.value_or(0);
    s.Ctx.Sistema.CargarDJDesdeCodDJ();
    // The tree offers retention lines only in retention declarations and perception lines only
    // in perception ones; a script must not mix them either.
    const long tipoDJ =
        (p.tipo == clsImport::Retenciones || p.tipo == clsImport::RetencionesAnuladas) ? 1 : 2;
    // Retention kinds, annulled ones included, need type 1, and perception kinds need type 2.
    // Clients are not checked, so *codDJ is only read where --dj was required.
    if (p.tipo != clsImport::Clientes && s.Ctx.Sistema.TipoDJ != tipoDJ) {
        Rechazo(s, QStringLiteral("La declaración jurada %1 no es de %2")
                       .arg(*codDJ)
                       .arg(tipoDJ == 1 ? QStringLiteral("retenciones")
                                        : QStringLiteral("percepciones")));
        return false;
    }
    ClsFormatos formatos(s.Ctx.Base);
    // MigrarDesdeCatalogo runs before the lookup, as in formatos, so both see the same set of
    // formats.
    formatos.MigrarDesdeCatalogo();
    // The name is looked up within the type: a format of another type with the same name is not
    // found.
    const std::optional<FormatoImpExp> formato = formatos.BuscarPorNombre(p.tipo, nombre);
    if (!formato) {
        Rechazo(s, QStringLiteral("No existe el formato ") + nombre + QStringLiteral(" para ") +
                       NombresTipo.at(p.tipo));
        return false;
    }
    p.formato = *formato;
    return true;
}

int Importar(SesionLote& s, const QStringList& opciones) {
    Pedido p;
    try {
        if (!LeerPedido(s, opciones, p)) return LoteRechazado;
        // The screens' refusals: a declaration with payments after its liquidation cannot
        // change, and one marked without operations takes no lines.
        if (p.tipo != clsImport::Clientes && Inicial::TienePagosParciales(s.Ctx.Sistema))
            return LoteRechazado;
        // Only plain retentions and perceptions are checked for a declaration without operations;
        // annulled lines and clients are not.
        if ((p.tipo == clsImport::Retenciones || p.tipo == clsImport::Percepciones) &&
            ClsDedRetenciones::SinMovimiento(s.Ctx.Sistema))
            return Rechazo(s, p.tipo == clsImport::Retenciones
                                  ? ClsDedRetenciones::MsgSinOperacionesImportar
                                  : ClsDedPercepciones::MsgSinOperacionesImportar);
        clsImport parametros(s.Ctx.Sistema, p.tipo);
        ProcesoImportacion proceso(parametros, s.Ctx.Mensaje);
        // Draws only on a terminal; the callback below holds it by reference during the Importar
        // call.
        ProgresoConsola progreso(s.Errores, QStringLiteral("Importando"));
        proceso.CadaLineas = 1000;
        proceso.Progreso = [&progreso](qint64 leidos, qint64 total, long linea) {
            progreso.Avance(leidos, total, linea);
            return true;
        };
        const ResultadoImportacion r = proceso.Importar(p.formato, p.delimitado, p.archivo);
        // Closes the progress line before any refusal or report, so those start on their own line.
        progreso.Terminar();
        if (!r.Error.isEmpty()) return Rechazo(s, r.Error);
        // Only the per-line error lines of the report are copied to the error output; its other
        // lines are dropped.
        for (const QString& linea : r.Texto.split(QLatin1Char('\n')))
            if (linea.startsWith(QStringLiteral("Errores en la línea ")))
                s.Errores << linea << '\n';
        s.Salida << QStringLiteral(
                        "Líneas leídas: %1\nLíneas importadas: %2\nLíneas rechazadas: %3\n")
                        .arg(r.Leidas)
                        .arg(r.Cargadas)
                        .arg(r.Rechazadas);
        // Counts are printed first, so a run that imported nothing still shows how many lines were
        // read and refused.
        if (!r.Exito) return Rechazo(s, QStringLiteral("NINGUN REGISTRO IMPORTADO..."));
        // For example, 100 read, 98 imported and 2 refused give status 3; with 0 refused the
        // status is 0.
        return r.Rechazadas > 0 ? int(LoteConRechazos) : int(LoteHecho);
    } catch (const ErrorBase& e) {
        return Rechazo(s, e.Descripcion());
    }
}

int Exportar(SesionLote& s, const QStringList& opciones) {
    Pedido p;
    try {
        if (!LeerPedido(s, opciones, p)) return LoteRechazado;
        clsImport parametros(s.Ctx.Sistema, p.tipo);
        ProcesoExportacion proceso(parametros);
        ProgresoConsola progreso(s.Errores, QStringLiteral("Exportando"));
        // The rows to write are counted only for a terminal, which shows the percentage.
        const qint64 total =
            ProgresoConsola::EsTerminal(s.Errores)
                ? Consultas::Valor(s.Ctx.Base,
                                   QStringLiteral("select count(*) from (") +
                                       parametros.strsqlExport.texto + QLatin1Char(')'),
                                   parametros.strsqlExport.valores)
                      .toLongLong()
                : 0;
        proceso.CadaLineas = 1000;
        // The row number stands for both the work done and the lines. The total is counted only
        // for a terminal, as a subquery over the export query with its bound values; otherwise it
        // is 0, an unknown total.
        proceso.Progreso = [&progreso, total](long fila) {
            progreso.Avance(fila, total, fila);
            return true;
        };
        const ResultadoExportacion r = proceso.Exportar(p.formato, p.delimitado, p.archivo);
        progreso.Terminar();
        if (!r.Error.isEmpty()) return Rechazo(s, r.Error);
        // Without a file, the first line says so; the rows that could not be written follow.
        for (const QString& linea : r.Texto.split(QLatin1Char('\n')).mid(r.Exito ? 1 : 0))
            s.Errores << linea << '\n';
        // Rows written are printed even on failure, whose status is 1.
        s.Salida << QStringLiteral("Filas exportadas: %1\n").arg(r.Escritas);
        return r.Exito ? int(LoteHecho) : int(LoteRechazado);
    } catch (const ErrorBase& e) {
        return Rechazo(s, e.Descripcion());
    }
}

int Formatos(SesionLote& s, const QStringList& opciones) {
    const ArgumentosLote a(opciones, {});
    if (!a.Posicionales().isEmpty()) throw ErrorUso(QStringLiteral("formatos no lleva argumentos"));
    try {
        ClsFormatos formatos(s.Ctx.Base);
        formatos.MigrarDesdeCatalogo();
        for (const FormatoImpExp& f : formatos.ListarTodos()) {
            // Each format is loaded whole to get its line length; one that fails to load shows 0
            // characters.
            const std::optional<FormatoImpExp> completo = formatos.Cargar(f.IdFmt);
            // Any format reads both kinds of file: plain by its columns, delimited by its field
            // order.
            s.Salida << f.Nombre << '\t' << NombresTipo.value(int(f.TipoFmt)) << '\t'
                     << QStringLiteral("plano (%1 caracteres) o delimitado por ';'")
                            .arg(completo ? completo->LargoLinea() : 0)
                     << '\t'
                     << (f.Modificable ? QStringLiteral("propio") : QStringLiteral("estándar"))
                     << '\n';
        }
    } catch (const ErrorBase& e) {
        // A database error stops the listing; lines already printed stay on the output.
        return Rechazo(s, e.Descripcion());
    }
    return LoteHecho;
}
} // namespace

void RegistrarVerbosImportacion(RegistroLote& registro) {
    // Three separate verbs, each with its own usage text in the general usage.
    registro.Agregar({QStringLiteral("importar"), UsoImportar, Importar});
    registro.Agregar({QStringLiteral("exportar"), UsoExportar, Exportar});
    registro.Agregar({QStringLiteral("formatos"), UsoFormatos, Formatos});
}
