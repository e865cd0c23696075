/*
 * Registers "volante" with the actions lista, imprimir and generar. ConVolante is the shared core.
 * It checks the --tipo, --codigo and --dj combination, then makes the register (CodDJ 0) or a
 * partial payment's declaration current. It reads the agent, looks the voucher up by kind and
 * hands a Volante to a callback. Imprimir's callback writes the voucher's document to a PDF, while
 * Generar's calls Archivo and saves the resulting file into a folder. Presentation and program
 * errors raised during lookup or inside the callback become refusals.
 */
#include "lote/ArgumentosLote.h"
#include "lote/Lote.h"
#include "lote/Verbos.h"

#include "common/ErrorPrograma.h"
#include "common/Reloj.h"
#include "common/clsMsgBox.h"
#include "declarations/ReglasDDJJ.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/MotorInforme.h"
#include "liquidation/AgenteVolante.h"
#include "liquidation/ClsIntereses.h"
#include "liquidation/ClsPagosParciales.h"
#include "liquidation/ClsVolPagoACuenta.h"
#include "liquidation/ClsVolanteInteres.h"
#include "liquidation/ClsVolanteMulta.h"
#include "liquidation/ListaVolantes.h"
#include "presentation/ArchivoVolante.h"
#include "presentation/ErrorPresentacion.h"
#include "shell/Contexto.h"

#include <QFileInfo>

