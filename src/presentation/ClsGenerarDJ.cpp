#include "presentation/ClsGenerarDJ.h"

#include "common/ClsGenFunciones.h"
#include "common/Version.h"
#include "common/clsMsgBox.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "db/ValorBase.h"
#include "declarations/Declaraciones.h"
#include "declarations/Operaciones.h"
#include "forms_output/NumerosFormulario.h"
#include "liquidation/ClsIntereses.h"
#include "liquidation/ClsLiquidacion.h"
#include "liquidation/FormularioLiquidacion.h"
#include "presentation/ClsFileDisk.h"
#include "presentation/ClsInterface.h"
#include "presentation/ErrorPresentacion.h"
#include "presentation/GrabadorRegistros.h"
#include "shell/ClsSistema.h"
#include "shell/ClsZaho.h"
#include "shell/Inicial.h"
#include "shell/RutasPrograma.h"

#include <QDir>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringBuilder>

#include <cmath>
#include <limits>

using N = ClsInterface;

namespace {
QString SinGuiones(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().remove(QLatin1Char('-'));
}

QString Bandera(const QVariant& v) {
    return ValorBase::LeerLogico(v) ? QStringLiteral("1") : QStringLiteral("0");
}

QString DosDigitos(long n) {
    return N::N(qlonglong(n), 2);
}

// A detail line as the user finds it in its list: kind, row code and date. Described only when
// a check refuses it, so the records' loop formats nothing for lines that are sound.
struct LineaDetalle {
    const QString& clase;
    const QSqlQuery& fila;
    int columnaCodigo;
    int columnaFecha;
    QString Texto() const {
        return QStringLiteral("%1 %2 del %3")
            .arg(clase)
            .arg(fila.value(columnaCodigo).toLongLong())
            .arg(ValorBase::LeerFecha(fila.value(columnaFecha))
                     .toString(QStringLiteral("dd/MM/yyyy")));
    }
};

// A certificate or voucher number stored as text and carried by the file as digits. Any other
// text would reach the agency as zeros or as another number, so the line is refused instead.
QString Digitos(const QVariant& v, long ancho, const LineaDetalle& linea, const QString& campo) {
    const QString t = v.isNull() ? QString() : v.toString();
    if (!Declaraciones::SoloDigitos(t.trimmed()))
        throw ErrorPresentacion(QStringLiteral("%1: el %2 \"%3\" debe contener sólo dígitos.")
                                    .arg(linea.Texto(), campo, t));
    return N::N(v, ancho);
}

const QString Constancia = QStringLiteral("número de constancia");
const QString Comprobante = QStringLiteral("número de comprobante");

// Every group selects the declaration's rows through the bound filter; the order is fixed by the
// table's row code so two generations of the same declaration give the same file.
QSqlQuery Filas(const ClsSistema& s, const QString& tabla, const QString& orden,
                const QString& columnas = QStringLiteral("*")) {
    const SQLCondicion f = s.SQLFiltro();
    return Consultas::Ejecutar(s.Base(),
                               QStringLiteral("select %1 from %2 where %3 order by %4")
                                   .arg(columnas, tabla, f.texto, orden),
                               f.valores);
}

// Base × rate ÷ 100, rounded half away from zero once, straight to cents (the field's decimals):
// 1.234,33 at 1,5 % is 18,51495 and is written 18,51, never 18,5150 and then 18,52. A rate with
// at most four decimals (every rate of the concept tables) is an exact integer of
// ten-thousandths, so the product is done in integers; any other rate takes PorFactor.
Importe Calculado(Importe base, double tasa) {
    const double escalada = tasa * 10000.0;
    const double entera = std::round(escalada);
    if (std::fabs(escalada - entera) > 1e-7 * std::max(1.0, std::fabs(escalada)) ||
        std::fabs(entera) > 1e12)
        return base.PorFactor(tasa / 100.0, 2);
    const __int128 producto = __int128(base.Diezmilesimos()) * __int128(qint64(entera));
    // 10^4 of the rate × 100 of the percentage give ten-thousandths; 100 more give cents.
    constexpr __int128 divisor = 100000000;
    const __int128 absoluto = producto < 0 ? -producto : producto;
    __int128 r = (absoluto + divisor / 2) / divisor * 100;
    if (producto < 0) r = -r;
    if (r > std::numeric_limits<qint64>::max() || r < -std::numeric_limits<qint64>::max())
        throw ErrorImporte();
    return Importe::DesdeDiezmilesimos(qint64(r));
}

// The host connection is opened for record 16 only and removed afterwards.
class BaseHost {
public:
    ~BaseHost() {
        if (!base.isValid()) return;
        const QString nombre = base.connectionName();
        base.close();
        base = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre);
    }
    QSqlDatabase base;
};
} // namespace

