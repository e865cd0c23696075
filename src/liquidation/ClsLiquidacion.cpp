/*
 * Computes and saves the liquidation of the current declaration. CargarDatos fills the four sums
 * with engine-side SUMs under the declaration filter, then loads the DJLiquidacion row through
 * CargarFila; the derived amounts are worked out from those fields on each call. Recalcular
 * refreshes the interest from MontoCancelar and both dates. Aceptar validates, writes the row in a
 * transaction, reloads it and runs the caller's step before the commit, restoring the object from
 * the database when anything throws.
 */
#include "liquidation/ClsLiquidacion.h"

#include "common/PuntoFallo.h"
#include "common/Reloj.h"
#include "db/Consultas.h"
#include "db/Transaccion.h"
#include "db/ValorBase.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

ClsLiquidacion::ClsLiquidacion(ClsSistema& sistema) : sistema(sistema) {}

ClsLiquidacion::~ClsLiquidacion() = default;

bool ClsLiquidacion::EsRetencion() const {
    return sistema.TipoDJ == 1;
}

// Money columns hold ten-thousandths, so the sum is an exact integer sum done by the engine;
// a declaration without rows of the kind sums to 0.
Importe ClsLiquidacion::Suma(const QString& sql) const {
    // The filter text is appended after the caller's select, so each query passed in must end
    // where a where clause can follow.
    const SQLCondicion filtro = sistema.SQLFiltro();
    return Importe::DesdeBase(Consultas::Valor(
        sistema.Base(), sql + QStringLiteral(" where ") + filtro.texto, filtro.valores));
}

void ClsLiquidacion::CargarDatos() {
    if (EsRetencion()) {
        RetenPer = Suma(QStringLiteral("select sum(Importe) from DedRetenciones"));
        Anulados = Suma(QStringLiteral("select sum(MontoAnulado) from DedRetencionesAnuladas"));
    } else {
        RetenPer = Suma(QStringLiteral("select sum(Importe) from DedPercepciones"));
        Anulados = Suma(QStringLiteral("select sum(MontoAnulado) from DedPercepcionesAnuladas"));
    }
    SaldoFavor = Suma(QStringLiteral("select sum(Importe) from DedSaldosFavor"));
    PagosACuenta = Suma(QStringLiteral("select sum(importe) as total from djpagosacuenta"));
    CargarFila();
}

void ClsLiquidacion::CargarFila() {
    const SQLCondicion filtro = sistema.SQLFiltro();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select MontoIngresar, FechaVencimiento, FechaPago, EsCancelacionTotal, "
                       "CapitalIngresar, FechaCreacion from DJLiquidacion where ") +
            filtro.texto,
        filtro.valores);
    ExisteFila = q.next();
    // Without a saved row every field is reset rather than left from an earlier load, and
    // EsCancelacionTotal goes back to true.
    if (!ExisteFila) {
        FechaVencimiento = QDate();
        FechaPago = QDate();
        MontoCancelar = Importe();
        EsCancelacionTotal = true;
        CapitalIngresar = Importe();
        FechaCreacion = QDateTime();
        TotalPagosParciales = Importe();
        return;
    }
    MontoCancelar = Importe::DesdeBase(q.value(0));
    FechaVencimiento = ValorBase::LeerFecha(q.value(1));
    FechaPago = ValorBase::LeerFecha(q.value(2));
    EsCancelacionTotal = ValorBase::LeerLogico(q.value(3));
    CapitalIngresar = Importe::DesdeBase(q.value(4));
    FechaCreacion = ValorBase::LeerFechaHora(q.value(5));
    RefrescarPagosParciales();
}

void ClsLiquidacion::RefrescarPagosParciales() {
    TotalPagosParciales = Suma(QStringLiteral("select sum(MontoPagado) from DJPagosParciales"));
}

Importe ClsLiquidacion::FavorRentas() const {
    // Net debt to the agency, floored at 0. Example: RetenPer 1000, Anulados 100, SaldoFavor 200
    // and PagosACuenta 50 give 650 here and 0 in FavorAgente.
    const Importe saldo = TotalDebitos() - TotalDeducciones();
    return saldo.EsNegativo() ? Importe() : saldo;
}

