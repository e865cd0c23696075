#pragma once

#include "db/ClsIter.h"

#include <QDate>
#include <QString>

class ClsSistema;

// The concepts in force for the current declaration and the aliquot that applies to a subject.
// The concepts are copied once into memory, so choosing an aliquot per line never goes back to
// the database.
class Operaciones {
public:
    static inline const QString NoInscripto = QStringLiteral("AlicuotaNoInscripto");
    static inline const QString CM916 = QStringLiteral("AlicuotaCM916");
    static inline const QString CMOtros = QStringLiteral("AlicuotaCMOtros");
    static inline const QString Directo = QStringLiteral("AlicuotaDirecto");

    // The retention (or perception) concepts in force on the first day of the declaration's
    // month, ordered by code and validity. Throws ErrorBase on an engine error.
    void CargarConceptos(const ClsSistema& sistema, bool esRetencion);

    // The aliquot of the concept's row in force on `fecha`; 0 when there is none.
    double DarAlicuotaVigente(long concepto, long situacionIB, bool esConvenio,
                              const QString& nroInscripcion, const QDate& fecha);
    // The aliquot of the concept's first loaded row, without a date test; 0 when there is none.
    double DarAlicuota(long concepto, long situacionIB, bool esConvenio,
                       const QString& nroInscripcion);

    // The aliquot column for a subject: not inscribed, convenio of jurisdiction 916, other
    // convenio, or direct.
    static QString ColumnaAlicuota(long situacionIB, bool esConvenio,
                                   const QString& nroInscripcion);

    const ClsIter& Conceptos() const { return conceptos; }

private:
    ClsIter conceptos;
};
