/*
 * Registers "retencion", whose first argument selects agregar, lista or eliminar. Each action
 * makes the named declaration current through PonerDJ, which accepts only a declaration of the
 * company's CUIT whose TipoDJ is 1. Agregar builds a DatosRetencion from the options and lets a
 * registered subject's proposal fill the aliquot and amount. Explicit options then override those,
 * and the constancia number is chosen by payment mode. After validation it saves and prints what
 * Guardar returns. Lista prints the declaration's retentions as tab-separated rows, and Eliminar
 * deletes one that exists.
 */
#include "lote/ArgumentosLote.h"
#include "lote/Lote.h"
#include "lote/Verbos.h"

#include "common/Importe.h"
#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/Declaraciones.h"
#include "declarations/ImportesLinea.h"
#include "declarations/SujetoDetalle.h"
#include "shell/Contexto.h"
#include "shell/Inicial.h"

#include <QSqlQuery>

namespace {
const QString Uso = QStringLiteral(
    "  retencion agregar --dj N --concepto C --fecha DD/MM/AAAA --comprobante T [--letra L]\n"
    "      --nro-comprobante N --cuit CUIT --base IMPORTE [--alicuota A] [--importe IMPORTE]\n"
    "      [--constancia NNNNNNNNNNNNN]\n"
    "  retencion lista --dj N\n"
    "  retencion eliminar --dj N --codigo C");

// Shown when --constancia is given while the agent pays each retention by its own act.
const QString MsgConstanciaPropuesta =
    QStringLiteral("Con el pago por acto el número de constancia lo asigna el sistema");

// Unlike the presentation verb, refusals here go through the error box.
int Rechazo(SesionLote& s, const QString& mensaje) {
    s.Ctx.Mensaje.Error(mensaje);
    return LoteRechazado;
}

// The retention declaration named by --dj becomes the current one.
bool PonerDJ(SesionLote& s, long codDJ) {
    // A null value means no DJDatos row matches the company's CUIT and this code.
    const QVariant tipo =
        Consultas::Valor(s.Ctx.Sistema.Base(),
                         QStringLiteral("select TipoDJ from DJDatos where CUIT = ? and CodDJ = ?"),
                         {s.Ctx.Sistema.Cuit(), qlonglong(codDJ)});
    if (tipo.isNull()) {
        // Rechazo's status is dropped here because the bool result is what callers test.
        Rechazo(s, QStringLiteral("No existe la declaración jurada ") + QString::number(codDJ));
        return false;
    }
    // Any TipoDJ other than 1 is refused as not a retention declaration.
    if (tipo.toLongLong() != 1) {
        Rechazo(s, QStringLiteral("La declaración jurada ") + QString::number(codDJ) +
                       QStringLiteral(" no es de retenciones"));
        return false;
    }
    // Set before CargarDJDesdeCodDJ, which loads the declaration from this code.
    s.Ctx.Sistema.CodDJ = codDJ;
    s.Ctx.Sistema.CargarDJDesdeCodDJ();
    return true;
}

// An amount option: digits with '.' or ',' as the decimal separator, no grouping.
Importe Monto(const ArgumentosLote& a, const QString& opcion) {
    const QString texto = a.Requerido(opcion);
    // Tries '.' first, then ','. The first separator that parses wins; if neither parses, it is a
    // usage error.
    for (const QChar separador : {QLatin1Char('.'), QLatin1Char(',')})
        if (auto i = Importe::LeerDecimal(texto, separador)) return *i;
    throw ErrorUso(QStringLiteral("La opción ") + opcion + QStringLiteral(" espera un importe"));
}

// Whether the declaration's agent pays each retention with its own voucher.
bool PagoPorActo(const ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select OrganismoEstado, CodTipoAgente, ModalidadPago from EmpGenerales "
                       "where ") +
            filtro.texto,
        filtro.valores);
    // False when EmpGenerales has no row for the filter. Otherwise all three columns must match:
    // OrganismoEstado non-zero, CodTipoAgente 1 and ModalidadPago 1.
    return q.next() && q.value(0).toLongLong() != 0 && q.value(1).toLongLong() == 1 &&
           q.value(2).toLongLong() == 1;
}

