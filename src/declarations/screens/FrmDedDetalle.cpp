/*
 * Builds and runs the detail dialog that declaration screens share, in browse and edit modes. The
 * Crear methods make the list, the "no operations" box, the subject, voucher, data and amount
 * frames and the button bar. Armar lays them out, and Iniciar loads the list and starts browsing.
 * The bar's signals drive the cycle through Modo, which sets `editando`, the bar state and which
 * frames are enabled; while browsing, each change of current row shows that line through the
 * subclass's MostrarLinea. The CUIT lookup, the concept and the base feed Proponer, which
 * refreshes the proposed aliquot and amount.
 */
#include "declarations/screens/FrmDedDetalle.h"

#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/ErrorBase.h"
#include "declarations/ClsDedRetenciones.h"
#include "declarations/Declaraciones.h"
#include "declarations/DocumentoDetalle.h"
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
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

FrmDedDetalle::FrmDedDetalle(Contexto& ctx, Textos textos, QWidget* parent)
    : QDialog(parent), ctx(ctx), textos(std::move(textos)) {}

// setBuddy ties the label's mnemonic (the "&F" of "&Fecha:") to the field, so the shortcut moves
// focus to the field and not to the label.
QLabel* FrmDedDetalle::Etiqueta(const QString& texto, QWidget* campo, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setBuddy(campo);
    return l;
}

// The validator accepts only digits, up to `largo` of them: with 12 the pattern is [0-9]{0,12}. It
// also accepts an empty field, because the count starts at 0. The validator is parented to the
// field, so it goes away with the field.
QLineEdit* FrmDedDetalle::Numero(const QString& nombre, int largo, QWidget* padre) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    t->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(largo)), t));
    return t;
}

// Every amount field accepts nulls, which matches the empty QVariant that LimpiarLineaImporte puts
// into the base, aliquot and amount.
ucnXCurrency* FrmDedDetalle::Monto(const QString& nombre, QWidget* padre) {
    auto* m = new ucnXCurrency(ctx.Mensaje, padre);
    m->setObjectName(nombre);
    m->setSoportaNulos(true);
    return m;
}

