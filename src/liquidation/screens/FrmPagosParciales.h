#pragma once

#include "liquidation/ClsPagosParciales.h"
#include "liquidation/screens/FrmVolanteBase.h"

class ClsArbol;
class QLabel;
class TORVFecha;
class ucnXCurrency;

// "Detalle de Pagos Pendientes": the later payments of the capital a liquidated declaration
// still owes, each with the interest from the declaration's due date; printed and filed.
class FrmPagosParciales : public FrmVolanteBase {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 37;

    explicit FrmPagosParciales(Contexto& ctx, QWidget* parent = nullptr);
    static void Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre);

    DatosPagoParcial Datos() const;
    void Recalcular();
    void Generar();

protected:
    SQLCondicion Lista() const override { return reglas.Lista(); }
    void MostrarCodigo(long codigo) override;
    FallaValidacion Validar() override { return reglas.Validar(Datos()); }
    long Guardar(long codigoEditado) override;
    void BorrarFila(long codigo) override { reglas.Eliminar(codigo); }
    void BorrarTodas() override { reglas.EliminarTodos(); }
    QString ConfirmaEliminar() const override {
        return QStringLiteral("Confirma eliminación del pago parcial seleccionado?");
    }
    QString ConfirmaEliminarTodos() const override {
        return QStringLiteral("Confirma eliminación de todos los pagos parciales?");
    }
    DocumentoVolante DocumentoPara(const AgenteVolante& agente) override {
        return reglas.Documento(Datos(), agente);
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
