/*
 * Declares the fine screen on FrmVolanteDe keyed by DatosVolanteMulta::CodMulta, with the texts
 * that confirm deleting one fine or all of them, and the combo, text and date fields that Campos
 * and MostrarCodigo read and write.
 */
#pragma once

#include "liquidation/ClsIntereses.h"
#include "liquidation/ClsVolanteMulta.h"
#include "liquidation/screens/FrmVolanteDe.h"

class ClsArbol;
class QLabel;
class QLineEdit;
class TextPF;
class TORVFecha;
class ucnXCurrency;

// "Volantes de Multa": the fines imposed on the agent, with the interest of paying after their
// due date, printed and filed through the media writer.
class FrmVolMultas
    : public FrmVolanteDe<ClsVolanteMulta, DatosVolanteMulta, &DatosVolanteMulta::CodMulta> {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 10;

    explicit FrmVolMultas(Contexto& ctx, QWidget* parent = nullptr);
    static void Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre);

    void Recalcular();
    void Generar();

protected:
    DatosVolanteMulta Campos() const override;
    void MostrarCodigo(long codigo) override;
    QString ConfirmaEliminar() const override {
        return QStringLiteral("Confirma eliminación de la multa seleccionada?");
    }
    QString ConfirmaEliminarTodos() const override {
        return QStringLiteral("Confirma eliminación de todas las multas?");
    }
    QWidget* PrimerCampo() const override;

private:
    // Declared before reglas because the constructor builds reglas from it, and members are
    // initialised in declaration order.
    ClsIntereses intereses;
    ClsVolanteMulta reglas;

    TORVCbo* CboTipoAgente;
    TORVCbo* CboTipoMulta;
    QLineEdit* TxtNroResolucion;
    TextPF* TxtPeriodo;
    TORVFecha* TxtFechaVencimiento;
    ucnXCurrency* TxtMonto;
    TORVFecha* TxtFechaPago;
    QLabel* LblInteres;
    QLabel* LblTotal;
};
