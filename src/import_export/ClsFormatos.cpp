/*
 * Keeps the import and export formats: a read-only catalogue of standard formats and the user's
 * own formats. Each is kept as a header table plus a table of field positions. Listing reads the
 * catalogue first and the user's tables second, and the table a format came from sets its
 * Modificable flag. Every change goes to the user's tables, and catalogue formats are refused. New
 * user formats are numbered from PrimerIdUsuario upward. MigrarDesdeCatalogo moves rows marked
 * editable in the catalogue into the user's tables. Writes run inside a Transaccion that is
 * confirmed only after all of their statements.
 */
#include "import_export/ClsFormatos.h"

#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "db/Transaccion.h"

#include <QSqlQuery>

const QString ClsFormatos::MsgNoModificable =
    QStringLiteral("No se puede modificar el formato estándar.");
const QString ClsFormatos::MsgNoEliminable =
    QStringLiteral("No se puede eliminar el formato estándar.");

namespace {
// The catalogue's formats and the user's, and where each keeps its field positions.
const QString TablaEstandar = QStringLiteral("Importacion_Fmt");
// Field positions, keyed by IdFormato, IdTipoReg and IdCampo, for the catalogue's formats and for
// the user's.
const QString CamposEstandar = QStringLiteral("Importacion_Fmt_Campos");
const QString TablaPropia = QStringLiteral("Importacion_FmtUsuario");
const QString CamposPropios = QStringLiteral("Importacion_FmtUsuario_Campos");

// The order here fixes the column indexes read by leerFormato and the placeholders of the inserts
// below.
const QString ColumnasFmt =
    QStringLiteral("IDFmt, Nombre, TipoFmt, Modificable, Predet, SimbDecimal, FmtFechas");

// Any decimal symbol other than "." is read as ","; an empty date format reads as dd/mm/yyyy.
// Column 3 is never read.
FormatoImpExp leerFormato(const QSqlQuery& q, bool propio) {
    FormatoImpExp f;
    f.IdFmt = q.value(0).toLongLong();
    f.Nombre = q.value(1).toString();
    f.TipoFmt = q.value(2).toLongLong();
    // A user's format is always editable; the catalogue's never, whatever its flag says.
    f.Modificable = propio;
    f.Predet = q.value(4).toInt() != 0;
    f.SimbDecimal =
        q.value(5).toString() == QLatin1String(".") ? QStringLiteral(".") : QStringLiteral(",");
    f.FmtFechas =
        q.value(6).toString().isEmpty() ? QStringLiteral("dd/mm/yyyy") : q.value(6).toString();
    return f;
}

// `condicion` is "" or a condition with placeholders, bound once per table.
QList<FormatoImpExp> listar(const QSqlDatabase& db, const QString& condicion,
                            const QVariantList& valores) {
    QList<FormatoImpExp> lista;
    // Catalogue rows come first, then the user's, each ordered by IDFmt. The same `valores` are
    // bound to both queries. For example, Listar(3) runs "where TipoFmt = ? and Modificable = 0"
    // on the catalogue and "where TipoFmt = ?" on the user's table.
    for (const bool propio : {false, true}) {
        QStringList condiciones;
        if (!condicion.isEmpty()) condiciones << condicion;
        // Rows a user once added to the catalogue are not standard formats (they are migrated).
        if (!propio) condiciones << QStringLiteral("Modificable = 0");
        // With no condition, the user's table is read with no where clause at all.
        const QString donde = condiciones.isEmpty() ? QString()
                                                    : QStringLiteral(" where ") +
                                                          condiciones.join(QStringLiteral(" and "));
        QSqlQuery q =
            Consultas::Ejecutar(db,
                                QStringLiteral("select %1 from %2%3 order by IDFmt")
                                    .arg(ColumnasFmt, propio ? TablaPropia : TablaEstandar, donde),
                                valores);
        while (q.next())
            lista << leerFormato(q, propio);
    }
    return lista;
}

QString depurarNombre(QString nombre) {
    nombre.remove(QLatin1Char('\''));
    return nombre.trimmed();
}
} // namespace

