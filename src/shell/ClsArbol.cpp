/*
 * Builds the navigation trees through the abstract Control. For each node code it decides which
 * table marks it filled, what must exist before its screen opens and which rows a delete removes.
 * Every database check is scoped by sistema.SQLFiltro, so the current CodDJ held in ClsSistema
 * decides which declaration is read. Selecting a row in the main tree sets that CodDJ before any
 * check runs. Screens are callbacks kept in pantallas by node code; a selection runs its callback,
 * then refreshes the node's mark or rebuilds the whole tree.
 */
#include "shell/ClsArbol.h"

#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "db/Transaccion.h"
#include "db/ValorBase.h"
#include "shell/ClsSistema.h"

namespace {
// Values match the tipoNodo codes of Control::ARB_AgregarNodo.
enum TipoNodo { Carpeta = 0, Check = 1, Simple = 2 };

const QString MsgEmpresa = QStringLiteral("Debe ingresar los datos de la Empresa");
const QString MsgFirmante = QStringLiteral("Debe ingresar los datos del Firmante");
const QString MsgRetenciones = QStringLiteral("Debe ingresar los datos de Retenciones");
const QString MsgPercepciones = QStringLiteral("Debe ingresar los datos de Percepciones");
const QString MsgLiquidacion =
    QStringLiteral("Debe ingresar a la liquidación antes de ingresar pagos parciales");

// Folder captions used by both the main tree and a declaration's tree.
const QString DatosGenerales = QStringLiteral("Datos Generales de la Empresa");
const QString DJActual = QStringLiteral("Datos de la Declaración Jurada Actual");

// The table whose rows make a node filled; a fixed list, never a value from outside.
QString TablaDatos(long codigo) {
    // Empresa and firmante share EmpGenerales, so Lleno tells them apart by which column is
    // filled. Codes with no table, such as folders or NodoCargaDJ, get an empty name.
    switch (codigo) {
    case ClsArbol::NodoDatosEmpresa:
    case ClsArbol::NodoFirmante:
        return QStringLiteral("EmpGenerales");
    case ClsArbol::NodoSucursales:
        return QStringLiteral("EmpSucursales");
    case ClsArbol::NodoProveedoresClientes:
        return QStringLiteral("EmpProClie");
    case ClsArbol::NodoIntereses:
        return QStringLiteral("VolIntereses");
    case ClsArbol::NodoMultas:
        return QStringLiteral("VolMultas");
    case ClsArbol::NodoPagosACuenta:
        return QStringLiteral("PagosACuenta");
    case ClsArbol::NodoRetenciones:
        return QStringLiteral("DedRetenciones");
    case ClsArbol::NodoRetencionesAnuladas:
        return QStringLiteral("DedRetencionesAnuladas");
    case ClsArbol::NodoPercepciones:
        return QStringLiteral("DedPercepciones");
    case ClsArbol::NodoPercepcionesAnuladas:
        return QStringLiteral("DedPercepcionesAnuladas");
    case ClsArbol::NodoSaldosFavor:
        return QStringLiteral("DedSaldosFavor");
    case ClsArbol::NodoLiquidacion:
        return QStringLiteral("DJLiquidacion");
    case ClsArbol::NodoPagosPendientes:
        return QStringLiteral("DJPagosParciales");
    default:
        return {};
    }
}

// A declaration's branch: its detail lines and their annulments (retentions or perceptions),
// then what both kinds share.
void AgregarRamaDJ(ClsArbol::Control& a, long padre, long nodoCarga, const QString& carga,
                   long nodoAnuladas, const QString& anuladas) {
    // Five check nodes in fixed order. Only the first two differ between retentions and
    // perceptions, so the shared three carry the same codes in both branches.
    a.ARB_AgregarNodo(padre, nodoCarga, Check, carga, 0);
    a.ARB_AgregarNodo(padre, nodoAnuladas, Check, anuladas, 0);
    a.ARB_AgregarNodo(padre, ClsArbol::NodoSaldosFavor, Check,
                      QStringLiteral("Carga de Saldos a Favor"), 0);
    a.ARB_AgregarNodo(padre, ClsArbol::NodoLiquidacion, Check, QStringLiteral("Liquidación"), 0);
    a.ARB_AgregarNodo(padre, ClsArbol::NodoPagosPendientes, Check,
                      QStringLiteral("Pagos Pendientes"), 0);
}

QString DosDigitos(long valor) {
    // Pads to two digits: 3 gives "03", and 12 stays "12".
    return QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0'));
}
} // namespace

