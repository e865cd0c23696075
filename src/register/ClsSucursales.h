#pragma once

#include "db/Consultas.h"

#include <QDate>
#include <QString>

class ClsDomicilios;
class ClsSistema;

// A branch as the screen holds it while editing.
struct DatosSucursal {
    long CodSucursal = 0; // 0 for a branch being added
    long Numero = 0;      // establishment number; 0 when empty
    QString FechaAlta;    // the date-entry control's text, "dd/mm/yyyy" or ""
};

// The first failure of a branch validation and the field that takes the focus.
struct FallaSucursal {
    enum Campo { Ninguno, Numero, Fecha, Domicilio };
    QString mensaje;
    Campo campo = Ninguno;

    bool Valida() const { return mensaje.isEmpty(); }
};

// The agent's branches of the current declaration filter (the live register or a
// declaration's copy): validation, saving with their address edits, deletion with their
// addresses.
class ClsSucursales {
public:
    // The owner kind of a branch's addresses.
    static constexpr long Dueño = 2;
    // The largest establishment number the presentation file can carry.
    static constexpr long NumeroMaximo = 99999;

    explicit ClsSucursales(ClsSistema& sistema) : sistema(sistema) {}

    // The branches of the filter, in saving order: CodSucursal, Numero, FechaAlta.
    QString SqlLista() const;
    QVariantList ValoresLista() const;

    // The date of a "dd/mm/yyyy" text, invalid when the text is not a complete date.
    static QDate LeerFecha(const QString& texto);

    FallaSucursal Validar(const DatosSucursal& s, bool tieneDomicilio) const;
    // Stores the branch (a new code when CodSucursal is 0), moves the addresses entered for a
    // new branch to its code and confirms the address edits, all in one transaction. Returns the
    // branch's code. Throws ErrorBase.
    long Guardar(const DatosSucursal& s, ClsDomicilios& domicilios);
    // A branch and its addresses, in one transaction.
    void Eliminar(long codSucursal);
    // Every branch of the filter and their addresses, in one transaction.
    void EliminarTodas();

private:
    ClsSistema& sistema;
};
