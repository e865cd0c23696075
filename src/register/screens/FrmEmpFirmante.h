#pragma once

#include "register/ReglasFirmante.h"

#include <QDialog>

class Contexto;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class TORVBot;
class TORVCbo;
class TORVCuit;

// "Datos del Firmante": the person who signs the declarations, in the signatory columns of the
// EmpGenerales row of the current declaration filter. Two states: showing (frame disabled,
// bar 0) and editing (frame enabled, bar 2).
class FrmEmpFirmante : public QDialog {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 91;
    static constexpr int ContextoAyudaBarra = 14;

    explicit FrmEmpFirmante(Contexto& ctx, QWidget* parent = nullptr);

    void Editar();
    void Aceptar();
    void Cancelar();
    void Salir();

    bool Editando() const { return editando; }
    TORVBot* Barra() const { return Bot; }

private:
    void MostrarDatos();
    void ReglaTipoDocumento();
    void HabilitarMarco(bool habilitar, bool limpiar);
    DatosFirmante Valores() const;

    Contexto& ctx;
    bool editando = false;

    QGroupBox* FraDatos;
    QLineEdit* TxtApellido;
    QLineEdit* TxtNombre;
    TORVCbo* CboCaracterDe;
    TORVCbo* CboTipoDocumento;
    QLabel* LblNroDocumento;
    QLineEdit* TxtNroDocumento;
    TORVCuit* TxtCUIT;
    TORVBot* Bot;
};
