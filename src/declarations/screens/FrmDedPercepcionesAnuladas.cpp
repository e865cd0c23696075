/*
 * Screen for the annulled-perception lines of the current declaration, built on FrmDedDetalle: a
 * list, an annulment frame with the voucher widgets, the annulled perception's date and the
 * subject frame. MostrarLinea reads the stored line for the current list code into the widgets.
 * Valores gathers the widgets back into a DatosPercepcionAnulada. Validar, Guardar, the deletions
 * and Papeles pass that data, or the code, to ClsDedPercepcionesAnuladas together with
 * ctx.Sistema. The subject code is taken from the base's codClieProv, not from a widget of this
 * screen.
 */
#include "declarations/screens/FrmDedPercepcionesAnuladas.h"

#include "declarations/screens/ModeloLineasDetalle.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {
using PA = ClsDedPercepcionesAnuladas;
} // namespace

// Only the two delete confirmations are given; the three remaining message slots, which the
// retention screen fills with its no-operations messages, stay empty here.
FrmDedPercepcionesAnuladas::FrmDedPercepcionesAnuladas(Contexto& ctx, QWidget* parent)
    : FrmDedDetalle(ctx, {PA::MsgConfirmaEliminar, PA::MsgConfirmaEliminarTodos, {}, {}, {}},
                    parent) {
    setObjectName(QStringLiteral("FrmDedPercepcionesAnuladas"));
    setWindowTitle(QStringLiteral("Carga de Percepciones Anuladas"));
    setProperty("ContextoAyuda", ContextoAyuda);

    // The list reads DedPercepcionesAnuladas keyed by CodPercepcion and shows FechaAnulacion and
    // MontoAnulado; the empty string stands where the retention lists pass a certificate-number
    // column.
    auto* lista = new ModeloLineasDetalle(
        QStringLiteral("DedPercepcionesAnuladas"), QStringLiteral("CodPercepcion"),
        QStringLiteral("FechaAnulacion"), QString(), QStringLiteral("MontoAnulado"), this);
    lista->Titulos(QStringLiteral("Fecha"), 800, QStringLiteral("Monto"), 1600);
    CrearLista(lista);

    FraAnulacion = new QGroupBox(QStringLiteral("Datos de la anulación de percepción"), this);
    TxtFechaAnulacion = new TORVFecha(ctx.Mensaje, FraAnulacion);
    TxtFechaAnulacion->setObjectName(PA::TxtFechaAnulacion);
    TxtMontoAnulado = Monto(PA::TxtMontoAnulado, FraAnulacion);
    // Called before the grid is filled so that CboComprobante, LblLetra, CboLetra and
    // TxtNroComprobante exist when they are placed below.
    CrearComprobante(FraAnulacion, PA::Comprobantes());
    auto* fAnu = new QGridLayout(FraAnulacion);
    fAnu->addWidget(
        Etiqueta(QStringLiteral("Fecha de anulación:"), TxtFechaAnulacion, FraAnulacion), 0, 0);
    fAnu->addWidget(TxtFechaAnulacion, 0, 1);
    fAnu->addWidget(Etiqueta(QStringLiteral("Monto Anulado:"), TxtMontoAnulado, FraAnulacion), 0,
                    2);
    // The amount spans three columns so its row lines up with the six-column voucher row beneath
    // it.
    fAnu->addWidget(TxtMontoAnulado, 0, 3, 1, 3);
    fAnu->addWidget(Etiqueta(QStringLiteral("Tipo:"), CboComprobante, FraAnulacion), 1, 0);
    fAnu->addWidget(CboComprobante, 1, 1);
    fAnu->addWidget(LblLetra, 1, 2);
    fAnu->addWidget(CboLetra, 1, 3);
    fAnu->addWidget(Etiqueta(QStringLiteral("Nro:"), TxtNroComprobante, FraAnulacion), 1, 4);
    fAnu->addWidget(TxtNroComprobante, 1, 5);

    FraPercepcion = new QGroupBox(QStringLiteral("Percepción que se anula"), this);
    TxtFechaPer = new TORVFecha(ctx.Mensaje, FraPercepcion);
    TxtFechaPer->setObjectName(PA::TxtFechaPer);
    auto* fPer = new QFormLayout(FraPercepcion);
    fPer->addRow(
        Etiqueta(QStringLiteral("Fecha de la Percepción Original:"), TxtFechaPer, FraPercepcion),
        TxtFechaPer);

    CrearContribuyente(QStringLiteral("Contribuyente Percibido"), PA::TxtNroCUIT);
    Marcos({FraAnulacion, FraPercepcion, FraContribuyente});

    CrearBarra(4, TooltipImportar);
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::PapelesdeTrabajo,
                        QStringLiteral("Imprimir Papeles de Trabajo"));
    Armar({Grilla, FraAnulacion, FraPercepcion, FraContribuyente});
    Iniciar();

    resize(sizeHint().width(), AltoInicial);
    a_c_graph::CentrarFormulario(this);
}

