/*
 * Proposes and checks the amounts of one line. Cargar sets the line type and loads the concepts
 * that Proponer needs for the aliquot. Validar, ValidarPropuesto and Control are static and work
 * on the screen's data alone, and Control turns a failure's field into the control to focus.
 */
#include "declarations/ImportesLinea.h"

#include "declarations/ClsDedRetenciones.h"

namespace {
using Campo = ImportesLinea::Campo;
using Falla = ImportesLinea::Falla;

// An amount as the amount field holds it: not negative, at most two decimals.
std::optional<Falla> Cifra(Importe valor, Campo campo, const QString& negativo,
                           const QString& decimales) {
    // Sign is checked before decimals. A value that rounding to two places changes has more
    // decimals: 1.005 fails and 1.50 passes.
    if (valor.EsNegativo()) return Falla{negativo, campo};
    if (valor.Redondear(2) != valor) return Falla{decimales, campo};
    return std::nullopt;
}
} // namespace

void ImportesLinea::Cargar(const ClsSistema& sistema, Tipo t) {
    // The type is stored before loading, because Proponer reads it to choose the aliquot lookup.
    tipo = t;
    conceptos.CargarConceptos(sistema, t == Tipo::Retencion);
}

std::optional<ImportesLinea::Propuesta> ImportesLinea::Proponer(const Entrada& e) {
    if (e.CodClieProv == 0 || !e.Concepto) return std::nullopt;
    double alicuota = 0;
    if (tipo == Tipo::Retencion) {
        // A retention's aliquot depends on the date, so without a valid date there is nothing to
        // propose.
        if (!e.Fecha.isValid()) return std::nullopt;
        alicuota = conceptos.DarAlicuotaVigente(*e.Concepto, e.SituacionIB, e.EsConvenio, e.NroIB,
                                                e.Fecha);
    } else {
        // The concept's row of the declared month applies whatever the line's date.
        alicuota = conceptos.DarAlicuota(*e.Concepto, e.SituacionIB, e.EsConvenio, e.NroIB);
    }
    Propuesta p;
    p.Alicuota = Importe::DesdeDouble(alicuota).Redondear(2);
    // The amount comes from the aliquot in force, not from its two-decimal display.
    p.Exacto = ClsDedRetenciones::ImportePropuesto(e.Base, alicuota);
    // At or below the maximum the amount is proposed; above it, Monto stays empty.
    if (p.Exacto <= ClsDedRetenciones::MaximoPropuesto()) p.Monto = p.Exacto.Redondear(2);
    return p;
}

QString ImportesLinea::MsgPropuestoMayor() {
    return QStringLiteral("El importe propuesto no puede ser mayor a ") +
           ClsDedRetenciones::MaximoPropuesto().Formatear();
}

QString ImportesLinea::TextoPropuesto(const Propuesta& p) {
    if (p.Monto) return p.Monto->Formatear();
    QString motivo =
        QStringLiteral("supera el máximo de ") + ClsDedRetenciones::MaximoPropuesto().Formatear();
    // FueraDeRango marks an amount past range. Otherwise rounding may still throw, and then only
    // the reason is shown.
    if (p.Exacto != ClsDedRetenciones::FueraDeRango()) {
        try {
            return p.Exacto.Redondear(2).Formatear() + QStringLiteral(" (") + motivo + ')';
        } catch (const ErrorImporte&) {
        }
    }
    // Past any amount the program can hold: only the reason can be shown.
    motivo[0] = motivo[0].toUpper();
    // The reason now opens the text, so its first letter was raised: "Supera el máximo de …".
    return motivo;
}

std::optional<Falla> ImportesLinea::Validar(const DatosLineaImporte& d, const QString& msgSinBase) {
    // Zero is checked before sign, so a base of 0 gets the caller's missing-base message.
    if (d.Base.EsCero()) return Falla{msgSinBase, Campo::Base};
    if (auto f = Cifra(d.Base, Campo::Base, QStringLiteral("La base no puede ser negativa"),
                       QStringLiteral("La base no puede tener más de dos decimales")))
        return f;
    if (d.Alicuota == 0) return Falla{QStringLiteral("Debe ingresar la alícuota"), Campo::Alicuota};
    const QString alicuotaNegativa = QStringLiteral("La alícuota no puede ser negativa");
    const QString alicuotaDecimales =
        QStringLiteral("La alícuota no puede tener más de dos decimales");
    Importe alicuota;
    try {
        alicuota = Importe::DesdeDouble(d.Alicuota);
    } catch (const ErrorImporte&) {
        // Not finite or past any amount: no field could have held it.
        return Falla{d.Alicuota < 0 ? alicuotaNegativa : alicuotaDecimales, Campo::Alicuota};
    }
    if (auto f = Cifra(alicuota, Campo::Alicuota, alicuotaNegativa, alicuotaDecimales)) return f;
    if (d.Monto.EsCero()) return Falla{QStringLiteral("Debe ingresar el importe"), Campo::Importe};
    if (auto f = Cifra(d.Monto, Campo::Importe, QStringLiteral("El importe no puede ser negativo"),
                       QStringLiteral("El importe no puede tener más de dos decimales")))
        return f;
    return std::nullopt;
}

std::optional<Falla> ImportesLinea::ValidarPropuesto(const DatosLineaImporte& d) {
    // Only a proposal strictly above the maximum fails. Its field is Ninguno, so Control yields no
    // control to focus.
    if (d.Propuesto && *d.Propuesto > ClsDedRetenciones::MaximoPropuesto())
        return Falla{MsgPropuestoMayor(), Campo::Ninguno};
    return std::nullopt;
}

QString ImportesLinea::Control(Campo campo) {
    switch (campo) {
    case Campo::Base:
        return CamposLineaImporte::TxtBase;
    case Campo::Alicuota:
        return CamposLineaImporte::TxtAlicuota;
    case Campo::Importe:
        return CamposLineaImporte::TxtImporte;
    case Campo::Ninguno:
        break;
    }
    return QString();
}
