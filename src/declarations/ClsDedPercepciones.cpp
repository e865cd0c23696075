#include "declarations/ClsDedPercepciones.h"

#include "db/Consultas.h"
#include "db/Transaccion.h"
#include "db/ValorBase.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/Declaraciones.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

FallaValidacion ClsDedPercepciones::Validar(const ClsSistema& sistema, const DatosPercepcion& d) {
    if (!d.Concepto) return {QStringLiteral("Debe ingresar el concepto"), CboConcepto};
    if (!d.Fecha.isValid())
        return {QStringLiteral("Debe ingresar la fecha de la retención/recaudación"), TxtFecha};
    if (!d.TipoComprobante)
        return {QStringLiteral("Debe ingresar el tipo de comprobante"), CboComprobante};
    if (d.LetraVisible && d.Letra.isEmpty())
        return {QStringLiteral("Debe ingresar la letra del comprobante"), CboLetra};
    if (d.NroComprobante.isEmpty())
        return {QStringLiteral("Debe ingresar el número de comprobante"), TxtNroComprobante};
    if (d.CodClieProv == 0) return {MsgSinSujeto, TxtNroCUIT};
    if (d.Base.EsCero())
        return {QStringLiteral("Debe ingresar la base sujeta a percepción"), TxtBase};
    if (d.Alicuota == 0) return {QStringLiteral("Debe ingresar la alícuota"), TxtAlicuota};
    if (d.Monto.EsCero()) return {QStringLiteral("Debe ingresar el importe"), TxtImporte};
    if (!sistema.EstaEnPeriodo(QDateTime(d.Fecha, QTime(0, 0))))
        return {QStringLiteral("La fecha de la percepción debe estar comprendida en el período "
                               "que declara"),
                TxtFecha};
    if (d.Propuesto && *d.Propuesto > ClsDedRetenciones::MaximoPropuesto())
        return {QStringLiteral("El importe propuesto no puede ser mayor a 9999999999"), QString()};
    return {};
}

long ClsDedPercepciones::Escribir(const ClsSistema& sistema, const DatosPercepcion& d,
                                  std::optional<long> codigo) {
    // The letter is stored only while its list applies; otherwise one blank.
    const QString letra = d.LetraVisible && !d.Letra.isEmpty() ? d.Letra : QStringLiteral(" ");
    const QVariantList valores{d.Concepto ? QVariant(qlonglong(*d.Concepto)) : QVariant(),
                               ValorBase::Fecha(d.Fecha),
                               d.TipoComprobante ? QVariant(qlonglong(*d.TipoComprobante))
                                                 : QVariant(),
                               letra,
                               d.NroComprobante,
                               qlonglong(d.CodClieProv),
                               d.Base.ABase(),
                               d.Alicuota,
                               d.Monto.ABase()};
    if (codigo) {
        const SQLCondicion filtro = sistema.SQLFiltro();
        Consultas::Ejecutar(sistema.Base(),
                            QStringLiteral("update DedPercepciones set Concepto = ?, Fecha = ?, "
                                           "TipoComprobante = ?, Letra = ?, NroComprobante = ?, "
                                           "CodClienteProv = ?, BasePercepcion = ?, "
                                           "Alicuota = ?, Importe = ? where ") +
                                filtro.texto + QStringLiteral(" and CodPercepcion = ?"),
                            valores + filtro.valores + QVariantList{qlonglong(*codigo)});
        return *codigo;
    }
    const long nuevo =
        sistema.DevolverMaximo(QStringLiteral("DedPercepciones"), QStringLiteral("CodPercepcion"));
    Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("insert into DedPercepciones (Concepto, Fecha, TipoComprobante, Letra, "
                       "NroComprobante, CodClienteProv, BasePercepcion, Alicuota, Importe, CUIT, "
                       "CodDJ, CodPercepcion) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        valores + QVariantList{sistema.Cuit(), qlonglong(sistema.CodDJ), qlonglong(nuevo)});
    return nuevo;
}

long ClsDedPercepciones::Guardar(const ClsSistema& sistema, const DatosPercepcion& datos,
                                 std::optional<long> codigo) {
    Transaccion t(sistema.Base());
    if (Declaraciones::TieneLiquidacion(sistema)) Declaraciones::SellarFechaLiquidacion(sistema);
    const long escrito = Escribir(sistema, datos, codigo);
    t.Confirmar();
    return escrito;
}

std::optional<DatosPercepcion> ClsDedPercepciones::Leer(const ClsSistema& sistema, long codigo) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select Concepto, Fecha, TipoComprobante, Letra, NroComprobante, "
                       "CodClienteProv, BasePercepcion, Alicuota, Importe "
                       "from DedPercepciones where ") +
            filtro.texto + QStringLiteral(" and CodPercepcion = ? limit 1"),
        filtro.valores + QVariantList{qlonglong(codigo)});
    if (!q.next()) return std::nullopt;
    DatosPercepcion d;
    if (!q.value(0).isNull()) d.Concepto = static_cast<long>(q.value(0).toLongLong());
    d.Fecha = ValorBase::LeerFecha(q.value(1));
    if (!q.value(2).isNull()) d.TipoComprobante = static_cast<long>(q.value(2).toLongLong());
    d.Letra = q.value(3).toString().trimmed();
    d.LetraVisible = ClsDedRetenciones::LlevaLetra(d.TipoComprobante);
    d.NroComprobante = q.value(4).toString();
    d.CodClieProv = static_cast<long>(q.value(5).toLongLong());
    d.Base = Importe::DesdeBase(q.value(6));
    d.Alicuota = q.value(7).toDouble();
    d.Monto = Importe::DesdeBase(q.value(8));
    return d;
}