ClsArbol::ClsArbol(ClsSistema& sistema) : sistema(sistema) {}

void ClsArbol::CargarArbol() {
    // TipoArbol is set even when no control is attached, so EsPrincipal still reports the main
    // tree.
    TipoArbol = ArbolPrincipal;
    if (!ArbolDato) return;
    Control& a = *ArbolDato;
    a.Clear();
    a.ARB_AgregarNodo(0, 1, Carpeta, QStringLiteral("Ingresos Brutos"), 0);
    a.ARB_AgregarNodo(1, 2, Carpeta, DatosGenerales, 0);
    CargarDatosGenerales(2, false);
    CargarDatosGeneralesDJ();
    a.ARB_AgregarNodo(1, 8, Carpeta, QStringLiteral("Volantes de Pago"), 0);
    a.ARB_AgregarNodo(8, NodoIntereses, Check, QStringLiteral("Intereses"), 0);
    a.ARB_AgregarNodo(8, NodoMultas, Check, QStringLiteral("Volante de Multas"), 0);
    a.ARB_AgregarNodo(8, NodoPagosACuenta, Check, QStringLiteral("Volante de Pagos a cuenta"), 0);
    a.ARB_AgregarNodo(1, 12, Carpeta, QStringLiteral("Declaraciones Juradas"), 0);
    const QString guiones(8, QLatin1Char('-'));
    a.ARB_AgregarNodo(12, NodoCargaDJ, Simple,
                      guiones + QStringLiteral("Carga de Declaraciones Juradas") + guiones,
                      ImagenCarga);
    const QString sql =
        QStringLiteral("select * from DJDatos where CUIT = ? and TipoDJ = ? order by CodDJ");
    // Adds one lazy child per DJDatos row of this CUIT, keyed by CodDJ: TipoDJ 1 rows under 14000
    // and TipoDJ 2 rows under 15000. The nodes added below those codes are the template for each
    // row.
    a.ARB_AgregarNodoIterador(12, NodoDJRetenciones, sistema.Base(), sql, {sistema.Cuit(), 1},
                              QStringLiteral("CodDJ"), true, ImagenAgregar);
    a.ARB_AgregarNodoIterador(12, NodoDJPercepciones, sistema.Base(), sql, {sistema.Cuit(), 2},
                              QStringLiteral("CodDJ"), true, ImagenAgregar);
    // Folder 3 sits under both iterator codes. The current-declaration folder is 16 for retentions
    // and 17 for perceptions, so each CargarRama method fills its folder once.
    a.ARB_AgregarNodo(NodoDJRetenciones, 3, Carpeta, DatosGenerales, 0);
    a.ARB_AgregarNodo(NodoDJRetenciones, 16, Carpeta, DJActual, 0);
    a.ARB_AgregarNodo(NodoDJPercepciones, 3, Carpeta, DatosGenerales, 0);
    a.ARB_AgregarNodo(NodoDJPercepciones, 17, Carpeta, DJActual, 0);
    CargarRamaDJRetenciones(16);
    CargarRamaDJPercepciones(17);
    // A load error is only shown; the four folders are still expanded afterwards.
    try {
        a.ARB_CargarArbol();
    } catch (const ErrorBase& e) {
        sistema.Mensaje().Simple(AccionSegura::Texto(
            QStringLiteral("No se pudo cargar el árbol de opciones."), e.Descripcion()));
    }
    for (long codigo : {1L, 2L, 8L, 12L})
        a.ARB_Expandir(true, {codigo});
}

