#include "declarations/screens/FrmDedPercepciones.h"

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

#include <QCheckBox>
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

QPushButton* flecha(const QString& nombre, QWidget* padre) {
    auto* b = new QPushButton(QStringLiteral("→"), padre);
    b->setObjectName(nombre);
    b->setToolTip(QStringLiteral("Copiar Importe"));
    b->setFixedWidth(32);
    return b;
}
} // namespace

FrmDedPercepciones::FrmDedPercepciones(Contexto& ctx, QWidget* parent) : QDialog(parent), ctx(ctx) {
    setObjectName(QStringLiteral("FrmDedPercepciones"));
    setWindowTitle(QStringLiteral("Carga de Percepciones"));
    setProperty("ContextoAyuda", ContextoAyuda);

    ChkSinMovimiento = new QCheckBox(QStringLiteral("Sin Operaciones en el Mes"), this);
    ChkSinMovimiento->setObjectName(QStringLiteral("ChkSinMovimiento"));

    modelo =
        new ModeloLineasDetalle(QStringLiteral("DedPercepciones"), QStringLiteral("CodPercepcion"),
                                QStringLiteral("Fecha"), QStringLiteral("Importe"), this);
    Grilla = CrearGrillaRegistros(modelo, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setMinimumHeight(120);

    FraDatos = new QGroupBox(QStringLiteral("Datos de la Percepción seleccionada"), this);
    CboConcepto = new TORVCbo(FraDatos);
    CboConcepto->setObjectName(ClsDedPercepciones::CboConcepto);
    TxtFecha = new TORVFecha(ctx.Mensaje, FraDatos);
    TxtFecha->setObjectName(ClsDedPercepciones::TxtFecha);
    auto* fDatos = new QFormLayout(FraDatos);
    fDatos->addRow(etiqueta(QStringLiteral("C&oncepto:"), CboConcepto, FraDatos), CboConcepto);
    fDatos->addRow(etiqueta(QStringLiteral("&Fecha:"), TxtFecha, FraDatos), TxtFecha);

    FraComprobante = new QGroupBox(QStringLiteral("Comprobante"), this);
    CboComprobante = new TORVCbo(FraComprobante);
    CboComprobante->setObjectName(ClsDedPercepciones::CboComprobante);
    CboLetra = new TORVCbo(FraComprobante);
    CboLetra->setObjectName(ClsDedPercepciones::CboLetra);
    TxtNroComprobante = new QLineEdit(FraComprobante);
    TxtNroComprobante->setObjectName(ClsDedPercepciones::TxtNroComprobante);
    TxtNroComprobante->setMaxLength(12);
    TxtNroComprobante->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,12}")), TxtNroComprobante));
    LblLetra = etiqueta(QStringLiteral("Letra:"), CboLetra, FraComprobante);
    auto* fComp = new QHBoxLayout(FraComprobante);
    fComp->addWidget(etiqueta(QStringLiteral("Tipo:"), CboComprobante, FraComprobante));
    fComp->addWidget(CboComprobante, 2);
    fComp->addWidget(LblLetra);
    fComp->addWidget(CboLetra, 1);
    fComp->addWidget(etiqueta(QStringLiteral("Nro:"), TxtNroComprobante, FraComprobante));
    fComp->addWidget(TxtNroComprobante, 2);

    FraContribuyente = new QGroupBox(QStringLiteral("Contribuyente Percibido"), this);
    CuitSujeto = new TORVCuit(FraContribuyente);
    CuitSujeto->setObjectName(ClsDedPercepciones::TxtNroCUIT);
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
    TxtBase->setObjectName(ClsDedPercepciones::TxtBase);
    TxtBase->setSoportaNulos(true);
    TxtAlicuota = new ucnXCurrency(ctx.Mensaje, FraImporte);
    TxtAlicuota->setObjectName(ClsDedPercepciones::TxtAlicuota);
    TxtAlicuota->setSoportaNulos(true);
    TxtImporte = new ucnXCurrency(ctx.Mensaje, FraImporte);
    TxtImporte->setObjectName(ClsDedPercepciones::TxtImporte);
    TxtImporte->setSoportaNulos(true);
    LblAlicuotaPropuesta = new QLabel(FraImporte);
    LblAlicuotaPropuesta->setObjectName(QStringLiteral("LblAlicuotaPropuesta"));
    LblImportePropuesto = new QLabel(FraImporte);
    LblImportePropuesto->setObjectName(QStringLiteral("LblImportePropuesto"));
    BotCopiarAlicuota = flecha(QStringLiteral("BotCopiarAlicuota"), FraImporte);
    BotCopiarImporte = flecha(QStringLiteral("BotCopiarImporte"), FraImporte);
    auto* fImp = new QGridLayout(FraImporte);
    fImp->addWidget(etiqueta(QStringLiteral("Base sujeta a Percepción:"), TxtBase, FraImporte), 0,
                    0);
    fImp->addWidget(TxtBase, 0, 1, 1, 3);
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
    Bot->setBot_Salir(true);
    Bot->BotonDe(TORVBot::Importar)->setObjectName(QStringLiteral("BotImportar"));
    // The import screen lives above this subsystem; the program registers its opener.
    Bot->HacerOperacion(TORVBot::Habilitar, TORVBot::Importar, AccesoImportacion::Disponible());
    if (!AccesoImportacion::Disponible())
        Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::Importar, TooltipImportar);
    connect(Bot, &TORVBot::BotonImportar, this, [this] {
        if (!(PuedeImportar() && AccesoImportacion::Abrir(this, 2))) return;
        // The imported lines are shown from the first one, in view mode.
        Intentar([this] { Leer(); });
        if (Filas() > 0) Grilla->setCurrentIndex(modelo->index(0, ModeloLineasDetalle::ColFecha));
        Modo(false);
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

    connect(Bot, &TORVBot::BotonNuevo, this, &FrmDedPercepciones::Nuevo);
    connect(Bot, &TORVBot::BotonEditar, this, &FrmDedPercepciones::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmDedPercepciones::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmDedPercepciones::Cancelar);
    connect(Bot, &TORVBot::BotonEliminarDato, this, &FrmDedPercepciones::EliminarDato);
    connect(Bot, &TORVBot::BotonEliminarTodos, this, &FrmDedPercepciones::EliminarTodos);
    connect(Bot, &TORVBot::BotonPapelesdeTrabajo, this, &FrmDedPercepciones::PapelesDeTrabajo);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmDedPercepciones::Salir);
    connect(Bot, &TORVBot::PermitePresionarBoton, this, &FrmDedPercepciones::Permitir,
            Qt::DirectConnection);
    connect(CboConcepto, &TORVCbo::Change, this, &FrmDedPercepciones::Proponer);
    connect(TxtBase, &ucnXCurrency::Change, this, &FrmDedPercepciones::Proponer);
    connect(CuitSujeto, &TORVCuit::Change, this, &FrmDedPercepciones::TxtNroCUIT_Change);
    connect(CboComprobante, &TORVCbo::Change, this, &FrmDedPercepciones::ReglaComprobante);
    connect(ChkSinMovimiento, &QCheckBox::clicked, this, &FrmDedPercepciones::ClickSinMovimiento);
    connect(BotAgregar, &QPushButton::clicked, this, &FrmDedPercepciones::Agregar);
    // Each arrow sits before the field it fills.
    setTabOrder(TxtBase->Caja(), BotCopiarAlicuota);
    setTabOrder(BotCopiarAlicuota, TxtAlicuota->Caja());
    setTabOrder(TxtAlicuota->Caja(), BotCopiarImporte);
    setTabOrder(BotCopiarImporte, TxtImporte->Caja());
    connect(BotCopiarAlicuota, &QPushButton::clicked, this,
            [this] { TxtAlicuota->setText(LblAlicuotaPropuesta->text()); });
    connect(BotCopiarImporte, &QPushButton::clicked, this, [this] {
        if (propuesto) TxtImporte->setImporte(*propuesto);
    });

    for (const ItemCodigo& i : ClsDedRetenciones::Comprobantes())
        CboComprobante->AgregarItem(QString::number(i.codigo), i.texto);
    for (const QString& l : ClsDedRetenciones::Letras())
        CboLetra->AgregarItem(l, l);
    Intentar([this] {
        const SQLCondicion vigencia = Inicial::FiltroVigencia(this->ctx.Sistema);
        CboConcepto->CargarRs(this->ctx.Sistema.Base(),
                              QStringLiteral("select * from ConceptosPer where ") + vigencia.texto,
                              QStringLiteral("CodConcepto"), QStringLiteral("Concepto"),
                              vigencia.valores);
        CboConcepto->Establecerancho(this, 450);
        operaciones.CargarConceptos(this->ctx.Sistema, false);
    });
    Intentar([this] { Leer(); });
    if (Filas() > 0) Grilla->setCurrentIndex(modelo->index(0, ModeloLineasDetalle::ColFecha));
    connect(Grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!editando) MostrarLinea();
    });
    Modo(false);
    modelo->Disponer(*Grilla, QStringLiteral("Fecha"), 800, QStringLiteral("Importe"), 1000);
    Intentar([this] {
        ChkSinMovimiento->setChecked(ClsDedRetenciones::SinMovimiento(this->ctx.Sistema));
    });
    // The box is checked as if clicked, so a mark stored beside existing lines is undone.
    ClickSinMovimiento();

    resize(640, 720);
    a_c_graph::CentrarFormulario(this);
}

