/*
 * Holds the rules for the agent's general data in its EmpGenerales row: the fixed code lists for
 * the screen's combos, the visibility rules that follow from the agent's CUIT and kind, and Leer,
 * Validar and Guardar over the same seven columns. Validar and Guardar both recompute
 * OrganizacionVisible from the system's current CUIT, so the organisation type only counts for a
 * legal person. RetencionVisible, PercepcionVisible and OrganismoVisible decide which inscription
 * numbers and which flag are checked, and which are stored empty.
 */
#include "register/ReglasGenerales.h"

#include "common/ClsGenValid.h"
#include "db/ValorBase.h"
#include "register/FilaEmpGenerales.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

namespace {
// Builds the hundred codes 0 to 99, each shown with two digits; for example 7 is shown as "07".
// The static in Dependencias calls it only once.
QList<ItemCodigo> dependencias() {
    QList<ItemCodigo> r;
    for (long i = 0; i <= 99; ++i)
        r.append({i, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))});
    return r;
}
} // namespace

// The codes start at 2 and are not list positions. CodTipoOrganizacion stores the code itself.
const QList<ItemCodigo>& ReglasGenerales::TiposOrganizacion() {
    static const QList<ItemCodigo> lista{
        {2, QStringLiteral("Sociedad Anónima")},
        {3, QStringLiteral("Sociedad de Responsabilidad Limitada")},
        {4, QStringLiteral("Sociedad en Comandita por Acciones")},
        {5, QStringLiteral("Sociedad Colectiva")},
        {6, QStringLiteral("Sociedad de Capital e Industria")},
        {7, QStringLiteral("Sociedad en Comandita Simple")},
        {8, QStringLiteral("Sociedad de Hecho")},
        {9, QStringLiteral("Asociaciones")},
        {10, QStringLiteral("Sociedad de Economía Mixta")},
        {11, QStringLiteral("Cooperativas")},
        {12, QStringLiteral("Empresas del Estado")},
        {13, QStringLiteral("Sociedad Anónima c/participación Nacional/extranjera")},
        {14, QStringLiteral("Otras")},
        {15, QStringLiteral("UTE")},
        {16, QStringLiteral("Estado Nacional, Pcial o Municipal")},
    };
    return lista;
}

// Through the inline rules, code 1 shows the retention number and the state-body flag, code 2
// shows only the perception number, and code 3 shows both numbers.
const QList<ItemCodigo>& ReglasGenerales::TiposAgente() {
    static const QList<ItemCodigo> lista{
        {1, QStringLiteral("Retención")},
        {2, QStringLiteral("Percepción")},
        {3, QStringLiteral("Retención y Percepción")},
    };
    return lista;
}

const QList<ItemCodigo>& ReglasGenerales::Dependencias() {
    static const QList<ItemCodigo> lista = dependencias();
    return lista;
}

// Code 0 is a real choice here, the monthly payment, so a list with no selection has to be the
// empty optional and not 0.
const QList<ItemCodigo>& ReglasGenerales::Modalidades() {
    static const QList<ItemCodigo> lista{
        {0, QStringLiteral("Pago mensual con DDJJ")},
        {1, QStringLiteral("Pago con boleta de depósito por Acto")},
    };
    return lista;
}

// A CUIT that is invalid, or not of the legal-person mask, hides the organisation type and makes
// Guardar store 0 for it.
bool ReglasGenerales::OrganizacionVisible(const QString& cuitAgente) {
    return ClsGenValid(cuitAgente).ValidarCUIT(ClsGenValid::PersonaJuridica);
}

std::optional<DatosGenerales> ReglasGenerales::Leer(const ClsSistema& sistema) {
    QSqlQuery q = FilaEmpGenerales::Leer(
        sistema, QStringLiteral("CodTipoOrganizacion, CodTipoAgente, SedeDependencia, "
                                "ModalidadPago, NroInscripcionRetencion, "
                                "NroInscripcionPercepcion, OrganismoEstado"));
    // Every code column becomes a present value here, and a NULL converts to 0. So a code read
    // from the database is never the empty optional, and a NULL modality reads as code 0.
    if (!q.next()) return std::nullopt;
    DatosGenerales d;
    d.TipoOrganizacion = q.value(0).toLongLong();
    d.TipoAgente = q.value(1).toLongLong();
    d.SedeDependencia = q.value(2).toLongLong();
    d.ModalidadPago = q.value(3).toLongLong();
    d.NroInscripcionRetencion = q.value(4).toString();
    d.NroInscripcionPercepcion = q.value(5).toString();
    d.OrganismoEstado = ValorBase::LeerLogico(q.value(6));
    return d;
}

