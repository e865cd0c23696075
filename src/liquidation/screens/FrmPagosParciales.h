#pragma once

#include "liquidation/ClsPagosParciales.h"
#include "liquidation/screens/FrmVolanteDe.h"

class ClsArbol;
class QLabel;
class TORVFecha;
class ucnXCurrency;

// "Detalle de Pagos Pendientes": the later payments of the capital a liquidated declaration
// still owes, each with the interest from the declaration's due date; printed and filed.
class FrmPagosParciales
    : public FrmVolanteDe<ClsPagosParciales, DatosPagoParcial, &DatosPagoParcial::CodPagoParcial> {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 37;

    explicit FrmPagosParciales(Contexto& ctx, QWidget* parent = nullptr);
    static void Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre);

    void Recalcular();
    void Generar();

protected:
    DatosPagoParcial Campos() const override;
    void MostrarCodigo(long codigo) override;
    QString ConfirmaEliminar() const override {
        return QStringLiteral("Confirma eliminación del pago parcial seleccionado?");
    }
    QString ConfirmaEliminarTodos() const override {
        return QStringLiteral("Confirma eliminación de todos los pagos parciales?");
    }
    QWidget* PrimerCampo() const override;
    void AlCambiarEstado() override { Recalcular(); }

private:
    ClsPagosParciales reglas;

    QLabel* LblVencimiento;
    QLabel* LblCapitalAdeudado;
    TORVFecha* TxtFechaPago;
    QLabel* LblIntereses;
    ucnXCurrency* TxtMonto;
    QLabel* LblTotal;
    QLabel* LblSaldo;
};
