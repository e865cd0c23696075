/*
 * Screen for the retention lines of the current declaration, built on FrmDedDetalle: a certificate
 * list, a data frame with the certificate number, voucher, subject and amount frames, and a button
 * bar with print actions. The constructor reads from EmpGenerales whether the company works per
 * act (pagoPorActo), loads the concepts in force and the amounts, and only then calls Iniciar.
 * Line data moves through MostrarLineaImporte and LeerLineaImporte plus the certificate number;
 * validation, saving and deletion go to ClsDedRetenciones. Under per-act payment the number field
 * is locked and filled from Declaraciones::ProponerNroConstancia, and Guardar decides from that
 * number and constanciaGuardada whether the sequencer moves.
 */
#include "declarations/screens/FrmDedRetenciones.h"

#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "db/ValorBase.h"
#include "declarations/Declaraciones.h"
#include "declarations/screens/FrmModifSecuen.h"
#include "declarations/screens/ModeloConstancias.h"
#include "shell/Contexto.h"
#include "shell/Inicial.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVCuit.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/ucnXCurrency.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

namespace {
using C = ClsDedRetenciones;
} // namespace

FrmDedRetenciones::FrmDedRetenciones(Contexto& ctx, QWidget* parent)
    : FrmDedDetalle(ctx,
                    {C::MsgConfirmaEliminar, C::MsgConfirmaEliminarTodos, C::MsgSinOperacionesNuevo,
                     C::MsgSinOperacionesImportar, C::MsgSinOperacionesConLineas},
                    parent) {
    setObjectName(QStringLiteral("FrmDedRetenciones"));
    setWindowTitle(QStringLiteral("Carga de Retenciones"));
    setProperty("ContextoAyuda", ContextoAyuda);

    // Only this screen adds the no-movement check box, which is the first item handed to Armar
    // below.
    CrearSinMovimiento();
    // Kept in constancias so Modelo() can expose it; its third text column is the certificate
    // number.
    constancias = new ModeloConstancias(
        QStringLiteral("DedRetenciones"), QStringLiteral("CodRetencion"), QStringLiteral("Fecha"),
        QStringLiteral("NroConstancia"), QStringLiteral("Importe"), this);
    CrearLista(constancias);

    QFormLayout* fDatos = CrearFraDatos(QStringLiteral("Datos de la Retención seleccionada"));
    TxtNroConstancia = Numero(C::TxtNroConstancia, 13, FraDatos);
    BotModifSecuen = new QPushButton(QStringLiteral("&Modificar Secuenciador"), FraDatos);
    BotModifSecuen->setObjectName(C::BotModifSecuen);
    auto* constancia = new QHBoxLayout;
    constancia->addWidget(TxtNroConstancia, 1);
    constancia->addWidget(BotModifSecuen);
    fDatos->addRow(Etiqueta(QStringLiteral("Nro de &Constancia:"), TxtNroConstancia, FraDatos),
                   constancia);

    FraComprobante = CrearFraComprobante(C::Comprobantes());
    CrearContribuyente(QStringLiteral("Contribuyente Retenido"), C::TxtNroCUIT);
    CrearFraImporte(QStringLiteral("Base sujeta a Retención/Recaudación:"), 4);
    Marcos({FraDatos, FraComprobante, FraContribuyente, FraImporte});

    CrearBarra(1, TooltipImportar);
    // Opciones prints the certificate and ImprimirDecla the per-act voucher; the latter is shown
    // or hidden for each line in MostrarLinea.
    Bot->setBot_Opciones(true);
    Bot->setBot_ImprimirDecla(true);
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::PapelesdeTrabajo,
                        QStringLiteral("Imprimir Papeles de Trabajo"));
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::Opciones, QStringLiteral("Imprimir Constancia"));
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::ImprimirDecla,
                        QStringLiteral("Imprimir Pago por Acto"));
    connect(Bot, &TORVBot::BotonOpciones, this, &FrmDedRetenciones::ImprimirConstancia);
    connect(Bot, &TORVBot::BotonImprimirDecla, this, &FrmDedRetenciones::ImprimirPagoPorActo);
    Armar({ChkSinMovimiento, Grilla, FraDatos, FraComprobante, FraContribuyente, FraImporte});

    connect(BotModifSecuen, &QPushButton::clicked, this, &FrmDedRetenciones::ModificarSecuenciador);
    // The arrow copies the amount as shown; past the maximum there is none to copy.
    connect(BotCopiarImporte, &QPushButton::clicked, this, [this] {
        if (propuesta && propuesta->Monto) TxtImporte->setImporte(*propuesta->Monto);
    });

    // pagoPorActo becomes true only when EmpGenerales returns a row whose OrganismoEstado reads as
    // true and whose CodTipoAgente and ModalidadPago are both 1; with no row it stays false.
    Intentar([this] {
        const SQLCondicion filtro = this->ctx.Sistema.SQLFiltro();
        QSqlQuery q = Consultas::Ejecutar(
            this->ctx.Sistema.Base(),
            QStringLiteral("select OrganismoEstado, CodTipoAgente, ModalidadPago from "
                           "EmpGenerales where ") +
                filtro.texto,
            filtro.valores);
        pagoPorActo = q.next() && ValorBase::LeerLogico(q.value(0)) &&
                      q.value(1).toLongLong() == 1 && q.value(2).toLongLong() == 1;
    });
    Intentar([this] {
        const SQLCondicion vigencia = Inicial::FiltroVigencia(this->ctx.Sistema);
        // Each concept is listed as its annex and name joined by a space, taken only from
        // ConceptosRet rows that Inicial::FiltroVigencia keeps; distinct drops rows repeating the
        // same code and text.
        CboConcepto->CargarRs(this->ctx.Sistema.Base(),
                              // A missing annex or name reads as empty:
                              // a bare || would blank the whole text.
                              QStringLiteral("select distinct CodConcepto, (coalesce(Anexos, '') "
                                             "|| ' ' || coalesce(Concepto, '')) as Descrip "
                                             "from ConceptosRet where ") +
                                  vigencia.texto,
                              QStringLiteral("CodConcepto"), QStringLiteral("Descrip"),
                              vigencia.valores);
        CboConcepto->Establecerancho(this, 450);
        importes.Cargar(this->ctx.Sistema, ImportesLinea::Tipo::Retencion);
    });
    // Iniciar comes after pagoPorActo is read, so anything it sets off already sees the final
    // value.
    Iniciar();

    resize(sizeHint().width(), AltoInicial);
    a_c_graph::CentrarFormulario(this);
}

