/*
 * Builds the perception screen on the shared detail dialog. Its list shows the date and amount of
 * the DedPercepciones rows. It creates the shared parts in the required order, then loads the
 * concepts in force and the perception rates before Iniciar, which needs them to show the first
 * line. Each override reads or writes through ClsDedPercepciones, reached as P, with the shared
 * field reading of LeerLineaImporte.
 */
#include "declarations/screens/FrmDedPercepciones.h"

#include "declarations/ClsDedRetenciones.h"
#include "declarations/screens/ModeloLineasDetalle.h"
#include "shell/Contexto.h"
#include "shell/Inicial.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/ucnXCurrency.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
using P = ClsDedPercepciones;
} // namespace

FrmDedPercepciones::FrmDedPercepciones(Contexto& ctx, QWidget* parent)
    : FrmDedDetalle(ctx,
                    {P::MsgConfirmaEliminar, P::MsgConfirmaEliminarTodos, P::MsgSinOperacionesNuevo,
                     P::MsgSinOperacionesImportar, P::MsgSinOperacionesConLineas},
                    parent) {
    setObjectName(QStringLiteral("FrmDedPercepciones"));
    setWindowTitle(QStringLiteral("Carga de Percepciones"));
    setProperty("ContextoAyuda", ContextoAyuda);

    CrearSinMovimiento();
    auto* lista = new ModeloLineasDetalle(QStringLiteral("DedPercepciones"),
                                          QStringLiteral("CodPercepcion"), QStringLiteral("Fecha"),
                                          QString(), QStringLiteral("Importe"), this);
    // The titles and widths of the date and amount columns.
    lista->Titulos(QStringLiteral("Fecha"), 800, QStringLiteral("Importe"), 1000);
    CrearLista(lista);

    CrearFraDatos(QStringLiteral("Datos de la Percepción seleccionada"));
    FraComprobante = CrearFraComprobante(ClsDedRetenciones::Comprobantes());
    CrearContribuyente(QStringLiteral("Contribuyente Percibido"), P::TxtNroCUIT);
    CrearFraImporte(QStringLiteral("Base sujeta a Percepción:"), 3);
    // The four frames that Modo enables only while editing.
    Marcos({FraDatos, FraComprobante, FraContribuyente, FraImporte});

    CrearBarra(2, TooltipImportar);
    // The box and the list take the full width, and the four frames go two to a row below them.
    Armar({ChkSinMovimiento, Grilla, FraDatos, FraComprobante, FraContribuyente, FraImporte});

    // The arrow copies the exact proposed amount rather than the label's text, which can hold a
    // reason instead of a number.
    connect(BotCopiarImporte, &QPushButton::clicked, this, [this] {
        if (propuesta) TxtImporte->setImporte(propuesta->Exacto);
    });

    // Runs before Iniciar: showing the first line selects its concept by code, which needs the
    // items loaded. It also needs the rates, for the proposal.
    Intentar([this] {
        const SQLCondicion vigencia = Inicial::FiltroVigencia(this->ctx.Sistema);
        CboConcepto->CargarRs(this->ctx.Sistema.Base(),
                              QStringLiteral("select * from ConceptosPer where ") + vigencia.texto,
                              QStringLiteral("CodConcepto"), QStringLiteral("Concepto"),
                              vigencia.valores);
        CboConcepto->Establecerancho(this, 450);
        importes.Cargar(this->ctx.Sistema, ImportesLinea::Tipo::Percepcion);
    });
    Iniciar();

    // The width follows the layout's hint, and the height is the shared opening height.
    resize(sizeHint().width(), AltoInicial);
    a_c_graph::CentrarFormulario(this);
}

QWidget* FrmDedPercepciones::PrimerCampo() const {
    return CboConcepto;
}

void FrmDedPercepciones::Limpiar() {
    LimpiarLineaImporte();
}

void FrmDedPercepciones::MostrarLinea() {
    const std::optional<long> codigo = CodigoActual();
    std::optional<DatosPercepcion> d;
    // A line that cannot be read, or the absence of a current line, leaves the fields cleared.
    if (codigo) Intentar([&] { d = P::Leer(ctx.Sistema, *codigo); });
    if (!d) {
        Limpiar();
        return;
    }
    MostrarLineaImporte(*d);
}

DatosPercepcion FrmDedPercepciones::Valores() const {
    DatosPercepcion d;
    LeerLineaImporte(d);
    return d;
}

FallaValidacion FrmDedPercepciones::Validar() {
    return P::Validar(ctx.Sistema, Valores());
}

// With `editado` empty, a new line is written; otherwise the line with that code is updated.
long FrmDedPercepciones::Guardar() {
    return P::Guardar(ctx.Sistema, Valores(), editado);
}

void FrmDedPercepciones::EliminarLinea(long codigo) {
    P::Eliminar(ctx.Sistema, codigo);
}

void FrmDedPercepciones::EliminarLineas() {
    P::EliminarTodos(ctx.Sistema);
}

PapelesTrabajo FrmDedPercepciones::Papeles() {
    return P::Papeles(ctx.Sistema);
}