// Must run before Armar and Iniciar, which use Grilla and modelo. Header clicks are wired to
// Ordenar only when the model reports a certificate column.
void FrmDedDetalle::CrearLista(ModeloLineasDetalle* lista) {
    modelo = lista;
    Grilla = CrearGrillaRegistros(modelo, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setMinimumHeight(120);
    if (modelo->ColumnaConstancia()) {
        Grilla->horizontalHeader()->setSectionsClickable(true);
        connect(Grilla->horizontalHeader(), &QHeaderView::sectionClicked, this,
                &FrmDedDetalle::Ordenar);
    }
}

// QCheckBox::clicked fires on a user click but not on setChecked, which is why Iniciar calls
// ClickSinMovimiento itself after loading the stored mark.
QCheckBox* FrmDedDetalle::CrearSinMovimiento() {
    ChkSinMovimiento = new QCheckBox(QStringLiteral("Sin Operaciones en el Mes"), this);
    ChkSinMovimiento->setObjectName(QStringLiteral("ChkSinMovimiento"));
    connect(ChkSinMovimiento, &QCheckBox::clicked, this, &FrmDedDetalle::ClickSinMovimiento);
    return ChkSinMovimiento;
}

// `nombreCuit` becomes the CUIT field's object name, which lets Aceptar find and focus it when
// Validar names it. A change of CUIT runs the lookup, and the add button opens the register form.
QGroupBox* FrmDedDetalle::CrearContribuyente(const QString& titulo, const QString& nombreCuit) {
    FraContribuyente = new QGroupBox(titulo, this);
    CuitSujeto = new TORVCuit(FraContribuyente);
    CuitSujeto->setObjectName(nombreCuit);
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
    // Row 0 holds the CUIT and the add button; in rows 1 and 2 the inscription and the name span
    // columns 1 and 2.
    auto* fCont = new QGridLayout(FraContribuyente);
    fCont->addWidget(Etiqueta(QStringLiteral("Nro de CUIT:"), CuitSujeto, FraContribuyente), 0, 0);
    fCont->addWidget(CuitSujeto, 0, 1);
    fCont->addWidget(BotAgregar, 0, 2);
    fCont->addWidget(new QLabel(QStringLiteral("Nro de inscripción:"), FraContribuyente), 1, 0);
    fCont->addWidget(LblNroIB, 1, 1, 1, 2);
    fCont->addWidget(Etiqueta(QStringLiteral("Nombre y Apellido:"), TxtNombre, FraContribuyente), 2,
                     0);
    fCont->addWidget(TxtNombre, 2, 1, 1, 2);
    connect(CuitSujeto, &TORVCuit::Change, this, &FrmDedDetalle::TxtNroCUIT_Change);
    connect(BotAgregar, &QPushButton::clicked, this, &FrmDedDetalle::Agregar);
    return FraContribuyente;
}

// The combo stores each type's numeric code as text, and CodigoDe turns it back into a number. A
// change of type reruns the letter rule.
void FrmDedDetalle::CrearComprobante(QWidget* padre, const QList<ItemCodigo>& tipos) {
    CboComprobante = new TORVCbo(padre);
    CboComprobante->setObjectName(QStringLiteral("CboComprobante"));
    CboLetra = new TORVCbo(padre);
    CboLetra->setObjectName(QStringLiteral("CboLetra"));
    TxtNroComprobante = Numero(QStringLiteral("TxtNroComprobante"), 12, padre);
    LblLetra = Etiqueta(QStringLiteral("Letra:"), CboLetra, padre);
    for (const ItemCodigo& i : tipos)
        CboComprobante->AgregarItem(QString::number(i.codigo), i.texto);
    for (const QString& l : ClsDedRetenciones::Letras())
        CboLetra->AgregarItem(l, l);
    connect(CboComprobante, &TORVCbo::Change, this, &FrmDedDetalle::ReglaComprobante);
}

// The stretch factors give the type and the number twice the width of the letter.
QGroupBox* FrmDedDetalle::CrearFraComprobante(const QList<ItemCodigo>& tipos) {
    auto* marco = new QGroupBox(QStringLiteral("Comprobante"), this);
    CrearComprobante(marco, tipos);
    auto* fComp = new QHBoxLayout(marco);
    fComp->addWidget(Etiqueta(QStringLiteral("Tipo:"), CboComprobante, marco));
    fComp->addWidget(CboComprobante, 2);
    fComp->addWidget(LblLetra);
    fComp->addWidget(CboLetra, 1);
    fComp->addWidget(Etiqueta(QStringLiteral("Nro:"), TxtNroComprobante, marco));
    fComp->addWidget(TxtNroComprobante, 2);
    return marco;
}

// `anchoBase` is the number of grid columns the base field spans: Percepciones passes 3, so the
// base covers columns 1 to 3 under the aliquot row. Only the aliquot arrow is wired here; each
// screen wires BotCopiarImporte with its own amount.
QGroupBox* FrmDedDetalle::CrearFraImporte(const QString& etiquetaBase, int anchoBase) {
    const auto flecha = [](const QString& nombre, QWidget* padre) {
        auto* b = new QPushButton(QStringLiteral("→"), padre);
        b->setObjectName(nombre);
        b->setToolTip(QStringLiteral("Copiar Importe"));
        b->setFixedWidth(32);
        return b;
    };
    FraImporte = new QGroupBox(QStringLiteral("Alícuota e Importe"), this);
    TxtBase = Monto(QStringLiteral("TxtBase"), FraImporte);
    TxtAlicuota = Monto(QStringLiteral("TxtAlicuota"), FraImporte);
    TxtImporte = Monto(QStringLiteral("TxtImporte"), FraImporte);
    LblAlicuotaPropuesta = new QLabel(FraImporte);
    LblAlicuotaPropuesta->setObjectName(QStringLiteral("LblAlicuotaPropuesta"));
    LblImportePropuesto = new QLabel(FraImporte);
    LblImportePropuesto->setObjectName(QStringLiteral("LblImportePropuesto"));
    // A proposal past the maximum carries its reason: it wraps rather than widening the window.
    LblImportePropuesto->setWordWrap(true);
    BotCopiarAlicuota = flecha(QStringLiteral("BotCopiarAlicuota"), FraImporte);
    BotCopiarImporte = flecha(QStringLiteral("BotCopiarImporte"), FraImporte);
    auto* fImp = new QGridLayout(FraImporte);
    fImp->addWidget(Etiqueta(etiquetaBase, TxtBase, FraImporte), 0, 0);
    fImp->addWidget(TxtBase, 0, 1, 1, anchoBase);
    fImp->addWidget(new QLabel(QStringLiteral("Alícuota Propuesta:"), FraImporte), 1, 0);
    fImp->addWidget(LblAlicuotaPropuesta, 1, 1);
    fImp->addWidget(BotCopiarAlicuota, 1, 2);
    fImp->addWidget(Etiqueta(QStringLiteral("Alícuota:"), TxtAlicuota, FraImporte), 1, 3);
    fImp->addWidget(TxtAlicuota, 1, 4);
    fImp->addWidget(new QLabel(QStringLiteral("Importe Propuesto:"), FraImporte), 2, 0);
    fImp->addWidget(LblImportePropuesto, 2, 1);
    fImp->addWidget(BotCopiarImporte, 2, 2);
    fImp->addWidget(Etiqueta(QStringLiteral("Importe:"), TxtImporte, FraImporte), 2, 3);
    fImp->addWidget(TxtImporte, 2, 4);
    // Each arrow sits before the field it fills.
    setTabOrder(TxtBase->Caja(), BotCopiarAlicuota);
    setTabOrder(BotCopiarAlicuota, TxtAlicuota->Caja());
    setTabOrder(TxtAlicuota->Caja(), BotCopiarImporte);
    setTabOrder(BotCopiarImporte, TxtImporte->Caja());
    // A change of base recomputes the proposal, as a change of concept or of CUIT also does.
    connect(TxtBase, &ucnXCurrency::Change, this, &FrmDedDetalle::Proponer);
    // The arrow copies the label's text, so the aliquot field receives the two-decimal rounding
    // that Proponer formatted.
    connect(BotCopiarAlicuota, &QPushButton::clicked, this,
            [this] { TxtAlicuota->setText(LblAlicuotaPropuesta->text()); });
    return FraImporte;
}

// Returns the form layout rather than the frame, so that a screen can add rows under the concept
// and the date.
QFormLayout* FrmDedDetalle::CrearFraDatos(const QString& titulo) {
    FraDatos = new QGroupBox(titulo, this);
    CboConcepto = new TORVCbo(FraDatos);
    CboConcepto->setObjectName(QStringLiteral("CboConcepto"));
    TxtFecha = new TORVFecha(ctx.Mensaje, FraDatos);
    TxtFecha->setObjectName(QStringLiteral("TxtFecha"));
    auto* fDatos = new QFormLayout(FraDatos);
    fDatos->addRow(Etiqueta(QStringLiteral("C&oncepto:"), CboConcepto, FraDatos), CboConcepto);
    fDatos->addRow(Etiqueta(QStringLiteral("&Fecha:"), TxtFecha, FraDatos), TxtFecha);
    connect(CboConcepto, &TORVCbo::Change, this, &FrmDedDetalle::Proponer);
    return fDatos;
}

// Import is enabled only once AccesoImportacion reports an opener. Otherwise the button's tooltip
// carries the screen's explanation.
void FrmDedDetalle::CrearBarra(int tipoImportacion, const QString& tooltipImportar) {
    Bot = new TORVBot(this);
    Bot->setProperty("ContextoAyuda", ContextoAyudaBarra);
    Bot->setBot_Nuevo(true);
    Bot->setBot_Editar(true);
    Bot->setBot_EliminarDato(true);
    Bot->setBot_EliminarTodos(true);
    Bot->setBot_Importar(true);
    Bot->setBot_PapelesdeTrabajo(true);
    Bot->setBot_Salir(true);
    botImportar = Bot->BotonDe(TORVBot::Importar);
    botImportar->setObjectName(QStringLiteral("BotImportar"));
    // The import screen lives above this subsystem; the program registers its opener.
    Bot->HacerOperacion(TORVBot::Habilitar, TORVBot::Importar, AccesoImportacion::Disponible());
    if (!AccesoImportacion::Disponible())
        Bot->HacerOperacion(TORVBot::Tooltip, TORVBot::Importar, tooltipImportar);
    // A click checks the "no operations" mark first, and the list is reloaded only when the import
    // dialog returns true.
    connect(Bot, &TORVBot::BotonImportar, this, [this, tipoImportacion] {
        if (PuedeImportar() && AccesoImportacion::Abrir(this, tipoImportacion)) Refrescar();
    });
    connect(Bot, &TORVBot::BotonNuevo, this, &FrmDedDetalle::Nuevo);
    connect(Bot, &TORVBot::BotonEditar, this, &FrmDedDetalle::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, &FrmDedDetalle::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &FrmDedDetalle::Cancelar);
    connect(Bot, &TORVBot::BotonEliminarDato, this, &FrmDedDetalle::EliminarDato);
    connect(Bot, &TORVBot::BotonEliminarTodos, this, &FrmDedDetalle::EliminarTodos);
    connect(Bot, &TORVBot::BotonPapelesdeTrabajo, this, &FrmDedDetalle::PapelesDeTrabajo);
    connect(Bot, &TORVBot::BotonSalir, this, &FrmDedDetalle::Salir);
    // With a direct connection Permitir runs inside the emit, so its setPuedePresionarBoton answer
    // is in place when the bar's signal returns.
    connect(Bot, &TORVBot::PermitePresionarBoton, this, &FrmDedDetalle::Permitir,
            Qt::DirectConnection);
}

// Widgets up to and including Grilla stack in the column, and only Grilla gets stretch 1; if
// Grilla is absent, every widget ends up there. With ChkSinMovimiento, Grilla and four frames, n
// reaches 4 and the frames fill (0,0), (0,1), (1,0), (1,1). With three frames, n is 3 and the
// third frame moves from (1,0) to span both columns.
void FrmDedDetalle::Armar(std::initializer_list<QWidget*> izquierda) {
    // The list takes the whole width and the height left over; the frames under it go two to a
    // row (an odd last one across both), in reading order, so that the screen fits a 768-pixel
    // laptop screen and the list still shows a good number of lines.
    auto* columna = new QVBoxLayout;
    auto* marcos = new QGridLayout;
    marcos->setColumnStretch(0, 1);
    marcos->setColumnStretch(1, 1);
    bool bajoGrilla = false;
    int n = 0;
    for (QWidget* w : izquierda) {
        if (!bajoGrilla) {
            columna->addWidget(w, w == Grilla ? 1 : 0);
            bajoGrilla = w == Grilla;
            continue;
        }
        marcos->addWidget(w, n / 2, n % 2);
        ++n;
    }
    if (n % 2 == 1) {
        // Items of a grid layout are indexed in the order they were added, so the last index is
        // the odd frame.
        QWidget* ultimo = marcos->itemAt(marcos->count() - 1)->widget();
        marcos->removeWidget(ultimo);
        marcos->addWidget(ultimo, n / 2, 0, 1, 2);
    }
    columna->addLayout(marcos);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(columna, 1);
    principal->addWidget(Bot);
}

// Requires CrearLista and CrearBarra to have run. The row-change connection is made after the
// first selection, and Modo(false) then shows that line once.
void FrmDedDetalle::Iniciar() {
    Intentar([this] { Leer(); });
    IrAPrimera();
    // Typed values survive a change of row while editing, because only browsing refreshes the
    // fields.
    connect(Grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!editando) MostrarLinea();
    });
    Modo(false);
    modelo->Disponer(*Grilla);
    // Screens without the box stop here.
    if (!ChkSinMovimiento) return;
    Intentar([this] {
        ChkSinMovimiento->setChecked(ClsDedRetenciones::SinMovimiento(this->ctx.Sistema));
    });
    // Setting the box at opening runs its click rule too: a mark stored beside lines is undone.
    ClickSinMovimiento();
}

