/*
 * Holds the rules of the declarations list: the grid query, the checks and creation of a new
 * declaration, copying the current one, deleting declarations or tree items, and a listing with
 * line counts. Validators return a FallaValidacion holding a message and the name of the control
 * to focus, or an empty one when everything passes. Creation and copying take a fresh code from
 * DevolverMaximo and let ClsOperDJ copy the rows. ExisteDuplicado is the shared uniqueness test by
 * agent, year, month, sequence and kind.
 */
#include "declarations/ReglasDDJJ.h"

#include "common/Reloj.h"
#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "db/Transaccion.h"
#include "db/ValorBase.h"
#include "db/createdb.h"
#include "declarations/ClsOperDJ.h"
#include "declarations/SecuenciasDJ.h"
#include "shell/ClsArbol.h"
#include "shell/ClsSistema.h"
#include "shell/Inicial.h"

#include <QSqlQuery>

namespace {
const QString MsgSecuenciaCopia =
    QStringLiteral("Debe ingresar la secuencia de la Declaración Jurada.");

// Year and month of a period text: a text shorter than six characters is a year alone.
void PartesPeriodo(const QString& periodo, long& año, long& mes) {
    // "2004" gives year 2004 and month 0, and "200403" gives 2004 and 3. A text of six or more
    // characters always takes its first four and last two characters.
    if (periodo.size() < 6) {
        año = periodo.toLong();
        mes = 0;
        return;
    }
    año = periodo.left(4).toLong();
    mes = periodo.right(2).toLong();
}
} // namespace

// The codes are the values d.Concepto carries, and they are stored as TipoDJ; the grid shows 1 as
// Retencion and anything else as Percepcion.
QList<QPair<QString, QString>> ReglasDDJJ::ListaConcepto() {
    return {{QStringLiteral("1"), QStringLiteral("DJ de Retención")},
            {QStringLiteral("2"), QStringLiteral("DJ de Percepción")}};
}

QString ReglasDDJJ::SqlGrilla() const {
    // The period column zero-pads the month, so year 2004 month 3 reads "2004-03". The single ? is
    // bound by ValoresGrilla.
    return QStringLiteral(
        "select dj.CodDJ,"
        " (dj.\"Año\" || '-' || printf('%02d', dj.mes)) as periodo,"
        " case when dj.Secuencia = 0 then 'Original' else 'Rectif. ' || dj.Secuencia end as sec,"
        " case when dj.TipoDJ = 1 then 'Retencion' else 'Percepcion' end as descripcion,"
        " dj.Secuencia"
        " from DJDatos dj where dj.CUIT = ? order by dj.CodDJ");
}

QVariantList ReglasDDJJ::ValoresGrilla() const {
    return {sistema.Cuit()};
}

bool ReglasDDJJ::ExisteDuplicado(long año, long mes, long secuencia, long tipo) const {
    // The values are bound as mes then año to follow the placeholder order in the query, not the
    // order of the parameters.
    return Consultas::Valor(sistema.Base(),
                            QStringLiteral("select count(*) from DJDatos where CUIT = ? and "
                                           "mes = ? and \"Año\" = ? and Secuencia = ? and "
                                           "TipoDJ = ?"),
                            {sistema.Cuit(), qlonglong(mes), qlonglong(año), qlonglong(secuencia),
                             qlonglong(tipo)})
               .toLongLong() > 0;
}

