/*
 * Reads, shows, checks and stores the one balance in favour a declaration carries from the
 * previous one, kept as a single DedSaldosFavor row chosen by the system's declaration filter.
 * Mostrar starts from the month before the declared period and replaces it with the stored row
 * when Leer finds one. Guardar runs Validar, parses the period, then inserts or updates inside one
 * transaction. Sequences go through SecuenciasDJ both ways, so a stored 12 shows as entry "O" with
 * 12 typed beside it.
 */
#include "declarations/ReglasSaldosFavor.h"

#include "db/Consultas.h"
#include "db/Transaccion.h"
#include "declarations/SecuenciasDJ.h"
#include "shell/ClsSistema.h"

#include <QDate>
#include <QSqlQuery>

QString ReglasSaldosFavor::PeriodoAnterior(long año, long mes) {
    // The first day of the declared month, counted from January so that a month 0 behaves as
    // the month before January; then one month back.
    const QDate anterior = QDate(int(año), 1, 1).addMonths(int(mes) - 1).addMonths(-1);
    // Example: año 2005, mes 3 gives 2005-03-01 and then 2005-02-01; mes 1 gives 2005-01-01 and
    // then 2004-12-01.
    return ClsSistema::DarPeriodo(anterior);
}

std::optional<SaldoFavor> ReglasSaldosFavor::Leer(const ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    // Only the first matching row is read. The statement has no placeholders of its own, so the
    // filter's values are the only ones bound.
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select Periodo, Secuencia, Importe from DedSaldosFavor where ") +
            filtro.texto + QStringLiteral(" limit 1"),
        filtro.valores);
    // No row means the declaration has no balance yet, and Mostrar keeps the previous month as the
    // period.
    if (!q.next()) return std::nullopt;
    SaldoFavor s;
    s.Periodo = q.value(0).toString();
    s.Secuencia = long(q.value(1).toLongLong());
    s.Monto = Importe::DesdeBase(q.value(2));
    return s;
}

DatosSaldoFavor ReglasSaldosFavor::Mostrar(const ClsSistema& sistema) {
    DatosSaldoFavor d;
    // The default period is set before the read, so the screen shows a period even when no row
    // exists; sequence and amount then stay empty.
    d.Periodo = PeriodoAnterior(sistema.AñoDJ, sistema.MesDJ);
    if (const std::optional<SaldoFavor> s = Leer(sistema)) {
        d.Periodo = s->Periodo;
        d.CodigoSecuencia = SecuenciasDJ::CodigoDe(s->Secuencia);
        // Only entry "O" needs the number field; for 0 to 9 the list entry itself carries the
        // sequence.
        if (d.CodigoSecuencia == SecuenciasDJ::CodigoOtra)
            d.NroSecuencia = QString::number(s->Secuencia);
        d.ImporteTexto = s->Monto.Formatear();
    }
    return d;
}

// The first failure in screen order wins and names the control that takes the focus. The period is
// not checked here; Guardar checks it after these checks.
FallaValidacion ReglasSaldosFavor::Validar(const DatosSaldoFavor& d) {
    if (d.CodigoSecuencia.isEmpty())
        return {QStringLiteral("Debe ingresar la secuencia de la DJ anterior"), CboSecuencia};
    if (d.ImporteTexto.trimmed().isEmpty())
        return {QStringLiteral("Debe ingresar el saldo a favor"), TxtImporte};
    QString error;
    // Importe::Leer writes its own message into error, and that message is shown as given.
    if (!Importe::Leer(d.ImporteTexto, &error)) return {error, TxtImporte};
    if (d.CodigoSecuencia == SecuenciasDJ::CodigoOtra &&
        !SecuenciasDJ::Secuencia(d.CodigoSecuencia, d.NroSecuencia))
        return {QStringLiteral("Debe ingresar la secuencia"), TxtSecuencia};
    return {};
}

FallaValidacion ReglasSaldosFavor::Guardar(ClsSistema& sistema, const DatosSaldoFavor& d) {
    const FallaValidacion falla = Validar(d);
    if (!falla.Valida()) return falla;
    bool ok = false;
    // The period is stored as text but must parse as a positive whole number. "200503" passes; ""
    // or "2005-03" is refused and nothing is written.
    const qlonglong periodo = d.Periodo.trimmed().toLongLong(&ok);
    if (!ok || periodo <= 0)
        return {QStringLiteral("Debe ingresar el período de la DJ anterior"), TxtPeriodo};
    // Both dereferences rely on Validar having accepted the sequence and the amount above.
    const long secuencia = *SecuenciasDJ::Secuencia(d.CodigoSecuencia, d.NroSecuencia);
    const Importe monto = *Importe::Leer(d.ImporteTexto);

    const SQLCondicion filtro = sistema.SQLFiltro();
    // The existence check and the write share one transaction that is committed only at Confirmar,
    // so an exception between them skips the commit.
    Transaccion transaccion(sistema.Base());
    // Period, sequence and amount bind in this order in both statements. The insert puts CUIT and
    // CodDJ before them, and the update puts the filter's values after them.
    const QVariantList valores{QString::number(periodo), qlonglong(secuencia), monto.ABase()};
    // A null result means there is no row and chooses the insert; otherwise the existing row is
    // updated, so a declaration keeps at most one row.
    if (Consultas::Valor(sistema.Base(),
                         QStringLiteral("select 1 from DedSaldosFavor where ") + filtro.texto,
                         filtro.valores)
            .isNull()) {
        Consultas::Ejecutar(sistema.Base(),
                            QStringLiteral("insert into DedSaldosFavor (CUIT, CodDJ, Periodo, "
                                           "Secuencia, Importe) values (?, ?, ?, ?, ?)"),
                            QVariantList{sistema.Cuit(), qlonglong(sistema.CodDJ)} + valores);
    } else {
        Consultas::Ejecutar(sistema.Base(),
                            QStringLiteral("update DedSaldosFavor set Periodo = ?, Secuencia = ?, "
                                           "Importe = ? where ") +
                                filtro.texto,
                            valores + filtro.valores);
    }
    transaccion.Confirmar();
    return {};
}
