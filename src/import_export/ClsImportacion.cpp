/*
 * Checks and stores lines imported from a file into one of five kinds of record (tipo 1 to 4 are
 * declaration details, tipo 5 the register of clients and providers). Iniciar resets the
 * per-import state and loads the lookups the checks need: certificate numbers already present,
 * valid concept codes, and a map from CUIT to subject code. For each line the caller sets fields
 * by name with SetProperty; the values go into slots in `valores`. EndLoad then checks the line
 * for its tipo and returns "" or the reason it is refused, queuing accepted rows through insertar.
 * Terminar must come last, so every table's statement gets its Vaciar call.
 */
#include "import_export/ClsImportacion.h"

#include "common/ClsGenValid.h"
#include "db/ErrorBase.h"
#include "declarations/Declaraciones.h"
#include "shell/ClsSistema.h"

#include <QScopeGuard>
#include <QSqlError>

#include <algorithm>

namespace {
// Messages shared by several line kinds; EndLoad hands them back as the reason a line is refused.
const QString MsgConcepto = QStringLiteral("El código de concepto no es válido");
const QString MsgFecha = QStringLiteral("La fecha no es válida");
const QString MsgDuplicada =
    QStringLiteral("Ya existe una retención con el mismo número de constancia");
const QString MsgImpuesto = QStringLiteral("El impuesto no es válido");
const QString MsgAlicuota = QStringLiteral("La alícuota no es válida");

// The columns each insert fills, in the order of its values.
const QStringList ColumnasDedRetenciones{
    "CUIT",          "CodDJ",           "Concepto", "CodRetencion",   "Fecha",
    "NroConstancia", "TipoComprobante", "Letra",    "NroComprobante", "CodClienteProv",
    "BaseRetencion", "Alicuota",        "Importe",  "NroLote",        "FechaLote"};
// Same order as the values percepcion passes to insertar; a change here must be mirrored there.
const QStringList ColumnasDedPercepciones{
    "CUIT",    "CodDJ",          "Concepto",       "CodPercepcion",  "Fecha",    "TipoComprobante",
    "Letra",   "NroComprobante", "CodClienteProv", "BasePercepcion", "Alicuota", "Importe",
    "NroLote", "FechaLote"};
// Same order as the values percepcionAnulada passes to insertar.
const QStringList ColumnasDedPercepcionesAnuladas{
    "CUIT",         "CodDJ",          "CodPercepcion",  "FechaAnulacion",
    "MontoAnulado", "FechaPer",       "CodClienteProv", "TipoComprobante",
    "Letra",        "NroComprobante", "NroLote",        "FechaLote"};
// Same order as the values cliente passes for the register row.
const QStringList ColumnasEmpProClie{"CUIT",     "CodDJ",    "CodClieProv", "ApellidoYNombre",
                                     "CuitProv", "NroIB",    "SituacionIB", "EsConvenio",
                                     "NroLote",  "FechaLote"};

// YYYY-MM-DD, written by hand: QDate::toString costs more per line than the rest of the checks.
QString iso(const QDate& d) {
    if (!d.isValid()) return QString();
    int año = 0, mes = 0, dia = 0;
    d.getDate(&año, &mes, &dia);
    // A year outside 0 to 9999 does not fit four digits, so Qt formats it instead.
    if (año < 0 || año > 9999) return d.toString(Qt::ISODate);
    // All ten characters are written below, so the uninitialized buffer is fully filled. For
    // 2024-03-05 the digits are 2,0,2,4, then month 3 gives "03" and day 5 gives "05":
    // "2024-03-05".
    QString t(10, Qt::Uninitialized);
    QChar* c = t.data();
    const auto digito = [](int n) { return QChar(char16_t(u'0' + n)); };
    c[0] = digito(año / 1000);
    c[1] = digito(año / 100 % 10);
    c[2] = digito(año / 10 % 10);
    c[3] = digito(año % 10);
    c[4] = c[7] = QLatin1Char('-');
    c[5] = digito(mes / 10);
    c[6] = digito(mes % 10);
    c[8] = digito(dia / 10);
    c[9] = digito(dia % 10);
    return t;
}
} // namespace