void ClsArbol::CargarArbolDJ() {
    TipoArbol = ArbolDJ;
    if (!ArbolDato) return;
    Control& a = *ArbolDato;
    try {
        // The declaration is reloaded first so TipoDJ can pick the branch. If the reload throws,
        // the old tree stays as it was because Clear has not run yet.
        sistema.CargarDJDesdeCodDJ();
        a.Clear();
        a.ARB_AgregarNodo(0, 1, Carpeta, QStringLiteral("Datos de la Declaración Jurada"), 0);
        a.ARB_AgregarNodo(1, 2, Carpeta, DatosGenerales, 0);
        CargarDatosGenerales(2, true);
        // TipoDJ 1 gets the retentions branch under 16; any other value gets perceptions under 17.
        const long rama = sistema.TipoDJ == 1 ? 16 : 17;
        a.ARB_AgregarNodo(1, rama, Carpeta, DJActual, 0);
        if (rama == 16)
            CargarRamaDJRetenciones(rama);
        else
            CargarRamaDJPercepciones(rama);
        a.ARB_CargarArbol();
        for (long codigo : {1L, 2L, rama})
            a.ARB_Expandir(true, {codigo});
    } catch (const ErrorBase& e) {
        sistema.Mensaje().Simple(AccionSegura::Texto(
            QStringLiteral("No se pudo cargar el árbol de la declaración jurada."),
            e.Descripcion()));
    }
}

void ClsArbol::CargarDatosGenerales(long padre, bool esDJ) {
    // ArbolDato must be set. Unlike CargarArbol, this method and the CargarRama methods
    // dereference it without a check.
    Control& a = *ArbolDato;
    a.ARB_AgregarNodo(padre, NodoDatosEmpresa, Check, QStringLiteral("Datos de la empresa"), 0);
    a.ARB_AgregarNodo(padre, NodoFirmante, Check, QStringLiteral("Datos del firmante"), 0);
    a.ARB_AgregarNodo(padre, NodoSucursales, Check, QStringLiteral("Datos de sucursales"), 0);
    // Clients and providers belong to the live register only.
    if (!esDJ)
        a.ARB_AgregarNodo(padre, NodoProveedoresClientes, Check,
                          QStringLiteral("Carga de proveedores y clientes"), 0);
}

// The templates of each declaration's copy of the register (folder 3 of a declaration row).
void ClsArbol::CargarDatosGeneralesDJ() {
    // esDJ is true, so the clients-and-providers node is left out of the declaration rows, just as
    // in a declaration's own tree.
    CargarDatosGenerales(3, true);
}

void ClsArbol::CargarRamaDJRetenciones(long padre) {
    AgregarRamaDJ(*ArbolDato, padre, NodoRetenciones, QStringLiteral("Carga de Retenciones"),
                  NodoRetencionesAnuladas, QStringLiteral("Carga de Retenciones Anuladas"));
}

void ClsArbol::CargarRamaDJPercepciones(long padre) {
    AgregarRamaDJ(*ArbolDato, padre, NodoPercepciones, QStringLiteral("Carga de Percepciones"),
                  NodoPercepcionesAnuladas, QStringLiteral("Carga de Percepciones Anuladas"));
}

QString ClsArbol::DarCaption(const QSqlRecord& fila) {
    // Missing fields read as 0. Month 0 drops the "-MM" part but keeps "- ", sequence 0 reads
    // Original, and any TipoDJ other than 1 reads Percepción.
    QString caption = QString::number(fila.value(QStringLiteral("Año")).toLongLong());
    const long mes = fila.value(QStringLiteral("mes")).toInt();
    if (mes != 0) caption += QLatin1Char('-') + DosDigitos(mes);
    caption += QStringLiteral("- ");
    const long secuencia = fila.value(QStringLiteral("Secuencia")).toInt();
    caption += secuencia == 0 ? QStringLiteral("Original")
                              : QStringLiteral("Rectificativa ") + DosDigitos(secuencia);
    caption += QStringLiteral(" - ");
    caption += fila.value(QStringLiteral("TipoDJ")).toInt() == 1 ? QStringLiteral("Retención")
                                                                 : QStringLiteral("Percepción");
    return caption;
}

QString ClsArbol::DarCaption(long, const QSqlRecord& fila) const {
    // The node code is ignored: every iterator row gets the same caption form.
    return DarCaption(fila);
}