void ClsFormatos::MigrarDesdeCatalogo() {
    const long pendientes =
        Consultas::Valor(
            base,
            QStringLiteral("select count(*) from %1 where Modificable <> 0").arg(TablaEstandar))
            .toLongLong();
    // Nothing pending means no transaction is opened.
    if (pendientes == 0) return;
    Transaccion t(base);
    QSqlQuery q = Consultas::Ejecutar(
        base, QStringLiteral("select %1 from %2 where Modificable <> 0 order by IDFmt")
                  .arg(ColumnasFmt, TablaEstandar));
    // All rows are read before any insert, so the loop does not write while this query is still
    // open.
    QList<FormatoImpExp> viejos;
    while (q.next())
        viejos << leerFormato(q, true);
    for (const FormatoImpExp& f : viejos) {
        // Numbered among the user's own: the catalogue's numbers belong to its standard formats,
        // and a later catalogue may bring one with the number this format had.
        const qlonglong id =
            qMax<qlonglong>(
                PrimerIdUsuario - 1,
                Consultas::Valor(base, QStringLiteral("select max(IDFmt) from %1").arg(TablaPropia))
                    .toLongLong()) +
            1;
        // A migrated format becomes editable and not predetermined, keeping its name, type,
        // decimal symbol and date format.
        Consultas::Ejecutar(
            base,
            QStringLiteral("insert into %1 (%2) values (?, ?, ?, 1, 0, ?, ?)")
                .arg(TablaPropia, ColumnasFmt),
            {qlonglong(id), f.Nombre, qlonglong(f.TipoFmt), f.SimbDecimal, f.FmtFechas});
        Consultas::Ejecutar(
            base,
            QStringLiteral(
                "insert into %1 (IdFormato, IdTipoReg, IdCampo, Desde, Hasta, Importar) "
                "select ?, IdTipoReg, IdCampo, Desde, Hasta, Importar from %2 where IdFormato = ?")
                .arg(CamposPropios, CamposEstandar),
            {qlonglong(id), qlonglong(f.IdFmt)});
        Consultas::Ejecutar(
            base, QStringLiteral("delete from %1 where IdFormato = ?").arg(CamposEstandar),
            {qlonglong(f.IdFmt)});
    }
    // The header rows go only after each format's field rows have been copied and removed.
    Consultas::Ejecutar(base,
                        QStringLiteral("delete from %1 where Modificable <> 0").arg(TablaEstandar));
    t.Confirmar();
}

QList<FormatoImpExp> ClsFormatos::Listar(long tipo) {
    return listar(base, QStringLiteral("TipoFmt = ?"), {qlonglong(tipo)});
}

QList<FormatoImpExp> ClsFormatos::ListarTodos() {
    QList<FormatoImpExp> todos = listar(base, QString(), {});
    // A stable sort keeps, within each type, the catalogue-first, IDFmt order that listar
    // produced.
    std::stable_sort(
        todos.begin(), todos.end(),
        [](const FormatoImpExp& a, const FormatoImpExp& b) { return a.TipoFmt < b.TipoFmt; });
    return todos;
}

std::optional<FormatoImpExp> ClsFormatos::Cargar(long idFmt) {
    std::optional<FormatoImpExp> formato;
    // Only the first match is kept, and the catalogue is searched first. Modificable then selects
    // the field table to read.
    for (const FormatoImpExp& f : listar(base, QStringLiteral("IDFmt = ?"), {qlonglong(idFmt)}))
        if (!formato) formato = f;
    if (!formato) return std::nullopt;
    // The inner join returns only fields with a stored position; optional fields come back only
    // when marked for import.
    QSqlQuery q = Consultas::Ejecutar(
        base,
        QStringLiteral(
            "select C.IDCampo, C.idFmt, C.Campo, C.Concepto, C.Tipo, C.longitud, C.Decimales, "
            "C.Opcional, FC.Desde, FC.Hasta, FC.Importar from Importacion_Campos as C "
            "inner join %1 as FC on C.IDCampo = FC.IdCampo and C.idFmt = FC.IdTipoReg "
            "where FC.IdFormato = ? and (C.Opcional = 0 or FC.Importar <> 0) order by C.IDCampo")
            .arg(formato->Modificable ? CamposPropios : CamposEstandar),
        {qlonglong(idFmt)});
    while (q.next()) {
        CampoFormato c;
        c.IdCampo = q.value(0).toLongLong();
        c.IdTipoReg = q.value(1).toLongLong();
        c.Campo = q.value(2).toString();
        c.Concepto = q.value(3).toString();
        c.Tipo = q.value(4).toInt();
        c.Longitud = q.value(5).toInt();
        c.Decimales = q.value(6).toInt();
        c.Opcional = q.value(7).toInt() != 0;
        c.Desde = q.value(8).toInt();
        c.Hasta = q.value(9).toInt();
        // The query only yields required fields or optional ones marked for import, so every field
        // returned is imported.
        c.Importar = true;
        formato->Campos << c;
    }
    return formato;
}