// Every database, printing and amount step goes through this wrapper with the context's message
// object.
bool FrmDedDetalle::Intentar(const std::function<void()>& paso) {
    return AccionSegura::Intentar(ctx.Mensaje, paso);
}

// Reloads the whole model using the system's base and its SQL filter, so the caller must reselect
// a row afterwards.
void FrmDedDetalle::Leer() {
    modelo->Cargar(ctx.Sistema.Base(), ctx.Sistema.SQLFiltro());
}

// Selects row 0 in the date column; an empty list keeps no selection.
void FrmDedDetalle::IrAPrimera() {
    if (Filas() > 0) Grilla->setCurrentIndex(modelo->index(0, ModeloLineasDetalle::ColFecha));
}

// Used after an import: reloads, goes to the first line and returns to browsing.
void FrmDedDetalle::Refrescar() {
    Intentar([this] { Leer(); });
    IrAPrimera();
    Modo(false);
}

int FrmDedDetalle::Filas() const {
    return modelo->rowCount();
}

// A code of 0 counts as no line, so Editar, EliminarDato and Ordenar's reselection do nothing
// then.
std::optional<long> FrmDedDetalle::CodigoActual() const {
    const long codigo = modelo->Codigo(Grilla->currentIndex().row());
    if (codigo == 0) return std::nullopt;
    return codigo;
}

