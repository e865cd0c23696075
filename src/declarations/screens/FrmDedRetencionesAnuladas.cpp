/*
 * Screen for annulments of retentions in the current declaration, built on FrmDedDetalle: a
 * certificate list, an annulment frame with its own certificate number, a frame for the annulled
 * retention, and the subject frame. The constructor reads autonumera from ModalidadPago in
 * EmpGenerales. That flag decides whether the annulment number is locked and proposed from the
 * same sequencer as retentions, and whether the sequencer button shows. MostrarLinea and Valores
 * move a DatosRetencionAnulada between ClsDedRetencionesAnuladas and the widgets. AlNuevo,
 * AlEditar and Guardar follow the retention screen's rule for moving the sequencer, and deletion
 * goes by the annulment certificate number rather than by the list code.
 */
#include "declarations/screens/FrmDedRetencionesAnuladas.h"

#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/Declaraciones.h"
#include "declarations/SujetoDetalle.h"
#include "declarations/screens/FrmModifSecuen.h"
#include "declarations/screens/ModeloConstancias.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCuit.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
using A = ClsDedRetencionesAnuladas;
} // namespace

FrmDedRetencionesAnuladas::FrmDedRetencionesAnuladas(Contexto& ctx, QWidget* parent)
    : FrmDedDetalle(ctx, {A::MsgConfirmaEliminar, A::MsgConfirmaEliminarTodos, {}, {}, {}},
                    parent) {
    setObjectName(QStringLiteral("FrmDedRetencionesAnuladas"));
    setWindowTitle(QStringLiteral("Carga de Retenciones Anuladas"));
    setProperty("ContextoAyuda", ContextoAyuda);

    // The list is keyed by CodRetencion and shows FechaAnulacion, the annulment number column
    // NroConstaciaAnulacion and MontoAnulado.
    CrearLista(new ModeloConstancias(
        QStringLiteral("DedRetencionesAnuladas"), QStringLiteral("CodRetencion"),
        QStringLiteral("FechaAnulacion"), QStringLiteral("NroConstaciaAnulacion"),
        QStringLiteral("MontoAnulado"), this));

    FraAnulacion =
        new QGroupBox(QStringLiteral("Datos de la Anulación de retención seleccionada"), this);
    TxtFechaAnulacion = new TORVFecha(ctx.Mensaje, FraAnulacion);
    TxtFechaAnulacion->setObjectName(A::TxtFechaAnulacion);
    TxtNroConstanciaAnulacion = Numero(A::TxtNroConstanciaAnulacion, 13, FraAnulacion);
    BotModifSecuen = new QPushButton(QStringLiteral("&Modificar Secuenciador"), FraAnulacion);
    // The button takes ClsDedRetenciones' object name, the same one the retention screen gives its
    // own sequencer button.
    BotModifSecuen->setObjectName(ClsDedRetenciones::BotModifSecuen);
    TxtMontoAnulado = Monto(A::TxtMontoAnulado, FraAnulacion);
    auto* numeroAnulacion = new QHBoxLayout;
    numeroAnulacion->addWidget(TxtNroConstanciaAnulacion, 1);
    numeroAnulacion->addWidget(BotModifSecuen);
    auto* fAnu = new QFormLayout(FraAnulacion);
    fAnu->addRow(Etiqueta(QStringLiteral("Fecha de anulación:"), TxtFechaAnulacion, FraAnulacion),
                 TxtFechaAnulacion);
    fAnu->addRow(Etiqueta(QStringLiteral("Nro de &Constancia de anulación:"),
                          TxtNroConstanciaAnulacion, FraAnulacion),
                 numeroAnulacion);
    fAnu->addRow(Etiqueta(QStringLiteral("Monto Anulado:"), TxtMontoAnulado, FraAnulacion),
                 TxtMontoAnulado);

    FraRetencion = new QGroupBox(QStringLiteral("Datos de la retención que se anula"), this);
    // The annulled retention is identified by its certificate number, date and amount as typed;
    // nothing here looks them up from the retention lines.
    TxtNroConstanciaRet = Numero(A::TxtNroConstanciaRet, 13, FraRetencion);
    TxtFechaRet = new TORVFecha(ctx.Mensaje, FraRetencion);
    TxtFechaRet->setObjectName(A::TxtFechaRet);
    TxtMontoRetencion = Monto(A::TxtMontoRetencion, FraRetencion);
    auto* fRet = new QFormLayout(FraRetencion);
    fRet->addRow(Etiqueta(QStringLiteral("Nro de &Constancia:"), TxtNroConstanciaRet, FraRetencion),
                 TxtNroConstanciaRet);
    fRet->addRow(Etiqueta(QStringLiteral("Fecha de la retención:"), TxtFechaRet, FraRetencion),
                 TxtFechaRet);
    fRet->addRow(
        Etiqueta(QStringLiteral("Monto de la Retención:"), TxtMontoRetencion, FraRetencion),
        TxtMontoRetencion);

    CrearContribuyente(QStringLiteral("Contribuyente Retenido"), A::TxtNroCUIT);
    Marcos({FraAnulacion, FraRetencion, FraContribuyente});

    CrearBarra(3, TooltipImportar);
    Bot->setBot_Opciones(true);
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::PapelesdeTrabajo,
                        QStringLiteral("Imprimir Papeles de Trabajo"));
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::Opciones, QStringLiteral("Imprimir Constancia"));
    connect(Bot, &TORVBot::BotonOpciones, this, &FrmDedRetencionesAnuladas::ImprimirConstancia);
    Armar({Grilla, FraAnulacion, FraRetencion, FraContribuyente});

    connect(BotModifSecuen, &QPushButton::clicked, this,
            &FrmDedRetencionesAnuladas::ModificarSecuenciador);

    // autonumera depends only on ModalidadPago: any value that does not convert to 1 leaves it
    // false.
    Intentar([this] {
        const SQLCondicion filtro = this->ctx.Sistema.SQLFiltro();
        autonumera =
            Consultas::Valor(this->ctx.Sistema.Base(),
                             QStringLiteral("select ModalidadPago from EmpGenerales where ") +
                                 filtro.texto,
                             filtro.valores)
                .toLongLong() == 1;
    });
    // Visibility is set once, after autonumera is read, not per line as on the retention screen.
    BotModifSecuen->setVisible(autonumera);
    Iniciar();

    resize(sizeHint().width(), AltoInicial);
    a_c_graph::CentrarFormulario(this);
}