void ClsDedPercepciones::Eliminar(const ClsSistema& sistema, long codigo) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from DedPercepciones where ") + filtro.texto +
                            QStringLiteral(" and CodPercepcion = ?"),
                        filtro.valores + QVariantList{qlonglong(codigo)});
}

void ClsDedPercepciones::EliminarTodos(const ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from DedPercepciones where ") + filtro.texto,
                        filtro.valores);
}

long ClsDedPercepciones::Cantidad(const ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    return static_cast<long>(
        Consultas::Valor(sistema.Base(),
                         QStringLiteral("select count(*) from DedPercepciones where ") +
                             filtro.texto,
                         filtro.valores)
            .toLongLong());
}

PapelesTrabajo ClsDedPercepciones::Papeles(const ClsSistema& sistema) {
    PapelesTrabajo p;
    p.Plantilla = QStringLiteral("djpercep.rpt");
    p.Seleccion = QStringLiteral(" ");
    p.Titulo = QStringLiteral("Percepciones");
    p.Detalle = QStringLiteral("Detalle de Percepciones");
    p.Columnas = QStringLiteral("CuitProv TEXT, NroIB TEXT, ApellidoYNombre TEXT, Fecha TEXT, "
                                "DescComprobante TEXT, LetraComprobante TEXT, "
                                "NroComprobante TEXT, Importe INTEGER");
    p.Relleno = QStringLiteral(
        "insert into TMP select PC.CuitProv, "
        "case when PC.NroIB = '' then '  ' else PC.NroIB end as NroIB, PC.ApellidoYNombre, "
        "RA.Fecha, "
        "(select Descripcion from EmpComprobante where Codigo = RA.TipoComprobante) "
        "as DescComprobante, "
        "case when RA.Letra is null or RA.Letra = '' then ' ' else RA.Letra end "
        "as LetraComprobante, "
        "RA.NroComprobante, RA.Importe "
        "from DedPercepciones RA, EmpProClie PC "
        "where RA.CUIT = ? and RA.CodDJ = ? and PC.CUIT = ? and PC.CodDJ = 0 "
        "and PC.CodClieProv = RA.CodClienteProv order by RA.Fecha, RA.CUIT");
    p.Valores = {sistema.Cuit(), qlonglong(sistema.CodDJ), sistema.Cuit()};
    p.NroInscripcion = sistema.NroInscPer;
    return p;
}