template <class F> bool FrmDedPercepciones::Intentar(F&& paso) {
    try {
        paso();
        return true;
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
        return false;
    } catch (const ErrorImporte& e) {
        ctx.Mensaje.Simple(e.Descripcion());
        return false;
    }
}

void FrmDedPercepciones::Leer() {
    modelo->Cargar(ctx.Sistema.Base(), ctx.Sistema.SQLFiltro());
}

int FrmDedPercepciones::Filas() const {
    return modelo->rowCount();
}

long FrmDedPercepciones::CodigoActual() const {
    return modelo->Codigo(Grilla->currentIndex().row());
}

void FrmDedPercepciones::IrA(long codigo) {
    const int fila = codigo > 0 ? modelo->FilaDe(codigo) : -1;
    if (fila >= 0) Grilla->setCurrentIndex(modelo->index(fila, ModeloLineasDetalle::ColFecha));
}

void FrmDedPercepciones::Modo(bool editar) {
    editando = editar;
    Bot->setEstado(editar ? 2 : (Filas() > 0 ? 0 : 1));
    for (QGroupBox* marco : {FraDatos, FraComprobante, FraContribuyente, FraImporte})
        marco->setEnabled(editar);
    Grilla->setEnabled(Filas() > 0 && !editar);
    ChkSinMovimiento->setEnabled(!editar);
    if (!editar) MostrarLinea();
}

