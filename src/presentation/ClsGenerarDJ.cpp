/*
 * Writes the body of the declaration file: one fixed-width text record per line, from record 01 to
 * the closing 98 records, each handed to a GrabadorRegistros. GenerarDiskette is the entry point
 * the disk object's body writer calls. It writes file 1 of the work files and counts each record
 * there, and on failure it empties that file and clears its count. GenerarArchivoDJ fixes the
 * record order, and CargarSujetos must run before any detail group because DarSujeto reads only
 * what it loaded. The line records 05 and 07 are built as raw bytes through CamposBytes and fall
 * back to the general ClsInterface formatting when a value is not covered. DatosGeneracionDJ,
 * taken from the liquidation, supplies the amounts to pay, the interest and the control code.
 */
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
#include "presentation/FilasMotor.h"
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
#include <cstring>
#include <limits>

using N = ClsInterface;

namespace {
// A null value gives an empty text rather than the text of a null variant, so the numeric
// formatting receives "" and not the word of an invalid value.
QString SinGuiones(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().remove(QLatin1Char('-'));
}

// Any value ValorBase reads as true becomes "1", everything else (null included) becomes "0".
QString Bandera(const QVariant& v) {
    return ValorBase::LeerLogico(v) ? QStringLiteral("1") : QStringLiteral("0");
}

QString DosDigitos(long n) {
    return N::N(qlonglong(n), 2);
}

// A detail line as the user finds it in its list: kind, row code and date. Described only when
// a check refuses it, so the records' loop formats nothing for lines that are sound.
struct LineaDetalle {
    // References only: a LineaDetalle lives for one loop iteration, while the row buffer and the
    // kind text outlive it.
    const QString& clase;
    const FilasMotor& fila;
    int columnaCodigo;
    int columnaFecha;
    // Reads the row code and the date only when called, so a sound line never pays for this
    // formatting.
    QString Texto() const {
        return QStringLiteral("%1 %2 del %3")
            .arg(clase)
            .arg(fila.Valor(columnaCodigo).toLongLong())
            .arg(ValorBase::LeerFecha(fila.Valor(columnaFecha))
                     .toString(QStringLiteral("dd/MM/yyyy")));
    }
};

// A certificate or voucher number stored as text and carried by the file as digits. Any other
// text would reach the agency as zeros or as another number, so the line is refused instead.
QString Digitos(const QVariant& v, long ancho, const LineaDetalle& linea, const QString& campo) {
    // The check runs on the trimmed text, but the original value goes to the formatting, so
    // surrounding spaces are tolerated and only inner non-digits are refused.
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
    // The filter's placeholders are bound by value, so the same SQLCondicion text and values pair
    // must always travel together.
    const SQLCondicion f = s.SQLFiltro();
    return Consultas::Ejecutar(s.Base(),
                               QStringLiteral("select %1 from %2 where %3 order by %4")
                                   .arg(columnas, tabla, f.texto, orden),
                               f.valores);
}

// The same rows read straight from the engine, for the groups that grow with the lines.
std::unique_ptr<FilasMotor> FilasDetalle(const ClsSistema& s, const QString& tabla,
                                         const QString& orden, const QString& columnas) {
    // Same query as Filas, but rows come from FilasMotor, which exposes each column's storage type
    // so CamposBytes can write integers and texts without QVariant conversions.
    const SQLCondicion f = s.SQLFiltro();
    return std::make_unique<FilasMotor>(s.Base(),
                                        QStringLiteral("select %1 from %2 where %3 order by %4")
                                            .arg(columnas, tabla, f.texto, orden),
                                        f.valores);
}

// The fields of a detail record written straight into the file's buffer, in the code page. Each
// writes only a value whose bytes it knows to be those the general formatting (ClsInterface)
// gives; any other value clears `exacto`, and the caller drops the record and formats the row
// the general way, which also raises the refusal of a value that does not fit.
class CamposBytes {
public:
    // `destino` must point at a block reserved by the caller (GrabadorRegistros::Ampliar) at least
    // as wide as the sum of the widths written.
    explicit CamposBytes(char* destino) : inicio(destino), p(destino) {}
    // Starts true and only ever turns false; once false, the caller discards the whole record.
    bool exacto = true;
    // Counts the refused fields too, because Rechazar still advances by their width; the callers'
    // assertions compare this with the record length only when exacto holds.
    qsizetype Escritos() const { return p - inicio; }

