#pragma once

#include "declarations/ReglasSaldosFavor.h"

#include <QDialog>

class Contexto;
class QGroupBox;
class QLineEdit;
class TORVBot;
class TORVCbo;
class TextPF;
class ucnXCurrency;

// "Saldos a favor del período anterior": the one balance in favour the current declaration
// carries from the previous one. Two states: showing (frame disabled, bar 0) and editing
// (frame enabled except the period, bar 2).
class FrmDedSaldosFavor : public QDialog {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 35;
    static constexpr int ContextoAyudaBarra = 14;

    explicit FrmDedSaldosFavor(Contexto& ctx, QWidget* parent = nullptr);

    void Editar();
    void Aceptar();
    void Cancelar();
    void Salir();

    int Estado() const { return estado; }
    TORVBot* Barra() const { return Bot; }

private:
    void MostrarSaldo();
    void ReglaSecuencia();
    void Permitir();
    DatosSaldoFavor Valores() const;

    Contexto& ctx;
    int estado = 0;

    QGroupBox* FraDatos;
    TextPF* TxtPeriodo;
    TORVCbo* CboSecuencia;
    QLineEdit* TxtSecuencia;
    ucnXCurrency* TxtImporte;
    TORVBot* Bot;
};