std::optional<FormatoImpExp> ClsFormatos::BuscarPorNombre(long tipo, const QString& nombre) {
    // Names are compared trimmed and without case. The first match in listing order is loaded with
    // its fields.
    for (const FormatoImpExp& f : Listar(tipo))
        if (f.Nombre.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return Cargar(f.IdFmt);
    return std::nullopt;
}

QList<CampoFormato> ClsFormatos::CamposEditor(long idFmt) {
    const std::optional<FormatoImpExp> f = Cargar(idFmt);
    if (!f) return {};
    // The left join, with the format's number inside the join condition, returns every field of
    // the record type even when this format stores no position for it. The missing positions then
    // read as 0.
    QSqlQuery q = Consultas::Ejecutar(
        base,
        QStringLiteral(
            "select C.IDCampo, C.idFmt, C.Campo, C.Concepto, C.Tipo, C.longitud, C.Decimales, "
            "C.Opcional, FC.Desde, FC.Hasta, FC.Importar from Importacion_Campos as C "
            "left join %1 as FC on C.IDCampo = FC.IdCampo and C.idFmt = FC.IdTipoReg "
            "and FC.IdFormato = ? where C.idFmt = ? order by C.IDCampo")
            .arg(f->Modificable ? CamposPropios : CamposEstandar),
        {qlonglong(idFmt), qlonglong(f->TipoFmt)});
    QList<CampoFormato> campos;
    while (q.next()) {
        CampoFormato c;
        c.IdCampo = q.value(0).toLongLong();
        c.IdTipoReg = q.value(1).toLongLong();
        c.Campo = q.value(2).toString();
        c.Concepto = q.value(3).toString();
        c.Tipo = q.value(4).toInt();
        c.Longitud = q.value(5).toInt();
        c.Decimales = q.value(6).toInt();
        c.Opcional = q.value(7).toInt() != 0;
        c.Desde = q.value(8).toInt();
        c.Hasta = q.value(9).toInt();
        // Required fields always count as imported, whatever is stored.
        c.Importar = !c.Opcional || q.value(10).toInt() != 0;
        campos << c;
    }
    return campos;
}

QString ClsFormatos::GuardarFormato(long tipo, const QString& nombreDado, long& idFmt) {
    // Apostrophes are removed and the name is trimmed, so " O'Neil " becomes "ONeil". An idFmt of
    // 0 creates a format; any other number renames that one.
    const QString nombre = depurarNombre(nombreDado);
    if (nombre.isEmpty()) return QStringLiteral("El nombre del formato no es válido.");
    std::optional<FormatoImpExp> actual;
    if (idFmt != 0) {
        actual = Cargar(idFmt);
        if (!actual) return QStringLiteral("El formato no existe.");
        if (!actual->Modificable) return MsgNoModificable;
    }
    // Names must be unique across all types, compared in upper case, ignoring the format being
    // renamed.
    for (const FormatoImpExp& f : ListarTodos())
        if (f.IdFmt != idFmt && f.Nombre.toUpper() == nombre.toUpper())
            return QStringLiteral("El nombre de formato especificado ya se encuentra cargado.");

    Transaccion t(base);
    if (actual) {
        // A rename keeps the format's number and date settings: the user set them on purpose.
        Consultas::Ejecutar(
            base, QStringLiteral("update %1 set Nombre = ? where IDFmt = ?").arg(TablaPropia),
            {nombre, qlonglong(idFmt)});
    } else {
        // A new format starts as a copy of the field positions of the lowest-numbered standard
        // format of its type.
        const QVariant estandar = Consultas::Valor(
            base,
            QStringLiteral(
                "select IDFmt from %1 where TipoFmt = ? and Modificable = 0 order by IDFmt limit 1")
                .arg(TablaEstandar),
            {qlonglong(tipo)});
        if (estandar.isNull())
            return QStringLiteral("No hay un formato estándar para este tipo de registro.");
        const qlonglong mayor = qMax(
            Consultas::Valor(base, QStringLiteral("select max(IDFmt) from %1").arg(TablaEstandar))
                .toLongLong(),
            Consultas::Valor(base, QStringLiteral("select max(IDFmt) from %1").arg(TablaPropia))
                .toLongLong());
        // The new number is above both tables' maxima and never below PrimerIdUsuario. It starts
        // with a comma decimal symbol and dd/mm/yyyy dates, and is handed back through idFmt.
        const qlonglong nuevo = qMax<qlonglong>(mayor, PrimerIdUsuario - 1) + 1;
        Consultas::Ejecutar(
            base,
            QStringLiteral("insert into %1 (%2) values (?, ?, ?, 1, 0, ',', 'dd/mm/yyyy')")
                .arg(TablaPropia, ColumnasFmt),
            {nuevo, nombre, qlonglong(tipo)});
        Consultas::Ejecutar(
            base,
            QStringLiteral(
                "insert into %1 (IdFormato, IdTipoReg, IdCampo, Desde, Hasta, Importar) "
                "select ?, IdTipoReg, IdCampo, Desde, Hasta, Importar from %2 where IdFormato = ?")
                .arg(CamposPropios, CamposEstandar),
            {nuevo, estandar});
        idFmt = nuevo;
    }
    t.Confirmar();
    return {};
}

QString ClsFormatos::Eliminar(long idFmt) {
    const std::optional<FormatoImpExp> f = Cargar(idFmt);
    if (!f) return QStringLiteral("El formato no existe.");
    if (!f->Modificable) return MsgNoEliminable;
    Transaccion t(base);
    // The field positions are deleted before the format's header row.
    Consultas::Ejecutar(base,
                        QStringLiteral("delete from %1 where IdFormato = ?").arg(CamposPropios),
                        {qlonglong(idFmt)});
    Consultas::Ejecutar(base, QStringLiteral("delete from %1 where IDFmt = ?").arg(TablaPropia),
                        {qlonglong(idFmt)});
    t.Confirmar();
    return {};
}

// Only fields marked for import are checked, and the first failure is returned. `fila` gets the
// row; `columna` is 0 for DESDE and 1 for HASTA.
QString ClsFormatos::ValidarCampos(const QList<CampoFormato>& campos, int* fila, int* columna) {
    auto falla = [&](int i, int col, const QString& texto) {
        if (fila) *fila = i;
        if (columna) *columna = col;
        return texto;
    };
    for (int i = 0; i < campos.size(); ++i) {
        const CampoFormato& c = campos.at(i);
        if (!c.Importar) continue;
        if (c.Desde < 0)
            return falla(
                i, 0, QStringLiteral("Valor inválido el campo DESDE del concepto: ") + c.Concepto);
        if (c.Hasta < 0)
            return falla(
                i, 1, QStringLiteral("Valor inválido el campo HASTA del concepto: ") + c.Concepto);
        // A DESDE of 0 passes the first check but fails here, reported on HASTA. For example, 5 to
        // 3 also fails.
        if (c.Desde <= 0 || c.Hasta < c.Desde)
            return falla(
                i, 1,
                QStringLiteral("El campo HASTA es inferior al campo DESDE para el concepto: ") +
                    c.Concepto);
    }
    for (int i = 0; i < campos.size(); ++i) {
        const CampoFormato& a = campos.at(i);
        if (!a.Importar) continue;
        for (int j = i + 1; j < campos.size(); ++j) {
            const CampoFormato& b = campos.at(j);
            if (!b.Importar) continue;
            // Ranges include both ends, so 1–10 and 10–12 overlap while 1–10 and 11–12 do not. The
            // later row is the one reported.
            if (a.Desde <= b.Hasta && b.Desde <= a.Hasta)
                return falla(j, 0,
                             QStringLiteral("Los campos de los conceptos '") + a.Concepto +
                                 QStringLiteral("' y '") + b.Concepto +
                                 QStringLiteral("' se superponen."));
        }
    }
    return {};
}

QString ClsFormatos::GuardarCampos(long idFmt, const QList<CampoFormato>& campos,
                                   const QString& simbDecimal, const QString& fmtFechas) {
    const std::optional<FormatoImpExp> f = Cargar(idFmt);
    if (!f) return QStringLiteral("El formato no existe.");
    if (!f->Modificable) return MsgNoModificable;
    // Checked before the transaction, so invalid positions change nothing.
    const QString error = ValidarCampos(campos);
    if (!error.isEmpty()) return error;
    Transaccion t(base);
    // Every stored position of the format is replaced by the given list.
    Consultas::Ejecutar(base,
                        QStringLiteral("delete from %1 where IdFormato = ?").arg(CamposPropios),
                        {qlonglong(idFmt)});
    for (const CampoFormato& c : campos)
        Consultas::Ejecutar(
            base,
            QStringLiteral("insert into %1 (IdFormato, IdTipoReg, IdCampo, Desde, Hasta, Importar) "
                           "values (?, ?, ?, ?, ?, ?)")
                .arg(CamposPropios),
            {qlonglong(idFmt), qlonglong(c.IdTipoReg), qlonglong(c.IdCampo), c.Desde, c.Hasta,
             c.Importar || !c.Opcional ? 1 : 0});
    // The decimal symbol is stored as "." or ","; the date format is stored as given.
    Consultas::Ejecutar(
        base,
        QStringLiteral("update %1 set SimbDecimal = ?, FmtFechas = ? where IDFmt = ?")
            .arg(TablaPropia),
        {simbDecimal == QLatin1String(".") ? QStringLiteral(".") : QStringLiteral(","), fmtFechas,
         qlonglong(idFmt)});
    t.Confirmar();
    return {};
}