DatosGeneracionDJ DatosGeneracionDJ::DesdeLiquidacion(ClsSistema& sistema) {
    ClsLiquidacion liq(sistema);
    liq.CargarDatos();
    if (!liq.ExisteFila || !liq.FechaPago.isValid())
        throw ErrorPresentacion(QStringLiteral("La declaración jurada no tiene una liquidación "
                                               "con fecha de pago."));
    if (const QString vieja = liq.Desactualizada(); !vieja.isEmpty())
        throw ErrorPresentacion(vieja);
    liq.Recalcular();
    DatosGeneracionDJ d;
    d.MontoCancelar = liq.MontoCancelar;
    d.Intereses = liq.Interes.Redondear(2);
    d.TipoPresentacion = liq.MontoCancelar.EsCero() ? 2 : 1;
    // The same control code the printed form carries, so the file and the paper agree.
    d.NMagico = FormularioLiquidacion::DevolverMagico(sistema, liq);
    return d;
}

ClsGenerarDJ::ClsGenerarDJ(ClsSistema& sistema, const ClsZaho& zaho, DatosGeneracionDJ datos)
    : sistema(sistema), zaho(zaho), datos(std::move(datos)) {}

bool ClsGenerarDJ::EsRetencion() const {
    return sistema.TipoDJ == 1;
}

QString ClsGenerarDJ::DarNroFormulario() const {
    return QString::number(NumerosFormulario::DarNroFormulario(
        NumerosFormulario::Documento::PresentacionYPago, EsRetencion(), datos.TipoPresentacion));
}

QString ClsGenerarDJ::DarNroImpuesto(int impuesto) const {
    return QString::number(NumerosFormulario::DarNroImpuesto(impuesto, EsRetencion()));
}

void ClsGenerarDJ::Grupo() {
    if (EntreGrupos) EntreGrupos();
}

void ClsGenerarDJ::GenerarArchivoDJ(GrabadorRegistros& g, clsMsgBox& mensaje) {
    const QString r01 = Registro01();
    if (r01.size() != 64) mensaje.Informacion(QStringLiteral("No coincide el largo del reg 1"));
    g.GrabarRegistro(r01);
    Grupo();
    g.GrabarRegistro(Registro02());
    Grupo();
    g.GrabarRegistro(Registro03());
    Grupo();
    Registros04(g);
    Grupo();
    CargarSujetos();
    // The detail groups follow the declaration's type, as the totals of record 11 do, so every
    // line counted there is also listed (the agent-type flags may be missing from a copy).
    if (EsRetencion()) {
        Registros05(g);
        Grupo();
        Registros06(g);
        Grupo();
    }
    if (!EsRetencion()) {
        Registros07(g);
        Grupo();
        Registros08(g);
        Grupo();
    }
    Registros09(g);
    Grupo();
    Registros10(g);
    Grupo();
    g.GrabarRegistro(Registro11());
    Grupo();
    Registros12(g);
    Grupo();
    g.GrabarRegistro(Registro16());
    Grupo();
    Registros20(g);
    Grupo();
    Registros98(g);
}

