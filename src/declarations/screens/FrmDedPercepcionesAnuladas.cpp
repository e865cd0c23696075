#include "declarations/screens/FrmDedPercepcionesAnuladas.h"

#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/Declaraciones.h"
#include "declarations/SujetoDetalle.h"
#include "declarations/screens/ModeloLineasDetalle.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/screens/VistaImpresion.h"
#include "shell/Contexto.h"
#include "shell/Inicial.h"
#include "ui_kit/AccesoImportacion.h"
#include "ui_kit/GrillaRegistros.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVCuit.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QLabel* etiqueta(const QString& texto, QWidget* campo, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setBuddy(campo);
    return l;
}
} // namespace

FrmDedPercepcionesAnuladas::FrmDedPercepcionesAnuladas(Contexto& ctx, QWidget* parent)
    : QDialog(parent), ctx(ctx) {
    using Cls = ClsDedPercepcionesAnuladas;
    setObjectName(QStringLiteral("FrmDedPercepcionesAnuladas"));
    setWindowTitle(QStringLiteral("Carga de Percepciones Anuladas"));
    setProperty("ContextoAyuda", ContextoAyuda);

    modelo = new ModeloLineasDetalle(
        QStringLiteral("DedPercepcionesAnuladas"), QStringLiteral("CodPercepcion"),
        QStringLiteral("FechaAnulacion"), QStringLiteral("MontoAnulado"), this);
    Grilla = CrearGrillaRegistros(modelo, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setMinimumHeight(120);

    FraAnulacion = new QGroupBox(QStringLiteral("Datos de la anulación de percepción"), this);
    TxtFechaAnulacion = new TORVFecha(ctx.Mensaje, FraAnulacion);
    TxtFechaAnulacion->setObjectName(Cls::TxtFechaAnulacion);
    TxtMontoAnulado = new ucnXCurrency(ctx.Mensaje, FraAnulacion);
    TxtMontoAnulado->setObjectName(Cls::TxtMontoAnulado);
    TxtMontoAnulado->setSoportaNulos(true);
    CboComprobante = new TORVCbo(FraAnulacion);
    CboComprobante->setObjectName(Cls::CboComprobante);
    CboLetra = new TORVCbo(FraAnulacion);
    CboLetra->setObjectName(Cls::CboLetra);
    LblLetra = etiqueta(QStringLiteral("Letra:"), CboLetra, FraAnulacion);
    TxtNroComprobante = new QLineEdit(FraAnulacion);
    TxtNroComprobante->setObjectName(Cls::TxtNroComprobante);
    TxtNroComprobante->setMaxLength(12);
    TxtNroComprobante->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,12}")), TxtNroComprobante));
    auto* fAnu = new QGridLayout(FraAnulacion);
    fAnu->addWidget(
        etiqueta(QStringLiteral("Fecha de anulación:"), TxtFechaAnulacion, FraAnulacion), 0, 0);
    fAnu->addWidget(TxtFechaAnulacion, 0, 1);
    fAnu->addWidget(etiqueta(QStringLiteral("Monto Anulado:"), TxtMontoAnulado, FraAnulacion), 0,
                    2);
    fAnu->addWidget(TxtMontoAnulado, 0, 3, 1, 3);
    fAnu->addWidget(etiqueta(QStringLiteral("Tipo:"), CboComprobante, FraAnulacion), 1, 0);
    fAnu->addWidget(CboComprobante, 1, 1);
    fAnu->addWidget(LblLetra, 1, 2);
    fAnu->addWidget(CboLetra, 1, 3);
    fAnu->addWidget(etiqueta(QStringLiteral("Nro:"), TxtNroComprobante, FraAnulacion), 1, 4);
    fAnu->addWidget(TxtNroComprobante, 1, 5);

    FraPercepcion = new QGroupBox(QStringLiteral("Percepción que se anula"), this);
    TxtFechaPer = new TORVFecha(ctx.Mensaje, FraPercepcion);
    TxtFechaPer->setObjectName(Cls::TxtFechaPer);
    auto* fPer = new QFormLayout(FraPercepcion);
    fPer->addRow(
        etiqueta(QStringLiteral("Fecha de la Percepción Original:"), TxtFechaPer, FraPercepcion),
        TxtFechaPer);

    FraContribuyente = new QGroupBox(QStringLiteral("Contribuyente Percibido"), this);
    CuitSujeto = new TORVCuit(FraContribuyente);
    CuitSujeto->setObjectName(Cls::TxtNroCUIT);
    LblNroIB = new QLabel(FraContribuyente);
    LblNroIB->setObjectName(QStringLiteral("LblNroIB"));
    TxtNombre = new QPlainTextEdit(FraContribuyente);
    TxtNombre->setObjectName(QStringLiteral("TxtNombre"));
    TxtNombre->setReadOnly(true);
    TxtNombre->setMaximumHeight(48);
    // Locked: reachable by the mouse to copy the name, not a stop of the keyboard's way.
    TxtNombre->setFocusPolicy(Qt::ClickFocus);
    BotAgregar = new QPushButton(QStringLiteral("&Agregar"), FraContribuyente);
    BotAgregar->setObjectName(QStringLiteral("BotAgregar"));
    auto* fCont = new QGridLayout(FraContribuyente);
    fCont->addWidget(etiqueta(QStringLiteral("Nro de CUIT:"), CuitSujeto, FraContribuyente), 0, 0);
    fCont->addWidget(CuitSujeto, 0, 1);
    fCont->addWidget(BotAgregar, 0, 2);
    fCont->addWidget(new QLabel(QStringLiteral("Nro de inscripción:"), FraContribuyente), 1, 0);
    fCont->addWidget(LblNroIB, 1, 1, 1, 2);
    fCont->addWidget(etiqueta(QStringLiteral("Nombre y Apellido:"), TxtNombre, FraContribuyente), 2,
                     0);
    fCont->addWidget(TxtNombre, 2, 1, 1, 2);

    Bot = new TORVBot(this);
    Bot->setProperty("ContextoAyuda", ContextoAyudaBarra);
    Bot->setBot_Nuevo(true);
    Bot->setBot_Editar(true);
    Bot->setBot_EliminarDato(true);
    Bot->setBot_EliminarTodos(true);
    Bot->setBot_Importar(true);
    Bot->setBot_PapelesdeTrabajo(true);
    Bot->setBot_Salir(true);
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::PapelesdeTrabajo,
                        QStringLiteral("Imprimir Papeles de Trabajo"));
    Bot->BotonDe(TORVBot::Importar)->setObjectName(QStringLiteral("BotImportar"));
    // The import screen lives above this subsystem; the program registers its opener.
    Bot->HacerOperacion(TORVBot::Habilitar, TORVBot::Importar, AccesoImportacion::Disponible());
    if (!AccesoImportacion::Disponible())
        Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::Importar, TooltipImportar);
    connect(Bot, &TORVBot::BotonImportar, this, [this] {
        if (!(AccesoImportacion::Abrir(this, 4))) return;
        // The imported lines are shown from the first one, in view mode.
        Intentar([this] { Leer(); });
        if (Filas() > 0) Grilla->setCurrentIndex(modelo->index(0, ModeloLineasDetalle::ColFecha));
        Modo(false);
    });

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Grilla, 1);
    izquierda->addWidget(FraAnulacion);
    izquierda->addWidget(FraPercepcion);
    izquierda->addWidget(FraContribuyente);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(Bot);

    connect(Bot, &TORVBot::BotonNuevo, this, &FrmDedPercepcionesAnuladas::Nuevo);
    connect(Bot, &TORVBot::BotonEditar, this, &FrmDedPercepcionesAnuladas::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmDedPercepcionesAnuladas::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmDedPercepcionesAnuladas::Cancelar);
    connect(Bot, &TORVBot::BotonEliminarDato, this, &FrmDedPercepcionesAnuladas::EliminarDato);
    connect(Bot, &TORVBot::BotonEliminarTodos, this, &FrmDedPercepcionesAnuladas::EliminarTodos);
    connect(Bot, &TORVBot::BotonPapelesdeTrabajo, this,
            &FrmDedPercepcionesAnuladas::PapelesDeTrabajo);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmDedPercepcionesAnuladas::Salir);
    connect(Bot, &TORVBot::PermitePresionarBoton, this, &FrmDedPercepcionesAnuladas::Permitir,
            Qt::DirectConnection);
    connect(CuitSujeto, &TORVCuit::Change, this, &FrmDedPercepcionesAnuladas::TxtNroCUIT_Change);
    connect(CboComprobante, &TORVCbo::Change, this, &FrmDedPercepcionesAnuladas::ReglaComprobante);
    connect(BotAgregar, &QPushButton::clicked, this, &FrmDedPercepcionesAnuladas::Agregar);

    for (const ItemCodigo& i : Cls::Comprobantes())
        CboComprobante->AgregarItem(QString::number(i.codigo), i.texto);
    for (const QString& l : ClsDedRetenciones::Letras())
        CboLetra->AgregarItem(l, l);
    Intentar([this] { Leer(); });
    if (Filas() > 0) Grilla->setCurrentIndex(modelo->index(0, ModeloLineasDetalle::ColFecha));
    connect(Grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!editando) MostrarLinea();
    });
    Modo(false);
    modelo->Disponer(*Grilla, QStringLiteral("Fecha"), 800, QStringLiteral("Monto"), 1600);

    resize(640, 560);
    a_c_graph::CentrarFormulario(this);
}

