/*
 * Implements the shared voucher screen. The constructor makes the frame and the button bar, and
 * Armar then builds the model and grid, wires the bar, lays the screen out, loads the rows and
 * sizes the columns. `modo` moves between browsing, adding and editing, and EstadoMostrar keeps
 * the bar, the frame and the grid in step with it. Steps that reach the database or build a
 * document run through Intentar, so their errors become messages. A subclass creates its fields,
 * sets Encabezado and Pie if it uses them, and calls Armar last.
 */
#include "liquidation/screens/FrmVolanteBase.h"

#include "common/ErrorPrograma.h"
#include "common/a_c_generic.h"
#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/screens/VistaImpresion.h"
#include "liquidation/AgenteVolante.h"
#include "liquidation/DocumentoVolante.h"
#include "liquidation/screens/FrmDJLiquidacion.h"
#include "liquidation/screens/GenerarVolante.h"
#include "presentation/ArchivoVolante.h"
#include "presentation/ErrorPresentacion.h"
#include "shell/Contexto.h"
#include "ui_kit/GrillaRegistros.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVFecha.h"
#include "ui_kit/frmAyuda.h"
#include "ui_kit/ucnXCurrency.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Fifteen twips to a pixel, with integer division: 1800 gives 120, and 1000 gives 66.
constexpr int pixeles(int twips) {
    return twips / 15;
}

// The stored rows: dates as dd/mm/yyyy, amounts in the display format, each column aligned as
// the screen asks.
class ModeloVolantes : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // These are model column numbers, one more than the definition index, because column 0 holds
    // the hidden code.
    QList<int> fechas, importes;
    QHash<int, Qt::Alignment> alineaciones;

    QVariant data(const QModelIndex& indice, int rol) const override {
        const int c = indice.column();
        if (rol == Qt::DisplayRole) {
            const QVariant v = QSqlQueryModel::data(indice, rol);
            // Only the displayed text is reformatted; other roles still return the raw stored
            // value.
            if (fechas.contains(c)) return a_c_generic(v).Str_FechaMostrar();
            if (importes.contains(c)) return Importe::DesdeBase(v).Formatear();
            return v;
        }
        if (rol == Qt::TextAlignmentRole && alineaciones.contains(c))
            return int(alineaciones.value(c) | Qt::AlignVCenter);
        return QSqlQueryModel::data(indice, rol);
    }
};
} // namespace

FrmVolanteBase::FrmVolanteBase(Contexto& ctx, QWidget* parent, const QString& nombre,
                               const QString& caption, const QString& marco, int contextoAyuda)
    : QDialog(parent), ctx(ctx) {
    setObjectName(nombre);
    setWindowTitle(caption);
    setProperty(frmAyuda::Propiedad, contextoAyuda);
    FraDatos = new QGroupBox(marco, this);
    FraDatos->setObjectName(QStringLiteral("FraDatos"));
    Bot = new TORVBot(this);
    Bot->setObjectName(QStringLiteral("Bot"));
    Bot->setProperty(frmAyuda::Propiedad, 14);
    // Both stay null until Armar runs; Filas and CodigoActual check for this and give 0.
    Grilla = nullptr;
    modelo = nullptr;
}

