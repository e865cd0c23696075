#include "liquidation/screens/FrmVolanteInteres.h"

#include "common/Reloj.h"
#include "common/clsMsgBox.h"
#include "liquidation/AgenteVolante.h"
#include "liquidation/screens/FrmDJLiquidacion.h"
#include "liquidation/screens/GenerarVolante.h"
#include "presentation/ArchivoVolante.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/TextPF.h"
#include "ui_kit/frmAyuda.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

FrmVolanteInteres::FrmVolanteInteres(Contexto& ctx, QWidget* parent)
    : FrmVolanteBase(ctx, parent, QStringLiteral("FrmVolanteInteres"),
                     QStringLiteral("Interes por Mora"),
                     QStringLiteral("Datos del Volante de Interés"), ContextoAyuda),
      intereses(ctx.Base), reglas(ctx.Sistema, intereses) {
    auto nombrar = [](QWidget* w, const QString& nombre) {
        w->setObjectName(nombre);
        return w;
    };
    OptMora = new QRadioButton(QStringLiteral("Interés por Mora"), FraDatos);
    OptDiferencia = new QRadioButton(QStringLiteral("Diferencia de Interés"), FraDatos);
    nombrar(OptMora, QStringLiteral("OptMora"));
    nombrar(OptDiferencia, QStringLiteral("OptDiferencia"));
    OptMora->setChecked(true);
    CboTipoAgente = new TORVCbo(FraDatos);
    nombrar(CboTipoAgente, ClsVolanteInteres::CboTipoAgente);
    TxtPeriodo = new TextPF(ctx.Mensaje, FraDatos);
    nombrar(TxtPeriodo, ClsVolanteInteres::TxtPeriodo);
    TxtNroComprobante = new ucnXCurrency(ctx.Mensaje, FraDatos);
    nombrar(TxtNroComprobante, QStringLiteral("TxtNroComprobante"));
    TxtNroComprobante->setDecimales(0);
    TxtFechaVencimiento = new TORVFecha(ctx.Mensaje, FraDatos);
    nombrar(TxtFechaVencimiento, ClsVolanteInteres::TxtFechaVencimiento);
    TxtFechaPago = new TORVFecha(ctx.Mensaje, FraDatos);
    nombrar(TxtFechaPago, ClsVolanteInteres::TxtFechaPago);
    LblDias = new QLabel(FraDatos);
    nombrar(LblDias, QStringLiteral("LblDias"));
    TxtImporteAbonado = new ucnXCurrency(ctx.Mensaje, FraDatos);
    nombrar(TxtImporteAbonado, ClsVolanteInteres::TxtImporteAbonado);
    LblTasa = new QLabel(FraDatos);
    nombrar(LblTasa, QStringLiteral("LblTasa"));
    LblInteresCalculado = new QLabel(FraDatos);
    nombrar(LblInteresCalculado, QStringLiteral("LblInteresCalculado"));
    LblInteresAbonado = new QLabel(FraDatos);
    nombrar(LblInteresAbonado, QStringLiteral("LblInteresAbonado"));
    TxtInteresAbonado = new ucnXCurrency(ctx.Mensaje, FraDatos);
    nombrar(TxtInteresAbonado, ClsVolanteInteres::TxtInteresAbonado);
    TxtFechaPresentacion = new TORVFecha(ctx.Mensaje, FraDatos);
    nombrar(TxtFechaPresentacion, ClsVolanteInteres::TxtFechaPresentacion);
    LblDiferenciaTitulo = new QLabel(QStringLiteral("Diferencia de Interés a Abonar:"), FraDatos);
    LblDiferencia = new QLabel(FraDatos);
    nombrar(LblDiferencia, QStringLiteral("LblDiferencia"));
    for (QLabel* l : {LblDias, LblTasa, LblInteresCalculado, LblDiferencia})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* opciones = new QHBoxLayout;
    opciones->addWidget(OptMora);
    opciones->addWidget(OptDiferencia);
    opciones->addStretch();
    auto* f = new QFormLayout(FraDatos);
    f->addRow(opciones);
    const auto fila = [&](const QString& texto, QWidget* campo) {
        auto* etiqueta = new QLabel(texto, FraDatos);
        etiqueta->setBuddy(campo);
        f->addRow(etiqueta, campo);
    };
    fila(QStringLiteral("&Tipo de Agente:"), CboTipoAgente);
    fila(QStringLiteral("&Período:"), TxtPeriodo);
    fila(QStringLiteral("&Nro de Comp. del Imp. abonado:"), TxtNroComprobante);
    fila(QStringLiteral("&Fecha de Vencimiento:"), TxtFechaVencimiento);
    fila(QStringLiteral("Fec&ha de Pago:"), TxtFechaPago);
    fila(QStringLiteral("Días transcurridos:"), LblDias);
    fila(QStringLiteral("&Monto abonado del impuesto:"), TxtImporteAbonado);
    fila(QStringLiteral("&Tasa de Interés:"), LblTasa);
    fila(QStringLiteral("&Interés por Mora Calculado:"), LblInteresCalculado);
    LblInteresAbonado->setBuddy(TxtInteresAbonado);
    f->addRow(LblInteresAbonado, TxtInteresAbonado);
    fila(QStringLiteral("&Fecha de Presentación:"), TxtFechaPresentacion);
    f->addRow(LblDiferenciaTitulo, LblDiferencia);

    Bot->setBot_Nuevo(true);
    Bot->setBot_Editar(true);
    Bot->setBot_EliminarDato(true);
    Bot->setBot_EliminarTodos(true);
    Bot->setBot_ImprimirDecla(true);
    Bot->setBot_Generar(true);
    Bot->setBot_Salir(true);
    connect(Bot, &TORVBot::BotonGenerar, this, &FrmVolanteInteres::Generar);

    LlenarTiposAgente(CboTipoAgente);
    connect(OptMora, &QRadioButton::toggled, this, &FrmVolanteInteres::ElegirOpcion);
    for (TORVFecha* fecha : {TxtFechaVencimiento, TxtFechaPago})
        connect(fecha, &TORVFecha::Change, this, &FrmVolanteInteres::Recalcular);
    for (ucnXCurrency* monto : {TxtImporteAbonado, TxtInteresAbonado})
        connect(monto, &ucnXCurrency::Change, this, &FrmVolanteInteres::Recalcular);
    connect(TxtFechaVencimiento, &TORVFecha::GotFocus, this, [this, &ctx] {
        if (modo == Modo::Mostrando || avisado) return;
        avisado = true;
        ctx.Mensaje.Informacion(FrmDJLiquidacion::MsgVerificarVencimientos);
    });
    ElegirOpcion();
    Armar({{QStringLiteral("Venc"), Columna::Fecha, Qt::AlignRight, 1000},
           {QStringLiteral("Monto"), Columna::Importe, Qt::AlignRight, 1000},
           {QStringLiteral("Pago"), Columna::Fecha, Qt::AlignRight, 1000}});
}

