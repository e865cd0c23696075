#pragma once

#include "common/Importe.h"
#include "common/ValidacionPantalla.h"

#include <QDate>
#include <QString>
#include <optional>

class ClsSistema;

// One annulment of a retention as the screen (or an import) hands it over.
struct DatosRetencionAnulada {
    QDate FechaAnulacion; // invalid when the field holds no date
    QString NroConstaciaAnulacion;
    Importe MontoAnulado;
    QString NroConstanciaRet;
    QDate FechaRet;
    Importe MontoRetencion;
    long CodClieProv = 0;
};

// The annulled retentions of the current declaration (DedRetencionesAnuladas): the checks in
// the screen's order and the writes.
class ClsDedRetencionesAnuladas {
public:
    static inline const QString TxtFechaAnulacion = QStringLiteral("TxtFechaAnulacion");
    static inline const QString TxtNroConstanciaAnulacion =
        QStringLiteral("TxtNroConstanciaAnulacion");
    static inline const QString TxtMontoAnulado = QStringLiteral("TxtMontoAnulado");
    static inline const QString TxtNroConstanciaRet = QStringLiteral("TxtNroConstanciaRet");
    static inline const QString TxtFechaRet = QStringLiteral("TxtFechaRet");
    static inline const QString TxtMontoRetencion = QStringLiteral("TxtMontoRetencion");
    static inline const QString TxtNroCUIT = QStringLiteral("TxtNroCUIT");

    static inline const QString MsgCuatroMeses = QStringLiteral(
        "El período de la retención no puede ser menor a 4 meses de la fecha de anulación");
    static inline const QString MsgExisteRetencion =
        QStringLiteral("El número de constancia ya existe como Retencion");
    static inline const QString MsgPreguntaRetencion = QStringLiteral(
        "El Número de Constancia de Anulación ya existe como Retención. Desea ingresarlo "
        "igualmente?");
    static inline const QString MsgConfirmaEliminar =
        QStringLiteral("Confirma la eliminación de la anulación de retención seleccionada?");
    static inline const QString MsgConfirmaEliminarTodos =
        QStringLiteral("Confirma eliminación de todas las anulaciones de retención?");

    // The first failed check, in the screen's order; asks its one question through the system's
    // message box. `editado` is the line being edited (none for a new one).
    static FallaValidacion Validar(const ClsSistema& sistema, const DatosRetencionAnulada& datos,
                                   std::optional<long> editado);

    // Writes the line in one transaction with the liquidation stamp and, when asked, the step of
    // the certificate sequencer. Returns the line's code.
    static long Guardar(const ClsSistema& sistema, const DatosRetencionAnulada& datos,
                        std::optional<long> codigo, bool avanzarSecuenciador);
    // The bare write, for callers with their own transaction.
    static long Escribir(const ClsSistema& sistema, const DatosRetencionAnulada& datos,
                         std::optional<long> codigo);

    static std::optional<DatosRetencionAnulada> Leer(const ClsSistema& sistema, long codigo);
    // Deletes every line of the declaration with that annulment number.
    static void Eliminar(const ClsSistema& sistema, const QString& nroConstaciaAnulacion);
    static void EliminarTodos(const ClsSistema& sistema);
};