// FilaDe gives a negative row for an unknown code, and the current row then stays as it was.
void FrmDedDetalle::IrA(long codigo) {
    const int fila = modelo->FilaDe(codigo);
    if (fila >= 0) Grilla->setCurrentIndex(modelo->index(fila, ModeloLineasDetalle::ColFecha));
}

// Header clicks are ignored while editing or when the model refuses the column. Otherwise the
// current line's code is kept across the reload, reselected, or replaced by the first row, and
// then shown.
void FrmDedDetalle::Ordenar(int columnaVista) {
    if (editando || !modelo->ClicEncabezado(columnaVista)) return;
    const std::optional<long> actual = CodigoActual();
    Intentar([this] { Leer(); });
    if (actual) IrA(*actual);
    if (!Grilla->currentIndex().isValid()) IrAPrimera();
    MostrarLinea();
}

// Bar state 2 is editing, 0 is browsing with lines, and 1 is browsing an empty list. Leaving
// editing calls MostrarLinea, which replaces whatever was typed with the stored line.
void FrmDedDetalle::Modo(bool editar) {
    editando = editar;
    Bot->setEstado(editar ? 2 : (Filas() > 0 ? 0 : 1));
    for (QGroupBox* marco : marcos)
        marco->setEnabled(editar);
    Grilla->setEnabled(Filas() > 0 && !editar);
    if (ChkSinMovimiento) ChkSinMovimiento->setEnabled(!editar);
    CamposEnModo(editar);
    if (!editar) MostrarLinea();
}

