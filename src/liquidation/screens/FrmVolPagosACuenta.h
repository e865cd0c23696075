#pragma once

#include "liquidation/ClsVolPagoACuenta.h"
#include "liquidation/screens/FrmVolanteBase.h"

class ClsArbol;
class TextPF;
class TORVFecha;
class ucnXCurrency;

// "Pagos a cuenta": payments on account of a tax period, printed with control code and
// barcode. No file is generated for them.
class FrmVolPagosACuenta : public FrmVolanteBase {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 94;

    explicit FrmVolPagosACuenta(Contexto& ctx, QWidget* parent = nullptr);
    static void Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre);

    DatosPagoACuenta Datos() const;

protected:
    SQLCondicion Lista() const override { return reglas.Lista(); }
    void MostrarCodigo(long codigo) override;
    FallaValidacion Validar() override { return reglas.Validar(Datos()); }
    long Guardar(long codigoEditado) override;
    void BorrarFila(long codigo) override { reglas.Eliminar(codigo); }
    void BorrarTodas() override { reglas.EliminarTodos(); }
    QString ConfirmaEliminar() const override {
        return QStringLiteral("Confirma eliminación del pago seleccionado?");
    }
    QString ConfirmaEliminarTodos() const override {
        return QStringLiteral("Confirma eliminación de todos los pagos?");
    }
    DocumentoVolante DocumentoPara(const AgenteVolante& agente) override {
        return reglas.Documento(Datos(), agente);
    }
    QWidget* PrimerCampo() const override;

private:
    ClsVolPagoACuenta reglas;

    TORVCbo* CboTipoAgente;
    TextPF* TxtPeriodo;
    TORVFecha* TxtFechaVencimiento;
    ucnXCurrency* TxtMonto;
};