void FrmVolanteInteres::Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    arbol.RegistrarPantalla(ClsArbol::NodoIntereses, [&ctx, padre] {
        FrmVolanteInteres pantalla(ctx, padre);
        pantalla.exec();
    });
}

QWidget* FrmVolanteInteres::PrimerCampo() const {
    return CboTipoAgente;
}

void FrmVolanteInteres::ElegirOpcion() {
    const bool diferencia = OptDiferencia->isChecked();
    LblDiferenciaTitulo->setVisible(diferencia);
    LblDiferencia->setVisible(diferencia);
    LblInteresAbonado->setText(diferencia ? QStringLiteral("Interés por mora abonado:")
                                          : QStringLiteral("Interés por mora a pagar:"));
    setProperty(frmAyuda::Propiedad, diferencia ? ContextoAyudaDiferencia : ContextoAyudaMora);
}

DatosVolanteInteres FrmVolanteInteres::Datos() const {
    DatosVolanteInteres d;
    d.CodInteres = modo == Modo::Editando ? CodigoActual() : 0;
    d.Diferencia = OptDiferencia->isChecked();
    const QString codigo = CboTipoAgente->GetCodigoSeleccionado();
    if (!codigo.isEmpty()) d.TipoAgente = codigo.toLong();
    d.Periodo = TxtPeriodo->Text();
    const Importe comprobante = TxtNroComprobante->ValorImporte();
    d.NroComprobante = comprobante.EsCero() ? QString() : QString::number(comprobante.Unidades(0));
    d.FechaVencimiento = TxtFechaVencimiento->Text();
    d.FechaPago = TxtFechaPago->Text();
    d.FechaPresentacion = TxtFechaPresentacion->Text();
    d.ImporteAbonado = TxtImporteAbonado->ValorImporte();
    d.InteresAbonado = TxtInteresAbonado->ValorImporte();
    return d;
}