bool ClsGenerarDJ::GenerarDiskette(ClsFileDisk& disco, clsMsgBox& mensaje) {
    const QString ruta = disco.ColecTemp1.value(0);
    QString error;
    try {
        GrabadorRegistros g(ruta, [&disco] { disco.SumarCantRegistros(1); });
        GenerarArchivoDJ(g, mensaje);
        g.Cerrar();
        return true;
    } catch (const ErrorPresentacion& e) {
        error = e.Descripcion();
    } catch (const ErrorBase& e) {
        error = e.Descripcion();
    } catch (const ErrorImporte& e) {
        error = e.Descripcion();
    }
    // A partial body would reach the agency as if it were the declaration: it is emptied.
    QFile(ruta).resize(0);
    disco.ReiniciarCantRegistros(1);
    mensaje.Simple(QStringLiteral("Ha ocurrido el error en la generación: ") + error);
    return false;
}

QString ClsGenerarDJ::Registro01() {
    const SQLCondicion f = sistema.SQLFiltro();
    const QVariant creacion = Consultas::Valor(
        sistema.Base(), QStringLiteral("select FCreacion from DJDatos where ") + f.texto,
        f.valores);
    const QVariant sinMov = Consultas::Valor(
        sistema.Base(), QStringLiteral("select SinMovimiento from DJDatos where ") + f.texto,
        f.valores);
    const QVariant pago = Consultas::Valor(
        sistema.Base(), QStringLiteral("select FechaPago from DJLiquidacion where ") + f.texto,
        f.valores);
    const QDateTime momento = ValorBase::LeerFechaHora(creacion);
    const QString hora = momento.isValid() ? momento.time().toString(QStringLiteral("HHmmss"))
                                           : QStringLiteral("000000");
    return QStringLiteral("01") % DarNroFormulario() % QStringLiteral("00101") %
           N::N(SinGuiones(zaho.Cuit), 11) % DarNroImpuesto(1) % QStringLiteral("019") %
           QString::number(sistema.AñoDJ) % DosDigitos(sistema.MesDJ) % Bandera(sinMov) %
           QStringLiteral("000") % DosDigitos(sistema.SecDJ) % datos.NMagico % hora %
           QStringLiteral("%1").arg(Version::Revision, 3, 10, QLatin1Char('0')) % N::D(pago);
}

QString ClsGenerarDJ::Registro02() {
    QSqlQuery q = Filas(sistema, QStringLiteral("EmpGenerales"), QStringLiteral("rowid"));
    const bool hay = q.next();
    auto v = [&](const char* c) { return hay ? q.value(QLatin1String(c)) : QVariant(); };
    return QStringLiteral("02") % N::T(zaho.Descripcion, 100) % N::N(v("CodTipoOrganizacion"), 2) %
           N::N(v("CodTipoAgente"), 1) % N::N(v("NroInscripcionRetencion"), 9) %
           N::N(v("NroInscripcionPercepcion"), 9) % Bandera(v("OrganismoEstado")) %
           N::N(v("SedeDependencia"), 2) % N::N(qlonglong(v("ModalidadPago").toLongLong() + 1), 2);
}

QString ClsGenerarDJ::Registro03() {
    QSqlQuery q = Filas(sistema, QStringLiteral("EmpGenerales"), QStringLiteral("rowid"));
    const bool hay = q.next();
    auto v = [&](const char* c) { return hay ? q.value(QLatin1String(c)) : QVariant(); };
    const long tipoDoc = v("FirTipoDocumento").toLongLong();
    const QVariant documento = (tipoDoc == 6 || tipoDoc == 7) ? v("FirCUIT") : v("FirNroDocumento");
    return QStringLiteral("03") % N::T(v("FirApellido"), 35) % N::T(v("FirNombre"), 35) %
           N::N(v("FirCaracterDe"), 2) % N::N(v("FirTipoDocumento"), 2) %
           N::N(SinGuiones(documento), 11);
}

