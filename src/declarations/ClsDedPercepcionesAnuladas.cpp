#include "declarations/ClsDedPercepcionesAnuladas.h"

#include "db/Consultas.h"
#include "db/Transaccion.h"
#include "db/ValorBase.h"
#include "declarations/ClsDedPercepciones.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/Declaraciones.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

const QList<ItemCodigo>& ClsDedPercepcionesAnuladas::Comprobantes() {
    static const QList<ItemCodigo> lista = [] {
        QList<ItemCodigo> l = ClsDedRetenciones::Comprobantes();
        qsizetype otros = l.size();
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i].codigo == 7) otros = i;
        l.insert(otros, {6, QStringLiteral("Nota de Crédito")});
        return l;
    }();
    return lista;
}

FallaValidacion ClsDedPercepcionesAnuladas::Validar(const DatosPercepcionAnulada& d) {
    if (!d.FechaAnulacion.isValid())
        return {QStringLiteral("Debe ingresar la fecha de la anulación"), TxtFechaAnulacion};
    if (d.MontoAnulado.EsCero())
        return {QStringLiteral("Debe ingresar el monto anulado"), TxtMontoAnulado};
    if (d.CodClieProv == 0) return {ClsDedPercepciones::MsgSinSujeto, TxtNroCUIT};
    return {};
}

long ClsDedPercepcionesAnuladas::Escribir(const ClsSistema& sistema,
                                          const DatosPercepcionAnulada& d,
                                          std::optional<long> codigo) {
    const QString letra = d.LetraVisible && !d.Letra.isEmpty() ? d.Letra : QStringLiteral(" ");
    const QVariantList valores{ValorBase::Fecha(d.FechaAnulacion),
                               d.MontoAnulado.ABase(),
                               ValorBase::Fecha(d.FechaPer),
                               qlonglong(d.TipoComprobante.value_or(0)),
                               letra,
                               d.NroComprobante,
                               qlonglong(d.CodClieProv)};
    if (codigo) {
        const SQLCondicion filtro = sistema.SQLFiltro();
        Consultas::Ejecutar(
            sistema.Base(),
            QStringLiteral("update DedPercepcionesAnuladas set FechaAnulacion = ?, "
                           "MontoAnulado = ?, FechaPer = ?, TipoComprobante = ?, Letra = ?, "
                           "NroComprobante = ?, CodClienteProv = ? where ") +
                filtro.texto + QStringLiteral(" and CodPercepcion = ?"),
            valores + filtro.valores + QVariantList{qlonglong(*codigo)});
        return *codigo;
    }
    const long nuevo = sistema.DevolverMaximo(QStringLiteral("DedPercepcionesAnuladas"),
                                              QStringLiteral("CodPercepcion"));
    Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("insert into DedPercepcionesAnuladas (FechaAnulacion, "
                       "MontoAnulado, FechaPer, TipoComprobante, Letra, "
                       "NroComprobante, CodClienteProv, CUIT, CodDJ, "
                       "CodPercepcion) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        valores + QVariantList{sistema.Cuit(), qlonglong(sistema.CodDJ), qlonglong(nuevo)});
    return nuevo;
}

long ClsDedPercepcionesAnuladas::Guardar(const ClsSistema& sistema,
                                         const DatosPercepcionAnulada& datos,
                                         std::optional<long> codigo) {
    Transaccion t(sistema.Base());
    if (Declaraciones::TieneLiquidacion(sistema)) Declaraciones::SellarFechaLiquidacion(sistema);
    const long escrito = Escribir(sistema, datos, codigo);
    t.Confirmar();
    return escrito;
}

std::optional<DatosPercepcionAnulada> ClsDedPercepcionesAnuladas::Leer(const ClsSistema& sistema,
                                                                       long codigo) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select FechaAnulacion, MontoAnulado, FechaPer, TipoComprobante, Letra, "
                       "NroComprobante, CodClienteProv from DedPercepcionesAnuladas where ") +
            filtro.texto + QStringLiteral(" and CodPercepcion = ? limit 1"),
        filtro.valores + QVariantList{qlonglong(codigo)});
    if (!q.next()) return std::nullopt;
    DatosPercepcionAnulada d;
    d.FechaAnulacion = ValorBase::LeerFecha(q.value(0));
    d.MontoAnulado = Importe::DesdeBase(q.value(1));
    d.FechaPer = ValorBase::LeerFecha(q.value(2));
    const long tipo = static_cast<long>(q.value(3).toLongLong());
    if (tipo != 0) d.TipoComprobante = tipo;
    d.Letra = q.value(4).toString().trimmed();
    d.LetraVisible = ClsDedRetenciones::LlevaLetra(d.TipoComprobante);
    d.NroComprobante = q.value(5).toString();
    d.CodClieProv = static_cast<long>(q.value(6).toLongLong());
    return d;
}

void ClsDedPercepcionesAnuladas::Eliminar(const ClsSistema& sistema, long codigo) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from DedPercepcionesAnuladas where ") +
                            filtro.texto + QStringLiteral(" and CodPercepcion = ?"),
                        filtro.valores + QVariantList{qlonglong(codigo)});
}

void ClsDedPercepcionesAnuladas::EliminarTodos(const ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from DedPercepcionesAnuladas where ") + filtro.texto,
                        filtro.valores);
}

PapelesTrabajo ClsDedPercepcionesAnuladas::Papeles(const ClsSistema& sistema) {
    PapelesTrabajo p = ClsDedPercepciones::Papeles(sistema);
    p.Plantilla = QStringLiteral("djper_an.rpt");
    p.Detalle = QStringLiteral("Detalle de Percepciones Anuladas");
    p.Columnas = QStringLiteral("CuitProv TEXT, NroIB TEXT, ApellidoYNombre TEXT, "
                                "FechaAnulacion TEXT, DescComprobante TEXT, "
                                "LetraComprobante TEXT, NroComprobante TEXT, "
                                "MontoAnulado INTEGER");
    p.Relleno = QStringLiteral(
        "insert into TMP select PC.CuitProv, "
        "case when PC.NroIB = '' then '  ' else PC.NroIB end as NroIB, PC.ApellidoYNombre, "
        "RA.FechaAnulacion, "
        "(select Descripcion from EmpComprobante where Codigo = RA.TipoComprobante) "
        "as DescComprobante, "
        "RA.Letra as LetraComprobante, RA.NroComprobante, RA.MontoAnulado "
        "from DedPercepcionesAnuladas RA, EmpProClie PC "
        "where RA.CUIT = ? and RA.CodDJ = ? and PC.CUIT = ? and PC.CodDJ = 0 "
        "and PC.CodClieProv = RA.CodClienteProv order by RA.FechaAnulacion, PC.CuitProv");
    return p;
}