// Must run before any line of an import: it clears the field slots, the batch memos, the code
// counters and the prepared statements of the previous import.
void ClsImportacion::Iniciar(long tipoImp) {
    tipo = tipoImp;
    memoLoteNumero = {};
    memoLoteFecha = {};
    indices.clear();
    exactos.clear();
    valores.clear();
    // -1 in `lugares` means "not yet looked up"; see lugar.
    lugares.fill(-1);
    proximos.clear();
    preparadas.clear();
    constanciasRet.Limpiar();
    constanciasAnuladas.Limpiar();
    // The certificate numbers already in the declaration, kept up to date as lines go in.
    if (tipo == 1 || tipo == 3)
        cargarConstancias(QStringLiteral("DedRetenciones"), QStringLiteral("NroConstancia"),
                          constanciasRet);
    if (tipo == 3)
        cargarConstancias(QStringLiteral("DedRetencionesAnuladas"),
                          QStringLiteral("NroConstaciaAnulacion"), constanciasAnuladas);
    if (tipo == 1 || tipo == 3) conceptosRet.CargarConceptos(sistema, true);
    if (tipo == 2 || tipo == 4) conceptosPer.CargarConceptos(sistema, false);
    // The register is loaded for the four detail kinds only; sujeto uses it to turn a line's CUIT
    // into a subject code.
    if (tipo >= 1 && tipo <= 4) {
        const SQLCondicion registro = sistema.SQLFiltroDJCero();
        sujetos.Cargar(sistema.Base(),
                       QStringLiteral("select CuitProv, CodClieProv from EmpProClie where ") +
                           registro.texto + QStringLiteral(" order by CuitProv"),
                       registro.valores);
    }
    // One pass over the record sets gives constant-time lookups for every line.
    auto copiar = [](ClsIter& rs, const QString& clave, auto&& guardar) {
        // Rewinds the record set so the loop starts at its first row whatever position it was left
        // at.
        rs.EncontradoTabla = true;
        rs.MoveFirst();
        for (; rs.Pos >= 1 && !rs.Eof(); rs.MoveNext())
            guardar(rs.Fields(clave), rs);
    };
    codigosSujeto.Limpiar();
    conceptosValidos.clear();
    copiar(sujetos, QStringLiteral("CuitProv"), [this](const QVariant& cuit, ClsIter& rs) {
        codigosSujeto.Agregar(cuit.toString(),
                              rs.Fields(QStringLiteral("CodClieProv")).toLongLong());
    });
    // Types 1 and 3 take the retention concepts, every other type the perception ones.
    Operaciones& conceptos = (tipo == 1 || tipo == 3) ? conceptosRet : conceptosPer;
    ClsIter copia = conceptos.Conceptos();
    copiar(copia, QStringLiteral("CodConcepto"), [this](const QVariant& codigo, ClsIter&) {
        conceptosValidos.insert(codigo.toLongLong());
    });
}

// The first time a name is seen it gets a new slot (see Campo); later lines overwrite the same
// slot.
void ClsImportacion::SetProperty(const QString& campo, QVariant v) {
    SetValor(Campo(campo), std::move(v));
}

// Returns the slot for a field name. An exact match is tried first, then the lower-case form, so
// "Fecha" and later "FECHA" share one slot. An unknown name gets a new slot at the end of
// `valores`, holding a null value, registered under both spellings.
int ClsImportacion::Campo(const QString& campo) {
    // Exact names first: the formats and this class spell them alike, so no case folding is
    // needed on the hot path.
    const auto exacto = exactos.constFind(campo);
    if (exacto != exactos.constEnd()) return *exacto;
    const auto it = indices.constFind(campo.toLower());
    if (it != indices.constEnd()) return *it;
    const int slot = int(valores.size());
    indices.insert(campo.toLower(), slot);
    exactos.insert(campo, slot);
    valores << QVariant();
    return slot;
}