// No selection gives nullopt; QString::toLong returns 0 for a code that is not numeric.
std::optional<long> FrmDedDetalle::CodigoDe(const TORVCbo& lista) const {
    const QString c = lista.GetCodigoSeleccionado();
    if (c.isEmpty()) return std::nullopt;
    return c.toLong();
}

// codClieProv 0 means no subject, and the proposal input and LeerLineaImporte pass it along as
// that.
void FrmDedDetalle::LimpiarSujeto() {
    CuitSujeto->setText(QString());
    LblNroIB->clear();
    TxtNombre->clear();
    codClieProv = 0;
}

// Runs the letter rule so that the letter hides or shows according to the now empty type.
void FrmDedDetalle::LimpiarComprobante() {
    CboComprobante->SeleccionarPorCodigo(QString());
    CboLetra->SeleccionarPorCodigo(QString());
    TxtNroComprobante->clear();
    ReglaComprobante();
}

// Proponer runs last, after every input is empty, so the proposal labels reflect the cleared line.
void FrmDedDetalle::LimpiarLineaImporte() {
    CboConcepto->SeleccionarPorCodigo(QString());
    TxtFecha->setText(QString());
    TxtBase->setText(QVariant());
    TxtAlicuota->setText(QVariant());
    TxtImporte->setText(QVariant());
    LimpiarSujeto();
    LimpiarComprobante();
    Proponer();
}