void FrmVolanteBase::Armar(const QList<DefColumna>& defs) {
    columnas = defs;
    auto* m = new ModeloVolantes(this);
    for (int i = 0; i < defs.size(); ++i) {
        // The index is shifted by one because of the hidden code column.
        m->alineaciones.insert(i + 1, defs[i].alineacion);
        if (defs[i].tipo == Columna::Fecha) m->fechas << i + 1;
        if (defs[i].tipo == Columna::Importe) m->importes << i + 1;
    }
    modelo = m;
    Grilla = CrearGrillaRegistros(modelo, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setMinimumHeight(pixeles(1800));

    connect(Bot, &TORVBot::BotonNuevo, this, &FrmVolanteBase::Nuevo);
    connect(Bot, &TORVBot::BotonEditar, this, &FrmVolanteBase::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmVolanteBase::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmVolanteBase::Cancelar);
    connect(Bot, &TORVBot::BotonEliminarDato, this, &FrmVolanteBase::EliminarDato);
    // Both delete buttons run the same handler, so a screen may show either one.
    connect(Bot, &TORVBot::BotonEliminarItem, this, &FrmVolanteBase::EliminarDato);
    connect(Bot, &TORVBot::BotonEliminarTodos, this, &FrmVolanteBase::EliminarTodos);
    connect(Bot, &TORVBot::BotonImprimirDecla, this, &FrmVolanteBase::Imprimir);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmVolanteBase::close);

    auto* izquierda = new QVBoxLayout;
    // Encabezado and Pie are read only here, so they must be set before Armar.
    if (Encabezado) izquierda->addWidget(Encabezado);
    izquierda->addWidget(Grilla, 1);
    izquierda->addWidget(FraDatos);
    if (Pie) izquierda->addWidget(Pie);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(Bot);

    // If loading fails the grid stays empty, and IrAFila(0) then does nothing.
    Intentar([this] { Leer(); });
    IrAFila(0);
    EstadoMostrar();
    Grilla->setColumnHidden(0, true);
    // The widths give proportions; a column is never narrower than its widest value (a date,
    // an amount up to 99.999.999,99 or its title), and the grid shows every column whole.
    const QFontMetrics fm = Grilla->fontMetrics();
    const QFontMetrics fmTitulo = Grilla->horizontalHeader()->fontMetrics();
    // The width starts with the frame on both sides and the vertical scrollbar, so the summed
    // columns fit without horizontal scrolling.
    int total = Grilla->frameWidth() * 2 + Grilla->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < defs.size(); ++i) {
        const QString muestra = defs[i].tipo == Columna::Importe ? QStringLiteral("99.999.999,99")
                                                                 : QStringLiteral("00/00/0000");
        // The widest of three values is used. For 1000 twips the first is 66 px; if the sample
        // measures 80 px it becomes 96, and the title gets 24 px of padding. The largest wins.
        const int ancho = std::max({pixeles(defs[i].twips), fm.horizontalAdvance(muestra) + 16,
                                    fmTitulo.horizontalAdvance(defs[i].titulo) + 24});
        Grilla->setColumnWidth(i + 1, ancho);
        total += ancho;
    }
    Grilla->setMinimumWidth(total);
    // Connected after the first row is shown. Row changes refresh the fields only while browsing,
    // so a selection change can never overwrite edits in progress.
    connect(Grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (modo == Modo::Mostrando) Intentar([this] { MostrarCodigo(CodigoActual()); });
    });
}

// Returns true only when the step ran without throwing. Only these two error types are caught
// here; any other exception passes through.
bool FrmVolanteBase::Intentar(const std::function<void()>& paso) {
    try {
        paso();
        return true;
    } catch (const ErrorPresentacion& e) {
        // A voucher file that could not be written names the generation, as the verb does.
        ctx.Mensaje.Simple(QStringLiteral("Ha ocurrido un error en la generación: ") +
                           e.Descripcion());
    } catch (const ErrorPrograma& e) {
        ctx.Mensaje.Simple(e.Descripcion(), clsMsgBox::Icono::Advertencia);
    }
    return false;
}

// Returns true when there was a failure, so the caller stops. In Aceptar this leaves the code at 0
// and the edit mode unchanged.
bool FrmVolanteBase::MostrarFalla(const FallaValidacion& falla) {
    if (falla.Valida()) return false;
    ctx.Mensaje.Error(falla.mensaje);
    // The field is found by objectName; when none matches, only the message is shown.
    if (auto* campo = findChild<QWidget*>(falla.campo)) campo->setFocus(Qt::OtherFocusReason);
    return true;
}

void FrmVolanteBase::LlenarTiposAgente(TORVCbo* lista) {
    lista->Limpiar();
    long tipo = 0;
    // If the register cannot be read, `tipo` stays 0 and the list is still filled from
    // TiposAgente(0).
    Intentar([&] { tipo = AgenteVolante::LeerCodTipoAgente(ctx.Sistema); });
    for (const ItemCodigo& item : AgenteVolante::TiposAgente(tipo))
        lista->AgregarItem(QString::number(item.codigo), item.texto);
}

void FrmVolanteBase::BotonesConArchivo(const std::function<void()>& generar) {
    Bot->setBot_Nuevo(true);
    Bot->setBot_Editar(true);
    Bot->setBot_EliminarDato(true);
    Bot->setBot_EliminarTodos(true);
    Bot->setBot_ImprimirDecla(true);
    Bot->setBot_Generar(true);
    Bot->setBot_Salir(true);
    connect(Bot, &TORVBot::BotonGenerar, this, generar);
}