// Caches the slot of each known field in `lugares`, indexed by the enum value; returns -1 while
// the format has not supplied that field.
int ClsImportacion::lugar(C campo) const {
    int& slot = lugares[size_t(campo)];
    if (slot >= 0) return slot;
    // Slots never move once made (Iniciar forgets them all), so a found one is kept; a missing
    // field is looked up again next time, as a later line may bring it.
    const QString& nombre = NombreCampo(campo);
    const auto exacto = exactos.constFind(nombre);
    if (exacto != exactos.constEnd()) return slot = *exacto;
    const auto it = indices.constFind(nombre.toLower());
    if (it != indices.constEnd()) return slot = *it;
    return -1;
}

// A field the format never sent throws, so the line is rejected by exception instead of with a
// message.
const QVariant& ClsImportacion::valor(C campo) const {
    const int slot = lugar(campo);
    if (slot < 0)
        throw ErrorImportacion(QStringLiteral("El formato no tiene el campo ") +
                               NombreCampo(campo) + QStringLiteral("."));
    return valores.at(slot);
}

// The array is indexed by the enum's value, so its order has to follow the order of the values of
// C.
const QString& ClsImportacion::NombreCampo(C campo) {
    static const QString nombres[] = {
        QStringLiteral("Alicuota"),
        QStringLiteral("ApellidoYNombre"),
        QStringLiteral("Barrio"),
        QStringLiteral("BasePercepcion"),
        QStringLiteral("BaseRetencion"),
        QStringLiteral("CUITAgente"),
        QStringLiteral("Calle"),
        QStringLiteral("CodPostal"),
        QStringLiteral("CodProvincia"),
        QStringLiteral("Concepto"),
        QStringLiteral("CuitProv"),
        QStringLiteral("DeptoOficina"),
        QStringLiteral("EsConvenio"),
        QStringLiteral("Fecha"),
        QStringLiteral("FechaAnulacion"),
        QStringLiteral("FechaLote"),
        QStringLiteral("FechaPer"),
        QStringLiteral("FechaRet"),
        QStringLiteral("Importe"),
        QStringLiteral("Letra"),
        QStringLiteral("Localidad"),
        QStringLiteral("MontoAnulado"),
        QStringLiteral("MontoRetencion"),
        QStringLiteral("NroComprobante"),
        QStringLiteral("NroConstaciaAnulacion"),
        QStringLiteral("NroConstancia"),
        QStringLiteral("NroConstanciaRet"),
        QStringLiteral("NroIB"),
        QStringLiteral("NroLote"),
        QStringLiteral("Numero"),
        QStringLiteral("Piso"),
        QStringLiteral("Sector"),
        QStringLiteral("SituacionIB"),
        QStringLiteral("TipoComprobante"),
        QStringLiteral("Torre"),
    };
    return nombres[size_t(campo)];
}

// An Importe is shown with two decimals; a null value becomes an empty string.
QString ClsImportacion::texto(C campo) const {
    const QVariant& v = valor(campo);
    if (v.metaType() == QMetaType::fromType<Importe>()) return v.value<Importe>().Decimal(2);
    return v.isNull() ? QString() : v.toString();
}

// Accepts an Importe as is, null as zero, an integer as a whole amount through DesdeUnidades, and
// anything else as text.
Importe ClsImportacion::numero(C campo) const {
    const QVariant& v = valor(campo);
    if (v.metaType() == QMetaType::fromType<Importe>()) return v.value<Importe>();
    if (v.isNull()) return Importe();
    if (v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong)
        return Importe::DesdeUnidades(v.toLongLong());
    // Text read with either separator; what is not a number counts as 0.
    QString t = v.toString().trimmed();
    // "12,50" and "12.50" therefore read alike.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Importe::LeerDecimal(t, QLatin1Char('.')).value_or(Importe());
}