void FrmVolanteInteres::Recalcular() {
    Intentar([this] {
        const CalculoVolanteInteres c = reglas.Calcular(Datos());
        LblDias->setText(c.Calculado ? QString::number(c.Dias) : QString());
        LblTasa->setText(c.Calculado
                             ? Importe::DesdeDouble(c.Tasa).Formatear(QStringLiteral("0.00"))
                             : QString());
        LblInteresCalculado->setText(c.Calculado ? c.Interes.Formatear() : QString());
        LblDiferencia->setText(c.Calculado ? c.Diferencia.Formatear() : QString());
    });
}

void FrmVolanteInteres::MostrarCodigo(long codigo) {
    std::optional<DatosVolanteInteres> d;
    if (codigo != 0) d = reglas.Leer(codigo);
    const DatosVolanteInteres v = d.value_or(DatosVolanteInteres{});
    (v.Diferencia ? OptDiferencia : OptMora)->setChecked(true);
    if (v.TipoAgente)
        CboTipoAgente->SeleccionarPorCodigo(QString::number(*v.TipoAgente));
    else
        CboTipoAgente->SeleccionarOrden(-1);
    TxtPeriodo->setText(v.Periodo);
    TxtNroComprobante->setText(v.NroComprobante);
    TxtFechaVencimiento->setText(v.FechaVencimiento);
    TxtFechaPago->setText(v.FechaPago);
    TxtFechaPresentacion->setText(v.FechaPresentacion);
    if (d) {
        TxtImporteAbonado->setImporte(v.ImporteAbonado);
        TxtInteresAbonado->setImporte(v.InteresAbonado);
    } else {
        TxtImporteAbonado->setText(QVariant());
        TxtInteresAbonado->setText(QVariant());
    }
    Recalcular();
}

long FrmVolanteInteres::Guardar(long codigoEditado) {
    DatosVolanteInteres d = Datos();
    d.CodInteres = codigoEditado;
    return reglas.Guardar(d);
}

std::optional<DocumentoVolante> FrmVolanteInteres::DocumentoActual() {
    const std::optional<AgenteVolante> agente = AgenteVolante::Leer(ctx.Sistema, ctx.Zaho);
    if (!agente) {
        ctx.Mensaje.Simple(MsgDatosGenerales);
        return std::nullopt;
    }
    return reglas.Documento(Datos(), *agente);
}

void FrmVolanteInteres::Generar() {
    if (!GuardarAntesDeGenerar()) return;
    Intentar([this] {
        const std::optional<DatosVolanteInteres> d = reglas.Leer(CodigoActual());
        const std::optional<AgenteVolante> agente = AgenteVolante::Leer(ctx.Sistema, ctx.Zaho);
        if (!d) return;
        if (!agente) {
            ctx.Mensaje.Simple(MsgDatosGenerales);
            return;
        }
        GenerarVolante(ctx, ArchivoVolante::Interes(reglas, *d, *agente, Reloj::Ahora()), this);
    });
}
