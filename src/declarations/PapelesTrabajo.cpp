/*
 * Prints working papers by copying the declaration's lines, joined with their subjects, into a
 * scratch table TMP that a template document reads. A definition from Retenciones or
 * RetencionesAnuladas supplies the template, the headers, TMP's columns and the filling insert.
 * Imprimir builds the three header fields, then creates and fills TMP and prints. A scope guard
 * drops TMP on every exit.
 */
#include "declarations/PapelesTrabajo.h"

#include "db/Consultas.h"
#include "declarations/DocumentoDetalle.h"
#include "shell/ClsSistema.h"
#include "shell/ClsZaho.h"

namespace {
// Drops the scratch table when the print is over, however it ends.
class TablaTemporal {
public:
    // Dropping first clears any TMP left by an earlier run, so the create that follows does not
    // fail on an existing table.
    explicit TablaTemporal(const QSqlDatabase& base) : base(base) { Borrar(); }
    ~TablaTemporal() {
        try {
            Borrar();
        } catch (...) {
            // Dropping a table that a failed step left behind must not mask that failure.
        }
    }
    TablaTemporal(const TablaTemporal&) = delete;
    TablaTemporal& operator=(const TablaTemporal&) = delete;

private:
    void Borrar() { Consultas::Ejecutar(base, QStringLiteral("drop table if exists main.TMP")); }
    QSqlDatabase base;
};
} // namespace

QString PapelesTrabajo::Encabezado(const ClsSistema& sistema) const {
    // A period text such as "202403" becomes "03-2024". SecDJ 0 adds " Original" and SecDJ 2 adds
    // " Rectificativa 2".
    const QString periodo = sistema.DarPeriodoDJ();
    const QString secuencia =
        sistema.SecDJ == 0 ? QStringLiteral(" Original")
                           : QStringLiteral(" Rectificativa ") + QString::number(sistema.SecDJ);
    return Detalle + QStringLiteral(" correspondientes al período: ") + periodo.right(2) +
           QLatin1Char('-') + periodo.left(4) + secuencia;
}

int PapelesTrabajo::Imprimir(const ClsSistema& sistema, const ClsZaho& zaho, ClsPrint& print,
                             const QString& carpeta) const {
    DocumentoDetalle doc;
    doc.Plantilla = Plantilla;
    doc.Seleccion = Seleccion;
    doc.Titulo = Titulo;
    doc.Agregar(QStringLiteral("Encabezado"), Encabezado(sistema));
    doc.Agregar(QStringLiteral("Encabezado2"), QStringLiteral("Agente: ") + zaho.Descripcion);
    doc.Agregar(QStringLiteral("Encabezado3"), QStringLiteral("CUIT: ") + sistema.Cuit() +
                                                   QStringLiteral("    Nro Inscripción: ") +
                                                   NroInscripcion);

    // The guard is made before the create, so TMP is dropped even when the create, the fill or the
    // print throws. On a normal return it is dropped after doc.Imprimir has produced its code.
    TablaTemporal tmp(sistema.Base());
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("create table main.TMP (") + Columnas + QLatin1Char(')'));
    Consultas::Ejecutar(sistema.Base(), Relleno, Valores);
    return doc.Imprimir(print, carpeta);
}

PapelesTrabajo PapelesTrabajo::Retenciones(const ClsSistema& sistema) {
    PapelesTrabajo p;
    p.Plantilla = QStringLiteral("djreten.rpt");
    p.Seleccion = QStringLiteral(" ");
    p.Titulo = QStringLiteral("Retenciones");
    p.Detalle = QStringLiteral("Detalle de Retenciones");
    p.Columnas = QStringLiteral("CuitProv TEXT, NroIB TEXT, ApellidoYNombre TEXT, Fecha TEXT, "
                                "NroConstancia TEXT, Importe INTEGER");
    // Subjects are joined from EmpProClie rows with CodDJ 0, and an empty NroIB is printed as two
    // blanks. The three ? take the CUIT, the declaration code and the CUIT again, in the order
    // Valores lists them.
    p.Relleno = QStringLiteral(
        "insert into TMP select PC.CuitProv, "
        "case when PC.NroIB = '' then '  ' else PC.NroIB end as NroIB, PC.ApellidoYNombre, "
        "RA.Fecha, RA.NroConstancia, RA.Importe "
        "from DedRetenciones RA, EmpProClie PC "
        "where RA.CUIT = ? and RA.CodDJ = ? and PC.CUIT = ? and PC.CodDJ = 0 "
        "and PC.CodClieProv = RA.CodClienteProv order by RA.Fecha, RA.NroConstancia");
    p.Valores = {sistema.Cuit(), qlonglong(sistema.CodDJ), sistema.Cuit()};
    p.NroInscripcion = sistema.NroInscRet;
    return p;
}

PapelesTrabajo PapelesTrabajo::RetencionesAnuladas(const ClsSistema& sistema) {
    // Starts from Retenciones, so Titulo, Valores and NroInscripcion are shared. Only the
    // template, selection, detail text, columns and filling insert are replaced.
    PapelesTrabajo p = Retenciones(sistema);
    p.Plantilla = QStringLiteral("djret_an.rpt");
    p.Seleccion = QStringLiteral("  ");
    p.Detalle = QStringLiteral("Detalle de Retenciones Anuladas");
    p.Columnas = QStringLiteral("CuitProv TEXT, NroIB TEXT, ApellidoYNombre TEXT, "
                                "FechaAnulacion TEXT, NroConstaciaAnulacion TEXT, "
                                "MontoAnulado INTEGER");
    p.Relleno = QStringLiteral(
        "insert into TMP select PC.CuitProv, "
        "case when PC.NroIB = '' then '  ' else PC.NroIB end as NroIB, PC.ApellidoYNombre, "
        "RA.FechaAnulacion, RA.NroConstaciaAnulacion, RA.MontoAnulado "
        "from DedRetencionesAnuladas RA, EmpProClie PC "
        "where RA.CUIT = ? and RA.CodDJ = ? and PC.CUIT = ? and PC.CodDJ = 0 "
        "and PC.CodClieProv = RA.CodClienteProv "
        "order by RA.FechaAnulacion, RA.NroConstaciaAnulacion");
    return p;
}
