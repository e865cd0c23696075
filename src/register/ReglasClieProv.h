#pragma once

#include "common/ValidacionPantalla.h"
#include "register/OrdenClieProv.h"

#include <QSqlQuery>
#include <QString>
#include <functional>
#include <optional>

class ClsSistema;

// What the clients and providers screen shows and stores of one subject.
struct DatosClieProv {
    QString ApellidoYNombre;
    QString CuitProv;
    std::optional<long> SituacionIB;
    QString NroIB;
    bool EsConvenio = false;
};

// The register of the subjects the agent withholds from or perceives on. It lives only in the
// live register (CodDJ 0), whatever declaration is current: every statement here filters by
// CodDJ 0 itself. Detail lines of every declaration refer to a subject by its CodClieProv.
class ReglasClieProv {
public:
    static inline const QString TxtApellidoYNombre = QStringLiteral("TxtApellidoYNombre");
    static inline const QString TxtCuitProv = QStringLiteral("TxtCuitProv");
    static inline const QString CboSituacionIB = QStringLiteral("CboSituacionIB");
    static inline const QString TxtNroIB = QStringLiteral("TxtNroIB");
    static inline const QString ChkEsConvenio = QStringLiteral("ChkEsConvenio");
    static inline const QString Domicilio = QStringLiteral("Domicilio");

    static inline const QString MsgEnUso = QStringLiteral(
        "No se pueden eliminar el cliente/proveedor porque hay retenciones/percepciones cargadas");
    static inline const QString MsgHayLineas = QStringLiteral(
        "No se pueden eliminar los clientes/proveedores porque hay retenciones/percepciones "
        "cargadas");
    static inline const QString MsgConfirmaEliminar =
        QStringLiteral("Confirma eliminación del cliente ó proveedor seleccionado?");
    static inline const QString MsgConfirmaEliminarTodos =
        QStringLiteral("Confirma eliminación de todos los clientes-proveedores?");

    // The owner kind of a subject's address.
    static constexpr long DueñoClieProv = 3;

    static const QList<ItemCodigo>& Situaciones();

    // Only an inscribed subject (situation 0) has an inscription number and a convenio flag.
    static bool NumeroVisible(std::optional<long> situacion) { return situacion == 0; }
    // A convenio number has 10 digits, a direct one at most 8.
    static int LargoNumero(bool convenio) { return convenio ? 10 : 8; }

    // The list of subjects (CodClieProv, ApellidoYNombre, CuitProv) in the given order.
    static QSqlQuery Lista(const ClsSistema& sistema, const OrdenClieProv& orden);
    // One subject, or nothing when the code does not exist.
    static std::optional<DatosClieProv> Leer(const ClsSistema& sistema, long codigo);

    // The first failure in the screen's order. `codigoEditado` is the row being edited (none for
    // a new one); `tieneDomicilio` tells whether the address control holds an address.
    static FallaValidacion Validar(ClsSistema& sistema, const DatosClieProv& datos,
                                   std::optional<long> codigoEditado, bool tieneDomicilio);

    // Writes the subject (a new row when `codigo` is none) and returns its code. The name is
    // stored without control characters and apostrophes; a subject that is not inscribed stores
    // no number and no convenio. `enLaTransaccion` runs with the new or edited code before the
    // commit, so the address steps stand or fall with the row.
    static long Guardar(ClsSistema& sistema, const DatosClieProv& datos, std::optional<long> codigo,
                        const std::function<void(long codigo, bool nuevo)>& enLaTransaccion = {});

    // Whether a detail line of the agent, in any declaration, uses the subject.
    static bool EstaEnUso(const ClsSistema& sistema, long codigo);
    // Whether the agent has any detail line at all.
    static bool HayLineas(const ClsSistema& sistema);

    // Deletes the subject and its address. Throws ErrorBase, also when a detail line uses it.
    static void Eliminar(ClsSistema& sistema, long codigo);
    // Deletes every subject of the register and their addresses. Throws ErrorBase, also when
    // the agent has detail lines.
    static void EliminarTodos(ClsSistema& sistema);

    // The detail tables whose lines refer to a subject.
    static const QStringList& TablasDetalle();
};
