#include "liquidation/screens/FrmVolMultas.h"

#include "common/Reloj.h"
#include "common/clsMsgBox.h"
#include "liquidation/AgenteVolante.h"
#include "liquidation/screens/GenerarVolante.h"
#include "presentation/ArchivoVolante.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/TextPF.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

FrmVolMultas::FrmVolMultas(Contexto& ctx, QWidget* parent)
    : FrmVolanteBase(ctx, parent, QStringLiteral("FrmVolMultas"),
                     QStringLiteral("Volantes de Multa"), QStringLiteral("Datos de la Multa"),
                     ContextoAyuda),
      intereses(ctx.Base), reglas(ctx.Sistema, intereses) {
    Intentar([&ctx] { ctx.Sistema.CargarDJDesdeCodDJ(); });
    CboTipoAgente = new TORVCbo(FraDatos);
    CboTipoAgente->setObjectName(ClsVolanteMulta::CboTipoAgente);
    CboTipoMulta = new TORVCbo(FraDatos);
    CboTipoMulta->setObjectName(ClsVolanteMulta::CboTipoMulta);
    TxtNroResolucion = new QLineEdit(FraDatos);
    TxtNroResolucion->setObjectName(ClsVolanteMulta::TxtNroResolucion);
    TxtNroResolucion->setMaxLength(ClsVolanteMulta::LargoResolucion);
    // Digits only: the resolution number is filed and printed as typed.
    TxtNroResolucion->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,7}")), TxtNroResolucion));
    TxtPeriodo = new TextPF(ctx.Mensaje, FraDatos);
    TxtPeriodo->setObjectName(ClsVolanteMulta::TxtPeriodo);
    TxtFechaVencimiento = new TORVFecha(ctx.Mensaje, FraDatos);
    TxtFechaVencimiento->setObjectName(ClsVolanteMulta::TxtFechaVencimiento);
    TxtMonto = new ucnXCurrency(ctx.Mensaje, FraDatos);
    TxtMonto->setObjectName(ClsVolanteMulta::TxtMonto);
    TxtFechaPago = new TORVFecha(ctx.Mensaje, FraDatos);
    TxtFechaPago->setObjectName(ClsVolanteMulta::TxtFechaPago);
    LblInteres = new QLabel(FraDatos);
    LblInteres->setObjectName(QStringLiteral("LblInteres"));
    LblTotal = new QLabel(FraDatos);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    for (QLabel* l : {LblInteres, LblTotal})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* f = new QFormLayout(FraDatos);
    const auto fila = [&](const QString& texto, QWidget* campo) {
        auto* etiqueta = new QLabel(texto, FraDatos);
        etiqueta->setBuddy(campo);
        f->addRow(etiqueta, campo);
    };
    fila(QStringLiteral("&Tipo de Agente:"), CboTipoAgente);
    fila(QStringLiteral("Tipo de Multa:"), CboTipoMulta);
    fila(QStringLiteral("Nro de &Resolución:"), TxtNroResolucion);
    fila(QStringLiteral("&Período de Resolución:"), TxtPeriodo);
    fila(QStringLiteral("F&echa de Vencimiento:"), TxtFechaVencimiento);
    fila(QStringLiteral("Monto de la multa a &abonar:"), TxtMonto);
    fila(QStringLiteral("Fecha de Pago:"), TxtFechaPago);
    fila(QStringLiteral("Interes por Mora:"), LblInteres);
    fila(QStringLiteral("Total a abonar:"), LblTotal);

    Bot->setBot_Nuevo(true);
    Bot->setBot_Editar(true);
    Bot->setBot_EliminarDato(true);
    Bot->setBot_EliminarTodos(true);
    Bot->setBot_ImprimirDecla(true);
    Bot->setBot_Generar(true);
    Bot->setBot_Salir(true);
    connect(Bot, &TORVBot::BotonGenerar, this, &FrmVolMultas::Generar);

    LlenarTiposAgente(CboTipoAgente);
    Intentar([this] {
        for (const ItemCodigo& item : reglas.TiposMulta())
            CboTipoMulta->AgregarItem(QString::number(item.codigo), item.texto);
    });
    for (TORVFecha* fecha : {TxtFechaVencimiento, TxtFechaPago})
        connect(fecha, &TORVFecha::Change, this, &FrmVolMultas::Recalcular);
    connect(TxtMonto, &ucnXCurrency::Change, this, &FrmVolMultas::Recalcular);
    Armar({{QStringLiteral("Venc."), Columna::Fecha, Qt::AlignLeft, 1000},
           {QStringLiteral("Monto"), Columna::Importe, Qt::AlignRight, 1000},
           {QStringLiteral("Pago"), Columna::Fecha, Qt::AlignRight, 1000}});
}

