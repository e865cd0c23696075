/*
 * Holds the session state that the other classes share: the current declaration's CodDJ, period,
 * type and agent data. It answers queries scoped to this CUIT. SQLFiltro binds the CUIT and the
 * current CodDJ, so CargarDJDesdeCodDJ must run after CodDJ changes to keep the period, TipoDJ and
 * agent flags in step. It also builds period strings, validates registration numbers and stores
 * per-screen visibility in Config.
 */
#include "shell/ClsSistema.h"

#include "common/ClsGenValid.h"
#include "db/ErrorBase.h"
#include "shell/ClsZaho.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {
// Table and column names are never values: they come from the program's own lists, and are
// refused unless they are plain identifiers, so nothing can be spliced into the statement.
void exigirIdentificador(const QString& nombre) {
    // The first character must be a letter, underscore or ñ, followed by letters, digits,
    // underscores or ñ. Spaces, quotes and dots fail.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_ñÑ][A-Za-z0-9_ñÑ]*$"));
    if (!identificador.match(nombre).hasMatch())
        throw ErrorBase(QStringLiteral("Nombre de tabla o campo no válido: ") + nombre);
}

bool soloDigitos(const QString& t) {
    // Empty text does not count as digits, so an empty number fails the numeric check.
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString periodo(long año, long mes) {
    // Year, then month padded to two digits: year 2005 with month 3 gives "200503".
    return QStringLiteral("%1%2").arg(año).arg(mes, 2, 10, QLatin1Char('0'));
}
} // namespace

ClsSistema::ClsSistema(const ClsZaho& zaho, QSqlDatabase& base, clsMsgBox& mensaje)
    : zaho(zaho), base(base), mensaje(mensaje) {}

const QString& ClsSistema::Cuit() const {
    return zaho.Cuit;
}

SQLCondicion ClsSistema::SQLFiltro() const {
    // Two placeholders, with values in the same order; CodDJ 0 selects the live register.
    return {QStringLiteral("CUIT = ? and CodDJ = ?"), {Cuit(), qlonglong(CodDJ)}};
}

SQLCondicion ClsSistema::SQLFiltroDJCero() const {
    return {QStringLiteral("CUIT = ? and CodDJ = 0"), {Cuit()}};
}

QString ClsSistema::DarPeriodoDJ() const {
    return periodo(AñoDJ, MesDJ);
}

QString ClsSistema::DarPeriodo(const QDate& fecha) {
    return periodo(fecha.year(), fecha.month());
}

QString ClsSistema::DarPeriodoDJSig(const QString& periodoDado) const {
    long año = AñoDJ;
    long mes = MesDJ;
    if (!periodoDado.isEmpty()) {
        // A given period must be exactly six digits, otherwise "" is returned. An empty one uses
        // the current declaration's year and month.
        if (periodoDado.size() != 6 || !soloDigitos(periodoDado)) return QString();
        año = periodoDado.left(4).toLong();
        mes = periodoDado.right(2).toLong();
    }
    // December rolls over: "200512" gives "200601", while "200503" gives "200504".
    return mes == 12 ? periodo(año + 1, 1) : periodo(año, mes + 1);
}

bool ClsSistema::EstaEnPeriodo(const QDateTime& fecha) const {
    // The whole last day belongs to the month, whatever the time of day.
    const QDate primero(AñoDJ, MesDJ, 1);
    // An invalid year or month, such as month 0, makes every date fall outside the period.
    if (!primero.isValid() || !fecha.isValid()) return false;
    const QDate dia = fecha.date();
    // Comparing dates rather than times keeps the whole last day inside the period.
    return dia >= primero && dia <= primero.addMonths(1).addDays(-1);
}

long ClsSistema::DevolverMaximo(const QString& tabla, const QString& campo) const {
    exigirIdentificador(tabla);
    exigirIdentificador(campo);
    const QVariant maximo = Consultas::Valor(
        base, QStringLiteral("select max(%1) from %2 where CUIT = ?").arg(campo, tabla), {Cuit()});
    // No rows for this CUIT gives 1; a maximum of 7 gives 8.
    return maximo.isNull() ? 1 : static_cast<long>(maximo.toLongLong()) + 1;
}

void ClsSistema::CargarDJDesdeCodDJ() {
    const SQLCondicion filtro = SQLFiltro();
    // CodDJ 0 is the live register: no declaration row is read, and the period and type keep their
    // earlier values.
    if (CodDJ != 0) {
        QSqlQuery q = Consultas::Ejecutar(
            base,
            QStringLiteral("select Año, mes, Secuencia, TipoDJ from DJDatos where ") + filtro.texto,
            filtro.valores);
        // A missing declaration throws before anything is changed.
        if (!q.next())
            throw ErrorBase(QStringLiteral("No existe la declaración jurada %1").arg(CodDJ));
        AñoDJ = q.value(0).toLongLong();
        MesDJ = q.value(1).toLongLong();
        SecDJ = q.value(2).toLongLong();
        TipoDJ = q.value(3).toLongLong();
    }
    QSqlQuery q = Consultas::Ejecutar(
        base,
        QStringLiteral("select CodTipoAgente, NroInscripcionRetencion, NroInscripcionPercepcion "
                       "from EmpGenerales where ") +
            filtro.texto,
        filtro.valores);
    // Without a company row the agent flags and numbers keep their earlier values.
    if (!q.next()) return;
    const long tipoAgente = q.value(0).toLongLong();
    // Agent type 3 sets both flags, 1 sets only retention and 2 only perception; any other value
    // clears both.
    EsRetencion = tipoAgente == 1 || tipoAgente == 3;
    EsPercepcion = tipoAgente == 2 || tipoAgente == 3;
    NroInscRet = q.value(1).toString();
    NroInscPer = q.value(2).toString();
}