FallaValidacion ReglasGenerales::Validar(ClsSistema& sistema, const DatosGenerales& d) {
    // This is decided from the system's CUIT, not from anything in d. The same data can pass for
    // one agent and fail for another.
    const bool juridica = OrganizacionVisible(sistema.Cuit());
    if (juridica && !d.TipoOrganizacion)
        return {QStringLiteral("Debe ingresar el tipo de organización"), CboTipoOrganizacion};
    // The checks run in order and the first one that fails is returned, so its control is the one
    // that gets the focus.
    if (!d.TipoAgente) return {QStringLiteral("Debe ingresar el tipo de agente"), CboTipoAgente};
    // The perception number is checked before the retention number.
    if (PercepcionVisible(d.TipoAgente)) {
        // A non-empty message from the system's check is itself the failure, and it is shown
        // exactly as returned.
        const QString m = sistema.ValidarNroInscripcion(d.NroInscripcionPercepcion, 2);
        if (!m.isEmpty()) return {m, TxtNroInscPercepcion};
    }
    if (RetencionVisible(d.TipoAgente)) {
        const QString m = sistema.ValidarNroInscripcion(d.NroInscripcionRetencion, 1);
        if (!m.isEmpty()) return {m, TxtNroInscRetencion};
    }
    if (!d.SedeDependencia)
        return {QStringLiteral("Debe ingresar la dependencia"), CboSedeDependencia};
    if (!d.ModalidadPago)
        return {QStringLiteral("Debe ingresar la modalidad de pago"), CboModalidadPago};
    // The per-act modality passes only when all three conditions hold: the state-body flag is
    // ticked, the agent kind is 1 and the CUIT is a legal person. For example, kind 3 with the
    // flag ticked fails. Guardar would store that flag as false anyway, because OrganismoVisible
    // is false for kind 3.
    if (*d.ModalidadPago == ModalidadPorActo &&
        !(d.OrganismoEstado && d.TipoAgente == 1 && juridica))
        return {QStringLiteral(
                    "No puede seleccionar la modalidad de pago de acuerdo a los datos ingresados"),
                CboModalidadPago};
    return {};
}

void ReglasGenerales::Guardar(ClsSistema& sistema, const DatosGenerales& d) {
    const bool juridica = OrganizacionVisible(sistema.Cuit());
    // The values follow the order of the column names given to Escribir below, so reordering one
    // list without the other writes values into the wrong columns. The organisation type is forced
    // to 0 for a non-legal-person CUIT, whatever was selected.
    const QVariantList valores{
        qlonglong(juridica ? d.TipoOrganizacion.value_or(0) : 0),
        qlonglong(d.TipoAgente.value_or(0)),
        // A number the agent kind hides is stored as an empty text, as the screen's rule says.
        ValorBase::Texto(RetencionVisible(d.TipoAgente) ? d.NroInscripcionRetencion : QString()),
        ValorBase::Texto(PercepcionVisible(d.TipoAgente) ? d.NroInscripcionPercepcion : QString()),
        ValorBase::Logico(OrganismoVisible(d.TipoAgente) && d.OrganismoEstado),
        qlonglong(d.SedeDependencia.value_or(0)),
        qlonglong(d.ModalidadPago.value_or(0)),
    };
    // This column order differs from the one Leer reads; only the pairing with valores matters.
    FilaEmpGenerales::Escribir(
        sistema,
        {QStringLiteral("CodTipoOrganizacion"), QStringLiteral("CodTipoAgente"),
         QStringLiteral("NroInscripcionRetencion"), QStringLiteral("NroInscripcionPercepcion"),
         QStringLiteral("OrganismoEstado"), QStringLiteral("SedeDependencia"),
         QStringLiteral("ModalidadPago")},
        valores);
}