    // No length check: callers pass literals of exactly `ancho` characters.
    void Literal(const char* t, int ancho) {
        std::memcpy(p, t, size_t(ancho));
        p += ancho;
    }
    void Bytes(QByteArrayView b, int ancho) {
        // A cached field that the general formatting refused is stored empty, so its size differs
        // from `ancho` and the record is sent the general way.
        if (b.size() != ancho) {
            Rechazar(ancho);
            return;
        }
        std::memcpy(p, b.data(), size_t(ancho));
        p += ancho;
    }
    // A whole number without sign, zero-padded (a negative one is written as its magnitude).
    void Entero(qint64 n, int ancho) {
        // Negating in unsigned arithmetic also gives the magnitude of the smallest qint64, which a
        // signed negation could not represent.
        Digitos(n < 0 ? quint64(0) - quint64(n) : quint64(n), ancho);
    }
    // An integer column, null as zero.
    void Entero(const FilasMotor& f, int c, int ancho) {
        // A null column writes zeros; a column stored as anything other than an integer (a real, a
        // text) is left to the general formatting.
        if (f.EsNulo(c)) return Digitos(0, ancho);
        if (!f.EsEntero(c)) return Rechazar(ancho);
        Entero(f.Entero(c), ancho);
    }
    // The amount in whole cents as an integer, so the decimal point is implied by the width.
    void Monto(Importe i, int ancho) { Entero(i.Unidades(2), ancho); }
    // A stored date "YYYY-MM-DD" as YYYYMMDD; zeros before 1900 (the empty date included).
    void Fecha(const FilasMotor& f, int c) {
        const QByteArrayView t = f.EsTexto(c) ? f.Texto(c) : QByteArrayView();
        int año = 0, mes = 0, dia = 0;
        // The fast parse accepts only the exact stored shape; any other text (an empty one
        // included) goes to the general date formatting.
        if (!LeerFecha(t, año, mes, dia)) return Rechazar(8);
        if (año < 1900) return Literal("00000000", 8);
        // Copies the digits around the dashes: bytes 0-3, 5-6 and 8-9 of "YYYY-MM-DD" give
        // YYYYMMDD.
        std::memcpy(p, t.data(), 4);
        std::memcpy(p + 4, t.data() + 5, 2);
        std::memcpy(p + 6, t.data() + 8, 2);
        p += 8;
    }
    // A number kept as text, made of digits only: without its leading zeros, zero-padded.
    void DigitosTexto(const FilasMotor& f, int c, int ancho) {
        if (!f.EsTexto(c)) return Rechazar(ancho);
        QByteArrayView t = f.Texto(c);
        // An empty text is refused here so the general Digitos check reports it with the line's
        // description.
        if (t.isEmpty()) return Rechazar(ancho);
        for (char ch : t)
            if (ch < '0' || ch > '9') return Rechazar(ancho);
        // Keeps at least one digit: "000" becomes "0", and "000123" becomes "123", written as
        // "000000000123" in a 12-wide field.
        while (t.size() > 1 && t.front() == '0')
            t = t.sliced(1);
        // A number longer than the field after trimming zeros is refused, so the general
        // formatting raises the error that it does not fit.
        if (t.size() > ancho) return Rechazar(ancho);
        std::memset(p, '0', size_t(ancho - t.size()));
        std::memcpy(p + (ancho - t.size()), t.data(), size_t(t.size()));
        p += ancho;
    }
    // A text of printable ASCII: apostrophes dropped, letters in capitals, cut or space-padded.
    void Texto(const FilasMotor& f, int c, int ancho) {
        // Only null or text columns qualify; a number stored in a text field is left to the
        // general formatting.
        if (!f.EsNulo(c) && !f.EsTexto(c)) return Rechazar(ancho);
        const QByteArrayView t = f.EsNulo(c) ? QByteArrayView() : f.Texto(c);
        // One byte outside printable ASCII refuses the whole field, so accented letters and other
        // code-page characters always take the general formatting.
        for (char ch : t)
            if (ch < 0x20 || ch > 0x7E) return Rechazar(ancho);
        int n = 0;
        // Apostrophes are skipped without using width: "d'Alem" in 5 places becomes "DALEM".
        // Copying stops once `ancho` characters are written, and the rest of the text is cut.
        for (char ch : t) {
            if (n == ancho) break;
            if (ch == '\'') continue;
            p[n++] = (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
        }
        std::memset(p + n, ' ', size_t(ancho - n));
        p += ancho;
    }

    // "YYYY-MM-DD" exactly, a valid day.
    static bool LeerFecha(QByteArrayView t, int& año, int& mes, int& dia) {
        // The dashes must sit at positions 4 and 7 and every other position must be a digit;
        // QDate::isValid then refuses impossible days such as a 31st of a 30-day month, and year
        // 0.
        if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
            if (t[i] < '0' || t[i] > '9') return false;
        // Also used by the line loops to read a date column without QVariant, and with the same
        // result as the byte writer.
        año = (t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
        mes = (t[5] - '0') * 10 + (t[6] - '0');
        dia = (t[8] - '0') * 10 + (t[9] - '0');
        return QDate::isValid(año, mes, dia);
    }

private:
    // Collects digits least-significant first; a quint64 has at most 20 decimal digits, the size
    // of `cifras`. For u = 42 and ancho = 5, cifras holds '2','4', three zeros are set, and the
    // field becomes "00042".
    void Digitos(quint64 u, int ancho) {
        char cifras[20];
        int n = 0;
        do {
            cifras[n++] = char('0' + u % 10);
            u /= 10;
        } while (u != 0);
        // A number wider than the field is refused rather than cut, so the general formatting
        // reports the overflow.
        if (n > ancho) return Rechazar(ancho);
        std::memset(p, '0', size_t(ancho - n));
        for (int i = 0; i < n; ++i)
            p[ancho - 1 - i] = cifras[i];
        p += ancho;
    }
    // Advances anyway, so the offsets of later fields stay where they belong and Escritos keeps
    // counting the full width.
    void Rechazar(int ancho) {
        exacto = false;
        p += ancho;
    }

    char* inicio;
    char* p;
};

// The field of a value that repeats over the lines (a rate), formatted once by the general
// formatting: empty when that refuses it, so the row takes the general way and its error.
template <typename Clave, typename Formato>
QByteArrayView CampoRepetido(QHash<Clave, QByteArray>& memo, Clave clave, Formato formato) {
    // The memo key is the value itself (for rates, the bit pattern from Bits), so each distinct
    // rate is formatted once per group.
    auto it = memo.constFind(clave);
    if (it == memo.cend()) {
        // Bounds the memo: past 4096 entries it is emptied whole and refilled on demand, which
        // costs only reformatting.
        if (memo.size() > 4096) memo.clear();
        QByteArray campo;
        // A refusal is stored as an empty field instead of propagating, so the row is rebuilt by
        // the general formatting, which throws the same error with its context.
        try {
            campo = formato().toLatin1();
        } catch (const ErrorPresentacion&) {
        }
        it = memo.insert(clave, campo);
    }
    return *it;
}

// The exact bit pattern of the double, used as a hash key so two rates that compare equal but
// print differently cannot share a cached field.
quint64 Bits(double d) {
    quint64 b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Base × rate ÷ 100, rounded half away from zero once, straight to cents (the field's decimals):
// 1.234,33 at 1,5 % is 18,51495 and is written 18,51, never 18,5150 and then 18,52. A rate with
// at most four decimals (every rate of the concept tables) is an exact integer of
// ten-thousandths, so the product is done in integers; any other rate takes PorFactor.
Importe Calculado(Importe base, double tasa) {
    // A rate of 1,5 scales to exactly 15000 ten-thousandths; the tolerance admits the
    // representation error of a four-decimal rate and nothing coarser.
    const double escalada = tasa * 10000.0;
    const double entera = std::round(escalada);
    // Rates with more than four decimals, or so large that the scaled value would not be a safe
    // integer, use the floating product instead.
    if (std::fabs(escalada - entera) > 1e-7 * std::max(1.0, std::fabs(escalada)) ||
        std::fabs(entera) > 1e12)
        return base.PorFactor(tasa / 100.0, 2);
    // 128-bit arithmetic keeps the product of two 64-bit values from overflowing before the
    // division.
    const __int128 producto = __int128(base.Diezmilesimos()) * __int128(qint64(entera));
    // 10^4 of the rate × 100 of the percentage give ten-thousandths; 100 more give cents.
    constexpr __int128 divisor = 100000000;
    const __int128 absoluto = producto < 0 ? -producto : producto;
    // Rounds the magnitude half up, which is half away from zero once the sign is restored. For
    // 1.234,33 at 1,5: 12343300 × 15000 = 185149500000, plus 50000000, divided by 100000000, gives
    // 1851 cents, stored as 185100 ten-thousandths (18,51).
    __int128 r = (absoluto + divisor / 2) / divisor * 100;
    if (producto < 0) r = -r;
    // A result outside the qint64 range of ten-thousandths cannot be an Importe; the caller either
    // falls back or lets the error end the generation.
    if (r > std::numeric_limits<qint64>::max() || r < -std::numeric_limits<qint64>::max())
        throw ErrorImporte();
    return Importe::DesdeDiezmilesimos(qint64(r));
}

// The rates of the lines, each formatted once: the concept's rate and the line's aliquot.
struct TasasFormateadas {
    // Two separate memos: one for the concept table's rate and one for the rate stored on the
    // line, keyed by Bits of each.
    QHash<quint64, QByteArray> tasa, alicuota;
};

// The closing fields both line records share: the concept's rate and the line's aliquot (4 each),
// the amount the rate gives and the amount entered (`anchoMonto` each).
void TasasYMontos(CamposBytes& c, const FilasMotor& q, int colAlicuota, double tasa, Importe base,
                  Importe importe, int anchoMonto, TasasFormateadas& tasas) {
    // Byte order of the tail: concept rate, line rate, computed amount, entered amount; the
    // general path in the loops writes the same four fields in the same order.
    c.Bytes(CampoRepetido(tasas.tasa, Bits(tasa), [&] { return N::N(tasa, 4, 2); }), 4);
    // The stored rate must be a real column; otherwise the record is abandoned here without
    // advancing, which is harmless because the caller undoes it.
    if (!q.EsDoble(colAlicuota)) {
        c.exacto = false;
        return;
    }
    const double alicuota = q.Doble(colAlicuota);
    c.Bytes(CampoRepetido(tasas.alicuota, Bits(alicuota), [&] { return N::N(alicuota, 4, 2); }), 4);
    // Stops before the amounts once a rate field was refused, so Calculado is not run for a record
    // that will be rebuilt.
    if (!c.exacto) return;
    try {
        c.Monto(Calculado(base, tasa), anchoMonto);
    } catch (const ErrorImporte&) {
        // The overflow is left for the general path, where Calculado throws again and ends the
        // generation with its description.
        c.exacto = false;
    }
    c.Monto(importe, anchoMonto);
}

// The host connection is opened for record 16 only and removed afterwards.
class BaseHost {
public:
    // A default handle never opened is left alone; otherwise the handle is closed and released
    // before removeDatabase, since Qt refuses to drop a connection that a QSqlDatabase still
    // references.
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

// Reads the liquidation once, before the file is written, and keeps only the figures the records
// need.
DatosGeneracionDJ DatosGeneracionDJ::DesdeLiquidacion(ClsSistema& sistema) {
    ClsLiquidacion liq(sistema);
    liq.CargarDatos();
    // Without a liquidation row or a payment date there is nothing to file, so the generation
    // stops before any work file is written.
    if (!liq.ExisteFila || !liq.FechaPago.isValid())
        throw ErrorPresentacion(QStringLiteral("La declaración jurada no tiene una liquidación "
                                               "con fecha de pago."));
    if (const QString vieja = liq.Desactualizada(); !vieja.isEmpty())
        throw ErrorPresentacion(vieja);
    // Recalculated so MontoCancelar and Interes reflect the stored lines and the payment date, not
    // what was last saved.
    liq.Recalcular();
    DatosGeneracionDJ d;
    d.MontoCancelar = liq.MontoCancelar;
    // Interest is kept rounded to cents, the precision of its field in records 11 and 98.
    d.Intereses = liq.Interes.Redondear(2);
    // Type 2 (nothing to pay) changes the form number and leaves out the interest record 98.
    d.TipoPresentacion = liq.MontoCancelar.EsCero() ? 2 : 1;
    // The same control code the printed form carries, so the file and the paper agree.
    d.NMagico = FormularioLiquidacion::DevolverMagico(sistema, liq);
    return d;
}

// Keeps references to the system and the taxpayer data, which must outlive the generator.
ClsGenerarDJ::ClsGenerarDJ(ClsSistema& sistema, const ClsZaho& zaho, DatosGeneracionDJ datos)
    : sistema(sistema), zaho(zaho), datos(std::move(datos)) {}

// TipoDJ 1 selects the retention groups (05, 06) and tables; any other value selects the
// perception groups (07, 08).
bool ClsGenerarDJ::EsRetencion() const {
    return sistema.TipoDJ == 1;
}

// Depends on both the declaration type and the presentation type set by DesdeLiquidacion.
QString ClsGenerarDJ::DarNroFormulario() const {
    return QString::number(NumerosFormulario::DarNroFormulario(
        NumerosFormulario::Documento::PresentacionYPago, EsRetencion(), datos.TipoPresentacion));
}

QString ClsGenerarDJ::DarNroImpuesto(int impuesto) const {
    return QString::number(NumerosFormulario::DarNroImpuesto(impuesto, EsRetencion()));
}

// Optional hook between record groups, for example to let the window process events.
void ClsGenerarDJ::Grupo() {
    if (EntreGrupos) EntreGrupos();
}

void ClsGenerarDJ::Avance() {
    // Counts every detail line written, by either path; only groups 05 to 08 call it, matching
    // what lineasTotal counts.
    ++lineasHechas;
    // Reports only every thousandth line, to keep the callback out of the tight byte-writing loop.
    if (!Progreso || lineasHechas % 1000 != 0) return;
    // A false answer from the callback cancels: the flag tells GenerarDiskette not to report the
    // error, and the throw unwinds out of the record loop.
    if (!Progreso(lineasHechas, lineasTotal)) {
        cancelada = true;
        throw ErrorPresentacion(QStringLiteral("La generación fue cancelada."));
    }
}

void ClsGenerarDJ::GenerarArchivoDJ(GrabadorRegistros& g, clsMsgBox& mensaje) {
    // Reset on each run so one generator can write the file again after a failure or cancel.
    lineasHechas = 0;
    lineasTotal = 0;
    cancelada = false;
    if (Progreso) {
        // Only the groups that grow with the declaration count.
        const SQLCondicion f = sistema.SQLFiltro();
        // The same table choice the detail groups make below, so the total matches the lines that
        // will call Avance.
        const QStringList tablas = EsRetencion()
                                       ? QStringList{QStringLiteral("DedRetenciones"),
                                                     QStringLiteral("DedRetencionesAnuladas")}
                                       : QStringList{QStringLiteral("DedPercepciones"),
                                                     QStringLiteral("DedPercepcionesAnuladas")};
        for (const QString& t : tablas)
            lineasTotal +=
                Consultas::Valor(sistema.Base(),
                                 QStringLiteral("select count(*) from %1 where %2").arg(t, f.texto),
                                 f.valores)
                    .toLongLong();
    }
    // Record 01 goes first and is checked against its fixed length of 64 characters; a different
    // length is only reported and the record is still written.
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
    // Must precede groups 05 to 09 and 20's lines, since those look up every subject through
    // DarSujeto.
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
    // Final report with the full count, which the every-thousand rule would otherwise skip; its
    // answer is ignored because nothing is left to cancel.
    if (Progreso) Progreso(lineasHechas, lineasTotal);
}

bool ClsGenerarDJ::GenerarDiskette(ClsFileDisk& disco, clsMsgBox& mensaje) {
    // The work file of file 1; InicializarTemporarios must have filled ColecTemp1, or the path is
    // empty.
    const QString ruta = disco.ColecTemp1.value(0);
    QString error;
    try {
        // The record counter of file 1 grows with each record written, and the delivery uses it to
        // tell whether the file has content.
        GrabadorRegistros g(ruta, [&disco] { disco.SumarCantRegistros(1); });
        GenerarArchivoDJ(g, mensaje);
        // Cerrar runs inside the try, so a failure while flushing also empties the file.
        g.Cerrar();
        return true;
    } catch (const ErrorPresentacion& e) {
        // Only these three error kinds are turned into a message; any other exception propagates
        // to the caller with the file as it stands.
        error = e.Descripcion();
    } catch (const ErrorBase& e) {
        error = e.Descripcion();
    } catch (const ErrorImporte& e) {
        error = e.Descripcion();
    }
    // A partial body would reach the agency as if it were the declaration: it is emptied.
    QFile(ruta).resize(0);
    // With its count back to zero, file 1 is treated as holding no records by the delivery.
    disco.ReiniciarCantRegistros(1);
    // A cancellation was the user's choice, so no error message is shown for it.
    if (!cancelada)
        mensaje.Simple(QStringLiteral("Ha ocurrido el error en la generación: ") + error);
    return false;
}

QString ClsGenerarDJ::Registro01() {
    // Each column is read with its own query under the same filter; a missing row gives null
    // values, which format as zeros.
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
    // Only the time of the creation moment is carried, as HHmmss; an unreadable one gives
    // "000000".
    const QDateTime momento = ValorBase::LeerFechaHora(creacion);
    const QString hora = momento.isValid() ? momento.time().toString(QStringLiteral("HHmmss"))
                                           : QStringLiteral("000000");
    // Layout: "01", form number, "00101", CUIT (11), tax number, "019", year, month (2),
    // no-movement flag, "000", sequence (2), control code, time (6), program revision (3,
    // zero-padded), payment date.
    return QStringLiteral("01") % DarNroFormulario() % QStringLiteral("00101") %
           N::N(SinGuiones(zaho.Cuit), 11) % DarNroImpuesto(1) % QStringLiteral("019") %
           QString::number(sistema.AñoDJ) % DosDigitos(sistema.MesDJ) % Bandera(sinMov) %
           QStringLiteral("000") % DosDigitos(sistema.SecDJ) % datos.NMagico % hora %
           QStringLiteral("%1").arg(Version::Revision, 3, 10, QLatin1Char('0')) % N::D(pago);
}

QString ClsGenerarDJ::Registro02() {
    // Only the first general-data row by rowid is used; with none, every field formats as null.
    QSqlQuery q = Filas(sistema, QStringLiteral("EmpGenerales"), QStringLiteral("rowid"));
    const bool hay = q.next();
    // The lambda returns null for every column when there is no row, so the record keeps its
    // length.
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
    // Document types 6 and 7 take the CUIT column; any other type takes the document number
    // column.
    const QVariant documento = (tipoDoc == 6 || tipoDoc == 7) ? v("FirCUIT") : v("FirNroDocumento");
    return QStringLiteral("03") % N::T(v("FirApellido"), 35) % N::T(v("FirNombre"), 35) %
           N::N(v("FirCaracterDe"), 2) % N::N(v("FirTipoDocumento"), 2) %
           N::N(SinGuiones(documento), 11);
}

void ClsGenerarDJ::Registros04(GrabadorRegistros& g) {
    // One record per branch, in branch code order.
    QSqlQuery q = Filas(sistema, QStringLiteral("EmpSucursales"), QStringLiteral("CodSucursal"),
                        QStringLiteral("CodSucursal, Numero, FechaAlta"));
    while (q.next())
        g.GrabarRegistro(QStringLiteral("04") % N::N(q.value(0), 5) % N::N(q.value(1), 5) %
                         N::D(q.value(2)));
}

void ClsGenerarDJ::CargarSujetos() {
    sujetos.clear();
    // A different filter from the detail groups': the subjects are read under SQLFiltroDJCero.
    const SQLCondicion f = sistema.SQLFiltroDJCero();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select CodClieProv, CuitProv, SituacionIB, EsConvenio, NroIB from "
                       "EmpProClie where ") +
            f.texto,
        f.valores);
    while (q.next()) {
        const long codigo = q.value(0).toLongLong();
        // The first row of a code wins; later rows with the same code are ignored here.
        if (sujetos.contains(codigo)) continue; // the first row of a code is the one looked up
        // The last two members start as an empty CUIT field not yet computed; CampoCuit fills them
        // on first use.
        sujetos.insert(codigo, Sujeto{SinGuiones(q.value(1)),
                                      long(q.value(2).toLongLong()),
                                      ValorBase::LeerLogico(q.value(3)),
                                      q.value(4).isNull() ? QString() : q.value(4).toString(),
                                      {},
                                      false});
    }
}

const ClsGenerarDJ::Sujeto& ClsGenerarDJ::DarSujeto(const QVariant& codigo) const {
    // A null or non-numeric variant converts to 0 and is then looked up as code 0.
    return DarSujeto(codigo.toLongLong());
}

const ClsGenerarDJ::Sujeto& ClsGenerarDJ::DarSujeto(qint64 codigo) const {
    // A line naming a subject not loaded by CargarSujetos ends the generation with the code in the
    // message.
    const auto it = sujetos.constFind(long(codigo));
    if (it == sujetos.cend())
        throw ErrorPresentacion(
            QStringLiteral("El cliente o proveedor de código %1 no está en el registro.")
                .arg(codigo));
    return *it;
}

double ClsGenerarDJ::Tasa(Operaciones& conceptos, long concepto, const Sujeto& s,
                          const QDate& fecha, bool conFecha) {
    // The position of the subject's rate column in this list, plus one, is part of the cache key;
    // a column not in the list gives 0.
    static const QStringList columnas = {Operaciones::NoInscripto, Operaciones::CM916,
                                         Operaciones::CMOtros, Operaciones::Directo};
    const quint64 columna = quint64(
        columnas.indexOf(Operaciones::ColumnaAlicuota(s.SituacionIB, s.EsConvenio, s.NroIB)) + 1);
    // Without a date the day part is 0, so perception rates are cached per concept and column
    // only.
    const quint64 dia = conFecha && fecha.isValid() ? quint64(fecha.toJulianDay()) : 0;
    // The concept takes the upper 32 bits, the column bits 28 to 30 and the Julian day the low
    // bits (a Julian day stays below 2^28), so the three never overlap.
    const quint64 clave = (quint64(quint32(concepto)) << 32) ^ (columna << 28) ^ dia;
    const auto it = tasas.constFind(clave);
    if (it != tasas.cend()) return *it;
    // Retentions ask for the rate in force on the line's date; perceptions ask for the concept's
    // single rate.
    const double tasa =
        conFecha
            ? conceptos.DarAlicuotaVigente(concepto, s.SituacionIB, s.EsConvenio, s.NroIB, fecha)
            : conceptos.DarAlicuota(concepto, s.SituacionIB, s.EsConvenio, s.NroIB);
    // The cache is emptied at the start of groups 05 and 07, since each loads its own concept
    // table.
    tasas.insert(clave, tasa);
    return tasa;
}

QByteArrayView ClsGenerarDJ::CampoCuit(const Sujeto& s) {
    // Computed once per subject and stored on the subject, so repeated lines reuse the same 11
    // bytes.
    if (!s.CuitHecho) {
        s.CuitHecho = true;
        try {
            s.CuitCampo = N::N(s.Cuit, 11).toLatin1();
        } catch (const ErrorPresentacion&) {
            // An empty field makes Bytes refuse, and the general path then formats s.Cuit again,
            // which throws with its own message.
            s.CuitCampo.clear(); // the general formatting raises it on the row
        }
    }
    return s.CuitCampo;
}

void ClsGenerarDJ::Registros05(GrabadorRegistros& g) {
    Operaciones conceptos;
    conceptos.CargarConceptos(sistema, true);
    // Empties the rate cache filled by Tasa; the local `tasas` below is a separate memo of
    // formatted fields.
    tasas.clear();
    const auto filas =
        FilasDetalle(sistema, QStringLiteral("DedRetenciones"), QStringLiteral("CodRetencion"),
                     QStringLiteral("Concepto, Fecha, NroConstancia, TipoComprobante, "
                                    "Letra, NroComprobante, CodClienteProv, "
                                    "BaseRetencion, Alicuota, Importe, CodRetencion"));
    const FilasMotor& q = *filas;
    const QString clase = QStringLiteral("La retención");
    TasasFormateadas tasas;
    // An amount stored as an integer column is read as ten-thousandths; any other storage goes
    // through the general conversion.
    auto monto = [&](int c) {
        return q.EsEntero(c) ? Importe::DesdeDiezmilesimos(q.Entero(c))
                             : Importe::DesdeBase(q.Valor(c));
    };
    while (filas->Siguiente()) {
        // The integer accessor skips the QVariant when the code column is stored as an integer.
        const Sujeto& s = q.EsEntero(6) ? DarSujeto(q.Entero(6)) : DarSujeto(q.Valor(6));
        int año = 0, mes = 0, dia = 0;
        // Reads the date without QVariant when it is stored in the exact "YYYY-MM-DD" form;
        // otherwise ValorBase parses it.
        const QDate fecha = q.EsTexto(1) && CamposBytes::LeerFecha(q.Texto(1), año, mes, dia)
                                ? QDate(año, mes, dia)
                                : ValorBase::LeerFecha(q.Valor(1));
        const long concepto = long(q.EsEntero(0) ? q.Entero(0) : q.Valor(0).toLongLong());
        const double tasa = Tasa(conceptos, concepto, s, fecha, true);
        const Importe base = monto(7);
        const Importe importe = monto(9);

        // FormatoGeneral forces every line through the general formatting; otherwise the byte path
        // is tried first.
        if (!FormatoGeneral) {
            // Reserves the 99 bytes of record 05 in the writer's buffer:
            // 2+2+8+14+2+1+12+11+15+4+4+12+12.
            CamposBytes c(g.Ampliar(99));
            c.Literal("05", 2);
            c.Entero(q, 0, 2);
            c.Fecha(q, 1);
            c.DigitosTexto(q, 2, 14);
            c.Entero(q, 3, 2);
            c.Texto(q, 4, 1);
            c.DigitosTexto(q, 5, 12);
            c.Bytes(CampoCuit(s), 11);
            c.Monto(base, 15);
            TasasYMontos(c, q, 8, tasa, base, importe, 12, tasas);
            Q_ASSERT(!c.exacto || c.Escritos() == 99);
            // The reserved bytes become a record only when every field was exact; TerminarRegistro
            // commits them and counts the record.
            if (c.exacto) {
                g.TerminarRegistro();
                Avance();
                continue;
            }
            // A value the bytes above do not cover: the row the general way, with its refusal.
            g.Deshacer();
        }
        // The row code (column 10) and the date (column 1) describe the line in refusal messages.
        const LineaDetalle linea{clase, q, 10, 1};
        // Same fields and widths as the byte path, so both produce identical lines; here the
        // formatting throws for a value that does not fit.
        g.GrabarRegistro(QStringLiteral("05") % N::N(q.Valor(0), 2) % N::D(q.Valor(1)) %
                         Digitos(q.Valor(2), 14, linea, Constancia) % N::N(q.Valor(3), 2) %
                         N::T(q.Valor(4), 1) % Digitos(q.Valor(5), 12, linea, Comprobante) %
                         N::N(s.Cuit, 11) % N::N(base, 15) % N::N(tasa, 4, 2) %
                         N::N(q.Valor(8), 4, 2) % N::N(Calculado(base, tasa), 12) %
                         N::N(importe, 12));
        Avance();
    }
}

void ClsGenerarDJ::Registros06(GrabadorRegistros& g) {
    // No byte path for cancellations: each line is formatted the general way.
    const auto filas = FilasDetalle(
        sistema, QStringLiteral("DedRetencionesAnuladas"), QStringLiteral("CodRetencion"),
        QStringLiteral("FechaAnulacion, NroConstaciaAnulacion, MontoAnulado, "
                       "NroConstanciaRet, FechaRet, MontoRetencion, "
                       "CodClienteProv, CodRetencion"));
    const FilasMotor& q = *filas;
    const QString clase = QStringLiteral("La anulación de retención");
    while (filas->Siguiente()) {
        // Every cancellation still needs its subject in the table, or the generation stops.
        const Sujeto& s = DarSujeto(q.Valor(6));
        // Column 7 (CodRetencion) and column 0 (cancellation date) describe the line in messages.
        const LineaDetalle linea{clase, q, 7, 0};
        g.GrabarRegistro(
            QStringLiteral("06") % N::D(q.Valor(0)) % Digitos(q.Valor(1), 14, linea, Constancia) %
            N::N(Importe::DesdeBase(q.Valor(2)), 12) % Digitos(q.Valor(3), 14, linea, Constancia) %
            N::D(q.Valor(4)) % N::N(Importe::DesdeBase(q.Valor(5)), 12) % N::N(s.Cuit, 11));
        Avance();
    }
}

void ClsGenerarDJ::Registros07(GrabadorRegistros& g) {
    Operaciones conceptos;
    conceptos.CargarConceptos(sistema, false);
    // Empties the rate cache for the perceptions' concept table, which differs from the
    // retentions'.
    tasas.clear();
    const auto filas =
        FilasDetalle(sistema, QStringLiteral("DedPercepciones"), QStringLiteral("CodPercepcion"),
                     QStringLiteral("Concepto, Fecha, TipoComprobante, Letra, "
                                    "NroComprobante, CodClienteProv, BasePercepcion, "
                                    "Alicuota, Importe, CodPercepcion"));
    const FilasMotor& q = *filas;
    const QString clase = QStringLiteral("La percepción");
    TasasFormateadas tasas;
    auto monto = [&](int c) {
        return q.EsEntero(c) ? Importe::DesdeDiezmilesimos(q.Entero(c))
                             : Importe::DesdeBase(q.Valor(c));
    };
    while (filas->Siguiente()) {
        const Sujeto& s = q.EsEntero(5) ? DarSujeto(q.Entero(5)) : DarSujeto(q.Valor(5));
        const long concepto = long(q.EsEntero(0) ? q.Entero(0) : q.Valor(0).toLongLong());
        // No date is passed: perceptions use the concept's rate without looking up the one in
        // force.
        const double tasa = Tasa(conceptos, concepto, s, QDate(), false);
        const Importe base = monto(6);
        const Importe importe = monto(8);

        if (!FormatoGeneral) {
            // Reserves the 91 bytes of record 07: 2+2+8+2+1+12+11+15+4+4+15+15.
            CamposBytes c(g.Ampliar(91));
            c.Literal("07", 2);
            c.Entero(q, 0, 2);
            c.Fecha(q, 1);
            c.Entero(q, 2, 2);
            c.Texto(q, 3, 1);
            c.DigitosTexto(q, 4, 12);
            c.Bytes(CampoCuit(s), 11);
            c.Monto(base, 15);
            // Perceptions carry their two amounts in 15 places, against 12 for retentions.
            TasasYMontos(c, q, 7, tasa, base, importe, 15, tasas);
            Q_ASSERT(!c.exacto || c.Escritos() == 91);
            if (c.exacto) {
                g.TerminarRegistro();
                Avance();
                continue;
            }
            // Drops the reserved bytes so the general formatting below writes the record in their
            // place.
            g.Deshacer();
        }
        // Column 9 (CodPercepcion) and column 1 (date) describe the line in refusal messages.
        const LineaDetalle linea{clase, q, 9, 1};
        g.GrabarRegistro(QStringLiteral("07") % N::N(q.Valor(0), 2) % N::D(q.Valor(1)) %
                         N::N(q.Valor(2), 2) % N::T(q.Valor(3), 1) %
                         Digitos(q.Valor(4), 12, linea, Comprobante) % N::N(s.Cuit, 11) %
                         N::N(base, 15) % N::N(tasa, 4, 2) % N::N(q.Valor(7), 4, 2) %
                         N::N(Calculado(base, tasa), 15) % N::N(importe, 15));
        Avance();
    }
}

void ClsGenerarDJ::Registros08(GrabadorRegistros& g) {
    const auto filas = FilasDetalle(
        sistema, QStringLiteral("DedPercepcionesAnuladas"), QStringLiteral("CodPercepcion"),
        QStringLiteral("FechaAnulacion, TipoComprobante, Letra, NroComprobante, "
                       "MontoAnulado, FechaPer, CodClienteProv, CodPercepcion"));
    const FilasMotor& q = *filas;
    const QString clase = QStringLiteral("La anulación de percepción");
    while (filas->Siguiente()) {
        const Sujeto& s = DarSujeto(q.Valor(6));
        // Column 7 (CodPercepcion) and column 0 (cancellation date) describe the line in messages.
        const LineaDetalle linea{clase, q, 7, 0};
        g.GrabarRegistro(QStringLiteral("08") % N::D(q.Valor(0)) % N::N(q.Valor(1), 2) %
                         N::T(q.Valor(2), 1) % Digitos(q.Valor(3), 12, linea, Comprobante) %
                         N::N(Importe::DesdeBase(q.Valor(4)), 15) % N::D(q.Valor(5)) %
                         N::N(s.Cuit, 11));
        Avance();
    }
}

void ClsGenerarDJ::Registros09(GrabadorRegistros& g) {
    // The subjects with a line in the declaration, asked once instead of once per subject.
    const QString detalle =
        EsRetencion() ? QStringLiteral("DedRetenciones") : QStringLiteral("DedPercepciones");
    const QString anuladas = EsRetencion() ? QStringLiteral("DedRetencionesAnuladas")
                                           : QStringLiteral("DedPercepcionesAnuladas");
    const SQLCondicion f = sistema.SQLFiltro();
    // The filter text appears twice in the union, so its values are bound twice, in the same
    // order.
    QSqlQuery conLineas = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select CodClienteProv from %1 where %3 union select CodClienteProv from "
                       "%2 where %3")
            .arg(detalle, anuladas, f.texto),
        f.valores + f.valores);
    QSet<qlonglong> usados;
    // Null codes are skipped; the union has already removed repeated codes.
    while (conLineas.next())
        if (!conLineas.value(0).isNull()) usados.insert(conLineas.value(0).toLongLong());

    const SQLCondicion cero = sistema.SQLFiltroDJCero();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select CodClieProv, ApellidoYNombre, CuitProv, SituacionIB, EsConvenio, "
                       "NroIB from EmpProClie where ") +
            cero.texto + QStringLiteral(" order by CodClieProv, rowid"),
        cero.valores);
    // Only subjects that appear in a line or a cancellation are listed, in code order, then by
    // rowid.
    while (q.next()) {
        if (q.value(0).isNull() || !usados.contains(q.value(0).toLongLong())) continue;
        g.GrabarRegistro(QStringLiteral("09") % N::N(q.value(0), 5) % N::T(q.value(1), 70) %
                         N::N(SinGuiones(q.value(2)), 11) % N::N(q.value(3), 2) %
                         Bandera(q.value(4)) % N::N(q.value(5), 10));
    }
}

