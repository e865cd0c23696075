/*
 * Declares the interest voucher screen as an instance of the generic voucher screen FrmVolanteDe,
 * which is given the rule class, the row type and the row member CodInteres that keys each row.
 * The screen supplies the hooks the base calls: the row read from its fields (Campos), the display
 * of a chosen code, the two delete confirmations and the field that takes focus first. It holds
 * its ClsIntereses and ClsVolanteInteres objects by value and keeps plain pointers to its widgets.
 */
#pragma once

#include "liquidation/ClsIntereses.h"
#include "liquidation/ClsVolanteInteres.h"
#include "liquidation/screens/FrmVolanteDe.h"

class ClsArbol;
class QLabel;
class QRadioButton;
class TextPF;
class TORVFecha;
class ucnXCurrency;

// "Interes por Mora": the interest vouchers of the register, with the interest owed for a tax
// paid late, printed with control code and barcode and filed through the media writer.
class FrmVolanteInteres : public FrmVolanteDe<ClsVolanteInteres, DatosVolanteInteres,
                                              &DatosVolanteInteres::CodInteres> {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 11;
    static constexpr int ContextoAyudaMora = 12;
    static constexpr int ContextoAyudaDiferencia = 13;

    explicit FrmVolanteInteres(Contexto& ctx, QWidget* parent = nullptr);
    static void Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre);

    void Recalcular();
    void Generar();

protected:
    DatosVolanteInteres Campos() const override;
    void MostrarCodigo(long codigo) override;
    // The returned text is the question asked before deleting the selected row; the next override
    // asks before deleting all rows.
    QString ConfirmaEliminar() const override {
        return QStringLiteral("Confirma eliminación del interés seleccionado?");
    }
    QString ConfirmaEliminarTodos() const override {
        return QStringLiteral("Confirma eliminación de todos los Intereses?");
    }
    QWidget* PrimerCampo() const override;

private:
    void ElegirOpcion();

    ClsIntereses intereses;
    ClsVolanteInteres reglas;

    QRadioButton* OptMora;
    QRadioButton* OptDiferencia;
    TORVCbo* CboTipoAgente;
    TextPF* TxtPeriodo;
    ucnXCurrency* TxtNroComprobante;
    TORVFecha* TxtFechaVencimiento;
    TORVFecha* TxtFechaPago;
    QLabel* LblDias;
    ucnXCurrency* TxtImporteAbonado;
    QLabel* LblTasa;
    QLabel* LblInteresCalculado;
    QLabel* LblInteresAbonado;
    ucnXCurrency* TxtInteresAbonado;
    TORVFecha* TxtFechaPresentacion;
    QLabel* LblDiferenciaTitulo;
    QLabel* LblDiferencia;
};