void FrmDedPercepciones::Limpiar() {
    CboConcepto->SeleccionarPorCodigo(QString());
    TxtFecha->setText(QString());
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

void FrmDedPercepciones::MostrarLinea() {
    const long codigo = CodigoActual();
    std::optional<DatosPercepcion> d;
    if (codigo != 0) Intentar([&] { d = ClsDedPercepciones::Leer(ctx.Sistema, codigo); });
    if (!d) {
        Limpiar();
        return;
    }
    CboConcepto->SeleccionarPorCodigo(d->Concepto ? QString::number(*d->Concepto) : QString());
    TxtFecha->setFecha(d->Fecha);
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
    codClieProv = d->CodClieProv;
    ReglaComprobante();
    Proponer();
}

void FrmDedPercepciones::TxtNroCUIT_Change() {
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

void FrmDedPercepciones::Proponer() {
    propuesto.reset();
    const QString concepto = CboConcepto->GetCodigoSeleccionado();
    if (concepto.isEmpty() || codClieProv == 0) {
        LblAlicuotaPropuesta->clear();
        LblImportePropuesto->clear();
        return;
    }
    // The concept's row of the declared month applies whatever the line's date.
    const double alicuota =
        operaciones.DarAlicuota(concepto.toLong(), situacionIB, esConvenio, LblNroIB->text());
    propuesto = ClsDedRetenciones::ImportePropuesto(TxtBase->ValorImporte(), alicuota);
    Intentar([&] {
        LblAlicuotaPropuesta->setText(
            Importe::DesdeDouble(alicuota).Formatear(QStringLiteral("0.00")));
        LblImportePropuesto->setText(
            *propuesto > ClsDedRetenciones::MaximoPropuesto() ? QString() : propuesto->Formatear());
    });
}

void FrmDedPercepciones::ReglaComprobante() {
    const QString tipo = CboComprobante->GetCodigoSeleccionado();
    const bool letra = ClsDedRetenciones::LlevaLetra(
        tipo.isEmpty() ? std::nullopt : std::optional<long>(tipo.toLong()));
    LblLetra->setVisible(letra);
    CboLetra->setVisible(letra);
}

void FrmDedPercepciones::ClickSinMovimiento() {
    if (Filas() > 0 && ChkSinMovimiento->isChecked()) {
        ctx.Mensaje.Simple(ClsDedPercepciones::MsgSinOperacionesConLineas);
        ChkSinMovimiento->setChecked(false);
    }
    Intentar([this] {
        ClsDedRetenciones::GrabarSinMovimiento(ctx.Sistema, ChkSinMovimiento->isChecked());
    });
}

void FrmDedPercepciones::Permitir() {
    bool bloqueada = true;
    Intentar([&] { bloqueada = Inicial::TienePagosParciales(ctx.Sistema); });
    Bot->setPuedePresionarBoton(!bloqueada);
}

bool FrmDedPercepciones::PuedeImportar() {
    if (!ChkSinMovimiento->isChecked()) return true;
    ctx.Mensaje.Simple(ClsDedPercepciones::MsgSinOperacionesImportar);
    return false;
}

void FrmDedPercepciones::Agregar() {
    FrmEmpClieProv alta(ctx, this);
    alta.setMostrarAgregar(true);
    alta.setFormulario(this);
    alta.exec();
}

DatosPercepcion FrmDedPercepciones::Valores() const {
    DatosPercepcion d;
    const QString concepto = CboConcepto->GetCodigoSeleccionado();
    if (!concepto.isEmpty()) d.Concepto = concepto.toLong();
    d.Fecha = TxtFecha->Fecha();
    const QString tipo = CboComprobante->GetCodigoSeleccionado();
    if (!tipo.isEmpty()) d.TipoComprobante = tipo.toLong();
    d.LetraVisible = !CboLetra->isHidden();
    d.Letra = CboLetra->GetCodigoSeleccionado();
    d.NroComprobante = TxtNroComprobante->text();
    d.CodClieProv = codClieProv;
    d.Base = TxtBase->ValorImporte();
    d.Alicuota = TxtAlicuota->Text().toDouble();
    d.Monto = TxtImporte->ValorImporte();
    d.Propuesto = propuesto;
    return d;
}

void FrmDedPercepciones::Nuevo() {
    if (ChkSinMovimiento->isChecked()) {
        ctx.Mensaje.Simple(ClsDedPercepciones::MsgSinOperacionesNuevo);
        return;
    }
    editado.reset();
    Modo(true);
    Limpiar();
    CboConcepto->setFocus();
}

void FrmDedPercepciones::Editar() {
    const long codigo = CodigoActual();
    if (codigo == 0) return;
    editado = codigo;
    Modo(true);
    CboConcepto->setFocus();
}

void FrmDedPercepciones::Aceptar() {
    if (!editando) return;
    long codigo = 0;
    Intentar([&] {
        const DatosPercepcion d = Valores();
        const FallaValidacion falla = ClsDedPercepciones::Validar(ctx.Sistema, d);
        if (!falla.Valida()) {
            ctx.Mensaje.Error(falla.mensaje);
            if (!falla.campo.isEmpty())
                if (auto* w = findChild<QWidget*>(falla.campo)) w->setFocus();
            return;
        }
        if (!Declaraciones::ConfirmaCambioLiquidada(ctx.Sistema)) {
            if (editado) MostrarLinea();
            return;
        }
        codigo = ClsDedPercepciones::Guardar(ctx.Sistema, d, editado);
    });
    if (codigo == 0) return;
    Intentar([this] { Leer(); });
    IrA(codigo);
    Modo(false);
}

void FrmDedPercepciones::Cancelar() {
    Modo(false);
    if (Filas() > 0) Grilla->setFocus();
}

void FrmDedPercepciones::EliminarDato() {
    const long codigo = CodigoActual();
    if (codigo == 0) return;
    if (!ctx.Mensaje.Acepta(ClsDedPercepciones::MsgConfirmaEliminar)) return;
    Intentar([&] {
        ClsDedPercepciones::Eliminar(ctx.Sistema, codigo);
        Leer();
    });
    while (modelo->canFetchMore())
        modelo->fetchMore();
    if (Filas() > 0)
        Grilla->setCurrentIndex(modelo->index(Filas() - 1, ModeloLineasDetalle::ColFecha));
    Modo(false);
}

void FrmDedPercepciones::EliminarTodos() {
    if (!ctx.Mensaje.Acepta(ClsDedPercepciones::MsgConfirmaEliminarTodos)) return;
    Intentar([&] {
        ClsDedPercepciones::EliminarTodos(ctx.Sistema);
        Leer();
    });
    Modo(false);
}

void FrmDedPercepciones::PapelesDeTrabajo() {
    try {
        VistaImpresion vista(ctx.Mensaje, this);
        ClsPrint print(ctx.Mensaje, vistaPrueba ? *vistaPrueba : vista);
        ClsDedPercepciones::Papeles(ctx.Sistema)
            .Imprimir(ctx.Sistema, ctx.Zaho, print, ctx.Zaho.CarpetaPrograma());
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    } catch (const ErrorImpresion& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
}

void FrmDedPercepciones::Salir() {
    accept();
}

void FrmDedPercepciones::reject() {
    if (editando) Modo(false);
    QDialog::reject();
}
