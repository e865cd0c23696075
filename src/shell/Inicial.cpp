#include "shell/Inicial.h"

#include "common/Version.h"
#include "common/clsMsgBox.h"
#include "shell/ClsSistema.h"
#include "shell/RutasPrograma.h"

QString Inicial::NombreBaseSistema() {
    return QStringLiteral("Si%1%2%3.mdb")
        .arg(Version::Mayor, 2, 10, QLatin1Char('0'))
        .arg(Version::Menor, 2, 10, QLatin1Char('0'))
        .arg(Version::Revision, 2, 10, QLatin1Char('0'));
}

// Where the databases lie is decided by RutasPrograma: in the program folder when it is writable,
// else in the user's data folder.
QString Inicial::PathBaseSistema(const QString& carpetaPrograma) {
    return RutasPrograma::De(carpetaPrograma).Catalogo;
}

QString Inicial::PathBaseDatos(const QString& carpetaPrograma) {
    return RutasPrograma::De(carpetaPrograma).BaseDatos;
}

QDate Inicial::FechaVencimientoDJ(long año, long mes) {
    QDate fecha = QDate(año, mes, 15).addMonths(1);
    if (!fecha.isValid()) return fecha;
    if (fecha.dayOfWeek() == Qt::Sunday) fecha = fecha.addDays(1);
    if (fecha.dayOfWeek() == Qt::Saturday) fecha = fecha.addDays(2);
    return fecha;
}

SQLCondicion Inicial::FiltroVigencia(const ClsSistema& sistema) {
    if (sistema.CodDJ == 0) return {QStringLiteral("1 = 1"), {}};
    const QString primerDia =
        QStringLiteral("%1-%2-01").arg(sistema.AñoDJ).arg(sistema.MesDJ, 2, 10, QLatin1Char('0'));
    // Bounds are compared as dates: a bound stored with a time ("2005-03-01 00:00:00") still
    // counts from its day, and an empty upper bound means the range is open.
    return {QStringLiteral("substr(VigDesde, 1, 10) <= ? AND (substr(VigHasta, 1, 10) >= ? OR "
                           "VigHasta is null OR VigHasta = '')"),
            {primerDia, primerDia}};
}

bool Inicial::TienePagosParciales(const ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    const QVariant pagos = Consultas::Valor(
        sistema.Base(),
        QStringLiteral("SELECT COUNT(*) FROM DJPagosParciales WHERE ") + filtro.texto,
        filtro.valores);
    if (pagos.toLongLong() <= 0) return false;
    sistema.Mensaje().Error(QStringLiteral("No puede modificar esta Declaración") +
                            QStringLiteral(" ya que la misma posee pagos posteriores a la "
                                           "Liquidación.") +
                            QStringLiteral(" Para poder modificarla primero debe eliminar los "
                                           "pagos en") +
                            QStringLiteral(" la pantalla Pagos Pendientes"));
    return true;
}
