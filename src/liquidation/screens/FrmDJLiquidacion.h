#pragma once

#include "liquidation/ClsLiquidacion.h"

#include <QDialog>
#include <memory>

class Contexto;
class QCheckBox;
class QLabel;
class QTabWidget;
class QWidget;
class ClsArbol;
class TORVBot;
class TORVFecha;
class VistaInforme;
class ucnXCurrency;
struct DatosGeneracionDJ;

// "Liquidación de DJ": the totals of the current declaration ("Determinación") and the payment
// data with their interest ("Pago DDJJ"). Browsing (bar 0) shows the saved payment; Editar enables
// the payment tab; Aceptar checks and saves the declaration's liquidation row.
class FrmDJLiquidacion : public QDialog {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 36;
    static constexpr int ContextoAyudaBarra = 14;
    static inline const QString MsgVerificarVencimientos = QStringLiteral(
        "Verifique en el sitio web de la Dirección General de Rentas la fecha de vencimiento de "
        "la declaración jurada y la del pago.\nEvite diferencias por intereses.");

    explicit FrmDJLiquidacion(Contexto& ctx, QWidget* parent = nullptr);
    ~FrmDJLiquidacion() override;

    // Registers the screen on the tree's liquidation node.
    static void Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre);

    void Editar();
    void Aceptar();
    void Cancelar();
    void Salir();
    void ImprimirFormulario();
    void Generar();

    int Estado() const { return estado; }
    TORVBot* Barra() const { return Bot; }
    const ClsLiquidacion& Liquidacion() const { return liquidacion; }
    // Where printouts go (tests record them); the preview window by default.
    void FijarVista(VistaInforme* vista) { vistaPrueba = vista; }

    // Read by the presentation-file writer.
    int TipoPresentacionDato = 1; // 1 presentation and payment, 2 presentation only
    QString NMagico;
    int DarNroFormulario() const;
    int DarNroImpuesto(int impuesto) const;
    QString DevolverMagico() const;
    Importe MontoCancelarMostrado() const;
    Importe InteresMostrado() const;
    // What Generar hands to the presentation-file writer: the values this screen shows.
    DatosGeneracionDJ DatosGeneracion();

private:
    void MostrarTotales();
    void CargarPago();
    void Recalcular();
    void ReglaCancelacionTotal();
    void HabilitarPago(bool habilitar);
    void BotonesSegunFecha();
    void AvisarVencimiento();
    DatosPagoLiquidacion Datos() const;

    Contexto& ctx;
    ClsLiquidacion liquidacion;
    int estado = 0;
    bool avisado = false;
    bool cargando = false;
    VistaInforme* vistaPrueba = nullptr;

    QTabWidget* Tabs;
    QWidget* TabDeterminacion;
    QWidget* TabPago;
    QLabel* LblCaptionRetPer;
    QLabel* LblRetPer;
    QLabel* LblTotalDebitos;
    QLabel* LblSaldoFavor;
    QLabel* LblPagosACuenta;
    QLabel* LblTotalDeducciones;
    QLabel* LblFavorAgente;
    QLabel* LblFavorRentas;
    TORVFecha* TxtFechaVencimiento;
    TORVFecha* TxtFechaPago;
    QLabel* LblDias;
    QLabel* LblCoeficiente;
    QLabel* LblIntereses;
    QCheckBox* ChkCancelacionTotal;
    ucnXCurrency* TxtMontoCancelar;
    QLabel* LblTotalIngresar;
    QLabel* LblSaldoCapital;
    TORVBot* Bot;
};
