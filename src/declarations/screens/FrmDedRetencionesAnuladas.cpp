#include "declarations/screens/FrmDedRetencionesAnuladas.h"

#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "declarations/ClsDedRetenciones.h"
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
#include "ui_kit/TORVCuit.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/ucnXCurrency.h"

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
#include <QTableView>
#include <QVBoxLayout>

namespace {
using A = ClsDedRetencionesAnuladas;

QLabel* etiqueta(const QString& texto, QWidget* campo, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setBuddy(campo);
    return l;
}

QLineEdit* constancia(const QString& nombre, QWidget* padre) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setMaxLength(13);
    t->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,13}")), t));
    return t;
}

ucnXCurrency* monto(Contexto& ctx, const QString& nombre, QWidget* padre) {
    auto* m = new ucnXCurrency(ctx.Mensaje, padre);
    m->setObjectName(nombre);
    m->setSoportaNulos(true);
    return m;
}
} // namespace

FrmDedRetencionesAnuladas::FrmDedRetencionesAnuladas(Contexto& ctx, QWidget* parent)
    : QDialog(parent), ctx(ctx) {
    setObjectName(QStringLiteral("FrmDedRetencionesAnuladas"));
    setWindowTitle(QStringLiteral("Carga de Retenciones Anuladas"));
    setProperty("ContextoAyuda", ContextoAyuda);

    modelo = new ModeloConstancias(QStringLiteral("DedRetencionesAnuladas"),
                                   QStringLiteral("CodRetencion"), QStringLiteral("FechaAnulacion"),
                                   QStringLiteral("NroConstaciaAnulacion"),
                                   QStringLiteral("MontoAnulado"), this);
    Grilla = CrearGrillaRegistros(modelo, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setMinimumHeight(120);
    Grilla->horizontalHeader()->setSectionsClickable(true);

    FraAnulacion =
        new QGroupBox(QStringLiteral("Datos de la Anulación de retención seleccionada"), this);
    TxtFechaAnulacion = new TORVFecha(ctx.Mensaje, FraAnulacion);
    TxtFechaAnulacion->setObjectName(A::TxtFechaAnulacion);
    TxtNroConstanciaAnulacion = constancia(A::TxtNroConstanciaAnulacion, FraAnulacion);
    BotModifSecuen = new QPushButton(QStringLiteral("&Modificar Secuenciador"), FraAnulacion);
    BotModifSecuen->setObjectName(ClsDedRetenciones::BotModifSecuen);
    TxtMontoAnulado = monto(ctx, A::TxtMontoAnulado, FraAnulacion);
    auto* numeroAnulacion = new QHBoxLayout;
    numeroAnulacion->addWidget(TxtNroConstanciaAnulacion, 1);
    numeroAnulacion->addWidget(BotModifSecuen);
    auto* fAnu = new QFormLayout(FraAnulacion);
    fAnu->addRow(etiqueta(QStringLiteral("Fecha de anulación:"), TxtFechaAnulacion, FraAnulacion),
                 TxtFechaAnulacion);
    fAnu->addRow(etiqueta(QStringLiteral("Nro de &Constancia de anulación:"),
                          TxtNroConstanciaAnulacion, FraAnulacion),
                 numeroAnulacion);
    fAnu->addRow(etiqueta(QStringLiteral("Monto Anulado:"), TxtMontoAnulado, FraAnulacion),
                 TxtMontoAnulado);

    FraRetencion = new QGroupBox(QStringLiteral("Datos de la retención que se anula"), this);
    TxtNroConstanciaRet = constancia(A::TxtNroConstanciaRet, FraRetencion);
    TxtFechaRet = new TORVFecha(ctx.Mensaje, FraRetencion);
    TxtFechaRet->setObjectName(A::TxtFechaRet);
    TxtMontoRetencion = monto(ctx, A::TxtMontoRetencion, FraRetencion);
    auto* fRet = new QFormLayout(FraRetencion);
    fRet->addRow(etiqueta(QStringLiteral("Nro de &Constancia:"), TxtNroConstanciaRet, FraRetencion),
                 TxtNroConstanciaRet);
    fRet->addRow(etiqueta(QStringLiteral("Fecha de la retención:"), TxtFechaRet, FraRetencion),
                 TxtFechaRet);
    fRet->addRow(
        etiqueta(QStringLiteral("Monto de la Retención:"), TxtMontoRetencion, FraRetencion),
        TxtMontoRetencion);

    FraContribuyente = new QGroupBox(QStringLiteral("Contribuyente Retenido"), this);
    CuitSujeto = new TORVCuit(FraContribuyente);
    CuitSujeto->setObjectName(A::TxtNroCUIT);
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
    Bot->setBot_Opciones(true);
    Bot->setBot_Salir(true);
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::PapelesdeTrabajo,
                        QStringLiteral("Imprimir Papeles de Trabajo"));
    Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::Opciones, QStringLiteral("Imprimir Constancia"));
    botImportar = Bot->BotonDe(TORVBot::Importar);
    botImportar->setObjectName(QStringLiteral("BotImportar"));
    // The import screen lives above this subsystem; the program registers its opener.
    Bot->HacerOperacion(TORVBot::Habilitar, TORVBot::Importar, AccesoImportacion::Disponible());
    if (!AccesoImportacion::Disponible())
        Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::Importar, TooltipImportar);
    connect(Bot, &TORVBot::BotonImportar, this, [this] {
        if (AccesoImportacion::Abrir(this, 3)) Refrescar();
    });

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Grilla, 1);
    izquierda->addWidget(FraAnulacion);
    izquierda->addWidget(FraRetencion);
    izquierda->addWidget(FraContribuyente);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(Bot);

    connect(Bot, &TORVBot::BotonNuevo, this, &FrmDedRetencionesAnuladas::Nuevo);
    connect(Bot, &TORVBot::BotonEditar, this, &FrmDedRetencionesAnuladas::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmDedRetencionesAnuladas::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmDedRetencionesAnuladas::Cancelar);
    connect(Bot, &TORVBot::BotonEliminarDato, this, &FrmDedRetencionesAnuladas::EliminarDato);
    connect(Bot, &TORVBot::BotonEliminarTodos, this, &FrmDedRetencionesAnuladas::EliminarTodos);
    connect(Bot, &TORVBot::BotonPapelesdeTrabajo, this,
            &FrmDedRetencionesAnuladas::PapelesDeTrabajo);
    connect(Bot, &TORVBot::BotonOpciones, this, &FrmDedRetencionesAnuladas::ImprimirConstancia);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmDedRetencionesAnuladas::Salir);
    connect(Bot, &TORVBot::PermitePresionarBoton, this, &FrmDedRetencionesAnuladas::Permitir,
            Qt::DirectConnection);
    connect(CuitSujeto, &TORVCuit::Change, this, &FrmDedRetencionesAnuladas::TxtNroCUIT_Change);
    connect(BotAgregar, &QPushButton::clicked, this, &FrmDedRetencionesAnuladas::Agregar);
    connect(BotModifSecuen, &QPushButton::clicked, this,
            &FrmDedRetencionesAnuladas::ModificarSecuenciador);
    connect(Grilla->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FrmDedRetencionesAnuladas::Ordenar);

    Intentar([this] {
        const SQLCondicion filtro = this->ctx.Sistema.SQLFiltro();
        autonumera =
            Consultas::Valor(this->ctx.Sistema.Base(),
                             QStringLiteral("select ModalidadPago from EmpGenerales where ") +
                                 filtro.texto,
                             filtro.valores)
                .toLongLong() == 1;
    });
    BotModifSecuen->setVisible(autonumera);
    Intentar([this] { Leer(); });
    if (Filas() > 0) Grilla->setCurrentIndex(modelo->index(0, ModeloConstancias::ColFecha));
    connect(Grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!editando) MostrarLinea();
    });
    Modo(false);
    modelo->Disponer(*Grilla);

    resize(640, 700);
    a_c_graph::CentrarFormulario(this);
}