void ClsArbol::PonerDeclaracion(const QList<long>& filas) {
    // No row key means the live register, so CodDJ becomes 0 and nothing is reloaded. Otherwise
    // the first key becomes CodDJ and its data are loaded, which throws when the declaration row
    // is missing.
    if (filas.isEmpty()) {
        sistema.CodDJ = 0;
        return;
    }
    sistema.CodDJ = filas.first();
    sistema.CargarDJDesdeCodDJ();
}

bool ClsArbol::EsCheck(long codigo, const QList<long>& claves) {
    try {
        // In a declaration's own tree the current CodDJ is kept. Any ErrorBase, from the reload or
        // from the check, leaves the node unmarked.
        if (EsPrincipal()) PonerDeclaracion(claves);
        return Lleno(codigo);
    } catch (const ErrorBase&) {
        return false;
    }
}

bool ClsArbol::Existe(const QString& tabla, const QString& condicionExtra) const {
    const SQLCondicion filtro = sistema.SQLFiltro();
    // For NodoSucursales this builds "select 1 from EmpSucursales where CUIT = ? and CodDJ = ?
    // limit 1", binding the CUIT and CodDJ in that order. A null value is taken as no row.
    QString sql =
        QStringLiteral("select 1 from ") + tabla + QStringLiteral(" where ") + filtro.texto;
    if (!condicionExtra.isEmpty()) sql += QStringLiteral(" and ") + condicionExtra;
    sql += QStringLiteral(" limit 1");
    return !Consultas::Valor(sistema.Base(), sql, filtro.valores).isNull();
}

bool ClsArbol::SinMovimiento() const {
    const SQLCondicion filtro = sistema.SQLFiltro();
    // Reads the current declaration's SinMovimiento column from DJDatos through
    // ValorBase::LeerLogico.
    return ValorBase::LeerLogico(Consultas::Valor(
        sistema.Base(), QStringLiteral("select SinMovimiento from DJDatos where ") + filtro.texto,
        filtro.valores));
}

bool ClsArbol::Lleno(long codigo) const {
    switch (codigo) {
    case NodoDatosEmpresa:
        // Both nodes read EmpGenerales. A row counts only when its column is neither null nor
        // blank after trimming.
        return Existe(
            TablaDatos(codigo),
            QStringLiteral("SedeDependencia is not null and trim(SedeDependencia) <> ''"));
    case NodoFirmante:
        return Existe(TablaDatos(codigo),
                      QStringLiteral("FirApellido is not null and trim(FirApellido) <> ''"));
    case NodoRetenciones:
    case NodoPercepciones:
        // A declaration flagged without movement counts as filled even when it has no detail rows.
        return Existe(TablaDatos(codigo)) || SinMovimiento();
    default: {
        const QString tabla = TablaDatos(codigo);
        // Codes without a table return false without querying.
        return !tabla.isEmpty() && Existe(tabla);
    }
    }
}

QString ClsArbol::Precondicion(long codigo, bool* simple) const {
    if (simple) *simple = false;
    switch (codigo) {
    case NodoFirmante:
        return Lleno(NodoDatosEmpresa) ? QString() : MsgEmpresa;
    case NodoSucursales:
    case NodoProveedoresClientes:
    case NodoIntereses:
    case NodoMultas:
    case NodoPagosACuenta:
    case NodoCargaDJ:
        // The company is checked first, so when both are missing only MsgEmpresa is returned.
        if (!Lleno(NodoDatosEmpresa)) return MsgEmpresa;
        return Lleno(NodoFirmante) ? QString() : MsgFirmante;
    case NodoLiquidacion:
        // A liquidation needs detail or annulled rows of its own kind. Lleno(NodoRetenciones) also
        // passes when the declaration is flagged without movement.
        if (sistema.TipoDJ == 1)
            return Lleno(NodoRetenciones) || Lleno(NodoRetencionesAnuladas) ? QString()
                                                                            : MsgRetenciones;
        return Lleno(NodoPercepciones) || Lleno(NodoPercepcionesAnuladas) ? QString()
                                                                          : MsgPercepciones;
    case NodoPagosPendientes:
        // Only this rule asks for the plain message box.
        if (Existe(TablaDatos(NodoLiquidacion))) return {};
        if (simple) *simple = true;
        return MsgLiquidacion;
    default:
        return {};
    }
}