// Only whole amounts give a value: 3.00 gives 3, while 3.5 rounds to 4, differs from itself and
// gives nullopt.
std::optional<qlonglong> ClsImportacion::entero(C campo) const {
    const Importe n = numero(campo);
    if (n.Redondear(0) != n) return std::nullopt;
    return n.Unidades(0);
}

QDate ClsImportacion::fecha(C campo) const {
    const QVariant& v = valor(campo);
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    // Text is cut to its first ten characters, so "2024-03-05T10:00" reads as 2024-03-05; anything
    // else not in ISO form gives an invalid date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// ISO text, or null when the date is invalid.
QVariant ClsImportacion::fechaBase(C campo) const {
    const QDate d = fecha(campo);
    return d.isValid() ? QVariant(iso(d)) : QVariant();
}

// The batch is the same for every line of an import: its values are worked out again only when
// the line brings others.
QVariant ClsImportacion::loteNumero() const {
    // A format without NroLote writes null; a lot number that is not whole is stored as 0.
    const int slot = lugar(C::NroLote);
    if (slot < 0) return {};
    if (!memoLoteNumero.Vale(valores.at(slot)))
        memoLoteNumero.Guardar(valores.at(slot), entero(C::NroLote).value_or(0));
    return memoLoteNumero.salida;
}

QVariant ClsImportacion::loteFecha() const {
    // A format without FechaLote writes null, as does an unreadable batch date.
    const int slot = lugar(C::FechaLote);
    if (slot < 0) return {};
    if (!memoLoteFecha.Vale(valores.at(slot)))
        memoLoteFecha.Guardar(valores.at(slot), fechaBase(C::FechaLote));
    return memoLoteFecha.salida;
}

// The concept must be a whole number present in the codes loaded by Iniciar.
std::optional<qlonglong> ClsImportacion::conceptoValido() {
    const std::optional<qlonglong> codigo = entero(C::Concepto);
    if (!codigo || !conceptosValidos.contains(*codigo)) return std::nullopt;
    return codigo;
}

// Writes the voucher type to `tipo` whenever it is whole, even when it is out of range. Types 1 to
// 7 pass; type 1 also needs one of the listed letters, compared exactly, so "a" fails. Returns ""
// when the voucher is acceptable.
QString ClsImportacion::reglaComprobante(qlonglong* tipo) {
    const std::optional<qlonglong> tipoComp = entero(C::TipoComprobante);
    if (tipoComp && tipo) *tipo = *tipoComp;
    if (!tipoComp || *tipoComp < 1 || *tipoComp > 7)
        return QStringLiteral("El tipo de comprobante no es válido");
    if (*tipoComp == 1) {
        static const QStringList letras{"A", "B", "C", "M", "O"};
        if (!letras.contains(texto(C::Letra)))
            return QStringLiteral("La letra del comprobante no es válida");
    }
    return {};
}

// The agent's CUIT text is looked up as read, untrimmed, among the register CUITs loaded by
// Iniciar.
std::optional<qlonglong> ClsImportacion::sujeto(QString& mensaje) {
    if (const std::optional<qlonglong> codigo = codigosSujeto.Buscar(texto(C::CUITAgente)))
        return codigo;
    mensaje = QStringLiteral("El CUIT no se corresponde con ningún cliente/proveedor ingresado.");
    return std::nullopt;
}

// Loads every value of the column under the declaration's filter (SQLFiltro, unlike the register's
// SQLFiltroDJCero).
void ClsImportacion::cargarConstancias(const QString& tabla, const QString& columna,
                                       IndiceTextos& numeros) {
    const SQLCondicion filtro = sistema.SQLFiltro();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select %1 from %2 where ").arg(columna, tabla) + filtro.texto,
        filtro.valores);
    while (q.next())
        numeros.Agregar(q.value(0).toString());
}