int Agregar(SesionLote& s, const QStringList& opciones) {
    const ArgumentosLote a(opciones, {QStringLiteral("--dj"), QStringLiteral("--concepto"),
                                      QStringLiteral("--fecha"), QStringLiteral("--comprobante"),
                                      QStringLiteral("--letra"),
                                      QStringLiteral("--nro-comprobante"), QStringLiteral("--cuit"),
                                      QStringLiteral("--base"), QStringLiteral("--alicuota"),
                                      QStringLiteral("--importe"), QStringLiteral("--constancia")});
    // Every option is parsed before any declaration is touched, so usage errors change no state.
    const long codDJ = a.Numero(QStringLiteral("--dj"));
    DatosRetencion d;
    d.Concepto = a.Numero(QStringLiteral("--concepto"));
    const QString fecha = a.Requerido(QStringLiteral("--fecha"));
    // QDate::fromString with this format yields an invalid date for text such as 31/02/2005, which
    // is then refused as a usage error.
    d.Fecha = QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy"));
    if (!d.Fecha.isValid()) throw ErrorUso(QStringLiteral("La opción --fecha espera DD/MM/AAAA"));
    d.TipoComprobante = a.Numero(QStringLiteral("--comprobante"));
    // Whether the letter applies follows the voucher type. --letra is taken as given, with an
    // empty string when absent.
    d.LetraVisible = ClsDedRetenciones::LlevaLetra(d.TipoComprobante);
    d.Letra = a.Opcional(QStringLiteral("--letra")).value_or(QString());
    d.NroComprobante = a.Requerido(QStringLiteral("--nro-comprobante"));
    const QString cuit = a.Requerido(QStringLiteral("--cuit"));
    d.Base = Monto(a, QStringLiteral("--base"));

    ClsSistema& sistema = s.Ctx.Sistema;
    // The declaration must be current first, because the partial-payment and no-operations checks
    // read it from sistema.
    if (!PonerDJ(s, codDJ)) return LoteRechazado;
    // Refused with no message of its own here.
    if (Inicial::TienePagosParciales(sistema)) return LoteRechazado;
    if (ClsDedRetenciones::SinMovimiento(sistema))
        return Rechazo(s, ClsDedRetenciones::MsgSinOperacionesNuevo);

    // As on the screen: a registered subject gets the aliquot in force proposed, and the
    // proposal fills what the command line leaves out, rounded as the screen's arrows copy it.
    if (const auto sujeto = SujetoDetalle::PorCuit(sistema, cuit)) {
        // Without a registered subject for the CUIT, CodClieProv, aliquot and amount keep their
        // defaults unless options supply them.
        d.CodClieProv = sujeto->CodClieProv;
        ImportesLinea importes;
        importes.Cargar(sistema, ImportesLinea::Tipo::Retencion);
        ImportesLinea::Entrada e;
        e.Concepto = d.Concepto;
        e.Fecha = d.Fecha;
        e.CodClieProv = d.CodClieProv;
        e.SituacionIB = sujeto->SituacionIB;
        e.EsConvenio = sujeto->EsConvenio;
        e.NroIB = sujeto->NroIB;
        e.Base = d.Base;
        // Propuesto takes the proposal's Exacto flag. The amount is copied only when the proposal
        // carries one.
        if (const auto propuesta = importes.Proponer(e)) {
            d.Propuesto = propuesta->Exacto;
            d.Alicuota = propuesta->Alicuota.ADouble();
            if (propuesta->Monto) d.Monto = *propuesta->Monto;
        }
    }
    // Explicit options override the proposal. The aliquot is parsed like an amount and stored as a
    // double.
    if (a.Tiene(QStringLiteral("--alicuota")))
        d.Alicuota = Monto(a, QStringLiteral("--alicuota")).ADouble();
    if (a.Tiene(QStringLiteral("--importe"))) d.Monto = Monto(a, QStringLiteral("--importe"));

    const bool porActo = PagoPorActo(sistema);
    // Under pago por acto a given constancia is refused rather than ignored, since the number
    // comes from ProponerNroConstancia.
    if (porActo && a.Tiene(QStringLiteral("--constancia")))
        return Rechazo(s, MsgConstanciaPropuesta);
    d.NroConstancia = porActo ? Declaraciones::ProponerNroConstancia(sistema)
                              : a.Opcional(QStringLiteral("--constancia")).value_or(QString());

    const FallaValidacion falla = ClsDedRetenciones::Validar(sistema, d, std::nullopt, false);
    if (!falla.Valida()) return Rechazo(s, falla.mensaje);
    // A declined confirmation refuses without a further message.
    if (!Declaraciones::ConfirmaCambioLiquidada(sistema)) return LoteRechazado;
    // The save's result is printed as the command's output.
    s.Salida << ClsDedRetenciones::Guardar(sistema, d, std::nullopt, porActo) << '\n';
    return LoteHecho;
}