QWidget* FrmDedRetencionesAnuladas::PrimerCampo() const {
    return TxtFechaAnulacion;
}

// Viewing disables the annulment number in every case; editing enables it only when the program
// does not number it.
void FrmDedRetencionesAnuladas::CamposEnModo(bool editar) {
    TxtNroConstanciaAnulacion->setEnabled(editar && !autonumera);
}

// Clears every field MostrarLinea fills, so an empty list or a failed read never leaves values
// from another line.
void FrmDedRetencionesAnuladas::Limpiar() {
    TxtFechaAnulacion->setText(QString());
    TxtNroConstanciaAnulacion->clear();
    TxtMontoAnulado->setText(QVariant());
    TxtNroConstanciaRet->clear();
    TxtFechaRet->setText(QString());
    TxtMontoRetencion->setText(QVariant());
    LimpiarSujeto();
}

void FrmDedRetencionesAnuladas::MostrarLinea() {
    const std::optional<long> codigo = CodigoActual();
    std::optional<DatosRetencionAnulada> d;
    // With no current code, or when the read leaves d empty, the screen is cleared instead.
    if (codigo) Intentar([&] { d = A::Leer(ctx.Sistema, *codigo); });
    if (!d) {
        Limpiar();
        return;
    }
    TxtFechaAnulacion->setFecha(d->FechaAnulacion);
    TxtNroConstanciaAnulacion->setText(d->NroConstaciaAnulacion);
    TxtMontoAnulado->setImporte(d->MontoAnulado);
    TxtNroConstanciaRet->setText(d->NroConstanciaRet);
    TxtFechaRet->setFecha(d->FechaRet);
    TxtMontoRetencion->setImporte(d->MontoRetencion);
    MostrarSujeto(d->CodClieProv);
}

// toLongLong yields 0 for text that is not a plain integer, so " 00452 " shows as "452", while
// "12-3" or an empty value shows as "0".
QString FrmDedRetencionesAnuladas::Inscripcion(const SujetoDetalle& sujeto) const {
    return QString::number(sujeto.NroIB.trimmed().toLongLong());
}

