/*
 * Holds the rules of the clients and providers register: reading, validating, saving and deleting
 * EmpProClie rows under the live-register filter, together with their addresses of owner kind
 * DueñoClieProv. Whether a subject is in use is answered by probing each detail table for a line
 * with its code. That probe filters by the agent's CUIT only, so lines of any declaration count.
 * Guardar and both deletions each run in one transaction. Guardar lets the caller's address steps
 * run inside that transaction, before the commit.
 */
#include "register/ReglasClieProv.h"

#include "common/ClsGenFunciones.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "db/Transaccion.h"
#include "db/ValorBase.h"
#include "shell/ClsSistema.h"

#include <QSqlError>

namespace {
// A null value from the probe means no row matched, and limit 1 stops at the first match.
bool existe(const ClsSistema& sistema, const QString& tabla, const SQLCondicion& condicion) {
    return !Consultas::Valor(sistema.Base(),
                             QStringLiteral("select 1 from ") + tabla + QStringLiteral(" where ") +
                                 condicion.texto + QStringLiteral(" limit 1"),
                             condicion.valores)
                .isNull();
}

// Stops at the first detail table that has a matching line, checking the tables in TablasDetalle's
// order.
bool algunaLinea(const ClsSistema& sistema, const SQLCondicion& condicion) {
    for (const QString& tabla : ReglasClieProv::TablasDetalle())
        if (existe(sistema, tabla, condicion)) return true;
    return false;
}

// The detail tables name the subject's code CodClienteProv, and filtering by CUIT alone spans
// every declaration.
SQLCondicion delSujeto(const ClsSistema& sistema, long codigo) {
    return {QStringLiteral("CUIT = ? and CodClienteProv = ?"), {sistema.Cuit(), qlonglong(codigo)}};
}
} // namespace

// The codes and captions of the situation choices, built once on the first call.
const QList<ItemCodigo>& ReglasClieProv::Situaciones() {
    static const QList<ItemCodigo> lista{
        {0, QStringLiteral("Inscripto")},
        {1, QStringLiteral("No inscripto con obligación de inscripción")},
    };
    return lista;
}

const QStringList& ReglasClieProv::TablasDetalle() {
    static const QStringList tablas{
        QStringLiteral("DedRetenciones"), QStringLiteral("DedRetencionesAnuladas"),
        QStringLiteral("DedPercepciones"), QStringLiteral("DedPercepcionesAnuladas")};
    return tablas;
}

QSqlQuery ReglasClieProv::Lista(const ClsSistema& sistema, const OrdenClieProv& orden) {
    const SQLCondicion filtro = sistema.SQLFiltroDJCero();
    // Scrollable, not forward-only: a grid's model moves back and forth over it.
    QSqlQuery q(sistema.Base());
    // A failed prepare and a failed exec both surface as ErrorBase with the driver's message.
    if (!q.prepare(QStringLiteral("select CodClieProv, ApellidoYNombre, CuitProv from EmpProClie "
                                  "where ") +
                   filtro.texto + orden.Clausula()))
        throw ErrorBase(q.lastError().text());
    for (const QVariant& v : filtro.valores)
        q.addBindValue(v);
    if (!q.exec()) throw ErrorBase(q.lastError().text());
    return q;
}

std::optional<DatosClieProv> ReglasClieProv::Leer(const ClsSistema& sistema, long codigo) {
    const SQLCondicion filtro = sistema.SQLFiltroDJCero();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select ApellidoYNombre, CuitProv, SituacionIB, NroIB, EsConvenio "
                       "from EmpProClie where ") +
            filtro.texto + QStringLiteral(" and CodClieProv = ?"),
        filtro.valores + QVariantList{qlonglong(codigo)});
    // A code with no row under the live-register filter gives nothing rather than an error.
    if (!q.next()) return std::nullopt;
    DatosClieProv d;
    d.ApellidoYNombre = q.value(0).toString();
    d.CuitProv = q.value(1).toString();
    d.SituacionIB = q.value(2).toLongLong();
    d.NroIB = q.value(3).toString();
    d.EsConvenio = ValorBase::LeerLogico(q.value(4));
    return d;
}

FallaValidacion ReglasClieProv::Validar(ClsSistema& sistema, const DatosClieProv& d,
                                        std::optional<long> codigoEditado, bool tieneDomicilio) {
    // A name made only of characters that are not stored is no name.
    if (ClsGenFunciones::DarGenerico(d.ApellidoYNombre).Str_Depurar().trimmed().isEmpty())
        return {QStringLiteral("Debe ingresar el apellido y nombre"), TxtApellidoYNombre};
    // The checks run in the screen's order, and the first failure returns with the name of the
    // control that takes the focus.
    if (d.CuitProv.isEmpty())
        return {QStringLiteral("Debe ingresar el número de CUIT"), TxtCuitProv};
    if (!ValidacionPantalla::CuitValido(d.CuitProv))
        return {QStringLiteral("El número de CUIT no es válido"), TxtCuitProv};
    // An empty optional means no situation was chosen. Situation 0 is a valid choice, so the test
    // is on presence, not on value.
    if (!d.SituacionIB)
        return {QStringLiteral("Debe ingresar la situación ante Ingresos Brutos"), CboSituacionIB};
    // Only situation 0 carries a number. ValidarNroInscripcion gets 4 for a convenio and 3
    // otherwise, and an empty message from it means valid.
    if (NumeroVisible(d.SituacionIB)) {
        const QString m = sistema.ValidarNroInscripcion(d.NroIB, d.EsConvenio ? 4 : 3);
        if (!m.isEmpty()) return {m, TxtNroIB};
    }
    // An inscribed subject may go without an address; situation 1 requires one.
    if (*d.SituacionIB != 0 && !tieneDomicilio)
        return {QStringLiteral("Debe ingresar el domicilio del cliente ó proveedor"), Domicilio};

    // The duplicate check looks only at the live register. When editing, the row's own code is
    // excluded, so saving an unchanged CUIT passes.
    SQLCondicion mismo =
        sistema.SQLFiltroDJCero().Y({QStringLiteral("CuitProv = ?"), {d.CuitProv}});
    if (codigoEditado)
        mismo = mismo.Y({QStringLiteral("CodClieProv <> ?"), {qlonglong(*codigoEditado)}});
    if (existe(sistema, QStringLiteral("EmpProClie"), mismo))
        return {QStringLiteral("Ya existe un cliente o proveedor con el mismo número de CUIT"),
                TxtCuitProv};
    return {};
}