// An absent concept or type becomes an empty code and selects nothing. The subject is shown before
// Proponer, so the proposal uses the stored subject's situation and registration.
void FrmDedDetalle::MostrarLineaImporte(const DatosLineaImporte& d) {
    CboConcepto->SeleccionarPorCodigo(d.Concepto ? QString::number(*d.Concepto) : QString());
    TxtFecha->setFecha(d.Fecha);
    CboComprobante->SeleccionarPorCodigo(d.TipoComprobante ? QString::number(*d.TipoComprobante)
                                                           : QString());
    CboLetra->SeleccionarPorCodigo(d.Letra);
    TxtNroComprobante->setText(d.NroComprobante);
    TxtBase->setImporte(d.Base);
    TxtAlicuota->setText(d.Alicuota);
    TxtImporte->setImporte(d.Monto);
    MostrarSujeto(d.CodClieProv);
    ReglaComprobante();
    Proponer();
}

// isHidden reflects only an explicit hide, so the letter's state reads correctly even while the
// dialog itself is not shown, where isVisible would be false.
void FrmDedDetalle::LeerLineaImporte(DatosLineaImporte& d) const {
    d.Concepto = CodigoDe(*CboConcepto);
    d.Fecha = TxtFecha->Fecha();
    d.TipoComprobante = CodigoDe(*CboComprobante);
    d.LetraVisible = !CboLetra->isHidden();
    d.Letra = CboLetra->GetCodigoSeleccionado();
    d.NroComprobante = TxtNroComprobante->text();
    d.CodClieProv = codClieProv;
    d.Base = TxtBase->ValorImporte();
    d.Alicuota = TxtAlicuota->ValorImporte().ADouble();
    d.Monto = TxtImporte->ValorImporte();
    // Without a proposal, `d.Propuesto` keeps whatever the caller's struct already held.
    if (propuesta) d.Propuesto = propuesta->Exacto;
}

// For a stored subject that is no longer found, the CUIT is emptied and the change handler sets
// codClieProv to 0. The assignment after it then restores the stored code.
void FrmDedDetalle::MostrarSujeto(long codigo) {
    std::optional<SujetoDetalle> sujeto;
    Intentar([&] { sujeto = SujetoDetalle::PorCodigo(ctx.Sistema, codigo); });
    CuitSujeto->setText(sujeto ? sujeto->CuitProv : QString());
    TxtNroCUIT_Change();
    codClieProv = codigo;
}

// The default shows the register's NroIB; screens override it to show the number another way.
QString FrmDedDetalle::Inscripcion(const SujetoDetalle& sujeto) const {
    return sujeto.NroIB;
}