// The table's maximum is read once per import; each call then returns the held value and adds one,
// e.g. 40, 41, 42, without querying again.
qlonglong ClsImportacion::siguienteCodigo(const QString& tabla, const QString& columna) {
    auto it = proximos.find(tabla);
    if (it == proximos.end()) it = proximos.insert(tabla, sistema.DevolverMaximo(tabla, columna));
    return (*it)++;
}

void ClsImportacion::insertar(const QString& tabla, const QStringList& columnas,
                              QVariantList vals) {
    // One statement per table, built on the first row with that call's column list; later calls'
    // lists are not used.
    auto it = preparadas.find(tabla);
    if (it == preparadas.end()) {
        // Detail lines are written several to a statement: nothing reads those tables while the
        // import runs. The register is read and rewritten line by line, so its rows go in one
        // at a time.
        const int filas = tipo == 5 ? 1 : FilasPorSentencia;
        it = preparadas
                 .emplace(tabla, std::make_unique<SentenciaInsercion>(sistema.Base(), tabla,
                                                                      columnas, filas))
                 .first;
    }
    it->second->Agregar(std::move(vals));
}

void ClsImportacion::Reservar(qsizetype lineas) {
    // A guess from the file's size: capped, so a huge file does not claim memory up front.
    const qsizetype previstas = std::clamp<qsizetype>(lineas, 0, qsizetype(1) << 20);
    if (tipo == 1 || tipo == 3) constanciasRet.Reservar(constanciasRet.Cantidad() + previstas);
    if (tipo == 3) constanciasAnuladas.Reservar(constanciasAnuladas.Cantidad() + previstas);
}

// Each statement's Vaciar is called, so rows still held in a partly filled batch are handled.
void ClsImportacion::Terminar() {
    for (auto& [tabla, sentencia] : preparadas)
        sentencia->Vaciar();
}

// Runs the checks of the current tipo on the values last set; "" means the line was accepted and
// queued.
QString ClsImportacion::EndLoad() {
    switch (tipo) {
    case 1:
        return retencion();
    case 2:
        return percepcion();
    case 3:
        return retencionAnulada();
    case 4:
        return percepcionAnulada();
    case 5:
        return cliente();
    default:
        throw ErrorImportacion(QStringLiteral("Tipo de importación desconocido."));
    }
}

// Checks run in this order, so the first failing one names the refusal: concept, date,
// certificate, subject, period, base, voucher, rate, amount.
QString ClsImportacion::retencion() {
    const std::optional<qlonglong> concepto = conceptoValido();
    if (!concepto) return MsgConcepto;
    const QDate f = fecha(C::Fecha);
    if (!f.isValid()) return MsgFecha;
    const QString constancia = texto(C::NroConstancia);
    QString mensaje = Declaraciones::ValidarNroConstancia(sistema, constancia, 0);
    if (!mensaje.isEmpty()) return mensaje;
    // The number is taken now, with one lookup, and given back if a later check refuses the line.
    if (!constanciasRet.Agregar(constancia)) return MsgDuplicada;
    bool aceptada = false;
    // The guard fires on every return before `aceptada` is set and also when a read or an insert
    // throws, so a refused line leaves no number behind.
    const auto devolver = qScopeGuard([&] {
        if (!aceptada) constanciasRet.Quitar(constancia);
    });
    const std::optional<qlonglong> codSujeto = sujeto(mensaje);
    if (!codSujeto) return mensaje;
    // Only the day counts; a time in UTC spares a time-zone lookup per line.
    if (!sistema.EstaEnPeriodo(QDateTime(f, QTime(0, 0), Qt::UTC)))
        return QStringLiteral(
            "La fecha de la retención debe estar comprendida en el período que declara");
    const Importe base = numero(C::BaseRetencion);
    // A negative amount would file an unsigned one: refused like a missing one.
    if (base.EsCero() || base.EsNegativo())
        return QStringLiteral("La base de la retención no es válida");
    qlonglong tipoComp = 0;
    mensaje = reglaComprobante(&tipoComp);
    if (!mensaje.isEmpty()) return mensaje;
    mensaje = Declaraciones::ValidarNroComprobante(texto(C::NroComprobante));
    if (!mensaje.isEmpty()) return mensaje;
    const Importe alicuota = numero(C::Alicuota);
    if (alicuota.EsCero() || alicuota.EsNegativo()) return MsgAlicuota;
    const Importe impuesto = numero(C::Importe);
    // The amount must be greater than zero.
    if (impuesto <= Importe()) return MsgImpuesto;
    insertar(QStringLiteral("DedRetenciones"), ColumnasDedRetenciones,
             {sistema.Cuit(), qlonglong(sistema.CodDJ), *concepto,
              siguienteCodigo(QStringLiteral("DedRetenciones"), QStringLiteral("CodRetencion")),
              iso(f), constancia, tipoComp, texto(C::Letra), texto(C::NroComprobante), *codSujeto,
              base.ABase(), alicuota.ADouble(), impuesto.ABase(), loteNumero(), loteFecha()});
    // Set only after insertar returns, so an exception from it still gives the number back.
    aceptada = true;
    return {};
}

