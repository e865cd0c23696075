/*
 * Loads the retention or perception concepts in force into an in-memory iterator. It also picks
 * the aliquot column for a subject from its IB situation, convenio flag and inscription number.
 * CargarConceptos must run first, because both aliquot lookups search that loaded copy by concept
 * code and read the chosen column.
 */
#include "declarations/Operaciones.h"

#include "shell/ClsSistema.h"
#include "shell/Inicial.h"

void Operaciones::CargarConceptos(const ClsSistema& sistema, bool esRetencion) {
    const SQLCondicion vigencia = Inicial::FiltroVigencia(sistema);
    const QString tabla =
        esRetencion ? QStringLiteral("ConceptosRet") : QStringLiteral("ConceptosPer");
    conceptos.Cargar(sistema.Base(),
                     QStringLiteral("select CodConcepto, VigDesde, VigHasta, * from ") + tabla +
                         QStringLiteral(" where ") + vigencia.texto +
                         QStringLiteral(" order by CodConcepto, VigDesde, VigHasta"),
                     vigencia.valores);
}

QString Operaciones::ColumnaAlicuota(long situacionIB, bool esConvenio,
                                     const QString& nroInscripcion) {
    // A nonzero situation wins over convenio: (1, true, "9160001") gives NoInscripto, (0, true,
    // "9160001") gives CM916, and (0, true, "9150001") gives CMOtros.
    if (situacionIB != 0) return NoInscripto;
    if (esConvenio)
        return nroInscripcion.size() > 2 && nroInscripcion.startsWith(QLatin1String("916"))
                   ? CM916
                   : CMOtros;
    return Directo;
}

double Operaciones::DarAlicuotaVigente(long concepto, long situacionIB, bool esConvenio,
                                       const QString& nroInscripcion, const QDate& fecha) {
    if (!fecha.isValid() || !conceptos.BuscarDatos({QStringLiteral("="), qlonglong(concepto)}))
        return 0;
    // A concept has a handful of validity ranges: the search found them, the date picks one.
    const QString dia = fecha.toString(Qt::ISODate);
    const QString columna = ColumnaAlicuota(situacionIB, esConvenio, nroInscripcion);
    for (long fila = conceptos.Desde + 1; fila <= conceptos.Hasta + 1; ++fila) {
        conceptos.Pos = fila;
        const QString desde = conceptos.Fields(QStringLiteral("VigDesde")).toString().left(10);
        const QString hasta = conceptos.Fields(QStringLiteral("VigHasta")).toString().left(10);
        if (desde <= dia && (hasta.isEmpty() || hasta >= dia))
            return conceptos.Fields(columna).toDouble();
    }
    return 0;
}

double Operaciones::DarAlicuota(long concepto, long situacionIB, bool esConvenio,
                                const QString& nroInscripcion) {
    // Reads the column on whichever row BuscarDatos leaves current, with no validity-date test.
    if (!conceptos.BuscarDatos({QStringLiteral("="), qlonglong(concepto)})) return 0;
    return conceptos.Fields(ColumnaAlicuota(situacionIB, esConvenio, nroInscripcion)).toDouble();
}
