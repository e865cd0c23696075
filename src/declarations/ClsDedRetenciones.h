#pragma once

#include "common/Importe.h"
#include "common/ValidacionPantalla.h"
#include "declarations/DatosLineaImporte.h"

#include <QDate>
#include <QList>
#include <QString>
#include <limits>
#include <optional>

class ClsSistema;

// One retention line as the screen (or an import) hands it over: the shared fields and its
// certificate number.
struct DatosRetencion : DatosLineaImporte {
    QString NroConstancia;
};

// The retention lines of the current declaration (DedRetenciones): the checks of a line in the
// screen's order, and the writes. Everything works on sistema's current declaration.
class ClsDedRetenciones : public CamposLineaImporte {
public:
    // Controls that receive the focus when a check fails, besides the shared ones.
    static inline const QString TxtNroConstancia = QStringLiteral("TxtNroConstancia");
    static inline const QString BotModifSecuen = QStringLiteral("BotModifSecuen");

    static inline const QString MsgSinSujeto =
        QStringLiteral("Debe ingresar el cuit del agente retenido - El mismo debe estar ingresado "
                       "en la pantalla de clientes/proveedores");
    static inline const QString MsgExisteEnPeriodo =
        QStringLiteral("El número de constancia ya existe en este período");
    static inline const QString MsgExisteEnOtroPeriodo =
        QStringLiteral("El número de constancia ya existe en otro período");
    static inline const QString MsgPreguntaAnulada = QStringLiteral(
        "El número de constancia ya existe como Retencion Anulada. Desea ingresarlo igualmente?");
    static inline const QString MsgExisteAnulada =
        QStringLiteral("El número de constancia ya existe como Retencion Anulada");
    static inline const QString MsgSinOperacionesNuevo = QStringLiteral(
        "Tiene puesta la marca \"Sin Operaciones en el Mes\", por lo tanto no puede ingresar "
        "retenciones");
    static inline const QString MsgSinOperacionesImportar = QStringLiteral(
        "Tiene puesta la marca \"Sin Operaciones en el Mes\", por lo tanto no puede importar "
        "retenciones");
    static inline const QString MsgSinOperacionesConLineas =
        QStringLiteral("Para seleccionar esta opción no debe tener retenciones ingresadas");
    static inline const QString MsgConfirmaEliminar =
        QStringLiteral("Confirma la eliminación de la Retención seleccionada?");
    static inline const QString MsgConfirmaEliminarTodos =
        QStringLiteral("Confirma eliminación de todas las retenciones?");

    // The largest proposed amount a line may have.
    static Importe MaximoPropuesto() { return Importe::DesdeUnidades(Q_INT64_C(9999999999)); }

    // base × aliquot / 100; an amount past the money range gives FueraDeRango, above any maximum.
    static Importe ImportePropuesto(Importe base, double alicuota);
    static Importe FueraDeRango() {
        return Importe::DesdeDiezmilesimos(std::numeric_limits<qint64>::max());
    }

    static const QList<ItemCodigo>& Comprobantes();
    static const QStringList& Letras();
    // The letter list applies to invoices (1) and credit notes (6).
    static bool LlevaLetra(std::optional<long> tipoComprobante);

    // The first failed check, in the screen's order. `editado` is the line being edited (none
    // for a new one). `secuenciadorVisible` decides where the focus goes when the user refuses a
    // number that is also an annulment certificate. Asks the one question of the checks through
    // the system's message box.
    static FallaValidacion Validar(const ClsSistema& sistema, const DatosRetencion& datos,
                                   std::optional<long> editado, bool secuenciadorVisible);

    // Writes the line (new when `codigo` is none) and returns its code, in one transaction with
    // the stamp of a liquidation the change makes stale and, with `avanzarSecuenciador`, the step
    // of the certificate sequencer: all of it is stored, or none.
    static long Guardar(const ClsSistema& sistema, const DatosRetencion& datos,
                        std::optional<long> codigo, bool avanzarSecuenciador);
    // The bare write of one line, for callers that run their own transaction (an import of many
    // lines): no stamp, no sequencer. Returns the line's code.
    static long Escribir(const ClsSistema& sistema, const DatosRetencion& datos,
                         std::optional<long> codigo);

    static std::optional<DatosRetencion> Leer(const ClsSistema& sistema, long codigo);
    static void Eliminar(const ClsSistema& sistema, long codigo);
    static void EliminarTodos(const ClsSistema& sistema);
    static long Cantidad(const ClsSistema& sistema);

    // The declaration's mark of no operations in the month.
    static bool SinMovimiento(const ClsSistema& sistema);
    static void GrabarSinMovimiento(const ClsSistema& sistema, bool marca);
};
