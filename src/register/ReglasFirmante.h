#pragma once

#include "common/ValidacionPantalla.h"

#include <QString>
#include <optional>

class ClsSistema;

// What the signatory screen shows and stores.
struct DatosFirmante {
    QString Apellido;
    QString Nombre;
    std::optional<long> CaracterDe;
    std::optional<long> TipoDocumento;
    QString NroDocumento; // the number box, used for document types other than CUIT and CUIL
    QString CUIT;         // the CUIT-entry control, used for CUIT and CUIL
};

// The person who signs the declarations, kept in the signatory columns of the EmpGenerales row
// of the current declaration filter.
class ReglasFirmante {
public:
    static inline const QString TxtApellido = QStringLiteral("TxtApellido");
    static inline const QString TxtNombre = QStringLiteral("TxtNombre");
    static inline const QString CboCaracterDe = QStringLiteral("CboCaracterDe");
    static inline const QString CboTipoDocumento = QStringLiteral("CboTipoDocumento");
    static inline const QString TxtNroDocumento = QStringLiteral("TxtNroDocumento");
    static inline const QString TxtCUIT = QStringLiteral("TxtCUIT");

    static const QList<ItemCodigo>& Caracteres();
    static const QList<ItemCodigo>& TiposDocumento();

    // Document types 6 (CUIT) and 7 (CUIL) are entered in the CUIT-entry control.
    static bool UsaCUIT(std::optional<long> tipoDocumento) {
        return tipoDocumento == 6 || tipoDocumento == 7;
    }

    // The signatory of the current filter's row, or nothing when the filter has no row. A stored
    // number "0" reads as empty.
    static std::optional<DatosFirmante> Leer(const ClsSistema& sistema);
    // The first failure in the screen's order.
    static FallaValidacion Validar(const DatosFirmante& datos);
    // Writes the signatory columns, adding the row when missing. The field the document type
    // does not use stores empty.
    static void Guardar(ClsSistema& sistema, const DatosFirmante& datos);
};