QString ClsSistema::ValidarNroInscripcion(const QString& cadena, long tipoValid) {
    // Kinds 1 and 2 need nine digits, kind 3 seven or eight, and kind 4 ten with its own check;
    // other kinds are checked only for digits. The first failing rule's message is returned, or ""
    // when all pass.
    const bool esAgente = tipoValid == 1 || tipoValid == 2;
    const qsizetype largo = cadena.size();
    if (!soloDigitos(cadena)) return QStringLiteral("El número de inscripción debe ser numérico");
    if (esAgente && largo != 9)
        return QStringLiteral("El número de inscripción debe tener 9 posiciones");
    if (tipoValid == 3 && largo != 8 && largo != 7)
        return QStringLiteral("El número de inscripción debe tener 8 posiciones");
    if (tipoValid == 4) {
        if (largo != 10)
            return QStringLiteral("El número de inscripción de convenio debe tener 10 posiciones");
        const int jurisdiccion = cadena.left(3).toInt();
        if (jurisdiccion < 901 || jurisdiccion > 924)
            return QStringLiteral("El número de inscripción de convenio debe empezar por 901-924");
        // The check digit is computed over digits 4 to 9 and compared with the tenth digit.
        if (DigitoConvenio(cadena.mid(3, 6)) != cadena.at(9).digitValue())
            return QStringLiteral("El número de convenio no cumple con el dígito verificador");
    }
    if (tipoValid == 2 && !cadena.startsWith(QLatin1String("107")))
        return QStringLiteral(
            "El número de inscripción de Agente de Percepción debe comenzar por '107'");
    if (tipoValid == 1) {
        if (!cadena.startsWith(QLatin1Char('2')))
            return QStringLiteral(
                "El número de inscripción de Agente de Retención debe comenzar por '2'");
        const int posiciones = cadena.mid(1, 2).toInt();
        // The second and third digits read as a number: 01 to 06, 08 and 09 pass.
        if (!((posiciones >= 1 && posiciones <= 6) || posiciones == 8 || posiciones == 9))
            return QStringLiteral(
                "Las posiciones 2 y 3 deben estar comprendidas entre 01-06 y 08-09");
    }
    if (esAgente || tipoValid == 3) {
        const QString pesos = esAgente ? QStringLiteral("98765432") : QStringLiteral("8765432");
        if (!ClsGenValid(cadena).VerifModulo11(pesos, QStringLiteral("01")))
            return QStringLiteral("El número de inscripción no cumple con el dígito verificador");
    }
    // A valid number is stored only for kinds 1 and 2, and only after every rule has passed.
    if (tipoValid == 1) NroInscRet = cadena;
    if (tipoValid == 2) NroInscPer = cadena;
    return QString();
}

int ClsSistema::DigitoConvenio(const QString& seisDigitos) {
    static const QString pesos = QStringLiteral("139713");
    int suma = 0;
    // For "123456" the sum is 1·1+2·3+3·9+4·7+5·1+6·3 = 85; 85 % 11 is 8, so the digit is 3.
    for (qsizetype i = 0; i < pesos.size() && i < seisDigitos.size(); ++i)
        suma += seisDigitos.at(i).digitValue() * pesos.at(i).digitValue();
    const int d = 11 - suma % 11;
    // Remainder 0 would give 11, which maps to 1; remainder 1 gives 10, which maps to 0.
    if (d == 11) return 1;
    if (d == 10) return 0;
    return d;
}

bool ClsSistema::MostrarPantalla(const QString& nombrePantalla) const {
    QSqlQuery q = Consultas::Ejecutar(
        base, QStringLiteral("select Valor1 from Config where CodConfig = ?"), {nombrePantalla});
    // A screen with no Config row is shown; only the value "0" hides it.
    if (!q.next()) return true;
    return q.value(0).toString() != QLatin1String("0");
}

void ClsSistema::MostrarPantalla(const QString& nombrePantalla, bool mostrar) {
    const QString valor = mostrar ? QStringLiteral("1") : QStringLiteral("0");
    const QVariant filas = Consultas::Valor(
        base, QStringLiteral("select count(*) from Config where CodConfig = ?"), {nombrePantalla});
    // Inserts only when no row exists, so repeated calls never add a second row.
    if (filas.toLongLong() > 0)
        Consultas::Ejecutar(base,
                            QStringLiteral("update Config set Valor1 = ? where CodConfig = ?"),
                            {valor, nombrePantalla});
    else
        Consultas::Ejecutar(base,
                            QStringLiteral("insert into Config (CodConfig, Valor1) values (?, ?)"),
                            {nombrePantalla, valor});
}
