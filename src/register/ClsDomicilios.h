#pragma once

#include "db/Consultas.h"
#include "register/CampoDom.h"
#include "register/DomicilioEditado.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>

class ClsSistema;

// The first failure of an address validation: the message and the position whose control takes
// the focus. An empty message means valid.
struct FallaDomicilio {
    QString mensaje;
    int posicion = 0;

    bool Valida() const { return mensaje.isEmpty(); }
};

// The rules behind the address control: its configuration (owner, declaration, field
// descriptors), the owner's addresses, their validation and saving, and the provisional copy
// that lets the owner's screen confirm or undo the address edits with its own Accept or Cancel.
//
// The copy: the first opening of the address window in an owner edit copies that owner's
// addresses under CodDJ = -(owner kind), and notes the edit (agent, declaration, owner) in Config
// in the same transaction. CommitearCopia drops the copy, ResetearCopia puts the owner's addresses
// back in one transaction. Both are safe to call at any time: without a pending copy they leave
// the real rows alone. An edit the program never ended (it was killed) is undone at the next
// start-up by RecuperarEdicionesInterrumpidas, and provisional rows of a new owner are never
// adopted by another one.
class ClsDomicilios {
public:
    static constexpr int Posiciones = 21;
    static constexpr int PosTipo = 1;
    static constexpr int PosNumero = 3;
    static constexpr int PosSinNumero = 4;
    static constexpr int PosCodPostal = 13;
    static constexpr int PosProvincia = 14;
    static constexpr int PosDueño = 17;
    static constexpr int PosReferencia = 18;
    static constexpr int PosDomicilio = 19;
    // The owner's code while the owner is being created.
    static constexpr long ReferenciaNueva = -2;

    // Positions shown as a caption label and a text box.
    static bool EsCajaTexto(int posicion);

    QSqlDatabase Db;
    ClsSistema* ObjSistema = nullptr;
    QString Tabla = QStringLiteral("Domicilios");
    QString Cuit;
    long CodDJ = 0;
    long Dueño = 0;
    long CodReferencia = 0;
    long CodDomicilio = 0;
    QString ProvinciaValorDefecto = QStringLiteral("16");
    bool SoloUno = true;
    QString DescFormulario;
    // The next opening of the window starts a new owner edit and takes the copy.
    bool Inicio = true;
    QString TituloMsnError;
    QString TituloMsnAcepta;
    QString TituloMsnInfo;

    // Positions 1 to 21; other positions are ignored (Get_Campo gives an empty descriptor).
    void Set_Campo(int posicion, int tipo, const QString& nombreCampo, int longitud, bool visible,
                   bool requerido, const QString& sql, const QString& caption,
                   const QString& valorFijo, bool editable);
    CampoDom Get_Campo(int posicion) const;

    // "Calle Numero, Localidad" for each address of the owner, joined by CR LF.
    QString DarDomicilios() const;
    // The owner's address codes in order.
    QList<long> CodigosDelDueño() const;
    // The address with that code of the agent's declaration, or an empty one (CodDomicilio 0)
    // when there is none; position 1's fixed value is applied either way.
    DomicilioEditado Leer(long codDomicilio) const;
    // A new address: fields at their fixed values, the default province.
    DomicilioEditado Nuevo() const;

    // First failure, in the window's order.
    FallaDomicilio Validar(const DomicilioEditado& d) const;
    // Stores the address (a new one for the current owner when its code is 0) and returns its
    // code. Throws ErrorBase.
    long Guardar(const DomicilioEditado& d);

    // Takes the copy when Inicio is set and clears Inicio. An edit of this owner kind that never
    // ended (a crash) is undone first; a copy already pending is kept.
    void TomarCopia();
    bool CopiaPendiente() const { return copiaPendiente; }
    // The addresses entered for an owner being created take its new code. Without a pending copy
    // no address was entered in this edit: rows under the provisional code are left-overs and are
    // discarded, never adopted.
    void Nuevo_Update(long codigo);
    // Before a new owner's edit: provisional rows no edit of this control is holding are
    // discarded, so the new owner starts with no address.
    void DescartarProvisionales();

    // At start-up: every address edit of the agent that never ended is undone as its Cancel would
    // have (the owner's addresses back from the copy), copies nobody can restore are dropped, and
    // rows left under the provisional owner code are discarded. One transaction.
    static void RecuperarEdicionesInterrumpidas(const QSqlDatabase& db, const QString& cuit);
    // The edits stand; the copy is dropped.
    void CommitearCopia();
    // The owner kind's addresses return to the copy, in one transaction.
    void ResetearCopia();
    // For an owner whose save failed after CommitearCopia ran inside its rolled-back
    // transaction: the copy is pending again, for the owner its note names again.
    void RestaurarCopiaPendiente();

    long CodigoCopia() const { return -Dueño; }

private:
    // The column's name as the table has it; throws when it has none of that name.
    QString Nombre(const QString& nombre) const;
    // The same, quoted for the SQL.
    QString Col(const QString& nombre) const;
    QString ColPos(int posicion) const;
    QString TablaSql() const;
    // CUIT, declaration and owner kind (and owner when `conReferencia`).
    SQLCondicion Filtro(bool conReferencia) const;

    std::array<CampoDom, Posiciones + 1> campos{};
    bool copiaPendiente = false;
    long referenciaCopia = 0; // the owner whose addresses the pending copy holds
};