QLabel* FrmVolanteBase::FilaDatos(QFormLayout* filas, const QString& texto, QWidget* campo) {
    auto* etiqueta = new QLabel(texto, FraDatos);
    // With the field as the buddy, the label's shortcut letter moves focus to the field.
    etiqueta->setBuddy(campo);
    filas->addRow(etiqueta, campo);
    return etiqueta;
}

void FrmVolanteBase::AvisarVencimientos(TORVFecha* fecha) {
    connect(fecha, &TORVFecha::GotFocus, this, [this] {
        // `avisado` is reset by EstadoMostrar on entering an edit, so the reminder appears at most
        // once per edit and never while browsing.
        if (modo == Modo::Mostrando || avisado) return;
        avisado = true;
        ctx.Mensaje.Informacion(FrmDJLiquidacion::MsgVerificarVencimientos);
    });
}

void FrmVolanteBase::SeleccionarCodigo(TORVCbo* lista, std::optional<long> codigo) {
    // An empty optional selects position -1, which leaves no item chosen.
    if (codigo)
        lista->SeleccionarPorCodigo(QString::number(*codigo));
    else
        lista->SeleccionarOrden(-1);
}

void FrmVolanteBase::MostrarImporte(ucnXCurrency* campo, bool leido, const Importe& valor) {
    // When no row was read the field is blanked rather than set to zero.
    if (leido)
        campo->setImporte(valor);
    else
        campo->setText(QVariant());
}

std::optional<AgenteVolante> FrmVolanteBase::AgenteDelRegistro() {
    std::optional<AgenteVolante> agente = AgenteVolante::Leer(ctx.Sistema, ctx.Zaho);
    if (!agente) ctx.Mensaje.Simple(MsgDatosGenerales);
    return agente;
}

void FrmVolanteBase::Leer() {
    const SQLCondicion lista = Lista();
    // A scrollable query of its own: the model walks back and forth over it.
    QSqlQuery q(ctx.Sistema.Base());
    if (!q.prepare(lista.texto)) throw ErrorBase(q.lastError().text());
    // Values are bound in order to the query's positional placeholders.
    for (const QVariant& v : lista.valores)
        q.addBindValue(v);
    if (!q.exec()) throw ErrorBase(q.lastError().text());
    modelo->setQuery(std::move(q));
    // Every row is fetched, so that rowCount, which Filas reports, counts all of them and IrA can
    // search every row.
    while (modelo->canFetchMore())
        modelo->fetchMore();
    // The titles are set again after each reload, so every query the model gets carries them.
    for (int i = 0; i < columnas.size(); ++i)
        modelo->setHeaderData(i + 1, Qt::Horizontal, columnas[i].titulo);
}

int FrmVolanteBase::Filas() const {
    return modelo ? modelo->rowCount() : 0;
}

long FrmVolanteBase::CodigoActual() const {
    // The result is 0 with no grid, no current row, or a row past the end; otherwise the code
    // comes from hidden column 0.
    const int fila = Grilla ? Grilla->currentIndex().row() : -1;
    if (fila < 0 || fila >= Filas()) return 0;
    return long(modelo->data(modelo->index(fila, 0)).toLongLong());
}

void FrmVolanteBase::IrAFila(int fila) {
    if (fila < 0 || fila >= Filas()) return;
    // The current cell goes to column 1, because column 0 is hidden.
    Grilla->setCurrentIndex(modelo->index(fila, 1));
}

// An unknown code leaves the selection alone; if codes repeat, the last match wins.
void FrmVolanteBase::IrA(long codigo) {
    for (int f = 0; f < Filas(); ++f)
        if (modelo->data(modelo->index(f, 0)).toLongLong() == codigo) IrAFila(f);
}

void FrmVolanteBase::EstadoMostrar() {
    const bool editando = modo != Modo::Mostrando;
    // The bar gets 2 while adding or editing, 1 when browsing an empty grid, and 0 when browsing
    // rows.
    Bot->setEstado(editando ? 2 : (Filas() <= 0 ? 1 : 0));
    // While browsing, the fields show the selected row, or are cleared when CodigoActual is 0.
    if (!editando) Intentar([this] { MostrarCodigo(CodigoActual()); });
    FraDatos->setEnabled(editando);
    Grilla->setEnabled(Filas() > 0 && !editando);
    if (editando) avisado = false;
    AlCambiarEstado();
}