void ClsGenerarDJ::Registros04(GrabadorRegistros& g) {
    QSqlQuery q = Filas(sistema, QStringLiteral("EmpSucursales"), QStringLiteral("CodSucursal"),
                        QStringLiteral("CodSucursal, Numero, FechaAlta"));
    while (q.next())
        g.GrabarRegistro(QStringLiteral("04") % N::N(q.value(0), 5) % N::N(q.value(1), 5) %
                         N::D(q.value(2)));
}

void ClsGenerarDJ::CargarSujetos() {
    sujetos.clear();
    const SQLCondicion f = sistema.SQLFiltroDJCero();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select CodClieProv, CuitProv, SituacionIB, EsConvenio, NroIB from "
                       "EmpProClie where ") +
            f.texto,
        f.valores);
    while (q.next()) {
        const long codigo = q.value(0).toLongLong();
        if (sujetos.contains(codigo)) continue; // the first row of a code is the one looked up
        sujetos.insert(codigo, Sujeto{SinGuiones(q.value(1)), long(q.value(2).toLongLong()),
                                      ValorBase::LeerLogico(q.value(3)),
                                      q.value(4).isNull() ? QString() : q.value(4).toString()});
    }
}

const ClsGenerarDJ::Sujeto& ClsGenerarDJ::DarSujeto(const QVariant& codigo) const {
    const auto it = sujetos.constFind(long(codigo.toLongLong()));
    if (it == sujetos.cend())
        throw ErrorPresentacion(
            QStringLiteral("El cliente o proveedor de código %1 no está en el registro.")
                .arg(codigo.toLongLong()));
    return *it;
}

double ClsGenerarDJ::Tasa(Operaciones& conceptos, long concepto, const Sujeto& s,
                          const QDate& fecha, bool conFecha) {
    static const QStringList columnas = {Operaciones::NoInscripto, Operaciones::CM916,
                                         Operaciones::CMOtros, Operaciones::Directo};
    const quint64 columna = quint64(
        columnas.indexOf(Operaciones::ColumnaAlicuota(s.SituacionIB, s.EsConvenio, s.NroIB)) + 1);
    const quint64 dia = conFecha && fecha.isValid() ? quint64(fecha.toJulianDay()) : 0;
    const quint64 clave = (quint64(quint32(concepto)) << 32) ^ (columna << 28) ^ dia;
    const auto it = tasas.constFind(clave);
    if (it != tasas.cend()) return *it;
    const double tasa =
        conFecha
            ? conceptos.DarAlicuotaVigente(concepto, s.SituacionIB, s.EsConvenio, s.NroIB, fecha)
            : conceptos.DarAlicuota(concepto, s.SituacionIB, s.EsConvenio, s.NroIB);
    tasas.insert(clave, tasa);
    return tasa;
}

void ClsGenerarDJ::Registros05(GrabadorRegistros& g) {
    Operaciones conceptos;
    conceptos.CargarConceptos(sistema, true);
    tasas.clear();
    QSqlQuery q = Filas(sistema, QStringLiteral("DedRetenciones"), QStringLiteral("CodRetencion"),
                        QStringLiteral("Concepto, Fecha, NroConstancia, TipoComprobante, Letra, "
                                       "NroComprobante, CodClienteProv, BaseRetencion, "
                                       "Alicuota, Importe, CodRetencion"));
    while (q.next()) {
        const Sujeto& s = DarSujeto(q.value(6));
        const QDate fecha = ValorBase::LeerFecha(q.value(1));
        const double tasa = Tasa(conceptos, long(q.value(0).toLongLong()), s, fecha, true);
        const Importe base = Importe::DesdeBase(q.value(7));
        const QString clase = QStringLiteral("La retención");
        const LineaDetalle linea{clase, q, 10, 1};
        g.GrabarRegistro(QStringLiteral("05") % N::N(q.value(0), 2) % N::D(q.value(1)) %
                         Digitos(q.value(2), 14, linea, Constancia) % N::N(q.value(3), 2) %
                         N::T(q.value(4), 1) % Digitos(q.value(5), 12, linea, Comprobante) %
                         N::N(s.Cuit, 11) % N::N(base, 15) % N::N(tasa, 4, 2) %
                         N::N(q.value(8), 4, 2) % N::N(Calculado(base, tasa), 12) %
                         N::N(Importe::DesdeBase(q.value(9)), 12));
    }
}