void FrmVolMultas::Registrar(ClsArbol& arbol, Contexto& ctx, QWidget* padre) {
    arbol.RegistrarPantalla(ClsArbol::NodoMultas, [&ctx, padre] {
        FrmVolMultas pantalla(ctx, padre);
        pantalla.exec();
    });
}

QWidget* FrmVolMultas::PrimerCampo() const {
    return CboTipoAgente;
}

DatosVolanteMulta FrmVolMultas::Datos() const {
    DatosVolanteMulta d;
    d.CodMulta = modo == Modo::Editando ? CodigoActual() : 0;
    const QString agente = CboTipoAgente->GetCodigoSeleccionado();
    if (!agente.isEmpty()) d.TipoAgente = agente.toLong();
    const QString tipo = CboTipoMulta->GetCodigoSeleccionado();
    if (!tipo.isEmpty()) d.TipoMulta = tipo.toLong();
    d.NroResolucion = TxtNroResolucion->text();
    d.PeriodoResolucion = TxtPeriodo->Text();
    d.FechaVencimiento = TxtFechaVencimiento->Text();
    d.Monto = TxtMonto->ValorImporte();
    d.FechaPago = TxtFechaPago->Text();
    return d;
}

void FrmVolMultas::Recalcular() {
    Intentar([this] {
        const CalculoVolanteMulta c = reglas.Calcular(Datos());
        LblInteres->setText(c.Calculado ? c.Interes.Formatear(QStringLiteral("0.00")) : QString());
        LblTotal->setText(c.Calculado ? c.Total.Formatear(QStringLiteral("0.00")) : QString());
    });
}

void FrmVolMultas::MostrarCodigo(long codigo) {
    std::optional<DatosVolanteMulta> d;
    if (codigo != 0) d = reglas.Leer(codigo);
    const DatosVolanteMulta v = d.value_or(DatosVolanteMulta{});
    if (v.TipoAgente)
        CboTipoAgente->SeleccionarPorCodigo(QString::number(*v.TipoAgente));
    else
        CboTipoAgente->SeleccionarOrden(-1);
    if (v.TipoMulta)
        CboTipoMulta->SeleccionarPorCodigo(QString::number(*v.TipoMulta));
    else
        CboTipoMulta->SeleccionarOrden(-1);
    TxtNroResolucion->setText(v.NroResolucion);
    TxtPeriodo->setText(v.PeriodoResolucion);
    TxtFechaVencimiento->setText(v.FechaVencimiento);
    if (d)
        TxtMonto->setImporte(v.Monto);
    else
        TxtMonto->setText(QVariant());
    TxtFechaPago->setText(v.FechaPago);
    Recalcular();
}

long FrmVolMultas::Guardar(long codigoEditado) {
    DatosVolanteMulta d = Datos();
    d.CodMulta = codigoEditado;
    return reglas.Guardar(d);
}

std::optional<DocumentoVolante> FrmVolMultas::DocumentoActual() {
    const std::optional<AgenteVolante> agente = AgenteVolante::Leer(ctx.Sistema, ctx.Zaho);
    if (!agente) {
        ctx.Mensaje.Simple(MsgDatosGenerales);
        return std::nullopt;
    }
    return reglas.Documento(Datos(), *agente);
}

void FrmVolMultas::Generar() {
    if (!GuardarAntesDeGenerar()) return;
    Intentar([this] {
        const std::optional<DatosVolanteMulta> d = reglas.Leer(CodigoActual());
        const std::optional<AgenteVolante> agente = AgenteVolante::Leer(ctx.Sistema, ctx.Zaho);
        if (!d) return;
        if (!agente) {
            ctx.Mensaje.Simple(MsgDatosGenerales);
            return;
        }
        GenerarVolante(ctx, ArchivoVolante::Multa(reglas, *d, *agente, Reloj::Ahora()), this);
    });
}