// Only a negative balance becomes a positive amount in the agent's favour, so at most one of
// FavorRentas and FavorAgente is non-zero.
Importe ClsLiquidacion::FavorAgente() const {
    const Importe saldo = TotalDebitos() - TotalDeducciones();
    return saldo.EsNegativo() ? -saldo : Importe();
}

Importe ClsLiquidacion::CapitalAdeudado() const {
    const Importe resto = FavorRentas() - MontoCancelar;
    return resto.EsNegativo() ? Importe() : resto;
}

// Also subtracts the partial payments as last loaded or refreshed. Example: favour 650, cancelled
// 400 and partial payments 300 give 0 here, and 250 in CapitalAdeudado.
Importe ClsLiquidacion::CapitalAdeudado2() const {
    const Importe resto = FavorRentas() - MontoCancelar - TotalPagosParciales;
    return resto.EsNegativo() ? Importe() : resto;
}

void ClsLiquidacion::CalcularInteres() {
    // The rate table is read on the first interest computation and the same reader is reused, so
    // rate changes made later are not seen by this object.
    if (!intereses) intereses = std::make_unique<ClsIntereses>(sistema.Base());
    const ResultadoInteres r = intereses->Calcular(MontoCancelar, FechaVencimiento, FechaPago);
    Interes = r.Interes;
    InteresPorcent = r.Coeficiente;
    InteresDias = r.Dias;
}

bool ClsLiquidacion::Recalcular() {
    // A payment on or before the due date, or a missing date, means no interest, and the three
    // fields are cleared instead of kept from an earlier call.
    const bool aplica =
        FechaVencimiento.isValid() && FechaPago.isValid() && FechaPago > FechaVencimiento;
    if (aplica) {
        CalcularInteres();
    } else {
        Interes = Importe();
        InteresPorcent = 0;
        InteresDias = 0;
    }
    return aplica;
}

QString ClsLiquidacion::Bloqueo() const {
    const SQLCondicion filtro = sistema.SQLFiltro();
    const qlonglong pagos =
        Consultas::Valor(sistema.Base(),
                         QStringLiteral("select count(*) from DJPagosParciales where ") +
                             filtro.texto,
                         filtro.valores)
            .toLongLong();
    // Any partial-payment row for the declaration locks it; zero rows give no message.
    if (pagos <= 0) return {};
    return QStringLiteral("No puede modificar la liquidación de esta Declaración ya que la misma "
                          "posee pagos posteriores a la Liquidación. Para poder modificarla "
                          "primero debe eliminar los pagos en la pantalla Pagos Pendientes");
}

QString ClsLiquidacion::Desactualizada() const {
    if (!ExisteFila) return {};
    // Compared at cents, as the screen and Validar do. Example: favour 650,004 rounds to 650,00; a
    // total cancellation saved as 650,00 stays current, while a partial one of 700 is outdated.
    const Importe favor = FavorRentas().Redondear(2);
    const bool vieja = EsCancelacionTotal ? MontoCancelar != favor : MontoCancelar > favor;
    if (!vieja) return {};
    return QStringLiteral("La liquidación guardada no corresponde a la declaración jurada: el "
                          "monto a favor de la Dirección Gral de Rentas es %1 y la liquidación "
                          "cancela %2%3. Edite y acepte la liquidación nuevamente antes de "
                          "imprimir el formulario o generar el archivo.")
        .arg(favor.Formatear(), MontoCancelar.Formatear(),
             EsCancelacionTotal ? QStringLiteral(" como Cancelación Total") : QString());
}