// No certificate number is taken, so a refused line leaves nothing to undo.
QString ClsImportacion::percepcion() {
    const std::optional<qlonglong> concepto = conceptoValido();
    if (!concepto) return MsgConcepto;
    const QDate f = fecha(C::Fecha);
    if (!f.isValid()) return MsgFecha;
    qlonglong tipoComp = 0;
    QString mensaje = reglaComprobante(&tipoComp);
    if (!mensaje.isEmpty()) return mensaje;
    mensaje = Declaraciones::ValidarNroComprobante(texto(C::NroComprobante));
    if (!mensaje.isEmpty()) return mensaje;
    const std::optional<qlonglong> codSujeto = sujeto(mensaje);
    if (!codSujeto) return mensaje;
    const Importe base = numero(C::BasePercepcion);
    if (base.EsCero() || base.EsNegativo())
        return QStringLiteral("La base de la percepción no es válida");
    const Importe alicuota = numero(C::Alicuota);
    if (alicuota.EsCero() || alicuota.EsNegativo()) return MsgAlicuota;
    const Importe impuesto = numero(C::Importe);
    if (impuesto <= Importe()) return MsgImpuesto;
    insertar(QStringLiteral("DedPercepciones"), ColumnasDedPercepciones,
             {sistema.Cuit(), qlonglong(sistema.CodDJ), *concepto,
              siguienteCodigo(QStringLiteral("DedPercepciones"), QStringLiteral("CodPercepcion")),
              iso(f), tipoComp, texto(C::Letra), texto(C::NroComprobante), *codSujeto, base.ABase(),
              alicuota.ADouble(), impuesto.ABase(), loteNumero(), loteFecha()});
    return {};
}

// The new number is recorded only after the insert (below), so a refused line leaves the set
// unchanged.
QString ClsImportacion::retencionAnulada() {
    const QDate f = fecha(C::FechaAnulacion);
    if (!f.isValid()) return MsgFecha;
    const QString constancia = texto(C::NroConstaciaAnulacion);
    QString mensaje = Declaraciones::ValidarNroConstancia(sistema, constancia, 0);
    if (!mensaje.isEmpty()) return mensaje;
    if (constanciasAnuladas.Contiene(constancia)) return MsgDuplicada;
    const std::optional<qlonglong> codSujeto = sujeto(mensaje);
    if (!codSujeto) return mensaje;
    if (!sistema.EstaEnPeriodo(QDateTime(f, QTime(0, 0), Qt::UTC)))
        return QStringLiteral(
            "La fecha de la Anulacion debe estar comprendida en el período que declara");
    const Importe anulado = numero(C::MontoAnulado);
    if (anulado <= Importe()) return MsgImpuesto;
    // An annulment may not reuse a retention certificate number already in the declaration.
    if (constanciasRet.Contiene(constancia))
        return QStringLiteral("El número de constancia ya existe");
    // Only the retention's number is checked; an unreadable FechaRet goes in as null and an
    // unreadable MontoRetencion as zero.
    if (!Declaraciones::SoloDigitos(texto(C::NroConstanciaRet)))
        return Declaraciones::MsgConstanciaDigitos;
    insertar(
        QStringLiteral("DedRetencionesAnuladas"),
        {"CUIT", "CodDJ", "CodRetencion", "FechaAnulacion", "NroConstaciaAnulacion", "MontoAnulado",
         "NroConstanciaRet", "FechaRet", "MontoRetencion", "CodClienteProv", "NroLote",
         "FechaLote"},
        {sistema.Cuit(), qlonglong(sistema.CodDJ),
         siguienteCodigo(QStringLiteral("DedRetencionesAnuladas"), QStringLiteral("CodRetencion")),
         iso(f), constancia, anulado.ABase(), texto(C::NroConstanciaRet), fechaBase(C::FechaRet),
         numero(C::MontoRetencion).ABase(), *codSujeto, loteNumero(), loteFecha()});
    constanciasAnuladas.Agregar(constancia);
    return {};
}