void ClsArbol::Arbol_ArbolSeleccion(const QList<long>& claves) {
    if (claves.isEmpty()) return;
    const long codigo = claves.first();
    try {
        // Keys arrive as {node, CodDJ} under a declaration row and as {node} elsewhere; for
        // example, {18, 7} makes CodDJ 7 current, while {node} alone selects the live register.
        // This must run before Precondicion because every check reads the current CodDJ.
        if (EsPrincipal()) PonerDeclaracion(claves.mid(1, 1));
        bool simple = false;
        const QString mensaje = Precondicion(codigo, &simple);
        if (!mensaje.isEmpty()) {
            if (simple)
                sistema.Mensaje().Simple(mensaje);
            else
                sistema.Mensaje().Error(mensaje);
            return;
        }
        const auto pantalla = pantallas.constFind(codigo);
        // A node with no registered screen opens nothing and keeps its mark.
        if (pantalla == pantallas.constEnd()) return;

        // The declaration screen shows a tree of its own through this controller.
        Control* arbolAnterior = ArbolDato;
        // Runs the screen. It may swap ArbolDato for its own tree, which is why the previous
        // control was saved first.
        pantalla.value()();
        // After the company screen the agent type and registration numbers are read again from
        // EmpGenerales.
        if (codigo == NodoDatosEmpresa) sistema.CargarDJDesdeCodDJ();
        if (codigo == NodoCargaDJ) {
            // Declarations may have been added or removed: rebuild the main tree.
            ArbolDato = arbolAnterior;
            CargarArbol();
            return;
        }
        if (!ArbolDato) return;
        // Nodes under a declaration row are addressed by {node, CodDJ}. In a declaration's own
        // tree, or in the live register, the node code alone is used.
        if (!EsPrincipal() || sistema.CodDJ == 0)
            ArbolDato->ARB_RefrescarNodo({codigo});
        else
            ArbolDato->ARB_RefrescarNodo({codigo, sistema.CodDJ});
    } catch (const ErrorBase& e) {
        sistema.Mensaje().Simple(AccionSegura::Texto(
            QStringLiteral("No se pudo abrir la opción elegida."), e.Descripcion()));
    }
}

// Only nodes whose rows may be wiped are listed. Company, signer and voucher nodes map to "", so
// Arbol_EliminarItem leaves them alone.
QString ClsArbol::TablaDeNodo(long codigo) {
    switch (codigo) {
    case NodoSucursales:
    case NodoProveedoresClientes:
    case NodoRetenciones:
    case NodoRetencionesAnuladas:
    case NodoPercepciones:
    case NodoPercepcionesAnuladas:
    case NodoSaldosFavor:
    case NodoLiquidacion:
    case NodoPagosPendientes:
        return TablaDatos(codigo);
    default:
        return {};
    }
}

void ClsArbol::Arbol_EliminarItem(long codigo) {
    const QString tabla = TablaDeNodo(codigo);
    if (tabla.isEmpty()) return;
    const SQLCondicion filtro = sistema.SQLFiltro();
    Transaccion transaccion(sistema.Base());
    // Branches and subjects take their addresses with them, so none is left without an owner.
    const int dueño = codigo == NodoSucursales ? 2 : (codigo == NodoProveedoresClientes ? 3 : 0);
    if (dueño != 0)
        Consultas::Ejecutar(sistema.Base(),
                            QStringLiteral("delete from Domicilios where ") + filtro.texto +
                                QStringLiteral(" and \"CodDueño\" = ?"),
                            filtro.valores + QVariantList{dueño});
    Consultas::Ejecutar(sistema.Base(),
                        QStringLiteral("delete from ") + tabla + QStringLiteral(" where ") +
                            filtro.texto,
                        filtro.valores);
    // Confirmed only after both deletes have run, so addresses and rows are committed together.
    transaccion.Confirmar();
}

void ClsArbol::RegistrarPantalla(long codigo, AbrirPantalla abrir) {
    // insert replaces an earlier callback for the same code, and an empty callback unregisters the
    // code.
    if (abrir)
        pantallas.insert(codigo, std::move(abrir));
    else
        pantallas.remove(codigo);
}
