/*
 * Copies a query's rows into memory and searches them by columns sorted ascending. Cargar and
 * CargarFijo reset every piece of state. BuscarDatos resets the window Desde..Hasta to all rows,
 * then for each operator/value pair Paso binary-searches a starting row. BuscarRango then narrows
 * the window to the run of matching rows around it. Fields reads row Pos, or gives type defaults
 * after a failed search. Comparar is the one ordering used by both searching and matching.
 */
#include "db/ClsIter.h"

#include "common/TipoValor.h"
#include "db/Consultas.h"
#include "db/ValorBase.h"

#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// A Boolean is compared as the 0/1 the database stores for it.
bool esNumero(const QVariant& v) {
    // Booleans count as numbers here.
    return TipoValor::EsNumero(v) || TipoValor::EsLogico(v);
}

bool esEntero(const QVariant& v) {
    return TipoValor::EsEntero(v) || TipoValor::EsLogico(v);
}

// A date or a text that reads as one: ISO as stored in the database, or day/month/year.
std::optional<QDateTime> comoFecha(const QVariant& v) {
    // A bare date becomes midnight, so it equals a date-time at 00:00.
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (!TipoValor::EsTexto(v)) return std::nullopt;
    const QString t = v.toString().trimmed();
    QDateTime f = ValorBase::LeerFechaHora(t);
    if (!f.isValid()) {
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (d.isValid()) f = QDateTime(d, QTime(0, 0));
    }
    if (!f.isValid()) return std::nullopt;
    return f;
}