void ClsGenerarDJ::Registros06(GrabadorRegistros& g) {
    QSqlQuery q =
        Filas(sistema, QStringLiteral("DedRetencionesAnuladas"), QStringLiteral("CodRetencion"),
              QStringLiteral("FechaAnulacion, NroConstaciaAnulacion, MontoAnulado, "
                             "NroConstanciaRet, FechaRet, MontoRetencion, "
                             "CodClienteProv, CodRetencion"));
    while (q.next()) {
        const Sujeto& s = DarSujeto(q.value(6));
        const QString clase = QStringLiteral("La anulación de retención");
        const LineaDetalle linea{clase, q, 7, 0};
        g.GrabarRegistro(
            QStringLiteral("06") % N::D(q.value(0)) % Digitos(q.value(1), 14, linea, Constancia) %
            N::N(Importe::DesdeBase(q.value(2)), 12) % Digitos(q.value(3), 14, linea, Constancia) %
            N::D(q.value(4)) % N::N(Importe::DesdeBase(q.value(5)), 12) % N::N(s.Cuit, 11));
    }
}

void ClsGenerarDJ::Registros07(GrabadorRegistros& g) {
    Operaciones conceptos;
    conceptos.CargarConceptos(sistema, false);
    tasas.clear();
    QSqlQuery q = Filas(sistema, QStringLiteral("DedPercepciones"), QStringLiteral("CodPercepcion"),
                        QStringLiteral("Concepto, Fecha, TipoComprobante, Letra, NroComprobante, "
                                       "CodClienteProv, BasePercepcion, Alicuota, Importe, "
                                       "CodPercepcion"));
    while (q.next()) {
        const Sujeto& s = DarSujeto(q.value(5));
        const double tasa = Tasa(conceptos, long(q.value(0).toLongLong()), s, QDate(), false);
        const Importe base = Importe::DesdeBase(q.value(6));
        const QString clase = QStringLiteral("La percepción");
        const LineaDetalle linea{clase, q, 9, 1};
        g.GrabarRegistro(
            QStringLiteral("07") % N::N(q.value(0), 2) % N::D(q.value(1)) % N::N(q.value(2), 2) %
            N::T(q.value(3), 1) % Digitos(q.value(4), 12, linea, Comprobante) % N::N(s.Cuit, 11) %
            N::N(base, 15) % N::N(tasa, 4, 2) % N::N(q.value(7), 4, 2) %
            N::N(Calculado(base, tasa), 15) % N::N(Importe::DesdeBase(q.value(8)), 15));
    }
}

void ClsGenerarDJ::Registros08(GrabadorRegistros& g) {
    QSqlQuery q =
        Filas(sistema, QStringLiteral("DedPercepcionesAnuladas"), QStringLiteral("CodPercepcion"),
              QStringLiteral("FechaAnulacion, TipoComprobante, Letra, NroComprobante, "
                             "MontoAnulado, FechaPer, CodClienteProv, CodPercepcion"));
    while (q.next()) {
        const Sujeto& s = DarSujeto(q.value(6));
        const QString clase = QStringLiteral("La anulación de percepción");
        const LineaDetalle linea{clase, q, 7, 0};
        g.GrabarRegistro(QStringLiteral("08") % N::D(q.value(0)) % N::N(q.value(1), 2) %
                         N::T(q.value(2), 1) % Digitos(q.value(3), 12, linea, Comprobante) %
                         N::N(Importe::DesdeBase(q.value(4)), 15) % N::D(q.value(5)) %
                         N::N(s.Cuit, 11));
    }
}