// The dialog's result is not checked; the annulment number always gets a fresh proposal once it
// closes.
void FrmDedRetencionesAnuladas::ModificarSecuenciador() {
    FrmModifSecuen dialogo(ctx, this);
    dialogo.exec();
    Intentar([this] {
        TxtNroConstanciaAnulacion->setText(Declaraciones::ProponerNroConstancia(ctx.Sistema));
    });
}

DatosRetencionAnulada FrmDedRetencionesAnuladas::Valores() const {
    DatosRetencionAnulada d;
    d.FechaAnulacion = TxtFechaAnulacion->Fecha();
    d.NroConstaciaAnulacion = TxtNroConstanciaAnulacion->text();
    d.MontoAnulado = TxtMontoAnulado->ValorImporte();
    d.NroConstanciaRet = TxtNroConstanciaRet->text();
    d.FechaRet = TxtFechaRet->Fecha();
    d.MontoRetencion = TxtMontoRetencion->ValorImporte();
    // The subject code comes from the base's codClieProv, not from a field of this screen.
    d.CodClieProv = codClieProv;
    return d;
}

// Clearing the stored number makes Guardar count the new number as changed; with autonumera the
// proposal is filled in straight away.
void FrmDedRetencionesAnuladas::AlNuevo() {
    constanciaGuardada.clear();
    if (autonumera)
        Intentar([this] {
            TxtNroConstanciaAnulacion->setText(Declaraciones::ProponerNroConstancia(ctx.Sistema));
        });
}

// Keeps the number the annulment had when editing began, for Guardar's comparison.
void FrmDedRetencionesAnuladas::AlEditar() {
    constanciaGuardada = TxtNroConstanciaAnulacion->text();
}

FallaValidacion FrmDedRetencionesAnuladas::Validar() {
    return A::Validar(ctx.Sistema, Valores(), editado);
}

long FrmDedRetencionesAnuladas::Guardar() {
    const DatosRetencionAnulada d = Valores();
    // Example: with autonumera the field is locked, so a new annulment gives true; editing one
    // stored as 0007 and keeping it gives false; while the field is open for typing it is always
    // false.
    const bool avanzar = !TxtNroConstanciaAnulacion->isEnabled() &&
                         (!editado || d.NroConstaciaAnulacion != constanciaGuardada);
    return A::Guardar(ctx.Sistema, d, editado, avanzar);
}

// The list code passed in is ignored, so deletion relies on the number shown for the current line,
// which MostrarLinea fills.
void FrmDedRetencionesAnuladas::EliminarLinea(long /*codigo*/) {
    // An annulment is stored under its certificate number.
    A::Eliminar(ctx.Sistema, TxtNroConstanciaAnulacion->text());
}

void FrmDedRetencionesAnuladas::EliminarLineas() {
    A::EliminarTodos(ctx.Sistema);
}

PapelesTrabajo FrmDedRetencionesAnuladas::Papeles() {
    return PapelesTrabajo::RetencionesAnuladas(ctx.Sistema);
}

void FrmDedRetencionesAnuladas::ImprimirConstancia() {
    // Nothing is printed without a selected line.
    if (!CodigoActual()) return;
    Intentar([this] {
        DatosImpresionAnulacion d;
        // The certificate is filled from the widgets as displayed, including the annulment date as
        // text and the subject's inscription label.
        d.NroConstaciaAnulacion = TxtNroConstanciaAnulacion->text();
        d.NroConstanciaRet = TxtNroConstanciaRet->text();
        d.CuitSujeto = CuitSujeto->Text();
        d.NroInscSujeto = LblNroIB->text();
        d.NombreSujeto = TxtNombre->toPlainText();
        d.FechaAnulacionTexto = TxtFechaAnulacion->Text();
        d.MontoAnulado = TxtMontoAnulado->ValorImporte();
        QString error;
        const auto doc =
            ImpresionRetenciones::ConstanciaAnulacion(ctx.Sistema, ctx.Zaho, d, &error);
        // An empty result carries its reason in error, which is shown instead of printing.
        if (!doc) {
            ctx.Mensaje.Simple(error);
            return;
        }
        Imprimir(*doc);
    });
}