template <class F> bool FrmDedRetencionesAnuladas::Intentar(F&& paso) {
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

void FrmDedRetencionesAnuladas::Leer() {
    modelo->Cargar(ctx.Sistema.Base(), ctx.Sistema.SQLFiltro());
}

void FrmDedRetencionesAnuladas::Refrescar() {
    Intentar([this] { Leer(); });
    if (Filas() > 0) Grilla->setCurrentIndex(modelo->index(0, ModeloConstancias::ColFecha));
    Modo(false);
}

int FrmDedRetencionesAnuladas::Filas() const {
    return modelo->rowCount();
}

std::optional<long> FrmDedRetencionesAnuladas::CodigoActual() const {
    const long codigo = modelo->Codigo(Grilla->currentIndex().row());
    if (codigo == 0) return std::nullopt;
    return codigo;
}

void FrmDedRetencionesAnuladas::IrA(long codigo) {
    const int fila = modelo->FilaDe(codigo);
    if (fila >= 0) Grilla->setCurrentIndex(modelo->index(fila, ModeloConstancias::ColFecha));
}

void FrmDedRetencionesAnuladas::Ordenar(int columnaVista) {
    if (editando || !modelo->ClicEncabezado(columnaVista)) return;
    const std::optional<long> actual = CodigoActual();
    Intentar([this] { Leer(); });
    if (actual) IrA(*actual);
    if (!Grilla->currentIndex().isValid() && Filas() > 0)
        Grilla->setCurrentIndex(modelo->index(0, ModeloConstancias::ColFecha));
    MostrarLinea();
}

void FrmDedRetencionesAnuladas::Modo(bool editar) {
    editando = editar;
    Bot->setEstado(editar ? 2 : (Filas() > 0 ? 0 : 1));
    for (QGroupBox* marco : {FraAnulacion, FraRetencion, FraContribuyente})
        marco->setEnabled(editar);
    Grilla->setEnabled(Filas() > 0 && !editar);
    if (!editar) MostrarLinea();
    TxtNroConstanciaAnulacion->setEnabled(editar && !autonumera);
}

void FrmDedRetencionesAnuladas::Limpiar() {
    TxtFechaAnulacion->setText(QString());
    TxtNroConstanciaAnulacion->clear();
    TxtMontoAnulado->setText(QVariant());
    TxtNroConstanciaRet->clear();
    TxtFechaRet->setText(QString());
    TxtMontoRetencion->setText(QVariant());
    CuitSujeto->setText(QString());
    LblNroIB->clear();
    TxtNombre->clear();
    codClieProv = 0;
}

void FrmDedRetencionesAnuladas::MostrarLinea() {
    const std::optional<long> codigo = CodigoActual();
    std::optional<DatosRetencionAnulada> d;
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
    std::optional<SujetoDetalle> sujeto;
    Intentar([&] { sujeto = SujetoDetalle::PorCodigo(ctx.Sistema, d->CodClieProv); });
    CuitSujeto->setText(sujeto ? sujeto->CuitProv : QString());
    TxtNroCUIT_Change();
    codClieProv = d->CodClieProv;
}

void FrmDedRetencionesAnuladas::TxtNroCUIT_Change() {
    const QString cuit = CuitSujeto->Text();
    if (cuit.size() != 11) {
        TxtNombre->clear();
        LblNroIB->clear();
        codClieProv = 0;
        return;
    }
    std::optional<SujetoDetalle> s;
    Intentar([&] { s = SujetoDetalle::PorCuit(ctx.Sistema, cuit); });
    if (!s) return;
    TxtNombre->setPlainText(s->ApellidoYNombre);
    // Shown as a number: "0" when the subject has none, no leading zeros.
    LblNroIB->setText(QString::number(s->NroIB.trimmed().toLongLong()));
    codClieProv = s->CodClieProv;
}

void FrmDedRetencionesAnuladas::Permitir() {
    bool bloqueada = true;
    Intentar([&] { bloqueada = Inicial::TienePagosParciales(ctx.Sistema); });
    Bot->setPuedePresionarBoton(!bloqueada);
}

void FrmDedRetencionesAnuladas::Agregar() {
    FrmEmpClieProv alta(ctx, this);
    alta.setMostrarAgregar(true);
    alta.setFormulario(this);
    alta.exec();
}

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
    d.CodClieProv = codClieProv;
    return d;
}

