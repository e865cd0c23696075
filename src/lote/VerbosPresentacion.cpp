/*
 * Registers the batch verb "generar", which writes a declaration's presentation from its saved
 * liquidation and delivers it to a folder. Options are checked first: malformed ones throw
 * ErrorUso, while a bad destination or an unknown declaration is refused through Rechazo. The
 * declaration is then made current and its generation data is read. ClsFileDisk drives the write,
 * and its objPasar callback runs the generator, which reports progress to the console. Delivery in
 * the chosen medium happens only when the generator reports that it wrote, and each delivered path
 * is printed.
 */
#include "lote/ArgumentosLote.h"
#include "lote/Lote.h"
#include "lote/ProgresoConsola.h"
#include "lote/Verbos.h"

#include "common/ErrorPrograma.h"
#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "declarations/ReglasDDJJ.h"
#include "presentation/ClsFileDisk.h"
#include "presentation/ClsGenerarDJ.h"
#include "presentation/ErrorPresentacion.h"
#include "shell/Contexto.h"

#include <QFileInfo>

namespace {
const QString Uso =
    QStringLiteral("  generar --dj N --medio carpeta|internet --destino CARPETA\n"
                   "           (carpeta: el archivo de presentación sin cifrar, encabezado y "
                   "registros;\n"
                   "            internet: el paquete para la presentación vía Internet)");

// Shows the message through the context's plain message box and returns LoteRechazado, so callers
// can refuse in one `return Rechazo(...)`.
int Rechazo(SesionLote& s, const QString& mensaje) {
    s.Ctx.Mensaje.Simple(mensaje);
    return LoteRechazado;
}

// The body written from the saved liquidation, then delivered to the folder: "carpeta" is the
// presentation file in clear (its header line and the records, for a firm that checks or
// forwards it), "internet" the media screen's Internet tab (the package of the packing
// library). The delivered paths go to the output.
int Generar(SesionLote& s, const QStringList& opciones) {
    const ArgumentosLote a(
        opciones, {QStringLiteral("--dj"), QStringLiteral("--medio"), QStringLiteral("--destino")});
    if (!a.Posicionales().isEmpty())
        throw ErrorUso(QStringLiteral("Sobra: ") + a.Posicionales().join(QLatin1Char(' ')));
    const long codDJ = a.Numero(QStringLiteral("--dj"));
    const QString medio = a.Requerido(QStringLiteral("--medio"));
    if (medio != QLatin1String("carpeta") && medio != QLatin1String("internet"))
        throw ErrorUso(QStringLiteral("La opción --medio espera carpeta o internet"));
    const QString destino = a.Requerido(QStringLiteral("--destino"));
    // A destination made only of spaces is reported as a refusal, not as a usage error.
    if (destino.trimmed().isEmpty())
        return Rechazo(s, QStringLiteral("No se ha especificado correctamente el destino"));
    // Checked before the declaration is loaded, so a missing folder leaves the current declaration
    // untouched.
    if (!QFileInfo(destino).isDir())
        return Rechazo(s, QStringLiteral("No existe la carpeta ") + destino);

    if (!ReglasDDJJ(s.Ctx.Sistema).Existe(codDJ))
        return Rechazo(s,
                       QStringLiteral("No existe la declaración jurada ") + QString::number(codDJ));
    // CodDJ must be set before CargarDJDesdeCodDJ, which loads from that code.
    s.Ctx.Sistema.CodDJ = codDJ;
    s.Ctx.Sistema.CargarDJDesdeCodDJ();

    DatosGeneracionDJ datos;
    try {
        // An ErrorPrograma raised while reading the generation data becomes a refusal carrying its
        // description, not an aborted run.
        datos = DatosGeneracionDJ::DesdeLiquidacion(s.Ctx.Sistema);
    } catch (const ErrorPrograma& e) {
        return Rechazo(s, e.Descripcion());
    }
    ClsGenerarDJ generador(s.Ctx.Sistema, s.Ctx.Zaho, datos);
    ClsFileDisk disco(s.Ctx.Mensaje, s.Carpeta);
    // One output file. Names are cleared before the tabs and names are initialised from the
    // generator's form name and datos.NMagico.
    disco.CantArchivos = 1;
    disco.LimpiarNombreArchivos();
    disco.InicializarPestañas(true, true, true);
    disco.InicializarNombreArchivos(generador.NombreFormulario(), datos.NMagico);
    bool escrito = false;
    ProgresoConsola progreso(s.Errores, QStringLiteral("Generando"));
    // The callback forwards each step to the console bar and returns true on every call.
    generador.Progreso = [&progreso](qint64 hechas, qint64 total) {
        progreso.Avance(hechas, total, hechas);
        return true;
    };
    // escrito becomes true only if GenerarDiskette runs this callback and the generator reports
    // success, which is what the check after the progress bar relies on.
    disco.objPasar = [&] { escrito = generador.GenerarDiskette(disco, s.Ctx.Mensaje); };
    try {
        disco.GenerarDiskette();
    } catch (const ErrorPresentacion& e) {
        // The progress line is closed on both paths before any message is shown.
        progreso.Terminar();
        return Rechazo(s, e.Descripcion());
    }
    progreso.Terminar();
    // Refused without a message of its own.
    if (!escrito) return LoteRechazado;
    // "carpeta" maps to the plain medium and "internet" to the Internet package.
    const ClsFileDisk::Medio m = medio == QLatin1String("carpeta") ? ClsFileDisk::Medio::Plano
                                                                   : ClsFileDisk::Medio::Internet;
    if (!disco.Entregar(m, destino)) return LoteRechazado;
    for (const QString& archivo : disco.Entregados)
        s.Salida << QFileInfo(archivo).absoluteFilePath() << '\n';
    return LoteHecho;
}
} // namespace

void RegistrarVerbosPresentacion(RegistroLote& registro) {
    registro.Agregar({QStringLiteral("generar"), Uso, Generar});
}