FallaLiquidacion ClsLiquidacion::Validar(const DatosPagoLiquidacion& d) const {
    using F = FallaLiquidacion;
    if (const QString bloqueo = Bloqueo(); !bloqueo.isEmpty()) return {bloqueo, F::Ninguno};
    if (!d.Monto) return {QStringLiteral("Debe ingresar el monto a cancelar"), F::Monto};
    if (!d.FechaVencimiento.isValid())
        return {QStringLiteral("Debe ingresar la fecha de vencimiento"), F::FechaVencimiento};
    if (!d.FechaPago.isValid())
        return {QStringLiteral("Debe ingresar la fecha de pago"), F::FechaPago};
    // Against the amount as the screen shows it, so the ticked total always passes.
    if (*d.Monto > FavorRentas().Redondear(2))
        return {QStringLiteral("El monto a cancelar no puede ser superior al monto a favor de "
                               "rentas"),
                F::Monto};
    // The due date's period must equal the one DarPeriodoDJSig returns; within that month only the
    // weekday check below limits the day.
    if (ClsSistema::DarPeriodo(d.FechaVencimiento) != sistema.DarPeriodoDJSig())
        return {QStringLiteral("La fecha de vencimiento debe pertenecer al mes siguiente al "
                               "período actual"),
                F::FechaVencimiento};
    // Qt numbers Monday 1 through Sunday 7, so 6 and 7 are the weekend.
    if (d.FechaVencimiento.dayOfWeek() >= Qt::Saturday)
        return {QStringLiteral("El día del vencimiento no puede ser Sábado ni Domingo"),
                F::FechaVencimiento};
    const QDate hoy = Reloj::Hoy();
    if (d.FechaPago < hoy)
        return {QStringLiteral("La fecha de pago no puede ser anterior a la fecha del sistema"),
                F::FechaPago};
    // Today plus 30 still passes; only a later date fails. Example: on 1 March, 31 March passes
    // and 1 April does not.
    if (d.FechaPago > hoy.addDays(30))
        return {QStringLiteral("La fecha de pago debe ser anterior a la fecha de sistema mas 30 "
                               "días"),
                F::FechaPago};
    return {};
}

FallaLiquidacion ClsLiquidacion::Aceptar(const DatosPagoLiquidacion& d,
                                         const std::function<void()>& enLaTransaccion) {
    FallaLiquidacion falla = Validar(d);
    if (!falla.Valida()) return falla;

    // The fields are overwritten before the save; if it throws, the catch block reloads them from
    // the stored row.
    MontoCancelar = *d.Monto;
    FechaVencimiento = d.FechaVencimiento;
    FechaPago = d.FechaPago;
    EsCancelacionTotal = d.EsCancelacionTotal;
    Recalcular();
    // The total as the screen shows it: capital plus interest, to the cent.
    const Importe total = Ingresar().Redondear(2);

    const SQLCondicion filtro = sistema.SQLFiltro();
    // These six values follow the placeholders of both the update and the insert, so the filter
    // values or the key can be appended after them.
    const QVariantList valores = {total.ABase(),
                                  MontoCancelar.ABase(),
                                  ValorBase::Fecha(FechaVencimiento),
                                  ValorBase::Fecha(FechaPago),
                                  ValorBase::Logico(EsCancelacionTotal),
                                  ValorBase::FechaHora(Reloj::Ahora())};
    try {
        // Leaving this scope without Confirmar undoes the write, which the catch block relies on.
        Transaccion t(sistema.Base());
        const bool existe =
            Consultas::Valor(sistema.Base(),
                             QStringLiteral("select count(*) from DJLiquidacion where ") +
                                 filtro.texto,
                             filtro.valores)
                .toLongLong() > 0;
        if (existe) {
            Consultas::Ejecutar(
                sistema.Base(),
                QStringLiteral("update DJLiquidacion set CapitalIngresar = ?, "
                               "MontoIngresar = ?, FechaVencimiento = ?, FechaPago = ?, "
                               "EsCancelacionTotal = ?, FechaCreacion = ? where ") +
                    filtro.texto,
                valores + filtro.valores);
        } else {
            Consultas::Ejecutar(sistema.Base(),
                                QStringLiteral("insert into DJLiquidacion (CapitalIngresar, "
                                               "MontoIngresar, FechaVencimiento, FechaPago, "
                                               "EsCancelacionTotal, FechaCreacion, CUIT, CodDJ) "
                                               "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                                valores + QVariantList{sistema.Cuit(), qlonglong(sistema.CodDJ)});
        }
        // The reload gives FechaCreacion and CapitalIngresar as stored, which the caller's step
        // may read; Recalcular then rebuilds the interest from the reloaded dates and amount.
        CargarFila();
        Recalcular();
        if (enLaTransaccion) enLaTransaccion();
        PuntoFallo::Pasar(QStringLiteral("ClsLiquidacion.antesDeConfirmar"));
        t.Confirmar();
    } catch (...) {
        // The transaction is rolled back by now: what this object holds goes back to the row as
        // it stands, and the original failure is the one reported.
        try {
            CargarFila();
            Recalcular();
        } catch (...) {
        }
        throw;
    }
    return falla;
}
