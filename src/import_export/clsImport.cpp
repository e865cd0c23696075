/*
 * Holds the settings of one import type. The constructor checks the type and takes the row filter
 * from the system: the register filter for clients, the declaration filter otherwise. It also
 * prepares the export query and the values to bind to it. DevolverMaximo hands out batch numbers
 * from a per-table, per-agent counter row in Config. DarCod turns a list key back into a format
 * id.
 */
#include "import_export/clsImport.h"

#include "shell/ClsSistema.h"

#include <stdexcept>

// Index 0 stays empty so the Tipo values 1 to 5 index their table directly; Tabla() depends on
// this order, e.g. type 3 gives DedRetencionesAnuladas.
const QStringList clsImport::TablaImportacion{QString(),
                                              QStringLiteral("DedRetenciones"),
                                              QStringLiteral("DedPercepciones"),
                                              QStringLiteral("DedRetencionesAnuladas"),
                                              QStringLiteral("DedPercepcionesAnuladas"),
                                              QStringLiteral("EmpProClie")};

clsImport::clsImport(ClsSistema& sistema, long tipo)
    : Sistema(sistema), objBase(sistema.Base()), TipoImportacion(tipo), CUITZaho(sistema.Cuit()) {
    // The check runs before Tabla(), so at() is never called with an index outside the list.
    if (tipo < Retenciones || tipo > Clientes) throw std::invalid_argument("import type");
    const QString t = Tabla();
    if (tipo == Clientes) {
        // Clients and providers belong to the register.
        SQLFiltro = sistema.SQLFiltroDJCero();
        // Each register client is joined to its addresses (owner code 3, declaration 0). A client
        // with two addresses therefore yields two rows, ordered by client and then address. The
        // only bound value is the CUIT.
        strsqlExport = {
            QStringLiteral(
                "select EmpProClie.*, D.* from EmpProClie left outer join Domicilios as D "
                "on EmpProClie.CUIT = D.CUIT and D.CodDJ = 0 and D.\"CodDueño\" = 3 "
                "and EmpProClie.CodClieProv = D.CodReferencia "
                "where EmpProClie.CodDJ = 0 and EmpProClie.CUIT = ? "
                "order by EmpProClie.CodClieProv, D.CodDomicilio"),
            {sistema.Cuit()}};
    } else {
        SQLFiltro = sistema.SQLFiltro();
        // The table name goes in through arg because a placeholder cannot name a table; it comes
        // from the fixed list. The three values bind in placeholder order: CUIT, declaration code,
        // CUIT again for the register side. Ordering by rowid gives rows in insertion order.
        strsqlExport = {
            QStringLiteral(
                "select EmpProClie.CuitProv as CUITAgente, %1.* from %1 inner join EmpProClie "
                "on EmpProClie.CodClieProv = %1.CodClienteProv "
                "where %1.CUIT = ? and %1.CodDJ = ? and EmpProClie.CUIT = ? and EmpProClie.CodDJ = "
                "0 "
                "order by %1.rowid")
                .arg(t),
            {sistema.Cuit(), qlonglong(sistema.CodDJ), sistema.Cuit()}};
    }
}

QString clsImport::DarCod(const QString& dato) {
    // Only the last character is dropped: "12A" gives "12", and an empty key stays empty.
    return dato.left(dato.size() - 1);
}

long clsImport::DevolverMaximo(const QString& tabla) const {
    const QVariant valor = Consultas::Valor(
        objBase,
        QStringLiteral("select Valor3 from Config where CodConfig = ? and Valor1 = ? limit 1"),
        {tabla, CUITZaho});
    // No counter row yet: one is created already holding 2 and 1 is returned, so the next call
    // gets 2.
    if (valor.isNull()) {
        Consultas::Ejecutar(
            objBase,
            QStringLiteral("insert into Config (CodConfig, Valor1, Valor3) values (?, ?, '2')"),
            {tabla, CUITZaho});
        return 1;
    }
    // A stored value that is not a number, or is below 1, is read as 1: "abc" parses to 0 and
    // becomes 1.
    const long numero = qMax(1L, static_cast<long>(valor.toString().trimmed().toLongLong()));
    // The counter moves past the number handed out: a stored 7 returns 7 and leaves 8.
    Consultas::Ejecutar(
        objBase, QStringLiteral("update Config set Valor3 = ? where CodConfig = ? and Valor1 = ?"),
        {QString::number(numero + 1), tabla, CUITZaho});
    return numero;
}