namespace {
const QString Uso = QStringLiteral(
    "  volante lista\n"
    "  volante imprimir --tipo interes|multa|pago-a-cuenta|pago-parcial --codigo N [--dj N]\n"
    "                   --pdf ARCHIVO\n"
    "  volante generar --tipo interes|multa|pago-parcial --codigo N [--dj N] --destino CARPETA");

// The accepted --tipo values, compared as text in ConVolante.
const QString Interes = QStringLiteral("interes");
const QString Multa = QStringLiteral("multa");
const QString PagoACuenta = QStringLiteral("pago-a-cuenta");
const QString PagoParcial = QStringLiteral("pago-parcial");

// Reports through the error box and returns LoteRechazado, so callers can refuse in one return.
int Rechazo(SesionLote& s, const QString& mensaje) {
    s.Ctx.Mensaje.Error(mensaje);
    return LoteRechazado;
}

// One stored voucher, found by kind and code, with what printing and generating need. Register
// vouchers are read with the register current; a partial payment with its declaration current.
struct Volante {
    QString Tipo;
    long Codigo = 0;
    // Filled whenever the voucher is printed. When generating it is left empty, except for pago a
    // cuenta.
    std::optional<DocumentoVolante> Documento;
    // The closure captures ConVolante's locals by reference, so it may only be called inside the
    // callback, before ConVolante returns.
    std::function<ArchivoVolante()> Archivo; // empty for kinds that generate no file
};

int Lista(SesionLote& s, const QStringList& opciones) {
    const ArgumentosLote a(opciones, {});
    // lista takes no options, and any leftover argument is a usage error.
    if (!a.Posicionales().isEmpty())
        throw ErrorUso(QStringLiteral("Argumento de más: ") + a.Posicionales().first());
    ClsIntereses intereses(s.Ctx.Base);
    const QChar tab = QLatin1Char('\t');
    for (const FilaVolante& f : ListaVolantes::Leer(s.Ctx.Sistema, intereses))
        s.Salida << f.Tipo << tab << f.Codigo << tab << f.CodDJ << tab << f.Periodo << tab
                 << f.Monto.Formatear() << '\n';
    return LoteHecho;
}

// Runs `hacer` with the voucher named by the options; refusals are told and give status 1.
int ConVolante(SesionLote& s, const ArgumentosLote& a, bool generar,
               const std::function<int(SesionLote&, Volante&, const AgenteVolante&)>& hacer) {
    const QString tipo = a.Requerido(QStringLiteral("--tipo"));
    if (tipo != Interes && tipo != Multa && tipo != PagoACuenta && tipo != PagoParcial)
        throw ErrorUso(QStringLiteral("La opción --tipo espera interes, multa, pago-a-cuenta o "
                                      "pago-parcial"));
    // Pago a cuenta has no file, so generar refuses it before any state changes.
    if (generar && tipo == PagoACuenta)
        throw ErrorUso(QStringLiteral("El volante de pago a cuenta no genera archivo"));
    const long codigo = a.Numero(QStringLiteral("--codigo"));
    const std::optional<long> dj = a.NumeroOpcional(QStringLiteral("--dj"));
    // A partial payment needs --dj. Other kinds accept only no --dj or --dj 0, so "--tipo multa
    // --dj 5" is a usage error.
    if (tipo == PagoParcial && !dj)
        throw ErrorUso(QStringLiteral("Un pago parcial se nombra con su declaración: --dj N"));
    if (tipo != PagoParcial && dj.value_or(0) != 0)
        throw ErrorUso(QStringLiteral("Los volantes de ") + tipo +
                       QStringLiteral(" se guardan en el registro: --dj 0 o sin --dj"));

    ClsSistema& sistema = s.Ctx.Sistema;
    if (tipo == PagoParcial) {
        if (!ReglasDDJJ(sistema).Existe(*dj))
            return Rechazo(s, QStringLiteral("No existe la declaración jurada ") +
                                  QString::number(*dj));
        sistema.CodDJ = *dj;
    } else {
        sistema.CodDJ = 0;
    }
    // Runs for the register (0) as well, so each lookup sees the right current declaration.
    sistema.CargarDJDesdeCodDJ();
    const std::optional<AgenteVolante> agente = AgenteVolante::Leer(sistema, s.Ctx.Zaho);
    // Without the agent's general data nothing can be printed or generated.
    if (!agente) return Rechazo(s, MsgDatosGenerales);

    const QString noExiste = QStringLiteral("No existe el volante ") + tipo +
                             QStringLiteral(" con código ") + QString::number(codigo);
    ClsIntereses intereses(s.Ctx.Base);
    Volante v{tipo, codigo, std::nullopt, {}};
    try {
        if (tipo == Interes) {
            ClsVolanteInteres reglas(sistema, intereses);
            const auto d = reglas.Leer(codigo);
            if (!d) return Rechazo(s, noExiste);
            // The document is built only for printing, so generating skips it.
            if (!generar) v.Documento = reglas.Documento(*d, *agente);
            // Reloj::Ahora is read when Archivo is called, not when the voucher is found.
            v.Archivo = [&, d] {
                return ArchivoVolante::Interes(reglas, *d, *agente, Reloj::Ahora());
            };
            return hacer(s, v, *agente);
        }
        if (tipo == Multa) {
            ClsVolanteMulta reglas(sistema, intereses);
            const auto d = reglas.Leer(codigo);
            if (!d) return Rechazo(s, noExiste);
            if (!generar) v.Documento = reglas.Documento(*d, *agente);
            v.Archivo = [&, d] {
                return ArchivoVolante::Multa(reglas, *d, *agente, Reloj::Ahora());
            };
            return hacer(s, v, *agente);
        }
        if (tipo == PagoACuenta) {
            ClsVolPagoACuenta reglas(sistema);
            const auto d = reglas.Leer(codigo);
            if (!d) return Rechazo(s, noExiste);
            // Pago a cuenta always builds its document and gets no Archivo, since generar rejected
            // it earlier.
            v.Documento = reglas.Documento(*d, *agente);
            return hacer(s, v, *agente);
        }
        // Every other kind reaching here is pago parcial, and Cargar must run before Leer.
        ClsPagosParciales reglas(sistema);
        reglas.Cargar();
        const auto d = reglas.Leer(codigo);
        if (!d) return Rechazo(s, noExiste);
        if (!generar) v.Documento = reglas.Documento(*d, *agente);
        v.Archivo = [&, d] { return ArchivoVolante::PagoParcial(reglas, *d, *agente, sistema); };
        return hacer(s, v, *agente);
    } catch (const ErrorPresentacion& e) {
        return Rechazo(s,
                       QStringLiteral("Ha ocurrido un error en la generación: ") + e.Descripcion());
    } catch (const ErrorPrograma& e) {
        return Rechazo(s, e.Descripcion());
    }
}

int Imprimir(SesionLote& s, const QStringList& opciones) {
    const ArgumentosLote a(opciones, {QStringLiteral("--tipo"), QStringLiteral("--codigo"),
                                      QStringLiteral("--dj"), QStringLiteral("--pdf")});
    const QString pdf = a.Requerido(QStringLiteral("--pdf"));
    // An empty --pdf is a usage error. The path is made absolute against the working directory
    // before any lookup.
    if (pdf.isEmpty()) throw ErrorUso(QStringLiteral("La opción --pdf espera un archivo"));
    const QString destino = QFileInfo(pdf).absoluteFilePath();
    return ConVolante(s, a, false, [&](SesionLote& s, Volante& v, const AgenteVolante&) {
        // The folder is checked inside the callback, so an unknown voucher is reported before a
        // missing folder.
        if (!QFileInfo(QFileInfo(destino).absolutePath()).isDir())
            return Rechazo(s, QStringLiteral("No existe la carpeta de ") + destino);
        // Dereferencing is valid because, with generar false, every kind sets Documento.
        if (v.Documento->Escribir(s.Ctx.Mensaje, s.Carpeta, destino) != MotorInforme::Correcto)
            return Rechazo(s, QStringLiteral("No se pudo escribir ") + destino);
        s.Salida << destino << '\n';
        // Cast to int so both return statements of the lambda share one type.
        return int(LoteHecho);
    });
}

int Generar(SesionLote& s, const QStringList& opciones) {
    const ArgumentosLote a(opciones, {QStringLiteral("--tipo"), QStringLiteral("--codigo"),
                                      QStringLiteral("--dj"), QStringLiteral("--destino")});
    const QString carpeta = a.Requerido(QStringLiteral("--destino"));
    return ConVolante(s, a, true, [&](SesionLote& s, Volante& v, const AgenteVolante&) {
        // The folder is checked before the voucher file is built.
        if (!QFileInfo(carpeta).isDir())
            return Rechazo(s, QStringLiteral("No existe la carpeta ") + carpeta);
        const ArchivoVolante archivo = v.Archivo();
        const QString ruta =
            archivo.GrabarEnCarpeta(QFileInfo(carpeta).absoluteFilePath(), s.Ctx.Mensaje);
        // An empty path refuses without a message here.
        if (ruta.isEmpty()) return int(LoteRechazado);
        s.Salida << ruta << '\n';
        return int(LoteHecho);
    });
}

int VolanteVerbo(SesionLote& s, const QStringList& argumentos) {
    const QString accion = argumentos.value(0);
    const QStringList opciones = argumentos.mid(1);
    if (accion == QLatin1String("lista")) return Lista(s, opciones);
    if (accion == QLatin1String("imprimir")) return Imprimir(s, opciones);
    if (accion == QLatin1String("generar")) return Generar(s, opciones);
    // An empty action gives "Falta la acción"; any other unknown action is named in the error.
    throw ErrorUso(accion.isEmpty() ? QStringLiteral("Falta la acción de volante")
                                    : QStringLiteral("Acción desconocida: volante ") + accion);
}
} // namespace

void RegistrarVerbosVolantes(RegistroLote& registro) {
    registro.Agregar({QStringLiteral("volante"), Uso, VolanteVerbo});
}