bool FrmDedRetenciones::event(QEvent* e) {
    // The notice is shown once, when the screen opens: shown again each time the user came back
    // from a window it opened, it would interrupt the very entry it is meant to inform.
    if (e->type() == QEvent::WindowActivate && avisar) {
        avisar = false;
        ctx.Mensaje.Informacion(MsgActivacion);
    }
    return QDialog::event(e);
}

QWidget* FrmDedRetenciones::PrimerCampo() const {
    return CboConcepto;
}

// Viewing disables the number in every case; editing enables it only when the program does not
// number certificates itself.
void FrmDedRetenciones::CamposEnModo(bool editar) {
    // Under the per-act regime the program numbers the certificates itself.
    TxtNroConstancia->setEnabled(editar && !pagoPorActo);
}

void FrmDedRetenciones::Limpiar() {
    // The certificate number is the one field cleared here beyond LimpiarLineaImporte.
    LimpiarLineaImporte();
    TxtNroConstancia->clear();
}

void FrmDedRetenciones::MostrarLinea() {
    // Button visibility is refreshed for every shown line, before the early return, so it holds
    // even when the list is empty.
    BotModifSecuen->setVisible(pagoPorActo);
    Bot->HacerOperacion(TORVBot::Mostrar, TORVBot::ImprimirDecla, pagoPorActo);
    const std::optional<long> codigo = CodigoActual();
    std::optional<DatosRetencion> d;
    // With no current code, or when the read leaves d empty, the fields are cleared instead of
    // keeping stale values.
    if (codigo) Intentar([&] { d = C::Leer(ctx.Sistema, *codigo); });
    if (!d) {
        Limpiar();
        return;
    }
    MostrarLineaImporte(*d);
    TxtNroConstancia->setText(d->NroConstancia);
}

// The dialog's result is not checked: after it closes, the field always gets a fresh proposal from
// the sequencer.
void FrmDedRetenciones::ModificarSecuenciador() {
    FrmModifSecuen dialogo(ctx, this);
    dialogo.exec();
    Intentar(
        [this] { TxtNroConstancia->setText(Declaraciones::ProponerNroConstancia(ctx.Sistema)); });
}