// Unlike retentions, annulled perceptions have no duplicate check.
QString ClsImportacion::percepcionAnulada() {
    const QDate f = fecha(C::FechaAnulacion);
    if (!f.isValid()) return QStringLiteral("La fecha de Anulación no es válida");
    qlonglong tipoComp = 0;
    QString mensaje = reglaComprobante(&tipoComp);
    if (!mensaje.isEmpty()) return mensaje;
    mensaje = Declaraciones::ValidarNroComprobante(texto(C::NroComprobante));
    if (!mensaje.isEmpty()) return mensaje;
    const QDate fPer = fecha(C::FechaPer);
    if (!fPer.isValid()) return QStringLiteral("La fecha de la percepción no es válida");
    const Importe anulado = numero(C::MontoAnulado);
    if (anulado <= Importe()) return MsgImpuesto;
    const std::optional<qlonglong> codSujeto = sujeto(mensaje);
    if (!codSujeto) return mensaje;
    insertar(QStringLiteral("DedPercepcionesAnuladas"), ColumnasDedPercepcionesAnuladas,
             {sistema.Cuit(), qlonglong(sistema.CodDJ),
              siguienteCodigo(QStringLiteral("DedPercepcionesAnuladas"),
                              QStringLiteral("CodPercepcion")),
              iso(f), anulado.ABase(), iso(fPer), *codSujeto, tipoComp, texto(C::Letra),
              texto(C::NroComprobante), loteNumero(), loteFecha()});
    return {};
}