// Only a full 11-character CUIT is looked up. With 10 typed characters the name, the inscription
// and the subject are cleared; the 11th triggers the search.
void FrmDedDetalle::TxtNroCUIT_Change() {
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
    LblNroIB->setText(Inscripcion(*s));
    codClieProv = s->CodClieProv;
    situacionIB = s->SituacionIB;
    esConvenio = s->EsConvenio;
    Proponer();
}

// Screens without an amount frame stop here. The proposal is reset first, so a failed or empty
// computation leaves both labels blank and no proposal behind.
void FrmDedDetalle::Proponer() {
    if (!FraImporte) return;
    propuesta.reset();
    ImportesLinea::Entrada e;
    e.Concepto = CodigoDe(*CboConcepto);
    e.Fecha = TxtFecha->Fecha();
    e.CodClieProv = codClieProv;
    e.SituacionIB = situacionIB;
    e.EsConvenio = esConvenio;
    e.NroIB = LblNroIB->text();
    e.Base = TxtBase->ValorImporte();
    Intentar([&] { propuesta = importes.Proponer(e); });
    if (!propuesta) {
        LblAlicuotaPropuesta->clear();
        LblImportePropuesto->clear();
        return;
    }
    // The aliquot's arrow copies this text: the line takes the aliquot as rounded here.
    LblAlicuotaPropuesta->setText(propuesta->Alicuota.Formatear(QStringLiteral("0.00")));
    // Past the maximum the label says why no amount is proposed, rather than staying blank.
    LblImportePropuesto->setText(ImportesLinea::TextoPropuesto(*propuesta));
}

// With no type selected, nullopt is what LlevaLetra receives.
void FrmDedDetalle::ReglaComprobante() {
    const bool letra = ClsDedRetenciones::LlevaLetra(CodigoDe(*CboComprobante));
    LblLetra->setVisible(letra);
    CboLetra->setVisible(letra);
}

// A mark is refused while lines exist: the user is told and the box is unchecked. The resulting
// state is then stored every time, whether checked or not.
void FrmDedDetalle::ClickSinMovimiento() {
    if (Filas() > 0 && ChkSinMovimiento->isChecked()) {
        ctx.Mensaje.Simple(textos.sinOperacionesConLineas);
        ChkSinMovimiento->setChecked(false);
    }
    Intentar([this] {
        ClsDedRetenciones::GrabarSinMovimiento(ctx.Sistema, ChkSinMovimiento->isChecked());
    });
}

// Starts blocked, so a failed query about partial payments keeps the button from acting.
void FrmDedDetalle::Permitir() {
    bool bloqueada = true;
    Intentar([&] { bloqueada = Inicial::TienePagosParciales(ctx.Sistema); });
    Bot->setPuedePresionarBoton(!bloqueada);
}

// The register form receives this screen as its Formulario, whose TxtNroCUIT and TxtNroCUIT_Change
// this class overrides. The DialogoCerrado hook runs after the form closes.
void FrmDedDetalle::Agregar() {
    FrmEmpClieProv alta(ctx, this);
    alta.setMostrarAgregar(true);
    alta.setFormulario(this);
    alta.exec();
    DialogoCerrado();
}

bool FrmDedDetalle::PuedeImportar() {
    if (!ChkSinMovimiento || !ChkSinMovimiento->isChecked()) return true;
    ctx.Mensaje.Simple(textos.sinOperacionesImportar);
    return false;
}

// A month marked without operations takes no new line. Clearing `editado` makes Guardar write a
// new line. Modo(true) runs before Limpiar, so no row change can refill the fields during the
// clear.
void FrmDedDetalle::Nuevo() {
    if (ChkSinMovimiento && ChkSinMovimiento->isChecked()) {
        ctx.Mensaje.Simple(textos.sinOperacionesNuevo);
        return;
    }
    editado.reset();
    Modo(true);
    Limpiar();
    AlNuevo();
    PrimerCampo()->setFocus();
}