void FrmDedRetencionesAnuladas::Nuevo() {
    editado.reset();
    constanciaGuardada.clear();
    Modo(true);
    Limpiar();
    if (autonumera)
        Intentar([this] {
            TxtNroConstanciaAnulacion->setText(Declaraciones::ProponerNroConstancia(ctx.Sistema));
        });
    TxtFechaAnulacion->setFocus();
}

void FrmDedRetencionesAnuladas::Editar() {
    const std::optional<long> codigo = CodigoActual();
    if (!codigo) return;
    editado = codigo;
    constanciaGuardada = TxtNroConstanciaAnulacion->text();
    Modo(true);
    TxtFechaAnulacion->setFocus();
}

void FrmDedRetencionesAnuladas::Aceptar() {
    if (!editando) return;
    long codigo = 0;
    Intentar([&] {
        const DatosRetencionAnulada d = Valores();
        const FallaValidacion falla = A::Validar(ctx.Sistema, d, editado);
        if (!falla.Valida()) {
            ctx.Mensaje.Error(falla.mensaje);
            if (!falla.campo.isEmpty())
                if (auto* w = findChild<QWidget*>(falla.campo)) w->setFocus();
            return;
        }
        if (!Declaraciones::ConfirmaCambioLiquidada(ctx.Sistema)) return;
        const bool avanzar = !TxtNroConstanciaAnulacion->isEnabled() &&
                             (!editado || d.NroConstaciaAnulacion != constanciaGuardada);
        codigo = A::Guardar(ctx.Sistema, d, editado, avanzar);
    });
    if (codigo == 0) return;
    Intentar([this] { Leer(); });
    IrA(codigo);
    modelo->Disponer(*Grilla);
    Modo(false);
}