long ReglasClieProv::Guardar(ClsSistema& sistema, const DatosClieProv& d,
                             std::optional<long> codigo,
                             const std::function<void(long, bool)>& enLaTransaccion) {
    // For example, situation 1 with number 123 and convenio ticked stores an empty number and a
    // false convenio.
    const bool inscripto = NumeroVisible(d.SituacionIB);
    // The five values follow the column order shared by the update's set list and the insert's
    // last five columns.
    const QVariantList valores{
        ClsGenFunciones::DarGenerico(d.ApellidoYNombre).Str_Depurar(),
        d.CuitProv,
        qlonglong(d.SituacionIB.value_or(0)),
        inscripto ? d.NroIB : QString(),
        ValorBase::Logico(inscripto && d.EsConvenio),
    };
    Transaccion transaccion(sistema.Base());
    long cod = 0;
    if (codigo) {
        cod = *codigo;
        const SQLCondicion filtro = sistema.SQLFiltroDJCero();
        QSqlQuery q = Consultas::Ejecutar(
            sistema.Base(),
            QStringLiteral("update EmpProClie set ApellidoYNombre = ?, CuitProv = ?, "
                           "SituacionIB = ?, NroIB = ?, EsConvenio = ? where ") +
                filtro.texto + QStringLiteral(" and CodClieProv = ?"),
            valores + filtro.valores + QVariantList{qlonglong(cod)});
        // An update that touches no row means the subject is gone; the throw rolls the transaction
        // back.
        if (q.numRowsAffected() < 1)
            throw ErrorBase(QStringLiteral("El cliente o proveedor ya no existe"));
    } else {
        // The code comes from DevolverMaximo. The insert writes CodDJ as a literal 0, since
        // subjects live only in the live register.
        cod = sistema.DevolverMaximo(QStringLiteral("EmpProClie"), QStringLiteral("CodClieProv"));
        Consultas::Ejecutar(
            sistema.Base(),
            QStringLiteral("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, "
                           "CuitProv, SituacionIB, NroIB, EsConvenio) "
                           "values (?, 0, ?, ?, ?, ?, ?, ?)"),
            QVariantList{sistema.Cuit(), qlonglong(cod)} + valores);
    }
    // The callback gets the code and whether the row is new; an exception from it rolls back the
    // subject's row as well.
    if (enLaTransaccion) enLaTransaccion(cod, !codigo);
    transaccion.Confirmar();
    return cod;
}

bool ReglasClieProv::EstaEnUso(const ClsSistema& sistema, long codigo) {
    return algunaLinea(sistema, delSujeto(sistema, codigo));
}

bool ReglasClieProv::HayLineas(const ClsSistema& sistema) {
    return algunaLinea(sistema, {QStringLiteral("CUIT = ?"), {sistema.Cuit()}});
}

void ReglasClieProv::Eliminar(ClsSistema& sistema, long codigo) {
    const SQLCondicion filtro = sistema.SQLFiltroDJCero();
    Transaccion transaccion(sistema.Base());
    // The in-use check runs inside the transaction, so the deletes happen only after no detail
    // line is found.
    if (EstaEnUso(sistema, codigo)) throw ErrorBase(MsgEnUso);
    // The address goes first, matched by owner kind DueñoClieProv with the subject's code as
    // CodReferencia, and then the subject row.
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from Domicilios where ") + filtro.texto +
                            QStringLiteral(" and CodDueño = ? and CodReferencia = ?"),
                        filtro.valores + QVariantList{qlonglong(DueñoClieProv), qlonglong(codigo)});
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from EmpProClie where ") + filtro.texto +
                            QStringLiteral(" and CodClieProv = ?"),
                        filtro.valores + QVariantList{qlonglong(codigo)});
    transaccion.Confirmar();
}

void ReglasClieProv::EliminarTodos(ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltroDJCero();
    Transaccion transaccion(sistema.Base());
    // Any detail line of the agent, in any declaration, blocks deleting all the subjects.
    if (HayLineas(sistema)) throw ErrorBase(MsgHayLineas);
    // Every address of owner kind DueñoClieProv under the filter goes, whatever its CodReferencia.
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from Domicilios where ") + filtro.texto +
                            QStringLiteral(" and CodDueño = ?"),
                        filtro.valores + QVariantList{qlonglong(DueñoClieProv)});
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from EmpProClie where ") + filtro.texto,
                        filtro.valores);
    transaccion.Confirmar();
}