void FrmVolanteBase::Nuevo() {
    modo = Modo::Agregando;
    // The fields are cleared before EstadoMostrar; because the mode is already Agregando,
    // EstadoMostrar does not refill them.
    Intentar([this] { MostrarCodigo(0); });
    EstadoMostrar();
    PrimerCampo()->setFocus(Qt::OtherFocusReason);
}

void FrmVolanteBase::Editar() {
    // With no selected row there is nothing to edit, so the mode stays as it is.
    if (CodigoActual() == 0) return;
    modo = Modo::Editando;
    EstadoMostrar();
    PrimerCampo()->setFocus(Qt::OtherFocusReason);
}

void FrmVolanteBase::Aceptar() {
    if (modo == Modo::Mostrando) return;
    long codigo = 0;
    const bool guardado = Intentar([&] {
        if (MostrarFalla(Validar())) return;
        codigo = Guardar(modo == Modo::Editando ? CodigoActual() : 0);
    });
    // On a failed check, a thrown error or a zero code, the screen stays in edit mode with the
    // fields as typed.
    if (!guardado || codigo == 0) return;
    // Browsing is set before the reload, so selecting the saved row through IrA refreshes the
    // fields from it.
    modo = Modo::Mostrando;
    Intentar([this] { Leer(); });
    IrA(codigo);
    EstadoMostrar();
    Grilla->setFocus(Qt::OtherFocusReason);
}

void FrmVolanteBase::Cancelar() {
    modo = Modo::Mostrando;
    EstadoMostrar();
    if (Filas() > 0) Grilla->setFocus(Qt::OtherFocusReason);
}

void FrmVolanteBase::EliminarDato() {
    const long codigo = CodigoActual();
    if (codigo == 0) return;
    if (!ctx.Mensaje.Acepta(ConfirmaEliminar())) return;
    // The row is taken before the reload changes the model.
    const int fila = Grilla->currentIndex().row();
    Intentar([&] {
        BorrarFila(codigo);
        Leer();
    });
    // The row that took the deleted one's place, or the new last one.
    IrAFila(std::min(fila, Filas() - 1));
    EstadoMostrar();
}

void FrmVolanteBase::EliminarTodos() {
    if (!ctx.Mensaje.Acepta(ConfirmaEliminarTodos())) return;
    Intentar([&] {
        BorrarTodas();
        Leer();
    });
    EstadoMostrar();
}

void FrmVolanteBase::Imprimir() {
    Intentar([this] {
        const std::optional<AgenteVolante> agente = AgenteDelRegistro();
        if (!agente) return;
        // The document is built from the fields as they stand, not from the stored row.
        const DocumentoVolante doc = DocumentoPara(*agente);
        VistaImpresion vista(ctx.Mensaje, this);
        ClsPrint print(ctx.Mensaje, vista);
        // The preview window and printer live only for this call.
        doc.Imprimir(print, ctx.Zaho.CarpetaPrograma());
    });
}

bool FrmVolanteBase::GuardarAntesDeGenerar() {
    if (modo != Modo::Mostrando) {
        if (!ctx.Mensaje.Acepta(QStringLiteral("El volante tiene cambios sin guardar. Para generar "
                                               "su archivo primero debe guardarlos. ¿Desea "
                                               "guardarlos ahora?")))
            return false;
        Aceptar();
        // Aceptar keeps the edit mode on any failure, so the mode alone tells whether the save
        // succeeded.
        if (modo != Modo::Mostrando) return false; // a check failed: nothing was saved
    }
    // This is also false when the grid is empty and nothing is selected.
    return CodigoActual() != 0;
}

void FrmVolanteBase::GenerarArchivo(
    const std::function<bool()>& leer,
    const std::function<ArchivoVolante(const AgenteVolante&)>& archivo) {
    if (!GuardarAntesDeGenerar()) return;
    Intentar([&] {
        const bool leido = leer();
        const std::optional<AgenteVolante> agente = AgenteVolante::Leer(ctx.Sistema, ctx.Zaho);
        // The user hears about missing general data only after the stored row was read; a row that
        // is gone ends the step silently.
        if (!leido) return;
        if (!agente) {
            ctx.Mensaje.Simple(MsgDatosGenerales);
            return;
        }
        GenerarVolante(ctx, archivo(*agente), this);
    });
}

void FrmVolanteBase::reject() {
    // Closing while editing first discards the edits through Cancelar, which puts the screen back
    // in browsing mode.
    if (modo != Modo::Mostrando) Cancelar();
    QDialog::reject();
}