std::optional<double> comoNumero(const QVariant& v) {
    if (esNumero(v)) return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

// Only operator< is used, so the template also serves QDateTime.
template <typename T> int signo(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

QVariant defectoDeTipo(const QMetaType& tipo) {
    if (TipoValor::EsNumero(tipo) || TipoValor::EsLogico(tipo)) return QVariant(0);
    if (TipoValor::EsFecha(tipo) || tipo.id() == QMetaType::QTime) return QVariant();
    return QVariant(QString());
}
} // namespace

std::optional<int> ClsIter::Comparar(const QVariant& celda, const QVariant& valor) {
    // A null on either side compares as nothing, so a null cell matches no operator, not even "=".
    if (!celda.isValid() || celda.isNull() || !valor.isValid() || valor.isNull())
        return std::nullopt;
    if (esNumero(celda) && esNumero(valor)) {
        // Whole numbers are compared as long long so that large values are not rounded through
        // double.
        if (esEntero(celda) && esEntero(valor))
            return signo(celda.toLongLong(), valor.toLongLong());
        return signo(celda.toDouble(), valor.toDouble());
    }
    // A date on either side requires both to read as dates; a text that does not parse gives
    // nothing.
    if (TipoValor::EsFecha(celda) || TipoValor::EsFecha(valor)) {
        const auto a = comoFecha(celda);
        const auto b = comoFecha(valor);
        if (!a || !b) return std::nullopt;
        return signo(*a, *b);
    }
    if (esNumero(celda) || esNumero(valor)) {
        // A number against a text that reads as a number; any other text never matches.
        const auto a = comoNumero(celda);
        const auto b = comoNumero(valor);
        if (!a || !b) return std::nullopt;
        return signo(*a, *b);
    }
    // Texts are compared by code units, case-sensitive, so "a" sorts after "B".
    const int c = QString::compare(celda.toString(), valor.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool ClsIter::Cumple(const QVariant& celda, const QString& operador, const QVariant& valor) {
    const auto c = Comparar(celda, valor);
    // When the two cannot be compared, every operator fails; an unknown operator also fails.
    if (!c) return false;
    if (operador == QLatin1String("=")) return *c == 0;
    if (operador == QLatin1String(">")) return *c > 0;
    if (operador == QLatin1String("<")) return *c < 0;
    if (operador == QLatin1String(">=")) return *c >= 0;
    if (operador == QLatin1String("<=")) return *c <= 0;
    return false;
}

void ClsIter::Cargar(const QSqlDatabase& db, const QString& sql, const QVariantList& valores) {
    // Everything is reset before the query runs, so a throw from Consultas::Ejecutar leaves an
    // empty set.
    ColecCampos.clear();
    ColecCamposMostrar.clear();
    tipos.clear();
    filas.clear();
    RecordCount = 0;
    Pos = -1;
    Desde = 0;
    Hasta = -1;
    EncontradoTabla = true;

    QSqlQuery q = Consultas::Ejecutar(db, sql, valores);
    const QSqlRecord registro = q.record();
    for (int i = 0; i < registro.count(); ++i) {
        const QString nombre = registro.fieldName(i);
        // A query such as "select A, B, *" repeats names: the first one found is kept.
        if (!ColecCampos.contains(nombre.toLower())) ColecCampos.insert(nombre.toLower(), i);
        ColecCamposMostrar << nombre;
        tipos << registro.field(i).metaType();
    }
    while (q.next()) {
        QVariantList fila;
        fila.reserve(registro.count());
        for (int i = 0; i < registro.count(); ++i)
            fila << q.value(i);
        filas << fila;
    }
    RecordCount = filas.size();
    Hasta = RecordCount - 1;
    // Pos is -1 for no rows, which makes Fields return defaults and the Move methods do nothing.
    Pos = RecordCount > 0 ? 1 : -1;
}

void ClsIter::CargarFijo(const QStringList& columnas) {
    ColecCampos.clear();
    ColecCamposMostrar.clear();
    tipos.clear();
    filas.clear();
    for (int i = 0; i < columnas.size(); ++i) {
        if (!ColecCampos.contains(columnas[i].toLower()))
            ColecCampos.insert(columnas[i].toLower(), i);
        ColecCamposMostrar << columnas[i];
        tipos << QMetaType::fromType<QString>();
    }
    RecordCount = 0;
    // Pos starts at 0 so that each AgregarFijo's increment leaves Pos on the row just appended.
    Pos = 0;
    Desde = 0;
    Hasta = -1;
    EncontradoTabla = true;
}

void ClsIter::AgregarFijo(const QVariantList& valores) {
    QVariantList fila = valores;
    // Missing values are padded with null and extra ones are dropped, so every row has exactly one
    // cell per field.
    while (fila.size() < tipos.size())
        fila << QVariant();
    fila.resize(tipos.size());
    filas << fila;
    ++RecordCount;
    ++Pos;
    Hasta = RecordCount - 1;
}

void ClsIter::MoveFirst() {
    if (Pos > 0) Pos = 1;
}

void ClsIter::MoveNext() {
    // MoveNext can step one past RecordCount, which Eof reports.
    if (Pos > 0) ++Pos;
}

void ClsIter::MoveLast() {
    if (Pos > 0) Pos = RecordCount;
}

int ClsIter::Indice(const QString& nombreCampo) const {
    return ColecCampos.value(nombreCampo.toLower(), -1);
}

bool ClsIter::ExisteCampo(const QString& nombreCampo) const {
    return Indice(nombreCampo) >= 0;
}

QVariant ClsIter::Defecto(int campo) const {
    return defectoDeTipo(tipos.value(campo));
}

QVariant ClsIter::Fields(const QString& nombreCampo) const {
    const int campo = Indice(nombreCampo);
    if (campo < 0) return QVariant();
    // Outside the rows, or after a failed search, the field type's default is returned instead of
    // a cell.
    if (!EncontradoTabla || Pos < 1 || Pos > RecordCount) return Defecto(campo);
    return filas[Pos - 1][campo];
}

void ClsIter::setFields(const QString& nombreCampo, const QVariant& valor) {
    const int campo = Indice(nombreCampo);
    if (campo < 0 || Pos < 1 || Pos > RecordCount) return;
    filas[Pos - 1][campo] = valor;
}

// Binary search inside the window, comparing row medio+1 and moving alto down only when that row
// is greater than valor. For rows [1,3,3,5,7] and valor 3: medio 1 (row 2 is 3) sets bajo 1, then
// medio 2 (row 3 is 5) sets alto 2, and 2 is returned. The result is only a starting row for
// BuscarRango; a window under two rows returns Desde.
int ClsIter::Paso(int campo, const QVariant& valor) const {
    long bajo = Desde - 1;
    long alto = Hasta;
    long medio = -1;
    while (alto - bajo >= 2) {
        medio = (bajo + alto) / 2;
        const auto c = Comparar(filas[medio + 1][campo], valor);
        if (c && *c > 0)
            alto = medio;
        else
            bajo = medio;
    }
    return medio < 0 ? Desde : medio;
}

bool ClsIter::BuscarRango(int campo, const QString& operador, const QVariant& valor, int inicio) {
    auto cumple = [&](long fila) { return Cumple(filas[fila][campo], operador, valor); };
    // A start outside the window fails at once.
    if (inicio < Desde || inicio > Hasta) return false;
    long ancla = -1;
    if (cumple(inicio)) {
        ancla = inicio;
    } else {
        // The search checks left, then right, at growing distance, so the nearest match wins and
        // the left one wins a tie.
        for (long d = 1; inicio - d >= Desde || inicio + d <= Hasta; ++d) {
            if (inicio - d >= Desde && cumple(inicio - d)) {
                ancla = inicio - d;
                break;
            }
            if (inicio + d <= Hasta && cumple(inicio + d)) {
                ancla = inicio + d;
                break;
            }
        }
    }
    if (ancla < 0) return false;
    long primero = ancla;
    long ultimo = ancla;
    // The window becomes the contiguous run of matching rows, so later pairs search only inside
    // it.
    while (primero - 1 >= Desde && cumple(primero - 1))
        --primero;
    while (ultimo + 1 <= Hasta && cumple(ultimo + 1))
        ++ultimo;
    Desde = primero;
    Hasta = ultimo;
    return true;
}

bool ClsIter::BuscarDatos(const QVariantList& datos) {
    Desde = 0;
    Hasta = RecordCount - 1;
    // An empty set, or one with no fields, fails at once.
    bool encontrado = RecordCount > 0 && !tipos.isEmpty();
    for (int k = 0; encontrado && 2 * k < datos.size(); ++k) {
        const QString operador = datos[2 * k].toString().trimmed();
        // A trailing operator without a value is treated as an empty value.
        const QVariant valor = 2 * k + 1 < datos.size() ? datos[2 * k + 1] : QVariant();
        const bool vacio = !valor.isValid() || valor.isNull() ||
                           (TipoValor::EsTexto(valor) && valor.toString().isEmpty());
        if (vacio) {
            // An empty value fails the search with "=" and skips the field with any other
            // operator.
            if (operador == QLatin1String("=")) encontrado = false;
            continue;
        }
        if (k >= tipos.size()) {
            encontrado = false; // a criterion for a field the set does not have
            continue;
        }
        // A false result ends the loop through encontrado.
        encontrado = BuscarRango(k, operador, valor, Paso(k, valor));
    }
    EncontradoTabla = encontrado;
    // When nothing is found Pos is still 1, but EncontradoTabla is false, so Fields returns
    // defaults.
    Pos = encontrado ? Desde + 1 : 1;
    return encontrado;
}
