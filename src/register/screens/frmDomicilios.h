#pragma once

#include "register/DomicilioEditado.h"

#include <QDialog>
#include <array>

class ClsDomicilios;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TORVBot;
class TORVCbo;
class ucnDom;

// The address window of the address control, in its one-address mode: the owner's address is
// edited (or entered, when it has none) and Accept stores it; Cancel, Esc and the close box
// leave it as it was.
class frmDomicilios : public QDialog {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 19;
    static constexpr int ContextoAyudaBarra = 14;

    frmDomicilios(ucnDom& control, QWidget* parent = nullptr);

    // Fills the province list, backs up on the first opening of an owner edit and shows the
    // owner's address, ready to be edited (a new one when it has none). Throws ErrorBase.
    void Preparar();

    // What the fields hold now.
    DomicilioEditado Valores() const;
    // The control of a descriptor position (a text box, the province list, "Sin Número", the
    // type option), or null.
    QWidget* ControlDe(int posicion) const;
    TORVBot* Barra() const { return Bot; }

    void Aceptar();
    void Cancelar();

private:
    void Mostrar(const DomicilioEditado& d);
    void Editar();
    QString TituloError() const;

    ClsDomicilios& datos;
    long codigoActual = 0;

    QGroupBox* FraDatos;
    QGroupBox* FraTipo;
    QRadioButton* OptFiscal;
    QRadioButton* OptOtro;
    QCheckBox* ChkSinNumero;
    TORVCbo* CboProvincia;
    QLabel* LblProvincia;
    std::array<QLabel*, 22> etiquetas{};
    std::array<QLineEdit*, 22> cajas{};
    TORVBot* Bot;
};
