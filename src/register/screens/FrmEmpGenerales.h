#pragma once

#include "register/ReglasGenerales.h"

#include <QDialog>
#include <optional>

class ClsArbol;
class Contexto;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TORVBot;
class TORVCbo;

// "Datos Generales de la Empresa": the agent's organisation type, agent kind, inscription
// numbers, state-body flag, head office or dependency and payment modality, in the EmpGenerales
// row of the current declaration filter. Two states: showing (frame disabled, bar 0) and editing
// (frame enabled, bar 2).
class FrmEmpGenerales : public QDialog {
    Q_OBJECT

public:
    static constexpr int ContextoAyuda = 9;
    static constexpr int ContextoAyudaBarra = 14;

    explicit FrmEmpGenerales(Contexto& ctx, QWidget* parent = nullptr);

    // The bar's events.
    void Editar();
    void Aceptar();
    void Cancelar();
    void Salir();

    bool Editando() const { return editando; }
    TORVBot* Barra() const { return Bot; }

    // Shared by the register's screens: fills a coded list and reads its selection.
    static void Llenar(TORVCbo& lista, const QList<ItemCodigo>& items);
    static std::optional<long> Codigo(const TORVCbo& lista);
    static void Seleccionar(TORVCbo& lista, std::optional<long> codigo);

protected:
    // Every way out (Salir, Esc, the close box) reloads the current declaration's data, so the
    // agent kind and the numbers just saved take effect.
    void done(int resultado) override;

private:
    void MostrarDatos();
    void ReglaOrganizacion();
    void ReglaTipoAgente();
    void HabilitarMarco(bool habilitar, bool limpiar);
    DatosGenerales Valores() const;

    Contexto& ctx;
    bool editando = false;

    QLineEdit* TxtCUIT;
    QGroupBox* FraDatos;
    QLabel* LblTipoOrganizacion;
    TORVCbo* CboTipoOrganizacion;
    TORVCbo* CboTipoAgente;
    QLabel* LblNroInscRetencion;
    QLineEdit* TxtNroInscRetencion;
    QLabel* LblNroInscPercepcion;
    QLineEdit* TxtNroInscPercepcion;
    QCheckBox* ChkOrganismoEstado;
    TORVCbo* CboSedeDependencia;
    TORVCbo* CboModalidadPago;
    TORVBot* Bot;
};