template <class F> bool FrmDedPercepcionesAnuladas::Intentar(F&& paso) {
    try {
        paso();
        return true;
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
        return false;
    }
}

void FrmDedPercepcionesAnuladas::Leer() {
    modelo->Cargar(ctx.Sistema.Base(), ctx.Sistema.SQLFiltro());
}

int FrmDedPercepcionesAnuladas::Filas() const {
    return modelo->rowCount();
}

long FrmDedPercepcionesAnuladas::CodigoActual() const {
    return modelo->Codigo(Grilla->currentIndex().row());
}

void FrmDedPercepcionesAnuladas::IrA(long codigo) {
    const int fila = codigo > 0 ? modelo->FilaDe(codigo) : -1;
    if (fila >= 0) Grilla->setCurrentIndex(modelo->index(fila, ModeloLineasDetalle::ColFecha));
}

void FrmDedPercepcionesAnuladas::Modo(bool editar) {
    editando = editar;
    Bot->setEstado(editar ? 2 : (Filas() > 0 ? 0 : 1));
    for (QGroupBox* marco : {FraAnulacion, FraPercepcion, FraContribuyente})
        marco->setEnabled(editar);
    Grilla->setEnabled(Filas() > 0 && !editar);
    if (!editar) MostrarLinea();
}

