#pragma once

#include "liquidation/ClsVolPagoACuenta.h"
#include "liquidation/screens/FrmVolanteDe.h"

class ClsArbol;
class TextPF;
class TORVFecha;
class ucnXCurrency;

// "Pagos a cuenta": payments on account of a tax period, printed with control code and
// barcode. No file is generated for them.
class FrmVolPagosACuenta
    : public FrmVolanteDe<ClsVolPagoACuenta, DatosPagoACuenta, &DatosPagoACuenta::IdPago> {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 94;

    explicit FrmVolPagosACuenta(Contexto& ctx, QWidget* parent = nullptr);
    static void Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre);

protected:
    DatosPagoACuenta Campos() const override;
    void MostrarCodigo(long codigo) override;
    QString ConfirmaEliminar() const override {
        return QStringLiteral("Confirma eliminación del pago seleccionado?");
    }
    QString ConfirmaEliminarTodos() const override {
        return QStringLiteral("Confirma eliminación de todos los pagos?");
    }
    QWidget* PrimerCampo() const override;

private:
    ClsVolPagoACuenta reglas;

    TORVCbo* CboTipoAgente;
    TextPF* TxtPeriodo;
    TORVFecha* TxtFechaVencimiento;
    ucnXCurrency* TxtMonto;
};