void ClsGenerarDJ::Registros10(GrabadorRegistros& g) {
    const SQLCondicion f = sistema.SQLFiltro();
    // The sum over all rows is repeated in each record's last field.
    const Importe total = Importe::DesdeBase(Consultas::Valor(
        sistema.Base(),
        QStringLiteral("select sum(Importe) as Dato from DedSaldosFavor where ") + f.texto,
        f.valores));
    QSqlQuery q = Filas(sistema, QStringLiteral("DedSaldosFavor"), QStringLiteral("rowid"),
                        QStringLiteral("Periodo, Secuencia, Importe"));
    // One record per balance in favour, in rowid order.
    while (q.next())
        g.GrabarRegistro(QStringLiteral("10") % N::N(q.value(0), 6) % N::N(q.value(1), 2) %
                         N::N(Importe::DesdeBase(q.value(2)), 15) % N::N(total, 15));
}

QString ClsGenerarDJ::Registro11() {
    // A fresh read rather than DatosGeneracionDJ, so the totals come from the liquidation as it is
    // stored now.
    ClsLiquidacion liq(sistema);
    liq.CargarDatos();
    // Whoever prepared the data, a row that no longer matches the lines is never filed: the
    // record would carry a cancellation that contradicts its own totals.
    if (const QString vieja = liq.Desactualizada(); !vieja.isEmpty())
        throw ErrorPresentacion(vieja);
    const Importe neto = liq.TotalDebitos();
    // The balance in favour is subtracted from the net debits; exactly one of the next two fields
    // carries the result. Net 100 against a balance of 150 gives a difference of -50, written as
    // 50 in the first field and zero in the second.
    const Importe diferencia = neto - liq.SaldoFavor;
    ClsIntereses intereses(sistema.Base());
    // Run on a zero capital only for the days and the coefficient between due date and payment
    // date; the interest amount comes from DatosGeneracionDJ.
    const ResultadoInteres r = intereses.Calcular(Importe(), liq.FechaVencimiento, liq.FechaPago);
    const QDate vencimientoDJ = Inicial::FechaVencimientoDJ(sistema.AñoDJ, sistema.MesDJ);
    // The flag "1" marks a negative net, whose magnitude follows in the next field.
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
    // Payments on account in id order, with rowid to order equal ids.
    QSqlQuery q = Filas(sistema, QStringLiteral("DJPagosaCuenta"), QStringLiteral("idpago, rowid"),
                        QStringLiteral("FechaPago, Importe, comprobante"));
    while (q.next())
        g.GrabarRegistro(QStringLiteral("12") % N::D(q.value(0)) %
                         N::N(Importe::DesdeBase(q.value(1)), 15) % N::A(q.value(2), 10));
}