void FrmDedPercepcionesAnuladas::Limpiar() {
    TxtFechaAnulacion->setText(QString());
    TxtMontoAnulado->setText(QVariant());
    CboComprobante->SeleccionarPorCodigo(QString());
    CboLetra->SeleccionarPorCodigo(QString());
    TxtNroComprobante->clear();
    TxtFechaPer->setText(QString());
    CuitSujeto->setText(QString());
    LblNroIB->clear();
    TxtNombre->clear();
    codClieProv = 0;
    ReglaComprobante();
}

void FrmDedPercepcionesAnuladas::MostrarLinea() {
    const long codigo = CodigoActual();
    std::optional<DatosPercepcionAnulada> d;
    if (codigo != 0) Intentar([&] { d = ClsDedPercepcionesAnuladas::Leer(ctx.Sistema, codigo); });
    if (!d) {
        Limpiar();
        return;
    }
    TxtFechaAnulacion->setFecha(d->FechaAnulacion);
    TxtMontoAnulado->setImporte(d->MontoAnulado);
    TxtFechaPer->setFecha(d->FechaPer);
    std::optional<SujetoDetalle> sujeto;
    Intentar([&] { sujeto = SujetoDetalle::PorCodigo(ctx.Sistema, d->CodClieProv); });
    CuitSujeto->setText(sujeto ? sujeto->CuitProv : QString());
    codClieProv = d->CodClieProv;
    CboComprobante->SeleccionarPorCodigo(d->TipoComprobante ? QString::number(*d->TipoComprobante)
                                                            : QString());
    CboLetra->SeleccionarPorCodigo(d->Letra);
    TxtNroComprobante->setText(d->NroComprobante);
    ReglaComprobante();
}

void FrmDedPercepcionesAnuladas::TxtNroCUIT_Change() {
    const QString cuit = CuitSujeto->Text();
    if (cuit.size() != 11) {
        TxtNombre->clear();
        LblNroIB->clear();
        codClieProv = 0;
        return;
    }
    std::optional<SujetoDetalle> s;
    Intentar([&] { s = SujetoDetalle::PorCuit(ctx.Sistema, cuit); });
    if (!s) return; // an unregistered CUIT changes nothing
    TxtNombre->setPlainText(s->ApellidoYNombre);
    LblNroIB->setText(s->NroIB);
    codClieProv = s->CodClieProv;
}

void FrmDedPercepcionesAnuladas::ReglaComprobante() {
    const QString tipo = CboComprobante->GetCodigoSeleccionado();
    const bool letra = ClsDedRetenciones::LlevaLetra(
        tipo.isEmpty() ? std::nullopt : std::optional<long>(tipo.toLong()));
    LblLetra->setVisible(letra);
    CboLetra->setVisible(letra);
}