QWidget* FrmDedPercepcionesAnuladas::PrimerCampo() const {
    return TxtFechaAnulacion;
}

// Also used when MostrarLinea has nothing to show, so it resets every field MostrarLinea fills,
// subject and voucher included.
void FrmDedPercepcionesAnuladas::Limpiar() {
    TxtFechaAnulacion->setText(QString());
    TxtMontoAnulado->setText(QVariant());
    TxtFechaPer->setText(QString());
    LimpiarSujeto();
    LimpiarComprobante();
}

void FrmDedPercepcionesAnuladas::MostrarLinea() {
    // With no current code, or when the read leaves d empty, the fields are cleared rather than
    // keeping the previous line's values.
    const std::optional<long> codigo = CodigoActual();
    std::optional<DatosPercepcionAnulada> d;
    if (codigo) Intentar([&] { d = PA::Leer(ctx.Sistema, *codigo); });
    if (!d) {
        Limpiar();
        return;
    }
    TxtFechaAnulacion->setFecha(d->FechaAnulacion);
    TxtMontoAnulado->setImporte(d->MontoAnulado);
    TxtFechaPer->setFecha(d->FechaPer);
    MostrarSujeto(d->CodClieProv);
    // A line with no voucher type selects by an empty code; a stored type 6 selects the entry
    // whose code is "6".
    CboComprobante->SeleccionarPorCodigo(d->TipoComprobante ? QString::number(*d->TipoComprobante)
                                                            : QString());
    CboLetra->SeleccionarPorCodigo(d->Letra);
    TxtNroComprobante->setText(d->NroComprobante);
    // Runs after both voucher combos are set, so it works on the line's own type and letter.
    ReglaComprobante();
}

DatosPercepcionAnulada FrmDedPercepcionesAnuladas::Valores() const {
    DatosPercepcionAnulada d;
    d.FechaAnulacion = TxtFechaAnulacion->Fecha();
    d.MontoAnulado = TxtMontoAnulado->ValorImporte();
    d.FechaPer = TxtFechaPer->Fecha();
    d.TipoComprobante = CodigoDe(*CboComprobante);
    // Whether the letter applies is taken from the combo's visibility, so validation judges the
    // same state the user sees.
    d.LetraVisible = !CboLetra->isHidden();
    d.Letra = CboLetra->GetCodigoSeleccionado();
    d.NroComprobante = TxtNroComprobante->text();
    d.CodClieProv = codClieProv;
    return d;
}

// Validation needs only the gathered values; unlike the retention screens, no Sistema or edit flag
// is passed.
FallaValidacion FrmDedPercepcionesAnuladas::Validar() {
    return PA::Validar(Valores());
}

long FrmDedPercepcionesAnuladas::Guardar() {
    // editado is passed along so the save can tell an edit of the current line from a new one; the
    // returned code goes back to the base.
    return PA::Guardar(ctx.Sistema, Valores(), editado);
}

void FrmDedPercepcionesAnuladas::EliminarLinea(long codigo) {
    // Deletion goes by the list code the base hands in.
    PA::Eliminar(ctx.Sistema, codigo);
}

void FrmDedPercepcionesAnuladas::EliminarLineas() {
    PA::EliminarTodos(ctx.Sistema);
}

PapelesTrabajo FrmDedPercepcionesAnuladas::Papeles() {
    return PA::Papeles(ctx.Sistema);
}
