#pragma once

// ucnDom — the address control of the branch and client screens.
//
// API for an owner screen (names as the other screens know them):
//   on load    SetDomicilioValdora(sistema, dom, 0, dueño /*2 branch, 3 client*/, 0, "0", true);
//              dom.setSoloUno(true); dom.setDescFormulario("...caption...");
//              (it takes sistema.CodDJ: a screen on the live register sets CodDJ 0 first, or
//              calls dom.setCodDJ(0) afterwards)
//   row shown  dom.Set_Referencia(codigo); dom.Refrescar();       (-2 on New)
//   New/Edit   dom.setInicio(true);   (the next "..." press backs up the owner kind's addresses)
//   signal     Click()                (the "..." was pressed: the address was touched)
//   Accept     inside the owner's own transaction, after saving its row:
//              dom.Nuevo_Update(nuevoCodigo) (new owner only), then dom.CommitearCopia();
//              if that transaction fails, dom.Datos().RestaurarCopiaPendiente() when
//              dom.Datos().CopiaPendiente() was true before it.
//   Cancel     dom.ResetearCopia();   safe always: without a backup it changes nothing.
//   Close box  treat as Cancel. As a last guard the control restores a pending backup when it
//              is destroyed.
//   required?  dom.DarDomicilios().isEmpty()
// DarDomicilios: one "Calle Numero, Localidad" line per address, joined by "\r\n".
// Engine errors of Refrescar, DarDomicilios, Nuevo_Update, CommitearCopia and ResetearCopia
// are thrown (ErrorBase); the "..." button shows its own errors.
// Only the one-address mode (SoloUno true) exists: every owner screen uses it.

#include "register/ClsDomicilios.h"

#include <QWidget>

class ClsSistema;
class QLineEdit;
class QPushButton;

class ucnDom : public QWidget {
    Q_OBJECT

public:
    explicit ucnDom(QWidget* parent = nullptr);
    ~ucnDom() override;

    // The rules and configuration behind the control (Db, ObjSistema, Cuit, CodDJ, Dueño, …).
    ClsDomicilios& Datos() { return datos; }
    const ClsDomicilios& Datos() const { return datos; }

    void Set_Campo(int posicion, int tipo, const QString& nombreCampo, int longitud, bool visible,
                   bool requerido, const QString& sql, const QString& caption,
                   const QString& valorFijo, bool editable);
    CampoDom Get_Campo(int posicion) const { return datos.Get_Campo(posicion); }

    // The owner shown. A new owner (ReferenciaNueva) starts with no address: provisional rows
    // no edit of this control holds are discarded first.
    void Set_Referencia(long codigo);
    // Shows DarDomicilios in the control.
    void Refrescar();
    QString DarDomicilios() const { return datos.DarDomicilios(); }
    void Nuevo_Update(long codigo) { datos.Nuevo_Update(codigo); }
    void CommitearCopia() { datos.CommitearCopia(); }
    void ResetearCopia() { datos.ResetearCopia(); }

    bool Inicio() const { return datos.Inicio; }
    void setInicio(bool valor) { datos.Inicio = valor; }
    bool SoloUno() const { return datos.SoloUno; }
    // Only the one-address mode exists; false is ignored.
    void setSoloUno(bool valor);
    QString DescFormulario() const { return datos.DescFormulario; }
    void setDescFormulario(const QString& valor) { datos.DescFormulario = valor; }
    long CodReferencia() const { return datos.CodReferencia; }
    long Dueño() const { return datos.Dueño; }
    long CodDJ() const { return datos.CodDJ; }
    void setCodDJ(long valor) { datos.CodDJ = valor; }

    // The text shown (DarDomicilios as of the last Refrescar, one line per address).
    QString Texto() const;
    QPushButton* Boton() const { return CmdDomicilio; }

    // What the "..." button does: raises Click, backs up on the first opening of an edit and
    // shows the address window modally; afterwards the text is refreshed.
    void AbrirVentana();

signals:
    void Click();

private:
    ClsDomicilios datos;
    QLineEdit* TxtDomicilio;
    QPushButton* CmdDomicilio;
};

// The address model of the province applied to a control (see register/SetDomicilioValdora.h).
void SetDomicilioValdora(ClsSistema& sistema, ucnDom& control, long codReferencia, long dueño,
                         long codDomicilio, const QString& valorFijoFiscal, bool fiscalVisible);