FallaValidacion ReglasDDJJ::ValidarNueva(const DatosNuevaDJ& d) const {
    const QString periodo = d.Periodo.trimmed();
    if (periodo.isEmpty())
        return {QStringLiteral("Debe ingresar el período de la declaración jurada"),
                QStringLiteral("TxtPeriodo")};
    const QString msgSecuencia =
        QStringLiteral("Debe ingresar la secuencia de la declaración jurada");
    // Checks run in order and the first failure is returned, so each Accept flags only one
    // control.
    if (d.CodigoSecuencia.isEmpty()) return {msgSecuencia, QStringLiteral("CboSecuencia")};
    // "Rectificativa" with no number would silently be stored as an original.
    if (!SecuenciasDJ::Secuencia(d.CodigoSecuencia, d.NroSecuencia))
        return {msgSecuencia, QStringLiteral("TxtSecuencia")};
    if (d.Concepto.isEmpty())
        return {QStringLiteral("Debe ingresar el concepto de la declaración jurada"),
                QStringLiteral("CboConcepto")};

    // The agent kind is read again from the live register at every Accept.
    const long tipoAgente =
        Consultas::Valor(sistema.Base(),
                         QStringLiteral("select CodTipoAgente from EmpGenerales where ") +
                             sistema.SQLFiltroDJCero().texto,
                         sistema.SQLFiltroDJCero().valores)
            .toLongLong();
    // Agent kind 3 counts as both retention and perception; a kind other than 1, 2 or 3 allows
    // neither.
    const bool esRetencion = tipoAgente == 1 || tipoAgente == 3;
    const bool esPercepcion = tipoAgente == 2 || tipoAgente == 3;
    const QString concepto = QStringLiteral("CboConcepto");
    if (d.Concepto == QLatin1String("1") && !esRetencion)
        return {QStringLiteral("Para ingresar una DJ de Retención debe estar registrado como "
                               "Agente de Retención en Datos Generales"),
                concepto};
    if (d.Concepto == QLatin1String("2") && !esPercepcion)
        return {QStringLiteral("Para ingresar una DJ de Percepción debe estar registrado como "
                               "Agente de Percepción en Datos Generales"),
                concepto};
    // Periods are compared as text, which matches numeric order for six-digit YYYYMM texts.
    // "200402" sorts below "200403", so it is rejected for a retention declaration.
    if (d.Concepto == QLatin1String("1") && periodo < QLatin1String("200403"))
        return {QStringLiteral("El período no puede ser anterior al 03-2004"), concepto};
    if (d.Concepto == QLatin1String("2") && periodo < QLatin1String("200408"))
        return {QStringLiteral("El período no puede ser anterior al 08-2004"), concepto};
    const QDate hoy = Reloj::Hoy();
    // The upper bound is the current period from DarPeriodo. The message pads the month to two
    // digits, and the literal's trailing blank plus the added one put two blanks before the year.
    if (periodo > ClsSistema::DarPeriodo(hoy))
        // The year keeps the blank the numeric-to-text conversion puts before it.
        return {QStringLiteral("El período no puede ser mayor al ") + QLatin1Char(' ') +
                    QString::number(hoy.year()) + QLatin1Char('-') +
                    QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')),
                concepto};
    long año = 0;
    long mes = 0;
    PartesPeriodo(periodo, año, mes);
    // The optional is known to hold a value because the same call passed the check above. The
    // concept code doubles as TipoDJ.
    if (ExisteDuplicado(año, mes, *SecuenciasDJ::Secuencia(d.CodigoSecuencia, d.NroSecuencia),
                        d.Concepto.toLong()))
        return {QStringLiteral("La declaración jurada que intenta agregar ya existe"),
                QStringLiteral("TxtPeriodo")};
    return {};
}

long ReglasDDJJ::CrearNueva(const DatosNuevaDJ& d) {
    const QSqlDatabase& db = sistema.Base();
    long año = 0;
    long mes = 0;
    PartesPeriodo(d.Periodo.trimmed(), año, mes);
    // Code allocation, the copy of the live register and the DJDatos insert run inside one
    // transaction; an exception before Confirmar skips it.
    Transaccion transaccion(db);
    const long codigo = sistema.DevolverMaximo(QStringLiteral("DJDatos"), QStringLiteral("CodDJ"));
    // The declaration starts with its own copy of the live register.
    ClsOperDJ::CopiarFilas(db, 0, codigo, sistema.Cuit());
    // No validation runs here. Year and month come from PartesPeriodo, an unparsable sequence is
    // stored as 0 through value_or, and SinMovimiento starts at 0.
    Consultas::Ejecutar(
        db,
        QStringLiteral("insert into DJDatos (CUIT, CodDJ, \"Año\", mes, TipoDJ, "
                       "Secuencia, FCreacion, SinMovimiento) values (?, ?, ?, ?, "
                       "?, ?, ?, 0)"),
        {sistema.Cuit(), qlonglong(codigo), qlonglong(año), qlonglong(mes), d.Concepto.toLongLong(),
         qlonglong(SecuenciasDJ::Secuencia(d.CodigoSecuencia, d.NroSecuencia).value_or(0)),
         ValorBase::FechaHora(Reloj::Ahora())});
    transaccion.Confirmar();
    return codigo;
}

long ReglasDDJJ::SecuenciaCopia(int entrada, const QString& numero) {
    // An entry below EntradaOtraCopia is itself the sequence number. EntradaOtraCopia reads the
    // typed number instead, so " 5 " gives 5 and text that is not a number gives 0.
    return entrada == EntradaOtraCopia ? numero.trimmed().toLong() : entrada;
}

