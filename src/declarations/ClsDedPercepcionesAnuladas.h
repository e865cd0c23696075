#pragma once

#include "common/Importe.h"
#include "common/ValidacionPantalla.h"
#include "declarations/PapelesTrabajo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class ClsSistema;

// One annulment of a perception as the screen (or an import) hands it over.
struct DatosPercepcionAnulada {
    QDate FechaAnulacion; // invalid when the field holds no date
    Importe MontoAnulado;
    QDate FechaPer; // the annulled perception's date; invalid (stored empty) when not given
    std::optional<long> TipoComprobante; // none is stored as 0
    bool LetraVisible = false;
    QString Letra;
    QString NroComprobante;
    long CodClieProv = 0;
};

// The annulled perceptions of the current declaration (DedPercepcionesAnuladas). Only the
// annulment date, the amount and the subject are required: neither date is held to the period.
class ClsDedPercepcionesAnuladas {
public:
    static inline const QString TxtFechaAnulacion = QStringLiteral("TxtFechaAnulacion");
    static inline const QString TxtMontoAnulado = QStringLiteral("TxtMontoAnulado");
    static inline const QString TxtFechaPer = QStringLiteral("TxtFechaPer");
    static inline const QString CboComprobante = QStringLiteral("CboComprobante");
    static inline const QString CboLetra = QStringLiteral("CboLetra");
    static inline const QString TxtNroComprobante = QStringLiteral("TxtNroComprobante");
    static inline const QString TxtNroCUIT = QStringLiteral("TxtNroCUIT");

    // The wording of the retention annulments is the one users know on this screen too.
    static inline const QString MsgConfirmaEliminar =
        QStringLiteral("Confirma la eliminación de la anulación de retención seleccionada?");
    static inline const QString MsgConfirmaEliminarTodos =
        QStringLiteral("Confirma eliminación de todas las anulaciones de retención?");

    // The voucher types of a perception plus the credit note (6), before "Otros".
    static const QList<ItemCodigo>& Comprobantes();

    static FallaValidacion Validar(const DatosPercepcionAnulada& datos);

    // Writes the annulment (new when `codigo` is none) and returns its code, in one transaction
    // with the stamp of a liquidation the change makes stale.
    static long Guardar(const ClsSistema& sistema, const DatosPercepcionAnulada& datos,
                        std::optional<long> codigo);
    static long Escribir(const ClsSistema& sistema, const DatosPercepcionAnulada& datos,
                         std::optional<long> codigo);

    static std::optional<DatosPercepcionAnulada> Leer(const ClsSistema& sistema, long codigo);
    static void Eliminar(const ClsSistema& sistema, long codigo);
    static void EliminarTodos(const ClsSistema& sistema);

    // The working papers: the declaration's annulments with their subjects and vouchers.
    static PapelesTrabajo Papeles(const ClsSistema& sistema);
};