void FrmDedPercepcionesAnuladas::Permitir() {
    bool bloqueada = true;
    Intentar([&] { bloqueada = Inicial::TienePagosParciales(ctx.Sistema); });
    Bot->setPuedePresionarBoton(!bloqueada);
}

void FrmDedPercepcionesAnuladas::Agregar() {
    FrmEmpClieProv alta(ctx, this);
    alta.setMostrarAgregar(true);
    alta.setFormulario(this);
    alta.exec();
}

DatosPercepcionAnulada FrmDedPercepcionesAnuladas::Valores() const {
    DatosPercepcionAnulada d;
    d.FechaAnulacion = TxtFechaAnulacion->Fecha();
    d.MontoAnulado = TxtMontoAnulado->ValorImporte();
    d.FechaPer = TxtFechaPer->Fecha();
    const QString tipo = CboComprobante->GetCodigoSeleccionado();
    if (!tipo.isEmpty()) d.TipoComprobante = tipo.toLong();
    d.LetraVisible = !CboLetra->isHidden();
    d.Letra = CboLetra->GetCodigoSeleccionado();
    d.NroComprobante = TxtNroComprobante->text();
    d.CodClieProv = codClieProv;
    return d;
}

void FrmDedPercepcionesAnuladas::Nuevo() {
    editado.reset();
    Modo(true);
    Limpiar();
    TxtFechaAnulacion->setFocus();
}

void FrmDedPercepcionesAnuladas::Editar() {
    const long codigo = CodigoActual();
    if (codigo == 0) return;
    editado = codigo;
    Modo(true);
    TxtFechaAnulacion->setFocus();
}

void FrmDedPercepcionesAnuladas::Aceptar() {
    if (!editando) return;
    long codigo = 0;
    Intentar([&] {
        const DatosPercepcionAnulada d = Valores();
        const FallaValidacion falla = ClsDedPercepcionesAnuladas::Validar(d);
        if (!falla.Valida()) {
            ctx.Mensaje.Error(falla.mensaje);
            if (auto* w = findChild<QWidget*>(falla.campo)) w->setFocus();
            return;
        }
        if (!Declaraciones::ConfirmaCambioLiquidada(ctx.Sistema)) {
            if (editado) MostrarLinea();
            return;
        }
        codigo = ClsDedPercepcionesAnuladas::Guardar(ctx.Sistema, d, editado);
    });
    if (codigo == 0) return;
    Intentar([this] { Leer(); });
    IrA(codigo);
    Modo(false);
}

void FrmDedPercepcionesAnuladas::Cancelar() {
    Modo(false);
}

void FrmDedPercepcionesAnuladas::EliminarDato() {
    const long codigo = CodigoActual();
    if (codigo == 0) return;
    if (!ctx.Mensaje.Acepta(ClsDedPercepcionesAnuladas::MsgConfirmaEliminar)) return;
    Intentar([&] {
        ClsDedPercepcionesAnuladas::Eliminar(ctx.Sistema, codigo);
        Leer();
    });
    while (modelo->canFetchMore())
        modelo->fetchMore();
    if (Filas() > 0)
        Grilla->setCurrentIndex(modelo->index(Filas() - 1, ModeloLineasDetalle::ColFecha));
    Modo(false);
}

void FrmDedPercepcionesAnuladas::EliminarTodos() {
    if (!ctx.Mensaje.Acepta(ClsDedPercepcionesAnuladas::MsgConfirmaEliminarTodos)) return;
    Intentar([&] {
        ClsDedPercepcionesAnuladas::EliminarTodos(ctx.Sistema);
        Leer();
    });
    Modo(false);
}

void FrmDedPercepcionesAnuladas::PapelesDeTrabajo() {
    try {
        VistaImpresion vista(ctx.Mensaje, this);
        ClsPrint print(ctx.Mensaje, vistaPrueba ? *vistaPrueba : vista);
        ClsDedPercepcionesAnuladas::Papeles(ctx.Sistema)
            .Imprimir(ctx.Sistema, ctx.Zaho, print, ctx.Zaho.CarpetaPrograma());
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    } catch (const ErrorImpresion& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
}

void FrmDedPercepcionesAnuladas::Salir() {
    accept();
}

void FrmDedPercepcionesAnuladas::reject() {
    if (editando) Modo(false);
    QDialog::reject();
}
