#include "register/ClsDomicilios.h"

#include "db/ErrorBase.h"
#include "db/Transaccion.h"
#include "db/ValorBase.h"
#include "db/createdb.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <optional>

namespace {
QString texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QString marcadores(qsizetype n) {
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

bool valorFijoMarcado(const QString& v) {
    return v == QLatin1String("1") || v == QLatin1String("-1") ||
           v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
} // namespace

bool ClsDomicilios::EsCajaTexto(int posicion) {
    return posicion >= 2 && posicion <= Posiciones && posicion != PosSinNumero &&
           posicion != PosProvincia && (posicion < PosDueño || posicion > PosDomicilio);
}

void ClsDomicilios::Set_Campo(int posicion, int tipo, const QString& nombreCampo, int longitud,
                              bool visible, bool requerido, const QString& sql,
                              const QString& caption, const QString& valorFijo, bool editable) {
    if (posicion < 1 || posicion > Posiciones) return;
    campos[posicion] = {tipo, nombreCampo, longitud,  visible, requerido,
                        sql,  caption,     valorFijo, editable};
}

CampoDom ClsDomicilios::Get_Campo(int posicion) const {
    if (posicion < 1 || posicion > Posiciones) return {};
    return campos[posicion];
}

QString ClsDomicilios::TablaSql() const {
    if (Db.record(Tabla).isEmpty())
        throw ErrorBase(QStringLiteral("No existe la tabla de domicilios ") + Tabla);
    return createdb::Identificador(Tabla);
}

QString ClsDomicilios::Nombre(const QString& nombre) const {
    // Column names come from the descriptors; only names the table really has reach the SQL.
    const QSqlRecord registro = Db.record(Tabla);
    const int i = nombre.isEmpty() ? -1 : registro.indexOf(nombre);
    if (i < 0)
        throw ErrorBase(QStringLiteral("La tabla ") + Tabla +
                        QStringLiteral(" no tiene la columna ") + nombre);
    return registro.fieldName(i);
}

QString ClsDomicilios::Col(const QString& nombre) const {
    return createdb::Identificador(Nombre(nombre));
}

QString ClsDomicilios::ColPos(int posicion) const {
    return Col(campos[posicion].NombreCampo);
}

SQLCondicion ClsDomicilios::Filtro(bool conReferencia) const {
    SQLCondicion c{QStringLiteral("CUIT = ? and CodDJ = ? and ") + ColPos(PosDueño) +
                       QStringLiteral(" = ?"),
                   {Cuit, qlonglong(CodDJ), qlonglong(Dueño)}};
    if (conReferencia) {
        c.texto += QStringLiteral(" and ") + ColPos(PosReferencia) + QStringLiteral(" = ?");
        c.valores << qlonglong(CodReferencia);
    }
    return c;
}

// The owner's few addresses are found by the owner index and then sorted: "order by +column"
// keeps the engine from walking the address-number index through every address of the agent
// instead, which made each refresh grow with the register.
QString ClsDomicilios::DarDomicilios() const {
    const SQLCondicion f = Filtro(true);
    QSqlQuery q = Consultas::Ejecutar(Db,
                                      QStringLiteral("select Calle, Numero, Localidad from ") +
                                          TablaSql() + QStringLiteral(" where ") + f.texto +
                                          QStringLiteral(" order by +") + ColPos(PosDomicilio),
                                      f.valores);
    QStringList lineas;
    while (q.next())
        lineas << texto(q.value(0)) + QLatin1Char(' ') + texto(q.value(1)) + QStringLiteral(", ") +
                      texto(q.value(2));
    return lineas.join(QStringLiteral("\r\n"));
}

QList<long> ClsDomicilios::CodigosDelDueño() const {
    const SQLCondicion f = Filtro(true);
    const QString dom = ColPos(PosDomicilio);
    QSqlQuery q = Consultas::Ejecutar(Db,
                                      QStringLiteral("select ") + dom + QStringLiteral(" from ") +
                                          TablaSql() + QStringLiteral(" where ") + f.texto +
                                          QStringLiteral(" order by +") + dom,
                                      f.valores);
    QList<long> codigos;
    while (q.next())
        codigos << long(q.value(0).toLongLong());
    return codigos;
}

DomicilioEditado ClsDomicilios::Nuevo() const {
    DomicilioEditado d;
    for (int p = 1; p <= Posiciones; ++p)
        if (EsCajaTexto(p) && campos[p].Visible) d.Textos[p] = campos[p].ValorFijo;
    d.Fiscal = campos[PosTipo].ValorFijo == QLatin1String("1");
    d.SinNumero = valorFijoMarcado(campos[PosSinNumero].ValorFijo);
    d.Provincia = ProvinciaValorDefecto;
    return d;
}

DomicilioEditado ClsDomicilios::Leer(long codDomicilio) const {
    QSqlQuery q = Consultas::Ejecutar(Db,
                                      QStringLiteral("select * from ") + TablaSql() +
                                          QStringLiteral(" where CUIT = ? and CodDJ = ? and ") +
                                          ColPos(PosDomicilio) + QStringLiteral(" = ?"),
                                      {Cuit, qlonglong(CodDJ), qlonglong(codDomicilio)});
    DomicilioEditado d;
    if (!q.next()) {
        // No address: empty fields at their fixed values and no province.
        d = Nuevo();
        d.Provincia.clear();
        return d;
    }
    const QSqlRecord r = q.record();
    d.CodDomicilio = codDomicilio;
    for (int p = 1; p <= Posiciones; ++p)
        if (EsCajaTexto(p) && campos[p].Visible)
            d.Textos[p] = texto(r.value(Nombre(campos[p].NombreCampo)));
    d.Provincia = texto(r.value(QStringLiteral("CodProvincia")));
    d.Fiscal = r.value(QStringLiteral("CodTipoDomicilio")).toLongLong() == 1;
    if (campos[PosSinNumero].Visible && !campos[PosSinNumero].NombreCampo.isEmpty())
        d.SinNumero = ValorBase::LeerLogico(r.value(Nombre(campos[PosSinNumero].NombreCampo)));
    // A fixed type overrides what is stored.
    const QString fijo = campos[PosTipo].ValorFijo;
    if (fijo == QLatin1String("1")) d.Fiscal = true;
    if (fijo == QLatin1String("0")) d.Fiscal = false;
    return d;
}

FallaDomicilio ClsDomicilios::Validar(const DomicilioEditado& d) const {
    for (int p = 1; p <= Posiciones; ++p) {
        const CampoDom& c = campos[p];
        if (EsCajaTexto(p) && c.Visible && c.Requerido && d.Texto(p).trimmed().isEmpty())
            return {QStringLiteral("Debe ingresar el dato ") + c.Caption, p};
    }
    if (campos[PosProvincia].Visible && campos[PosProvincia].Requerido && d.Provincia.isEmpty())
        return {QStringLiteral("Debe ingresar la provincia"), PosProvincia};
    const QString postal = d.Texto(PosCodPostal).trimmed();
    if (campos[PosCodPostal].Visible && !postal.isEmpty() && postal.size() < 4)
        return {QStringLiteral("El código postal debe tener al menos 4 posiciones"), PosCodPostal};
    if (d.Fiscal) {
        // Only one fiscal address per owner.
        const SQLCondicion f = Filtro(true);
        const QVariant otros = Consultas::Valor(
            Db,
            QStringLiteral("select count(*) from ") + TablaSql() + QStringLiteral(" where ") +
                f.texto + QStringLiteral(" and CodTipoDomicilio = 1 and ") + ColPos(PosDomicilio) +
                QStringLiteral(" <> ?"),
            f.valores + QVariantList{qlonglong(d.CodDomicilio)});
        if (otros.toLongLong() > 0)
            return {QStringLiteral("Ya existe un domicilio fiscal. Solo puede haber uno."),
                    PosTipo};
    }
    return {};
}

long ClsDomicilios::Guardar(const DomicilioEditado& d) {
    if (!ObjSistema)
        throw ErrorBase(QStringLiteral("El control de domicilios no está configurado"));
    const QString tabla = TablaSql();
    const QString dom = ColPos(PosDomicilio);

    QStringList columnas{QStringLiteral("CodTipoDomicilio")};
    QVariantList valores{qlonglong(d.Fiscal ? 1 : 0)};
    for (int p = 1; p <= Posiciones; ++p) {
        const CampoDom& c = campos[p];
        if (!EsCajaTexto(p) || !c.Visible) continue;
        columnas << Col(c.NombreCampo);
        const QString t = d.Texto(p).trimmed();
        if (c.Tipo == CampoDom::Numerico)
            valores << QVariant(t.toLongLong()); // an empty or unreadable number is 0
        else
            valores << QVariant(t);
    }
    columnas << QStringLiteral("CodProvincia");
    valores << QVariant(d.Provincia.toLongLong());
    if (campos[PosSinNumero].Visible && !campos[PosSinNumero].NombreCampo.isEmpty()) {
        columnas << ColPos(PosSinNumero);
        valores << ValorBase::Logico(d.SinNumero);
    }

    if (d.CodDomicilio != 0) {
        QStringList asignaciones;
        for (const QString& c : std::as_const(columnas))
            asignaciones << c + QStringLiteral(" = ?");
        Consultas::Ejecutar(
            Db,
            QStringLiteral("update ") + tabla + QStringLiteral(" set ") +
                asignaciones.join(QStringLiteral(", ")) +
                QStringLiteral(" where CUIT = ? and CodDJ = ? and ") + dom + QStringLiteral(" = ?"),
            valores + QVariantList{Cuit, qlonglong(CodDJ), qlonglong(d.CodDomicilio)});
        return d.CodDomicilio;
    }

    const long codigo = ObjSistema->DevolverMaximo(Tabla, campos[PosDomicilio].NombreCampo);
    QStringList todas{QStringLiteral("CUIT"), QStringLiteral("CodDJ"), ColPos(PosDueño),
                      ColPos(PosReferencia), dom};
    todas << columnas;
    const QVariantList claves{Cuit, qlonglong(CodDJ), qlonglong(Dueño), qlonglong(CodReferencia),
                              qlonglong(codigo)};
    Consultas::Ejecutar(Db,
                        QStringLiteral("insert into ") + tabla + QStringLiteral(" (") +
                            todas.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                            marcadores(todas.size()) + QStringLiteral(")"),
                        claves + valores);
    return codigo;
}

namespace {
// The note of a pending copy in Config: CodConfig "CopiaDomicilios" + owner kind + "-" + agent
// (one per agent and kind, as the copies are), Valor1 the agent, Valor2 the declaration, Valor3
// the owner. Fixed names of the catalogue's tables.
QString ClaveCopia(long dueño, const QString& cuit) {
    return QStringLiteral("CopiaDomicilios%1-%2").arg(dueño).arg(cuit);
}

// The owner kinds that have a scratch copy (CodDJ = -kind).
constexpr long DueñosConCopia[] = {2, 3};

const QString ColDueño = createdb::Identificador(QStringLiteral("CodDueño"));

// Undoes a copy of `dueño` of the agent left pending: the owner's real rows go back to the copy,
// or, when no note says whose copy it is, the copy is dropped and the real rows stand. Then rows
// left under the provisional owner code are discarded. Runs inside the caller's transaction.
void Deshacer(const QSqlDatabase& db, const QString& cuit, long dueño,
              std::optional<long> soloDJ = std::nullopt) {
    QSqlQuery nota = Consultas::Ejecutar(
        db, QStringLiteral("select Valor1, Valor2, Valor3 from Config where CodConfig = ?"),
        {ClaveCopia(dueño, cuit)});
    if (nota.next() && nota.value(0).toString() == cuit) {
        const qlonglong codDJ = nota.value(1).toLongLong();
        const qlonglong referencia = nota.value(2).toLongLong();
        Consultas::Ejecutar(
            db,
            QStringLiteral("delete from Domicilios where CUIT = ? and CodDJ = ? and ") + ColDueño +
                QStringLiteral(" = ? and CodReferencia = ?"),
            {cuit, codDJ, qlonglong(dueño), referencia});
        Consultas::Ejecutar(db,
                            QStringLiteral("update Domicilios set CodDJ = ? where CUIT = ? and "
                                           "CodDJ = ? and ") +
                                ColDueño + QStringLiteral(" = ?"),
                            {codDJ, cuit, qlonglong(-dueño), qlonglong(dueño)});
    }
    nota.finish();
    // A copy no note claims cannot be put back: its rows are dropped, the real rows stand.
    Consultas::Ejecutar(db, QStringLiteral("delete from Domicilios where CUIT = ? and CodDJ = ?"),
                        {cuit, qlonglong(-dueño)});
    Consultas::Ejecutar(db, QStringLiteral("delete from Config where CodConfig = ? and Valor1 = ?"),
                        {ClaveCopia(dueño, cuit), cuit});
    // With the declaration given, the delete goes by the owner index and costs nothing on a big
    // register; the start-up recovery looks in every declaration once.
    const QString deDJ = soloDJ ? QStringLiteral(" and CodDJ = ?") : QString();
    QVariantList valores{cuit, qlonglong(dueño), qlonglong(ClsDomicilios::ReferenciaNueva)};
    if (soloDJ) valores.insert(1, qlonglong(*soloDJ));
    Consultas::Ejecutar(db,
                        QStringLiteral("delete from Domicilios where CUIT = ?") + deDJ +
                            QStringLiteral(" and ") + ColDueño +
                            QStringLiteral(" = ? and CodReferencia = ?"),
                        valores);
}
} // namespace

void ClsDomicilios::RecuperarEdicionesInterrumpidas(const QSqlDatabase& db, const QString& cuit) {
    if (db.record(QStringLiteral("Domicilios")).isEmpty() ||
        db.record(QStringLiteral("Config")).isEmpty())
        return; // a database without addresses has nothing to recover
    Transaccion t(db);
    for (const long dueño : DueñosConCopia)
        Deshacer(db, cuit, dueño);
    t.Confirmar();
}

void ClsDomicilios::DescartarProvisionales() {
    if (copiaPendiente) return; // an edit of this control holds them
    const SQLCondicion f = Filtro(false);
    Consultas::Ejecutar(Db,
                        QStringLiteral("delete from ") + TablaSql() + QStringLiteral(" where ") +
                            f.texto + QStringLiteral(" and ") + ColPos(PosReferencia) +
                            QStringLiteral(" = ?"),
                        f.valores + QVariantList{qlonglong(ReferenciaNueva)});
}

void ClsDomicilios::TomarCopia() {
    if (!Inicio) return;
    if (copiaPendiente) {
        // The owner edit that took it has not ended: its copy is the state to go back to.
        Inicio = false;
        return;
    }
    const QString tabla = TablaSql();
    const SQLCondicion f = Filtro(true);
    QStringList destino;
    QStringList origen;
    const QSqlRecord registro = Db.record(Tabla);
    for (int i = 0; i < registro.count(); ++i) {
        const QString c = createdb::Identificador(registro.fieldName(i));
        destino << c;
        origen << (registro.fieldName(i).compare(QLatin1String("CodDJ"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("?")
                       : c);
    }

    Transaccion t(Db);
    // Left by an edit that never ended: undone as its Cancel would have, never adopted.
    Deshacer(Db, Cuit, Dueño, CodDJ);
    // Only the edited owner's addresses: the cost does not grow with the register.
    Consultas::Ejecutar(Db,
                        QStringLiteral("insert into ") + tabla + QStringLiteral(" (") +
                            destino.join(QStringLiteral(", ")) + QStringLiteral(") select ") +
                            origen.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabla +
                            QStringLiteral(" where ") + f.texto,
                        QVariantList{qlonglong(CodigoCopia())} + f.valores);
    Consultas::Ejecutar(
        Db,
        QStringLiteral("insert into Config (CodConfig, Valor1, Valor2, Valor3) "
                       "values (?, ?, ?, ?)"),
        {ClaveCopia(Dueño, Cuit), Cuit, QString::number(CodDJ), QString::number(CodReferencia)});
    t.Confirmar();
    copiaPendiente = true;
    referenciaCopia = CodReferencia;
    Inicio = false;
}

void ClsDomicilios::Nuevo_Update(long codigo) {
    if (!copiaPendiente) {
        // No window was opened in this edit: whatever sits under the provisional code is not
        // this owner's.
        DescartarProvisionales();
        if (CodReferencia == ReferenciaNueva) CodReferencia = codigo;
        return;
    }
    // Runs inside the owner's own transaction. Without one, the order still keeps a kill
    // harmless: the note is moved first, so a recovery never adopts nor loses the rows.
    const SQLCondicion f = Filtro(false);
    const QString ref = ColPos(PosReferencia);
    Consultas::Ejecutar(
        Db,
        QStringLiteral("update Config set Valor3 = ? where CodConfig = ? and "
                       "Valor3 = ?"),
        {QString::number(codigo), ClaveCopia(Dueño, Cuit), QString::number(ReferenciaNueva)});
    Consultas::Ejecutar(Db,
                        QStringLiteral("update ") + TablaSql() + QStringLiteral(" set ") + ref +
                            QStringLiteral(" = ? where ") + f.texto + QStringLiteral(" and ") +
                            ref + QStringLiteral(" = ?"),
                        QVariantList{qlonglong(codigo)} + f.valores +
                            QVariantList{qlonglong(ReferenciaNueva)});
    if (referenciaCopia == ReferenciaNueva) referenciaCopia = codigo;
    if (CodReferencia == ReferenciaNueva) CodReferencia = codigo;
}

void ClsDomicilios::CommitearCopia() {
    // Runs inside the owner's own transaction. The note goes first: a copy without its note is
    // dropped by a recovery, which is what committing means.
    Consultas::Ejecutar(Db, QStringLiteral("delete from Config where CodConfig = ?"),
                        {ClaveCopia(Dueño, Cuit)});
    Consultas::Ejecutar(Db,
                        QStringLiteral("delete from ") + TablaSql() +
                            QStringLiteral(" where CUIT = ? and CodDJ = ?"),
                        {Cuit, qlonglong(CodigoCopia())});
    copiaPendiente = false;
    Inicio = true;
}

void ClsDomicilios::RestaurarCopiaPendiente() {
    copiaPendiente = true;
    // The rollback also gave the rows and the note back their provisional owner code.
    const QVariant referencia = Consultas::Valor(
        Db, QStringLiteral("select Valor3 from Config where CodConfig = ? and Valor1 = ?"),
        {ClaveCopia(Dueño, Cuit), Cuit});
    if (!referencia.isNull()) referenciaCopia = referencia.toLongLong();
}

void ClsDomicilios::ResetearCopia() {
    // Without a copy there is nothing to go back to; deleting would lose every address.
    if (!copiaPendiente) return;
    const QString tabla = TablaSql();
    const SQLCondicion f = Filtro(false);
    const QString ref = ColPos(PosReferencia);
    Transaccion t(Db);
    // Only the owner the copy was taken of: the other owners' rows were never touched.
    Consultas::Ejecutar(Db,
                        QStringLiteral("delete from ") + tabla + QStringLiteral(" where ") +
                            f.texto + QStringLiteral(" and ") + ref + QStringLiteral(" = ?"),
                        f.valores + QVariantList{qlonglong(referenciaCopia)});
    Consultas::Ejecutar(Db,
                        QStringLiteral("update ") + tabla +
                            QStringLiteral(" set CodDJ = ? where CUIT = ? and CodDJ = ? and ") +
                            ColPos(PosDueño) + QStringLiteral(" = ?"),
                        {qlonglong(CodDJ), Cuit, qlonglong(CodigoCopia()), qlonglong(Dueño)});
    Consultas::Ejecutar(Db, QStringLiteral("delete from Config where CodConfig = ?"),
                        {ClaveCopia(Dueño, Cuit)});
    t.Confirmar();
    copiaPendiente = false;
    Inicio = true;
}