DatosRetencion FrmDedRetenciones::Valores() const {
    DatosRetencion d;
    LeerLineaImporte(d);
    d.NroConstancia = TxtNroConstancia->text();
    return d;
}

// Clearing the stored number makes Guardar treat the new line's number as changed; under per-act
// payment the proposal is filled in at once.
void FrmDedRetenciones::AlNuevo() {
    constanciaGuardada.clear();
    if (pagoPorActo)
        Intentar([this] {
            TxtNroConstancia->setText(Declaraciones::ProponerNroConstancia(ctx.Sistema));
        });
}

// Records the number the line had when editing began, which Guardar compares against.
void FrmDedRetenciones::AlEditar() {
    constanciaGuardada = TxtNroConstancia->text();
}

FallaValidacion FrmDedRetenciones::Validar() {
    // The last argument is the sequencer button's visibility, which MostrarLinea sets from
    // pagoPorActo.
    return C::Validar(ctx.Sistema, Valores(), editado, BotModifSecuen->isVisible());
}

long FrmDedRetenciones::Guardar() {
    const DatosRetencion d = Valores();
    // Only numbers the program proposed move the sequencer.
    const bool avanzar =
        !TxtNroConstancia->isEnabled() && (!editado || d.NroConstancia != constanciaGuardada);
    // Example: a new line with the field locked gives avanzar true; editing a line stored as 15
    // and saving it still as 15 gives false, while accepting a fresh 16 from Modificar
    // Secuenciador gives true. Whenever the field is enabled for typing it is false.
    return C::Guardar(ctx.Sistema, d, editado, avanzar);
}

// Deletion goes by the list code; the annulment screen deletes by certificate number instead.
void FrmDedRetenciones::EliminarLinea(long codigo) {
    C::Eliminar(ctx.Sistema, codigo);
}

void FrmDedRetenciones::EliminarLineas() {
    C::EliminarTodos(ctx.Sistema);
}

PapelesTrabajo FrmDedRetenciones::Papeles() {
    return PapelesTrabajo::Retenciones(ctx.Sistema);
}

DatosImpresionRetencion FrmDedRetenciones::ValoresImpresion() const {
    DatosImpresionRetencion d;
    // With no current line the code is 0; both print actions return before calling this in that
    // case.
    d.CodRetencion = CodigoActual().value_or(0);
    d.NroConstancia = TxtNroConstancia->text();
    d.CuitSujeto = CuitSujeto->Text();
    // Values are taken as the widgets show them, such as the inscription label and the date text,
    // not reread from the stored line.
    d.NroInscSujeto = LblNroIB->text();
    d.NombreSujeto = TxtNombre->toPlainText();
    d.FechaTexto = TxtFecha->Text();
    d.TipoComprobante = CboComprobante->GetTextoSeleccionado();
    d.Letra = CboLetra->GetTextoSeleccionado();
    d.Concepto = CboConcepto->GetTextoSeleccionado();
    d.NroComprobante = TxtNroComprobante->text();
    d.Base = TxtBase->ValorImporte();
    // The aliquot is passed as a double, while base and amount keep the currency type.
    d.Alicuota = TxtAlicuota->ValorImporte().ADouble();
    d.Monto = TxtImporte->ValorImporte();
    return d;
}

void FrmDedRetenciones::ImprimirDocumento(const std::optional<DocumentoDetalle>& doc,
                                          const QString& error) {
    // An empty document means the print routine reported a problem; its error text is shown and
    // nothing is printed.
    if (!doc) {
        ctx.Mensaje.Simple(error);
        return;
    }
    Imprimir(*doc);
}

void FrmDedRetenciones::ImprimirConstancia() {
    if (!CodigoActual()) return;
    Intentar([this] {
        QString error;
        const auto doc =
            ImpresionRetenciones::Constancia(ctx.Sistema, ctx.Zaho, ValoresImpresion(), &error);
        ImprimirDocumento(doc, error);
    });
}

void FrmDedRetenciones::ImprimirPagoPorActo() {
    // Needs both the per-act regime and a selected line; the notice appears before the voucher is
    // built, even if building it then fails.
    if (!pagoPorActo || !CodigoActual()) return;
    ctx.Mensaje.Informacion(ImpresionRetenciones::MsgAvisoVolante);
    Intentar([this] {
        QString error;
        const auto doc =
            ImpresionRetenciones::VolantePorActo(ctx.Sistema, ctx.Zaho, ValoresImpresion(), &error);
        ImprimirDocumento(doc, error);
    });
}