void ClsGenerarDJ::Registros09(GrabadorRegistros& g) {
    // The subjects with a line in the declaration, asked once instead of once per subject.
    const QString detalle =
        EsRetencion() ? QStringLiteral("DedRetenciones") : QStringLiteral("DedPercepciones");
    const QString anuladas = EsRetencion() ? QStringLiteral("DedRetencionesAnuladas")
                                           : QStringLiteral("DedPercepcionesAnuladas");
    const SQLCondicion f = sistema.SQLFiltro();
    QSqlQuery conLineas = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select CodClienteProv from %1 where %3 union select CodClienteProv from "
                       "%2 where %3")
            .arg(detalle, anuladas, f.texto),
        f.valores + f.valores);
    QSet<qlonglong> usados;
    while (conLineas.next())
        if (!conLineas.value(0).isNull()) usados.insert(conLineas.value(0).toLongLong());

    const SQLCondicion cero = sistema.SQLFiltroDJCero();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select CodClieProv, ApellidoYNombre, CuitProv, SituacionIB, EsConvenio, "
                       "NroIB from EmpProClie where ") +
            cero.texto + QStringLiteral(" order by CodClieProv, rowid"),
        cero.valores);
    while (q.next()) {
        if (q.value(0).isNull() || !usados.contains(q.value(0).toLongLong())) continue;
        g.GrabarRegistro(QStringLiteral("09") % N::N(q.value(0), 5) % N::T(q.value(1), 70) %
                         N::N(SinGuiones(q.value(2)), 11) % N::N(q.value(3), 2) %
                         Bandera(q.value(4)) % N::N(q.value(5), 10));
    }
}

void ClsGenerarDJ::Registros10(GrabadorRegistros& g) {
    const SQLCondicion f = sistema.SQLFiltro();
    const Importe total = Importe::DesdeBase(Consultas::Valor(
        sistema.Base(),
        QStringLiteral("select sum(Importe) as Dato from DedSaldosFavor where ") + f.texto,
        f.valores));
    QSqlQuery q = Filas(sistema, QStringLiteral("DedSaldosFavor"), QStringLiteral("rowid"),
                        QStringLiteral("Periodo, Secuencia, Importe"));
    while (q.next())
        g.GrabarRegistro(QStringLiteral("10") % N::N(q.value(0), 6) % N::N(q.value(1), 2) %
                         N::N(Importe::DesdeBase(q.value(2)), 15) % N::N(total, 15));
}

QString ClsGenerarDJ::Registro11() {
    ClsLiquidacion liq(sistema);
    liq.CargarDatos();
    // Whoever prepared the data, a row that no longer matches the lines is never filed: the
    // record would carry a cancellation that contradicts its own totals.
    if (const QString vieja = liq.Desactualizada(); !vieja.isEmpty())
        throw ErrorPresentacion(vieja);
    const Importe neto = liq.TotalDebitos();
    const Importe diferencia = neto - liq.SaldoFavor;
    ClsIntereses intereses(sistema.Base());
    const ResultadoInteres r = intereses.Calcular(Importe(), liq.FechaVencimiento, liq.FechaPago);
    const QDate vencimientoDJ = Inicial::FechaVencimientoDJ(sistema.AñoDJ, sistema.MesDJ);
    return QStringLiteral("11") % (neto.EsNegativo() ? QStringLiteral("1") : QStringLiteral("0")) %
           N::N(neto, 15) % N::N(liq.SaldoFavor, 15) % N::N(liq.PagosACuenta, 15) %
           N::N(diferencia.EsNegativo() ? -diferencia : Importe(), 15) %
           N::N(diferencia.EsNegativo() ? Importe() : diferencia, 15) %
           N::N(datos.MontoCancelar, 15) % N::D(vencimientoDJ) % N::D(liq.FechaVencimiento) %
           N::D(liq.FechaPago) % N::N(qlonglong(r.Dias), 5) % N::N(r.Coeficiente, 11, 6) %
           N::N(datos.Intereses, 15) % N::N(liq.CapitalIngresar, 15) %
           N::N(liq.CapitalAdeudado(), 15);
}