// The fields already show the current line from browsing. AlEditar runs before the frames are
// enabled.
void FrmDedDetalle::Editar() {
    const std::optional<long> codigo = CodigoActual();
    if (!codigo) return;
    editado = codigo;
    AlEditar();
    Modo(true);
    PrimerCampo()->setFocus();
}

// `codigo` stays 0 when validation fails, the liquidation question is refused or a step throws;
// the screen then keeps editing. A failed check focuses the widget whose object name it gives.
void FrmDedDetalle::Aceptar() {
    if (!editando) return;
    long codigo = 0;
    Intentar([&] {
        const FallaValidacion falla = Validar();
        if (!falla.Valida()) {
            ctx.Mensaje.Error(falla.mensaje);
            if (!falla.campo.isEmpty())
                if (auto* w = findChild<QWidget*>(falla.campo)) w->setFocus();
            return;
        }
        // Refused: the screen stays in editing with what the user typed, for a new line and for
        // an edited one alike.
        if (!Declaraciones::ConfirmaCambioLiquidada(ctx.Sistema)) return;
        codigo = Guardar();
    });
    if (codigo == 0) return;
    // The reload happens before the saved line is selected by its code, and Disponer reapplies the
    // grid's layout to the new data.
    Intentar([this] { Leer(); });
    IrA(codigo);
    modelo->Disponer(*Grilla);
    Modo(false);
}

// Modo(false) refills the fields from the current line, so whatever was typed is dropped.
void FrmDedDetalle::Cancelar() {
    Modo(false);
    if (Filas() > 0) Grilla->setFocus();
}

// The lazy model is fetched in full, so Filas counts every row and the last one is selected: with
// 3 rows left, row 2.
void FrmDedDetalle::EliminarDato() {
    const std::optional<long> codigo = CodigoActual();
    if (!codigo) return;
    if (!ctx.Mensaje.Acepta(textos.confirmaEliminar)) return;
    Intentar([&] {
        EliminarLinea(*codigo);
        Leer();
    });
    while (modelo->canFetchMore())
        modelo->fetchMore();
    if (Filas() > 0)
        Grilla->setCurrentIndex(modelo->index(Filas() - 1, ModeloLineasDetalle::ColFecha));
    Modo(false);
}

// Modo(false) also moves the bar to the empty-list state when no rows remain.
void FrmDedDetalle::EliminarTodos() {
    if (!ctx.Mensaje.Acepta(textos.confirmaEliminarTodos)) return;
    Intentar([&] {
        EliminarLineas();
        Leer();
    });
    Modo(false);
}

// When tests set vistaPrueba, printing records into it instead of the local preview window.
void FrmDedDetalle::Imprimir(const DocumentoDetalle& doc) {
    VistaImpresion vista(ctx.Mensaje, this);
    ClsPrint print(ctx.Mensaje, vistaPrueba ? *vistaPrueba : vista);
    doc.Imprimir(print, ctx.Zaho.CarpetaPrograma());
}

// The print runs inside Intentar, so a failure in building or printing the papers is reported to
// the user.
void FrmDedDetalle::PapelesDeTrabajo() {
    Intentar([this] {
        VistaImpresion vista(ctx.Mensaje, this);
        ClsPrint print(ctx.Mensaje, vistaPrueba ? *vistaPrueba : vista);
        Papeles().Imprimir(ctx.Sistema, ctx.Zaho, print, ctx.Zaho.CarpetaPrograma());
    });
}

void FrmDedDetalle::Salir() {
    accept();
}

// Escape and the close button come here: an open edit is abandoned, and the typed line discarded,
// before the dialog closes.
void FrmDedDetalle::reject() {
    if (editando) Modo(false);
    QDialog::reject();
}