void FrmDedRetencionesAnuladas::Cancelar() {
    Modo(false);
    if (Filas() > 0) Grilla->setFocus();
}

void FrmDedRetencionesAnuladas::EliminarDato() {
    if (!CodigoActual()) return;
    const QString numero = TxtNroConstanciaAnulacion->text();
    if (!ctx.Mensaje.Acepta(A::MsgConfirmaEliminar)) return;
    Intentar([&] {
        A::Eliminar(ctx.Sistema, numero);
        Leer();
    });
    while (modelo->canFetchMore())
        modelo->fetchMore();
    if (Filas() > 0)
        Grilla->setCurrentIndex(modelo->index(Filas() - 1, ModeloConstancias::ColFecha));
    Modo(false);
}

void FrmDedRetencionesAnuladas::EliminarTodos() {
    if (!ctx.Mensaje.Acepta(A::MsgConfirmaEliminarTodos)) return;
    Intentar([&] {
        A::EliminarTodos(ctx.Sistema);
        Leer();
    });
    Modo(false);
}

void FrmDedRetencionesAnuladas::PapelesDeTrabajo() {
    Intentar([this] {
        VistaImpresion vista(ctx.Mensaje, this);
        ClsPrint print(ctx.Mensaje, vistaPrueba ? *vistaPrueba : vista);
        PapelesTrabajo::RetencionesAnuladas(ctx.Sistema)
            .Imprimir(ctx.Sistema, ctx.Zaho, print, ctx.Zaho.CarpetaPrograma());
    });
}

void FrmDedRetencionesAnuladas::ImprimirConstancia() {
    if (!CodigoActual()) return;
    Intentar([this] {
        DatosImpresionAnulacion d;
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
        if (!doc) {
            ctx.Mensaje.Simple(error);
            return;
        }
        VistaImpresion vista(ctx.Mensaje, this);
        ClsPrint print(ctx.Mensaje, vistaPrueba ? *vistaPrueba : vista);
        doc->Imprimir(print, ctx.Zaho.CarpetaPrograma());
    });
}

void FrmDedRetencionesAnuladas::Salir() {
    accept();
}

void FrmDedRetencionesAnuladas::reject() {
    if (editando) Modo(false);
    QDialog::reject();
}