QString ClsImportacion::cliente() {
    const QString nombre = texto(C::ApellidoYNombre).trimmed();
    if (nombre.isEmpty()) return QStringLiteral("Debe ingresar el apellido y nombre");
    const QString cuit = texto(C::CuitProv).trimmed();
    if (cuit.isEmpty()) return QStringLiteral("Debe ingresar el número de CUIT");
    ClsGenValid validador(cuit);
    // The CUIT must validate as belonging either to a natural person or to a legal entity.
    if (!validador.ValidarCUIT(ClsGenValid::PersonaFisica | ClsGenValid::PersonaJuridica))
        return QStringLiteral("El número de CUIT no es válido");
    const std::optional<qlonglong> situacion = entero(C::SituacionIB);
    // Only 0, 1 and 2 are accepted.
    if (!situacion || *situacion < 0 || *situacion > 2)
        return QStringLiteral("La situación ante Ingresos Brutos no es válida");
    // Any nonzero value, such as 1 or 2.5, counts as convenio.
    const bool convenio = !numero(C::EsConvenio).EsCero();
    QString nroIB = texto(C::NroIB).trimmed();
    // With situation 0 the registration number is checked; any other situation clears it and
    // requires an address instead.
    if (*situacion == 0) {
        const QString mensaje = sistema.ValidarNroInscripcion(nroIB, convenio ? 4 : 3);
        if (!mensaje.isEmpty()) return mensaje;
    } else {
        nroIB.clear();
        if (texto(C::Calle).trimmed().isEmpty())
            return QStringLiteral("Debe ingresar el domicilio del cliente ó proveedor");
        if (texto(C::Localidad).trimmed().isEmpty())
            return QStringLiteral("Debe ingresar la localidad del cliente ó proveedor");
        // A postal code needs at least four characters after trimming.
        if (texto(C::CodPostal).trimmed().size() < 4)
            return QStringLiteral("Debe ingresar el código postal del cliente ó proveedor");
        if (numero(C::CodProvincia).EsCero())
            return QStringLiteral("Debe ingresar el código de provincia del cliente ó proveedor");
    }
    // Every value is read before anything is written, so a missing field changes nothing.
    const qlonglong provincia = numero(C::CodProvincia).Unidades(0);
    const qlonglong calleNro = numero(C::Numero).Unidades(0);
    const QVariantList domicilio{
        texto(C::Localidad),   texto(C::Barrio), texto(C::Calle), calleNro,
        texto(C::Sector),      texto(C::Torre),  texto(C::Piso),  texto(C::CodPostal),
        texto(C::DeptoOficina)};
    const QVariant lote = loteNumero();
    const QVariant fechaLote = loteFecha();

    // A subject already registered with this CUIT is replaced, keeping its code.
    const SQLCondicion registro = sistema.SQLFiltroDJCero();
    QVariantList v = registro.valores;
    v << cuit;
    const QVariant existente =
        Consultas::Valor(sistema.Base(),
                         QStringLiteral("select CodClieProv from EmpProClie where ") +
                             registro.texto + QStringLiteral(" and CuitProv = ? limit 1"),
                         v);
    qlonglong codigo;
    // An existing CUIT keeps its code; its register row and its fiscal address are deleted before
    // the new ones are written. With tipo 5 rows go out one per statement, so a later line with
    // the same CUIT finds this one.
    if (!existente.isNull()) {
        codigo = existente.toLongLong();
        v = registro.valores;
        v << codigo;
        Consultas::Ejecutar(sistema.Base(),
                            QStringLiteral("delete from EmpProClie where ") + registro.texto +
                                QStringLiteral(" and CodClieProv = ?"),
                            v);
        // Only the subject's own fiscal address: a branch may share the reference number.
        Consultas::Ejecutar(
            sistema.Base(),
            QStringLiteral("delete from Domicilios where ") + registro.texto +
                QStringLiteral(
                    " and CodReferencia = ? and \"CodDueño\" = 3 and CodTipoDomicilio = 1"),
            v);
    } else {
        // A new subject gets the next register code of this import.
        codigo = siguienteCodigo(QStringLiteral("EmpProClie"), QStringLiteral("CodClieProv"));
    }
    // The register row is written with CodDJ 0, not the sistema.CodDJ used by the detail tables.
    insertar(QStringLiteral("EmpProClie"), ColumnasEmpProClie,
             {sistema.Cuit(), qlonglong(0), codigo, nombre, cuit, nroIB, *situacion,
              convenio ? 1 : 0, lote, fechaLote});
    // The nine address values follow the province in the same order as the columns from Localidad
    // to DeptoOficina.
    insertar(
        QStringLiteral("Domicilios"),
        {"CUIT", "CodDJ", "CodDomicilio", "CodDueño", "CodReferencia", "CodTipoDomicilio",
         "CodProvincia", "Localidad", "Barrio", "Calle", "Numero", "Sector", "Torre", "Piso",
         "CodPostal", "DeptoOficina"},
        QVariantList{sistema.Cuit(), qlonglong(0),
                     siguienteCodigo(QStringLiteral("Domicilios"), QStringLiteral("CodDomicilio")),
                     qlonglong(3), codigo, qlonglong(1), provincia} +
            domicilio);
    return {};
}
