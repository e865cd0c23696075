/*
 * Serves the detail screens of the current declaration of a ClsSistema through its database. The
 * certificate sequencer is one Config row per agent and year: CodConfig, Valor1 holds the CUIT,
 * Valor2 the year and Valor3 the number. LeerSecuenciador feeds ProponerNroConstancia, and
 * AvanzarSecuenciador moves the sequencer on once a proposal is saved. Single values come through
 * DarPrimerValor, which passes to Consultas::Valor.
 */
#include "declarations/Declaraciones.h"

#include "common/Reloj.h"
#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "db/ValorBase.h"
#include "shell/ClsSistema.h"

#include <QSqlQuery>

#include <algorithm>

namespace {
// The last two digits of the year, zero padded: 2024 gives "24" and 2005 gives "05".
QString año2(long año) {
    return QStringLiteral("%1").arg(año % 100, 2, 10, QLatin1Char('0'));
}

QString textoAño(const ClsSistema& sistema) {
    return QString::number(sistema.AñoDJ);
}
} // namespace

QString Declaraciones::ProponerNroConstancia(const ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    // A missing EmpGenerales row reads as null, which toLongLong turns into branch 0.
    const long sede =
        DarPrimerValor(sistema.Base(),
                       QStringLiteral("select SedeDependencia from EmpGenerales where ") +
                           filtro.texto,
                       filtro.valores)
            .toLongLong();
    // Each part is zero padded to its width, not cut: branch 3, year 2024 and sequencer 57 give
    // "03", "24" and "000000057", that is "0324000000057".
    return QStringLiteral("%1%2%3")
        .arg(sede, 2, 10, QLatin1Char('0'))
        .arg(año2(sistema.AñoDJ))
        .arg(LeerSecuenciador(sistema).toLongLong(), 9, 10, QLatin1Char('0'));
}

QString Declaraciones::ValidarNroConstancia(const ClsSistema& sistema, const QString& numero,
                                            long año) {
    // The checks run length, then digits, then year, so only the first failure is reported;
    // "0324000000057" passes for 2024 because mid(2, 2) is "24".
    if (numero.size() != 13) return MsgLargoConstancia;
    if (!SoloDigitos(numero)) return MsgConstanciaDigitos;
    if (numero.mid(2, 2) != año2(año == 0 ? sistema.AñoDJ : año)) return MsgAñoConstancia;
    return QString();
}

bool Declaraciones::SoloDigitos(const QString& numero) {
    // Only ASCII 0 to 9 count, so other Unicode digits fail; all_of over an empty text is true.
    return std::all_of(numero.cbegin(), numero.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString Declaraciones::ValidarNroComprobante(const QString& numero) {
    return SoloDigitos(numero) ? QString() : MsgComprobanteDigitos;
}

QString Declaraciones::LeerSecuenciador(const ClsSistema& sistema) {
    const QVariant valor = DarPrimerValor(
        sistema.Base(),
        QStringLiteral("select Valor3 from Config where Valor1 = ? and CodConfig = ? and "
                       "Valor2 = ? limit 1"),
        {sistema.Cuit(), CodConfigSecuenciador, textoAño(sistema)});
    // A stored value is trimmed and read as a number, so " 057" becomes "57" and text that is not
    // a number becomes "0".
    if (valor.isNull()) return QStringLiteral("1");
    return QString::number(valor.toString().trimmed().toLongLong());
}

void Declaraciones::GrabarSecuenciador(const ClsSistema& sistema, const QString& valor) {
    // The key values go in CodConfig, CUIT, year order, to match the placeholders of each
    // statement.
    const QVariantList clave{CodConfigSecuenciador, sistema.Cuit(), textoAño(sistema)};
    const QVariant existe = DarPrimerValor(
        sistema.Base(),
        QStringLiteral("select count(*) from Config where CodConfig = ? and Valor1 = ? and "
                       "Valor2 = ?"),
        clave);
    if (existe.toLongLong() > 0)
        Consultas::Ejecutar(sistema.Base(),
                            QStringLiteral("update Config set Valor3 = ? where CodConfig = ? and "
                                           "Valor1 = ? and Valor2 = ?"),
                            QVariantList{valor} + clave);
    else
        Consultas::Ejecutar(sistema.Base(),
                            QStringLiteral("insert into Config (CodConfig, Valor1, Valor2, Valor3) "
                                           "values (?, ?, ?, ?)"),
                            clave + QVariantList{valor});
}

void Declaraciones::AvanzarSecuenciador(const ClsSistema& sistema) {
    const QVariant actual = DarPrimerValor(
        sistema.Base(),
        QStringLiteral("select Valor3 from Config where CodConfig = ? and Valor1 = ? and "
                       "Valor2 = ? limit 1"),
        {CodConfigSecuenciador, sistema.Cuit(), textoAño(sistema)});
    // No row means the proposal used 1, so 2 is stored; a stored 57 becomes 58.
    const qlonglong siguiente = actual.isNull() ? 2 : actual.toString().trimmed().toLongLong() + 1;
    GrabarSecuenciador(sistema, QString::number(siguiente));
}

bool Declaraciones::TieneLiquidacion(const ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    return DarPrimerValor(sistema.Base(),
                          QStringLiteral("SELECT COUNT(*) FROM DJLiquidacion WHERE ") +
                              filtro.texto,
                          filtro.valores)
               .toLongLong() > 0;
}

bool Declaraciones::ConfirmaCambioLiquidada(const ClsSistema& sistema) {
    if (!TieneLiquidacion(sistema)) return true;
    return sistema.Mensaje().Acepta(MsgConfirmaLiquidacion);
}

void Declaraciones::SellarFechaLiquidacion(const ClsSistema& sistema) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    // The timestamp comes first to match the placeholder of the set clause. Every matching row is
    // stamped, and none when there is no liquidation.
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("update DJLiquidacion set FechaCreacion = ? where ") +
                            filtro.texto,
                        QVariantList{ValorBase::FechaHora(Reloj::Ahora())} + filtro.valores);
}

Importe Declaraciones::Redondear(Importe valor, int decimales) {
    return valor.Redondear(decimales);
}

Importe Declaraciones::Redondear(const QVariant& valor, int decimales) {
    if (!valor.isValid() || valor.isNull()) return Importe();
    // Text is read with '.' before the regional reading, so when both would accept a text, the '.'
    // reading wins.
    if (valor.typeId() == QMetaType::QString) {
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty()) return Importe();
        if (auto i = Importe::LeerDecimal(texto, QLatin1Char('.'))) return i->Redondear(decimales);
        if (auto i = Importe::Leer(texto)) return i->Redondear(decimales);
        return Importe(); // not a number: 0, as every other loose value of the program
    }
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    if (!ok) return Importe();
    return Importe::DesdeDouble(numero).Redondear(decimales);
}

QVariant Declaraciones::DarPrimerValor(const QSqlDatabase& base, const QString& sql,
                                       const QVariantList& valores) {
    return Consultas::Valor(base, sql, valores);
}
