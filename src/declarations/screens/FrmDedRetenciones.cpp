#include "declarations/screens/FrmDedRetenciones.h"

#include "common/a_c_generic.h"
#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "db/ValorBase.h"
#include "declarations/Declaraciones.h"
#include "declarations/PapelesTrabajo.h"
#include "declarations/SujetoDetalle.h"
#include "declarations/screens/FrmModifSecuen.h"
#include "declarations/screens/ModeloConstancias.h"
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

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {
using C = ClsDedRetenciones;

QLabel* etiqueta(const QString& texto, QWidget* campo, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setBuddy(campo);
    return l;
}

QPushButton* flecha(const QString& nombre, QWidget* padre) {
    auto* b = new QPushButton(QStringLiteral("→"), padre);
    b->setObjectName(nombre);
    b->setToolTip(QStringLiteral("Copiar Importe"));
    b->setFixedWidth(32);
    return b;
}

QLineEdit* numero(const QString& nombre, int largo, QWidget* padre) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    t->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(largo)), t));
    return t;
}

std::optional<long> codigoDe(const TORVCbo& lista) {
    const QString c = lista.GetCodigoSeleccionado();
    if (c.isEmpty()) return std::nullopt;
    return c.toLong();
}
} // namespace

FrmDedRetenciones::FrmDedRetenciones(Contexto& ctx, QWidget* parent) : QDialog(parent), ctx(ctx) {
    setObjectName(QStringLiteral("FrmDedRetenciones"));
    setWindowTitle(QStringLiteral("Carga de Retenciones"));
    setProperty("ContextoAyuda", ContextoAyuda);

    ChkSinMovimiento = new QCheckBox(QStringLiteral("Sin Operaciones en el Mes"), this);
    ChkSinMovimiento->setObjectName(QStringLiteral("ChkSinMovimiento"));

    modelo = new ModeloConstancias(QStringLiteral("DedRetenciones"), QStringLiteral("CodRetencion"),
                                   QStringLiteral("Fecha"), QStringLiteral("NroConstancia"),
                                   QStringLiteral("Importe"), this);
    Grilla = CrearGrillaRegistros(modelo, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setMinimumHeight(120);
    Grilla->horizontalHeader()->setSectionsClickable(true);

    FraDatos = new QGroupBox(QStringLiteral("Datos de la Retención seleccionada"), this);
    CboConcepto = new TORVCbo(FraDatos);
    CboConcepto->setObjectName(C::CboConcepto);
    TxtFecha = new TORVFecha(ctx.Mensaje, FraDatos);
    TxtFecha->setObjectName(C::TxtFecha);
    TxtNroConstancia = numero(C::TxtNroConstancia, 13, FraDatos);
    BotModifSecuen = new QPushButton(QStringLiteral("&Modificar Secuenciador"), FraDatos);
    BotModifSecuen->setObjectName(C::BotModifSecuen);
    auto* constancia = new QHBoxLayout;
    constancia->addWidget(TxtNroConstancia, 1);
    constancia->addWidget(BotModifSecuen);
    auto* fDatos = new QFormLayout(FraDatos);
    fDatos->addRow(etiqueta(QStringLiteral("C&oncepto:"), CboConcepto, FraDatos), CboConcepto);
    fDatos->addRow(etiqueta(QStringLiteral("&Fecha:"), TxtFecha, FraDatos), TxtFecha);
    fDatos->addRow(etiqueta(QStringLiteral("Nro de &Constancia:"), TxtNroConstancia, FraDatos),
                   constancia);

    FraComprobante = new QGroupBox(QStringLiteral("Comprobante"), this);
    CboComprobante = new TORVCbo(FraComprobante);
    CboComprobante->setObjectName(C::CboComprobante);
    CboLetra = new TORVCbo(FraComprobante);
    CboLetra->setObjectName(C::CboLetra);
    TxtNroComprobante = numero(C::TxtNroComprobante, 12, FraComprobante);
    LblLetra = etiqueta(QStringLiteral("Letra:"), CboLetra, FraComprobante);
    auto* fComp = new QHBoxLayout(FraComprobante);
    fComp->addWidget(etiqueta(QStringLiteral("Tipo:"), CboComprobante, FraComprobante));
    fComp->addWidget(CboComprobante, 2);
    fComp->addWidget(LblLetra);
    fComp->addWidget(CboLetra, 1);
    fComp->addWidget(etiqueta(QStringLiteral("Nro:"), TxtNroComprobante, FraComprobante));
    fComp->addWidget(TxtNroComprobante, 2);

    FraContribuyente = new QGroupBox(QStringLiteral("Contribuyente Retenido"), this);
    CuitSujeto = new TORVCuit(FraContribuyente);
    CuitSujeto->setObjectName(C::TxtNroCUIT);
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

    FraImporte = new QGroupBox(QStringLiteral("Alícuota e Importe"), this);
    TxtBase = new ucnXCurrency(ctx.Mensaje, FraImporte);
    TxtBase->setObjectName(C::TxtBase);
    TxtBase->setSoportaNulos(true);
    TxtAlicuota = new ucnXCurrency(ctx.Mensaje, FraImporte);
    TxtAlicuota->setObjectName(C::TxtAlicuota);
    TxtAlicuota->setSoportaNulos(true);
    TxtImporte = new ucnXCurrency(ctx.Mensaje, FraImporte);
    TxtImporte->setObjectName(C::TxtImporte);
    TxtImporte->setSoportaNulos(true);
    LblAlicuotaPropuesta = new QLabel(FraImporte);
    LblAlicuotaPropuesta->setObjectName(QStringLiteral("LblAlicuotaPropuesta"));
    LblImportePropuesto = new QLabel(FraImporte);
    LblImportePropuesto->setObjectName(QStringLiteral("LblImportePropuesto"));
    BotCopiarAlicuota = flecha(QStringLiteral("BotCopiarAlicuota"), FraImporte);
    BotCopiarImporte = flecha(QStringLiteral("BotCopiarImporte"), FraImporte);
    auto* fImp = new QGridLayout(FraImporte);
    fImp->addWidget(
        etiqueta(QStringLiteral("Base sujeta a Retención/Recaudación:"), TxtBase, FraImporte), 0,
        0);
    fImp->addWidget(TxtBase, 0, 1, 1, 4);
    fImp->addWidget(new QLabel(QStringLiteral("Alícuota Propuesta:"), FraImporte), 1, 0);
    fImp->addWidget(LblAlicuotaPropuesta, 1, 1);
    fImp->addWidget(BotCopiarAlicuota, 1, 2);
    fImp->addWidget(etiqueta(QStringLiteral("Alícuota:"), TxtAlicuota, FraImporte), 1, 3);
    fImp->addWidget(TxtAlicuota, 1, 4);
    fImp->addWidget(new QLabel(QStringLiteral("Importe Propuesto:"), FraImporte), 2, 0);
    fImp->addWidget(LblImportePropuesto, 2, 1);
    fImp->addWidget(BotCopiarImporte, 2, 2);
    fImp->addWidget(etiqueta(QStringLiteral("Importe:"), TxtImporte, FraImporte), 2, 3);
    fImp->addWidget(TxtImporte, 2, 4);

    Bot = new TORVBot(this);
    Bot->setProperty("ContextoAyuda", ContextoAyudaBarra);
    Bot->setBot_Nuevo(true);
    Bot->setBot_Editar(true);
    Bot->setBot_EliminarDato(true);
    Bot->setBot_EliminarTodos(true);
    Bot->setBot_Importar(true);
    Bot->setBot_PapelesdeTrabajo(true);
    Bot->setBot_Opciones(true);
    Bot->setBot_ImprimirDecla(true);
    Bot->setBot_Salir(true);
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::PapelesdeTrabajo,
                        QStringLiteral("Imprimir Papeles de Trabajo"));
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::Opciones, QStringLiteral("Imprimir Constancia"));
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::ImprimirDecla,
                        QStringLiteral("Imprimir Pago por Acto"));
    botImportar = Bot->BotonDe(TORVBot::Importar);
    botImportar->setObjectName(QStringLiteral("BotImportar"));
    // The import screen lives above this subsystem; the program registers its opener.
    Bot->HacerOperacion(TORVBot::Habilitar, TORVBot::Importar, AccesoImportacion::Disponible());
    if (!AccesoImportacion::Disponible())
        Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::Importar, TooltipImportar);
    connect(Bot, &TORVBot::BotonImportar, this, [this] {
        if (PuedeImportar() && AccesoImportacion::Abrir(this, 1)) Refrescar();
    });

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(ChkSinMovimiento);
    izquierda->addWidget(Grilla, 1);
    izquierda->addWidget(FraDatos);
    izquierda->addWidget(FraComprobante);
    izquierda->addWidget(FraContribuyente);
    izquierda->addWidget(FraImporte);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(Bot);

    connect(Bot, &TORVBot::BotonNuevo, this, &FrmDedRetenciones::Nuevo);
    connect(Bot, &TORVBot::BotonEditar, this, &FrmDedRetenciones::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmDedRetenciones::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmDedRetenciones::Cancelar);
    connect(Bot, &TORVBot::BotonEliminarDato, this, &FrmDedRetenciones::EliminarDato);
    connect(Bot, &TORVBot::BotonEliminarTodos, this, &FrmDedRetenciones::EliminarTodos);
    connect(Bot, &TORVBot::BotonPapelesdeTrabajo, this, &FrmDedRetenciones::PapelesDeTrabajo);
    connect(Bot, &TORVBot::BotonOpciones, this, &FrmDedRetenciones::ImprimirConstancia);
    connect(Bot, &TORVBot::BotonImprimirDecla, this, &FrmDedRetenciones::ImprimirPagoPorActo);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmDedRetenciones::Salir);
    connect(Bot, &TORVBot::PermitePresionarBoton, this, &FrmDedRetenciones::Permitir,
            Qt::DirectConnection);
    connect(CboConcepto, &TORVCbo::Change, this, &FrmDedRetenciones::Proponer);
    connect(TxtBase, &ucnXCurrency::Change, this, &FrmDedRetenciones::Proponer);
    connect(CuitSujeto, &TORVCuit::Change, this, &FrmDedRetenciones::TxtNroCUIT_Change);
    connect(CboComprobante, &TORVCbo::Change, this, &FrmDedRetenciones::ReglaComprobante);
    connect(ChkSinMovimiento, &QCheckBox::clicked, this, &FrmDedRetenciones::ClickSinMovimiento);
    connect(BotAgregar, &QPushButton::clicked, this, &FrmDedRetenciones::Agregar);
    // Each arrow sits before the field it fills.
    setTabOrder(TxtBase->Caja(), BotCopiarAlicuota);
    setTabOrder(BotCopiarAlicuota, TxtAlicuota->Caja());
    setTabOrder(TxtAlicuota->Caja(), BotCopiarImporte);
    setTabOrder(BotCopiarImporte, TxtImporte->Caja());
    connect(BotModifSecuen, &QPushButton::clicked, this, &FrmDedRetenciones::ModificarSecuenciador);
    connect(BotCopiarAlicuota, &QPushButton::clicked, this,
            [this] { TxtAlicuota->setText(LblAlicuotaPropuesta->text()); });
    connect(BotCopiarImporte, &QPushButton::clicked, this,
            [this] { TxtImporte->setText(LblImportePropuesto->text()); });
    connect(Grilla->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FrmDedRetenciones::Ordenar);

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
    Intentar([this] { Leer(); });
    for (const ItemCodigo& i : C::Comprobantes())
        CboComprobante->AgregarItem(QString::number(i.codigo), i.texto);
    for (const QString& l : C::Letras())
        CboLetra->AgregarItem(l, l);
    Intentar([this] {
        const SQLCondicion vigencia = Inicial::FiltroVigencia(this->ctx.Sistema);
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
        operaciones.CargarConceptos(this->ctx.Sistema, true);
    });
    if (Filas() > 0) Grilla->setCurrentIndex(modelo->index(0, ModeloConstancias::ColFecha));
    connect(Grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!editando) MostrarLinea();
    });
    Modo(false);
    modelo->Disponer(*Grilla);
    Intentar([this] { ChkSinMovimiento->setChecked(C::SinMovimiento(this->ctx.Sistema)); });
    // Setting the box at opening runs its click rule too: a mark stored beside lines is undone.
    ClickSinMovimiento();

    resize(660, 760);
    a_c_graph::CentrarFormulario(this);
}