FallaValidacion ReglasDDJJ::ValidarCopia(int entrada, const QString& numero) const {
    if (entrada < 0 || entrada > EntradaOtraCopia)
        return {MsgSecuenciaCopia, QStringLiteral("lstSecuencia")};
    // As for a new declaration: a typed 0 would be a second original, not a rectification.
    if (entrada == EntradaOtraCopia && SecuenciaCopia(entrada, numero) <= 0)
        return {MsgSecuenciaCopia, QStringLiteral("txtNroRectificativa")};
    // The duplicate test uses the current declaration's year, month and kind together with the
    // requested sequence.
    if (ExisteDuplicado(sistema.AñoDJ, sistema.MesDJ, SecuenciaCopia(entrada, numero),
                        sistema.TipoDJ))
        return {QStringLiteral("La declaración jurada que intenta agregar ya existe."),
                QStringLiteral("lstSecuencia")};
    return {};
}

long ReglasDDJJ::CopiarActual(long secuencia) {
    // The target code is taken from DevolverMaximo before the copy. CopiarDJ gets the current
    // code, that target, the agent, the database and the sequence.
    const long hasta = sistema.DevolverMaximo(QStringLiteral("DJDatos"), QStringLiteral("CodDJ"));
    ClsOperDJ::CopiarDJ(sistema.CodDJ, hasta, sistema.Cuit(), sistema.Base(), secuencia);
    return hasta;
}

void ReglasDDJJ::Eliminar(long codDJ) {
    ClsOperDJ::EliminarDJTablas(sistema.Base(), codDJ, sistema.Cuit());
}

bool ReglasDDJJ::EliminarItem(ClsArbol& arbol, const QList<long>& claves,
                              const QString& periodoFila, const QString& secuenciaFila) {
    // The selection, the protected company and signer nodes, pending partial payments and the
    // user's confirmation are checked in that order. The error paths return whatever
    // Mensaje().Error returns.
    if (claves.isEmpty())
        return sistema.Mensaje().Error(
            QStringLiteral("Debe seleccionar un item de la declaración jurada (") +
            QStringLiteral("Periodo: ") + periodoFila + QStringLiteral(" Secuencia: ") +
            secuenciaFila + QStringLiteral(")"));
    const long codigo = claves.first();
    if (codigo == ClsArbol::NodoDatosEmpresa || codigo == ClsArbol::NodoFirmante)
        return sistema.Mensaje().Error(
            QStringLiteral("No se puede eliminar el dato de la empresa"));
    if (Inicial::TienePagosParciales(sistema)) return false;
    if (!sistema.Mensaje().Acepta(QStringLiteral("¿Confirma eliminación del Item seleccionado?")))
        return false;
    arbol.Arbol_EliminarItem(codigo);
    return true;
}

bool ReglasDDJJ::Existe(long codDJ) const {
    return Consultas::Valor(sistema.Base(),
                            QStringLiteral("select count(*) from DJDatos where CUIT = ? and "
                                           "CodDJ = ?"),
                            {sistema.Cuit(), qlonglong(codDJ)})
               .toLongLong() > 0;
}

QList<FilaDJ> ReglasDDJJ::Lista() const {
    QStringList cuentas;
    // Each printable table adds a correlated count of this declaration's rows. With two tables,
    // the sixth column is "(select count(*) from A x where ...) + (select count(*) from B x where
    // ...)", the total of the declaration's lines.
    for (const QString& tabla : createdb::TablasImpresion)
        cuentas << QStringLiteral("(select count(*) from %1 x where x.CUIT = d.CUIT and "
                                  "x.CodDJ = d.CodDJ)")
                       .arg(createdb::Identificador(tabla));
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select d.CodDJ, d.\"Año\", d.mes, d.Secuencia, d.TipoDJ, ") +
            cuentas.join(QStringLiteral(" + ")) +
            QStringLiteral(" from DJDatos d where d.CUIT = ? order by d.CodDJ"),
        {sistema.Cuit()});
    QList<FilaDJ> filas;
    // Values are read by position: code, year, month, sequence, kind, then the summed count.
    while (q.next())
        filas.append({long(q.value(0).toLongLong()), long(q.value(1).toLongLong()),
                      long(q.value(2).toLongLong()), long(q.value(3).toLongLong()),
                      long(q.value(4).toLongLong()), long(q.value(5).toLongLong())});
    return filas;
}