void ClsGenerarDJ::Registros12(GrabadorRegistros& g) {
    QSqlQuery q = Filas(sistema, QStringLiteral("DJPagosaCuenta"), QStringLiteral("idpago, rowid"),
                        QStringLiteral("FechaPago, Importe, comprobante"));
    while (q.next())
        g.GrabarRegistro(QStringLiteral("12") % N::D(q.value(0)) %
                         N::N(Importe::DesdeBase(q.value(1)), 15) % N::A(q.value(2), 10));
}

QString ClsGenerarDJ::Registro16() {
    BaseHost host;
    const QString archivo = RutasPrograma::De(zaho.CarpetaPrograma()).Host;
    const QString error = BaseMdb::Abrir(archivo, host.base, BaseMdb::Uso::Ajena);
    if (!error.isEmpty()) throw ErrorPresentacion(error);
    QSqlQuery q = Consultas::Ejecutar(
        host.base,
        QStringLiteral("select Calle, Nro, Sector, Torre, Piso, dtoofloc, manzana, Barrio, "
                       "tipoBarrio, Localidad, partido, codProv, CodPostal from domicilio where "
                       "ncontrib = ? and domFiscal <> 0 order by rowid limit 1"),
        {qlonglong(zaho.nContrib)});
    QString r = QStringLiteral("16");
    if (!q.next()) return r;
    const int anchos[] = {20, 6, 5, 5, 5, 5, 5, 20, 1, 15, 50, 2, 8};
    for (int i = 0; i < 13; ++i)
        r += N::A(q.value(i), anchos[i]);
    return r;
}

void ClsGenerarDJ::Registros20(GrabadorRegistros& g) {
    const SQLCondicion f = sistema.SQLFiltro();
    const QString detalle =
        EsRetencion() ? QStringLiteral("DedRetenciones") : QStringLiteral("DedPercepciones");
    const QString columnas =
        QStringLiteral("\"CodDueño\", CodReferencia, CodDomicilio, Calle, Numero, Torre, Piso, "
                       "DeptoOficina, Sector, Barrio, Localidad, CodPostal, CodProvincia");
    // The union also removes rows that would repeat.
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select %1 from Domicilios where %2 and \"CodDueño\" = 2 union select %1 "
                       "from Domicilios where CUIT = ? and CodDJ = 0 and \"CodDueño\" = 3 and "
                       "CodReferencia in (select CodClienteProv from %3 where %2) "
                       "order by 1, 2, 3")
            .arg(columnas, f.texto, detalle),
        f.valores + QVariantList{zaho.Cuit} + f.valores);
    while (q.next())
        g.GrabarRegistro(QStringLiteral("20") % N::N(q.value(0), 1) % N::N(q.value(1), 5) %
                         N::T(q.value(3), 50) % N::N(q.value(4), 5) % N::T(q.value(5), 4) %
                         N::N(q.value(6), 3) % N::T(q.value(7), 8) % N::T(q.value(8), 5) %
                         N::T(q.value(9), 50) % N::T(q.value(10), 50) % N::T(q.value(11), 8) %
                         N::N(q.value(12), 2));
}

void ClsGenerarDJ::Registros98(GrabadorRegistros& g) {
    g.GrabarRegistro(QStringLiteral("98") % DarNroImpuesto(NumerosFormulario::Capital) %
                     QStringLiteral("019") % N::N(datos.MontoCancelar, 15));
    if (datos.TipoPresentacion == 2) return;
    g.GrabarRegistro(QStringLiteral("98") % DarNroImpuesto(NumerosFormulario::Interes) %
                     QStringLiteral("019") % N::N(datos.Intereses, 15));
}