template <class F> bool FrmDedRetenciones::Intentar(F&& paso) {
    try {
        paso();
        return true;
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    } catch (const ErrorImporte& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    } catch (const ErrorImpresion& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
    return false;
}

bool FrmDedRetenciones::event(QEvent* e) {
    // The notice is shown when the screen opens and when the user comes back to it from the
    // windows it opened; not when its own message boxes close, which would show it forever.
    if (e->type() == QEvent::WindowActivate && avisar) {
        avisar = false;
        ctx.Mensaje.Informacion(MsgActivacion);
    }
    return QDialog::event(e);
}

void FrmDedRetenciones::Leer() {
    modelo->Cargar(ctx.Sistema.Base(), ctx.Sistema.SQLFiltro());
}

void FrmDedRetenciones::Refrescar() {
    Intentar([this] { Leer(); });
    if (Filas() > 0) Grilla->setCurrentIndex(modelo->index(0, ModeloConstancias::ColFecha));
    Modo(false);
}

int FrmDedRetenciones::Filas() const {
    return modelo->rowCount();
}

std::optional<long> FrmDedRetenciones::CodigoActual() const {
    const long codigo = modelo->Codigo(Grilla->currentIndex().row());
    if (codigo == 0) return std::nullopt;
    return codigo;
}

void FrmDedRetenciones::IrA(long codigo) {
    const int fila = modelo->FilaDe(codigo);
    if (fila >= 0) Grilla->setCurrentIndex(modelo->index(fila, ModeloConstancias::ColFecha));
}

void FrmDedRetenciones::Ordenar(int columnaVista) {
    if (editando || !modelo->ClicEncabezado(columnaVista)) return;
    const std::optional<long> actual = CodigoActual();
    Intentar([this] { Leer(); });
    if (actual) IrA(*actual);
    if (!Grilla->currentIndex().isValid() && Filas() > 0)
        Grilla->setCurrentIndex(modelo->index(0, ModeloConstancias::ColFecha));
    MostrarLinea();
}

void FrmDedRetenciones::Modo(bool editar) {
    editando = editar;
    Bot->setEstado(editar ? 2 : (Filas() > 0 ? 0 : 1));
    for (QGroupBox* marco : {FraDatos, FraComprobante, FraContribuyente, FraImporte})
        marco->setEnabled(editar);
    Grilla->setEnabled(Filas() > 0 && !editar);
    if (!editar) MostrarLinea();
    // Under the per-act regime the program numbers the certificates itself.
    TxtNroConstancia->setEnabled(editar && !pagoPorActo);
    ChkSinMovimiento->setEnabled(!editar);
}

void FrmDedRetenciones::Limpiar() {
    CboConcepto->SeleccionarPorCodigo(QString());
    TxtFecha->setText(QString());
    TxtNroConstancia->clear();
    CboComprobante->SeleccionarPorCodigo(QString());
    CboLetra->SeleccionarPorCodigo(QString());
    TxtNroComprobante->clear();
    TxtBase->setText(QVariant());
    TxtAlicuota->setText(QVariant());
    TxtImporte->setText(QVariant());
    CuitSujeto->setText(QString());
    LblNroIB->clear();
    TxtNombre->clear();
    codClieProv = 0;
    ReglaComprobante();
    Proponer();
}

void FrmDedRetenciones::MostrarLinea() {
    BotModifSecuen->setVisible(pagoPorActo);
    Bot->HacerOperacion(TORVBot::Mostrar, TORVBot::ImprimirDecla, pagoPorActo);
    const std::optional<long> codigo = CodigoActual();
    std::optional<DatosRetencion> d;
    if (codigo) Intentar([&] { d = C::Leer(ctx.Sistema, *codigo); });
    if (!d) {
        Limpiar();
        return;
    }
    CboConcepto->SeleccionarPorCodigo(d->Concepto ? QString::number(*d->Concepto) : QString());
    TxtFecha->setFecha(d->Fecha);
    TxtNroConstancia->setText(d->NroConstancia);
    CboComprobante->SeleccionarPorCodigo(d->TipoComprobante ? QString::number(*d->TipoComprobante)
                                                            : QString());
    CboLetra->SeleccionarPorCodigo(d->Letra);
    TxtNroComprobante->setText(d->NroComprobante);
    TxtBase->setImporte(d->Base);
    TxtAlicuota->setText(d->Alicuota);
    TxtImporte->setImporte(d->Monto);
    std::optional<SujetoDetalle> sujeto;
    Intentar([&] { sujeto = SujetoDetalle::PorCodigo(ctx.Sistema, d->CodClieProv); });
    CuitSujeto->setText(sujeto ? sujeto->CuitProv : QString());
    TxtNroCUIT_Change();
    codClieProv = d->CodClieProv;
    ReglaComprobante();
    Proponer();
}

void FrmDedRetenciones::TxtNroCUIT_Change() {
    const QString cuit = CuitSujeto->Text();
    if (cuit.size() != 11) {
        TxtNombre->clear();
        LblNroIB->clear();
        codClieProv = 0;
        Proponer();
        return;
    }
    std::optional<SujetoDetalle> s;
    Intentar([&] { s = SujetoDetalle::PorCuit(ctx.Sistema, cuit); });
    if (!s) return; // an unregistered CUIT changes nothing
    TxtNombre->setPlainText(s->ApellidoYNombre);
    LblNroIB->setText(s->NroIB);
    codClieProv = s->CodClieProv;
    situacionIB = s->SituacionIB;
    esConvenio = s->EsConvenio;
    Proponer();
}

void FrmDedRetenciones::Proponer() {
    propuesto.reset();
    const std::optional<long> concepto = codigoDe(*CboConcepto);
    const QDate fecha = TxtFecha->Fecha();
    if (!concepto || codClieProv == 0 || !fecha.isValid()) {
        LblAlicuotaPropuesta->clear();
        LblImportePropuesto->clear();
        return;
    }
    const double alicuota =
        operaciones.DarAlicuotaVigente(*concepto, situacionIB, esConvenio, LblNroIB->text(), fecha);
    propuesto = C::ImportePropuesto(TxtBase->ValorImporte(), alicuota);
    Intentar([&] {
        LblAlicuotaPropuesta->setText(
            Importe::DesdeDouble(alicuota).Formatear(QStringLiteral("0.00")));
        LblImportePropuesto->setText(*propuesto > C::MaximoPropuesto() ? QString()
                                                                       : propuesto->Formatear());
    });
}

void FrmDedRetenciones::ReglaComprobante() {
    const bool letra = C::LlevaLetra(codigoDe(*CboComprobante));
    LblLetra->setVisible(letra);
    CboLetra->setVisible(letra);
}

void FrmDedRetenciones::ClickSinMovimiento() {
    if (Filas() > 0 && ChkSinMovimiento->isChecked()) {
        ctx.Mensaje.Simple(C::MsgSinOperacionesConLineas);
        ChkSinMovimiento->setChecked(false);
    }
    Intentar([this] { C::GrabarSinMovimiento(ctx.Sistema, ChkSinMovimiento->isChecked()); });
}

void FrmDedRetenciones::Permitir() {
    bool bloqueada = true;
    Intentar([&] { bloqueada = Inicial::TienePagosParciales(ctx.Sistema); });
    Bot->setPuedePresionarBoton(!bloqueada);
}

void FrmDedRetenciones::Agregar() {
    FrmEmpClieProv alta(ctx, this);
    alta.setMostrarAgregar(true);
    alta.setFormulario(this);
    alta.exec();
    avisar = true;
}

void FrmDedRetenciones::ModificarSecuenciador() {
    FrmModifSecuen dialogo(ctx, this);
    dialogo.exec();
    avisar = true;
    Intentar(
        [this] { TxtNroConstancia->setText(Declaraciones::ProponerNroConstancia(ctx.Sistema)); });
}

bool FrmDedRetenciones::PuedeImportar() {
    if (!ChkSinMovimiento->isChecked()) return true;
    ctx.Mensaje.Simple(C::MsgSinOperacionesImportar);
    return false;
}

DatosRetencion FrmDedRetenciones::Valores() const {
    DatosRetencion d;
    d.Concepto = codigoDe(*CboConcepto);
    d.Fecha = TxtFecha->Fecha();
    d.NroConstancia = TxtNroConstancia->text();
    d.TipoComprobante = codigoDe(*CboComprobante);
    d.LetraVisible = !CboLetra->isHidden();
    d.Letra = CboLetra->GetCodigoSeleccionado();
    d.NroComprobante = TxtNroComprobante->text();
    d.CodClieProv = codClieProv;
    d.Base = TxtBase->ValorImporte();
    d.Alicuota = TxtAlicuota->ValorImporte().ADouble();
    d.Monto = TxtImporte->ValorImporte();
    d.Propuesto = propuesto;
    return d;
}

void FrmDedRetenciones::Nuevo() {
    if (ChkSinMovimiento->isChecked()) {
        ctx.Mensaje.Simple(C::MsgSinOperacionesNuevo);
        return;
    }
    editado.reset();
    constanciaGuardada.clear();
    Modo(true);
    Limpiar();
    if (pagoPorActo)
        Intentar([this] {
            TxtNroConstancia->setText(Declaraciones::ProponerNroConstancia(ctx.Sistema));
        });
    CboConcepto->setFocus();
}

void FrmDedRetenciones::Editar() {
    const std::optional<long> codigo = CodigoActual();
    if (!codigo) return;
    editado = codigo;
    constanciaGuardada = TxtNroConstancia->text();
    Modo(true);
    CboConcepto->setFocus();
}

void FrmDedRetenciones::Aceptar() {
    if (!editando) return;
    long codigo = 0;
    Intentar([&] {
        const DatosRetencion d = Valores();
        const FallaValidacion falla =
            C::Validar(ctx.Sistema, d, editado, BotModifSecuen->isVisible());
        if (!falla.Valida()) {
            ctx.Mensaje.Error(falla.mensaje);
            if (!falla.campo.isEmpty())
                if (auto* w = findChild<QWidget*>(falla.campo)) w->setFocus();
            return;
        }
        // Refused: the screen stays in editing with what the user typed.
        if (!Declaraciones::ConfirmaCambioLiquidada(ctx.Sistema)) return;
        // Only numbers the program proposed move the sequencer.
        const bool avanzar =
            !TxtNroConstancia->isEnabled() && (!editado || d.NroConstancia != constanciaGuardada);
        codigo = C::Guardar(ctx.Sistema, d, editado, avanzar);
    });
    if (codigo == 0) return;
    Intentar([this] { Leer(); });
    IrA(codigo);
    modelo->Disponer(*Grilla);
    Modo(false);
}

void FrmDedRetenciones::Cancelar() {
    Modo(false);
    if (Filas() > 0) Grilla->setFocus();
}

void FrmDedRetenciones::EliminarDato() {
    const std::optional<long> codigo = CodigoActual();
    if (!codigo) return;
    if (!ctx.Mensaje.Acepta(C::MsgConfirmaEliminar)) return;
    Intentar([&] {
        C::Eliminar(ctx.Sistema, *codigo);
        Leer();
    });
    while (modelo->canFetchMore())
        modelo->fetchMore();
    if (Filas() > 0)
        Grilla->setCurrentIndex(modelo->index(Filas() - 1, ModeloConstancias::ColFecha));
    Modo(false);
}

void FrmDedRetenciones::EliminarTodos() {
    if (!ctx.Mensaje.Acepta(C::MsgConfirmaEliminarTodos)) return;
    Intentar([&] {
        C::EliminarTodos(ctx.Sistema);
        Leer();
    });
    Modo(false);
}

void FrmDedRetenciones::PapelesDeTrabajo() {
    Intentar([this] {
        VistaImpresion vista(ctx.Mensaje, this);
        ClsPrint print(ctx.Mensaje, vistaPrueba ? *vistaPrueba : vista);
        PapelesTrabajo::Retenciones(ctx.Sistema)
            .Imprimir(ctx.Sistema, ctx.Zaho, print, ctx.Zaho.CarpetaPrograma());
    });
}

DatosImpresionRetencion FrmDedRetenciones::ValoresImpresion() const {
    DatosImpresionRetencion d;
    d.CodRetencion = CodigoActual().value_or(0);
    d.NroConstancia = TxtNroConstancia->text();
    d.CuitSujeto = CuitSujeto->Text();
    d.NroInscSujeto = LblNroIB->text();
    d.NombreSujeto = TxtNombre->toPlainText();
    d.FechaTexto = TxtFecha->Text();
    d.TipoComprobante = CboComprobante->GetTextoSeleccionado();
    d.Letra = CboLetra->GetTextoSeleccionado();
    d.Concepto = CboConcepto->GetTextoSeleccionado();
    d.NroComprobante = TxtNroComprobante->text();
    d.Base = TxtBase->ValorImporte();
    d.Alicuota = TxtAlicuota->ValorImporte().ADouble();
    d.Monto = TxtImporte->ValorImporte();
    return d;
}

void FrmDedRetenciones::Imprimir(const std::optional<DocumentoDetalle>& doc, const QString& error) {
    if (!doc) {
        ctx.Mensaje.Simple(error);
        return;
    }
    VistaImpresion vista(ctx.Mensaje, this);
    ClsPrint print(ctx.Mensaje, vistaPrueba ? *vistaPrueba : vista);
    doc->Imprimir(print, ctx.Zaho.CarpetaPrograma());
}

void FrmDedRetenciones::ImprimirConstancia() {
    if (!CodigoActual()) return;
    Intentar([this] {
        QString error;
        const auto doc =
            ImpresionRetenciones::Constancia(ctx.Sistema, ctx.Zaho, ValoresImpresion(), &error);
        Imprimir(doc, error);
    });
}

void FrmDedRetenciones::ImprimirPagoPorActo() {
    if (!pagoPorActo || !CodigoActual()) return;
    ctx.Mensaje.Informacion(ImpresionRetenciones::MsgAvisoVolante);
    Intentar([this] {
        QString error;
        const auto doc =
            ImpresionRetenciones::VolantePorActo(ctx.Sistema, ctx.Zaho, ValoresImpresion(), &error);
        Imprimir(doc, error);
    });
}

void FrmDedRetenciones::Salir() {
    accept();
}

void FrmDedRetenciones::reject() {
    if (editando) Modo(false);
    QDialog::reject();
}
