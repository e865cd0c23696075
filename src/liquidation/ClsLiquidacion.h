#pragma once

#include "common/Importe.h"
#include "liquidation/ClsIntereses.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ClsSistema;

// What the payment tab holds when the user accepts it: the amount (nothing when the field is
// empty), both dates (invalid when the field does not hold a complete date) and the check box.
struct DatosPagoLiquidacion {
    std::optional<Importe> Monto;
    QDate FechaVencimiento;
    QDate FechaPago;
    bool EsCancelacionTotal = false;
};

// The first failed check of a liquidation and the field that takes the focus.
struct FallaLiquidacion {
    enum Campo { Ninguno, Monto, FechaVencimiento, FechaPago };
    QString mensaje;
    Campo campo = Ninguno;

    bool Valida() const { return mensaje.isEmpty(); }
};

// The liquidation of the current declaration: its sums (exact, in SQL), the saved payment data
// of its DJLiquidacion row, the interest of the amount paid and the results derived from them.
class ClsLiquidacion {
public:
    // The latest payment date the screen accepts.
    static inline const QDate FechaPagoMaxima{2050, 12, 31};

    explicit ClsLiquidacion(ClsSistema& sistema);
    ~ClsLiquidacion();

    Importe RetenPer;     // retentions or perceptions
    Importe Anulados;     // annulled ones
    Importe SaldoFavor;   // balances in favour of earlier declarations
    Importe PagosACuenta; // payments on account
    Importe TotalPagosParciales;

    QDate FechaVencimiento;
    QDate FechaPago;
    Importe MontoCancelar;
    bool EsCancelacionTotal = true;

    Importe Interes; // unrounded: rounding is the display's (Redondear(2))
    double InteresPorcent = 0;
    long InteresDias = 0;

    // The saved row: whether it exists, and its stored total and moment of saving.
    bool ExisteFila = false;
    Importe CapitalIngresar;
    QDateTime FechaCreacion;

    bool EsRetencion() const;

    // Loads the four sums and the saved row (without one: no dates, amount 0, total
    // cancellation). Throws ErrorBase.
    void CargarDatos();
    // Only the saved row (and the partial payments that hang from it); the sums stay.
    void CargarFila();
    void RefrescarPagosParciales();

    Importe TotalDebitos() const { return RetenPer - Anulados; }
    Importe TotalDeducciones() const { return SaldoFavor + PagosACuenta; }
    Importe FavorRentas() const;
    Importe FavorAgente() const;
    Importe CapitalAdeudado() const;
    Importe CapitalAdeudado2() const;
    Importe Ingresar() const { return MontoCancelar + Interes; }

    // Interest of MontoCancelar from FechaVencimiento to FechaPago over the rate table (read
    // on first use).
    void CalcularInteres();
    // The recomputation after any change of the dates or the amount: interest only when both
    // dates are valid and the payment is after the due date, else interest, coefficient and
    // days are 0. Returns whether interest applies.
    bool Recalcular();

    // Why the saved liquidation cannot be changed now (empty when it can): partial payments
    // recorded after it paid part of the capital it left owed, and a new amount would charge
    // that part again. Reads the payments from the database. Throws ErrorBase.
    QString Bloqueo() const;
    // Why the saved row no longer matches the declaration's sums as loaded (empty when it
    // does): a total cancellation that is not the amount in favour of the agency any more, or
    // an amount above it. Such a row is neither printed nor filed until it is saved again.
    QString Desactualizada() const;

    // The checks of accepting the payment data, in order; the first that fails. The lock of
    // Bloqueo comes first.
    FallaLiquidacion Validar(const DatosPagoLiquidacion& datos) const;
    // Validates, takes the data, recomputes and saves the declaration's row (created with Cuit
    // and CodDJ when missing) with the total shown, the amount, the dates, the check box and
    // FechaCreacion = now; then reloads it. Nothing is saved when a check fails. Throws
    // ErrorBase (nothing saved either). `enLaTransaccion` runs with the saved row already
    // reloaded (its FechaCreacion feeds the control code) and before the commit: whatever it
    // throws undoes the save, so a step that must go with the row (a form drawn for the row)
    // happens with it or not at all.
    FallaLiquidacion Aceptar(const DatosPagoLiquidacion& datos,
                             const std::function<void()>& enLaTransaccion = {});

private:
    Importe Suma(const QString& sql) const;

    ClsSistema& sistema;
    std::unique_ptr<ClsIntereses> intereses;
};