QString ClsGenerarDJ::Registro16() {
    // Declared first, so the connection is removed when the function leaves, also when it throws.
    BaseHost host;
    const QString archivo = RutasPrograma::De(zaho.CarpetaPrograma()).Host;
    // The host file sits in the program's folder; a non-empty error text stops the generation.
    const QString error = BaseMdb::Abrir(archivo, host.base, BaseMdb::Uso::Ajena);
    if (!error.isEmpty()) throw ErrorPresentacion(error);
    QSqlQuery q = Consultas::Ejecutar(
        host.base,
        QStringLiteral("select Calle, Nro, Sector, Torre, Piso, dtoofloc, manzana, Barrio, "
                       "tipoBarrio, Localidad, partido, codProv, CodPostal from domicilio where "
                       "ncontrib = ? and domFiscal <> 0 order by rowid limit 1"),
        {qlonglong(zaho.nContrib)});
    QString r = QStringLiteral("16");
    // With no fiscal address the record is just "16", with no address fields.
    if (!q.next()) return r;
    // Thirteen widths, one per selected column in order, 147 characters in all.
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
    // Column 2 is selected only to order the rows and to tell addresses apart in the union; it is
    // not written.
    while (q.next())
        g.GrabarRegistro(QStringLiteral("20") % N::N(q.value(0), 1) % N::N(q.value(1), 5) %
                         N::T(q.value(3), 50) % N::N(q.value(4), 5) % N::T(q.value(5), 4) %
                         N::N(q.value(6), 3) % N::T(q.value(7), 8) % N::T(q.value(8), 5) %
                         N::T(q.value(9), 50) % N::T(q.value(10), 50) % N::T(q.value(11), 8) %
                         N::N(q.value(12), 2));
}

void ClsGenerarDJ::Registros98(GrabadorRegistros& g) {
    // The capital record is always written, with the amount to pay, zero when nothing is due.
    g.GrabarRegistro(QStringLiteral("98") % DarNroImpuesto(NumerosFormulario::Capital) %
                     QStringLiteral("019") % N::N(datos.MontoCancelar, 15));
    // A presentation without payment (type 2) ends with the capital record; otherwise an interest
    // record follows.
    if (datos.TipoPresentacion == 2) return;
    g.GrabarRegistro(QStringLiteral("98") % DarNroImpuesto(NumerosFormulario::Interes) %
                     QStringLiteral("019") % N::N(datos.Intereses, 15));
}
