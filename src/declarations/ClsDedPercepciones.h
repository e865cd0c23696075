#pragma once

#include "common/Importe.h"
#include "common/ValidacionPantalla.h"
#include "declarations/DatosLineaImporte.h"
#include "declarations/PapelesTrabajo.h"

#include <QDate>
#include <QString>
#include <optional>

class ClsSistema;

// One perception line as the screen (or an import) hands it over; perceptions carry no
// certificate number.
struct DatosPercepcion : DatosLineaImporte {};

// The perception lines of the current declaration (DedPercepciones): the checks of a line in the
// screen's order, and the writes. Perceptions carry no certificate number. The voucher lists,
// the proposal and the mark of no operations are those of the retention lines.
class ClsDedPercepciones : public CamposLineaImporte {
public:
    // Controls that receive the focus when a check fails, besides the shared ones.

    static inline const QString MsgSinSujeto =
        QStringLiteral("Debe ingresar el cuit del agente percibido - El mismo debe estar "
                       "ingresado en la pantalla de clientes/proveedores");
    static inline const QString MsgSinOperacionesNuevo = QStringLiteral(
        "Tiene puesta la marca \"Sin Operaciones en el Mes\", por lo tanto no puede ingresar "
        "percepciones");
    static inline const QString MsgSinOperacionesImportar = QStringLiteral(
        "Tiene puesta la marca \"Sin Operaciones en el Mes\", por lo tanto no puede importar "
        "percepciones");
    static inline const QString MsgSinOperacionesConLineas =
        QStringLiteral("Para seleccionar esta opción no debe tener percepciones ingresadas");
    static inline const QString MsgConfirmaEliminar =
        QStringLiteral("Confirma la eliminación de la Percepción seleccionada?");
    static inline const QString MsgConfirmaEliminarTodos =
        QStringLiteral("Confirma eliminación de todas las percepción?");

    // The first failed check, in the screen's order.
    static FallaValidacion Validar(const ClsSistema& sistema, const DatosPercepcion& datos);

    // Writes the line (new when `codigo` is none) and returns its code, in one transaction with
    // the stamp of a liquidation the change makes stale.
    static long Guardar(const ClsSistema& sistema, const DatosPercepcion& datos,
                        std::optional<long> codigo);
    // The bare write of one line, for callers that run their own transaction.
    static long Escribir(const ClsSistema& sistema, const DatosPercepcion& datos,
                         std::optional<long> codigo);

    static std::optional<DatosPercepcion> Leer(const ClsSistema& sistema, long codigo);
    static void Eliminar(const ClsSistema& sistema, long codigo);
    static void EliminarTodos(const ClsSistema& sistema);
    static long Cantidad(const ClsSistema& sistema);

    // The working papers: the declaration's perceptions with their subjects and vouchers.
    static PapelesTrabajo Papeles(const ClsSistema& sistema);
};