int Lista(SesionLote& s, const QStringList& opciones) {
    const ArgumentosLote a(opciones, {QStringLiteral("--dj")});
    if (!PonerDJ(s, a.Numero(QStringLiteral("--dj")))) return LoteRechazado;
    // The left join keeps retentions with no matching supplier row in the register (CodDJ 0) and
    // prints an empty CUIT for them. Rows are ordered by date, then code.
    QSqlQuery q = Consultas::Ejecutar(
        s.Ctx.Sistema.Base(),
        QStringLiteral("select r.CodRetencion, r.Fecha, r.NroConstancia, p.CuitProv, r.Importe "
                       "from DedRetenciones r left join EmpProClie p on p.CUIT = r.CUIT and "
                       "p.CodDJ = 0 and p.CodClieProv = r.CodClienteProv "
                       "where r.CUIT = ? and r.CodDJ = ? order by r.Fecha, r.CodRetencion"),
        {s.Ctx.Sistema.Cuit(), qlonglong(s.Ctx.Sistema.CodDJ)});
    const QChar tab = QLatin1Char('\t');
    while (q.next())
        s.Salida << q.value(0).toLongLong() << tab << q.value(1).toString().left(10) << tab
                 << q.value(2).toString() << tab << q.value(3).toString() << tab
                 << Importe::DesdeBase(q.value(4)).Decimal(2) << '\n';
    return LoteHecho;
}

int Eliminar(SesionLote& s, const QStringList& opciones) {
    const ArgumentosLote a(opciones, {QStringLiteral("--dj"), QStringLiteral("--codigo")});
    // --codigo is read before PonerDJ, so a usage error leaves the current declaration unchanged.
    const long codigo = a.Numero(QStringLiteral("--codigo"));
    if (!PonerDJ(s, a.Numero(QStringLiteral("--dj")))) return LoteRechazado;
    if (Inicial::TienePagosParciales(s.Ctx.Sistema)) return LoteRechazado;
    // An unknown code is refused before anything is deleted.
    if (!ClsDedRetenciones::Leer(s.Ctx.Sistema, codigo))
        return Rechazo(s, QStringLiteral("No existe la retención ") + QString::number(codigo));
    // The command line is the confirmation the screen asks for.
    ClsDedRetenciones::Eliminar(s.Ctx.Sistema, codigo);
    return LoteHecho;
}

int Retencion(SesionLote& s, const QStringList& argumentos) {
    // With no arguments value(0) is empty, which gives the "Falta la acción" usage error.
    const QString accion = argumentos.value(0);
    const QStringList opciones = argumentos.mid(1);
    if (accion == QLatin1String("agregar")) return Agregar(s, opciones);
    if (accion == QLatin1String("lista")) return Lista(s, opciones);
    if (accion == QLatin1String("eliminar")) return Eliminar(s, opciones);
    throw ErrorUso(accion.isEmpty() ? QStringLiteral("Falta la acción de retencion")
                                    : QStringLiteral("Acción desconocida: retencion ") + accion);
}
} // namespace

void RegistrarVerbosRetenciones(RegistroLote& registro) {
    registro.Agregar({QStringLiteral("retencion"), Uso, Retencion});
}
