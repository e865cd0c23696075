/*
 * Screen that lists the formats of one import type and imports or exports a file with the chosen
 * one. Inicio sets the mode and the record drop-down, then calls cargarLista, which refills the
 * list from ClsFormatos and returns to list mode. Nuevo and Editar switch to edit mode; Aceptar
 * saves and reloads. Importar and Exportar ask for the file kind and the file through replaceable
 * functions, load the format and run the process, while progreso keeps the window painted. The
 * flags editando, nuevo, corriendo and detener are shared by these handlers; Cancelar and reject
 * only set detener while a run is on.
 */
#include "import_export/screens/frmImpExp.h"

#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "import_export/ClsFormatos.h"
#include "import_export/ProcesoExportacion.h"
#include "import_export/ProcesoImportacion.h"
#include "import_export/clsImport.h"
#include "import_export/screens/FrmImpExpOpciones.h"
#include "import_export/screens/frmImpExpDet.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Used by both the open and the save dialogs.
const QString FiltroArchivos = QStringLiteral("Texto (*.txt);;Todos los archivos (*)");
const QString TituloError = QStringLiteral("Error:");
// The buttons that must wait while a file is read or written.
const QList<int> BotonesOcupados{TORVBot::Nuevo,          TORVBot::Editar,   TORVBot::EliminarDato,
                                 TORVBot::BuscarEditando, TORVBot::Importar, TORVBot::Exportar,
                                 TORVBot::Salir};
} // namespace

frmImpExp::frmImpExp(Contexto& ctx, clsImport& objPasar, QWidget* parent)
    : QDialog(parent), ctx(ctx), objPasar(objPasar) {
    setObjectName(QStringLiteral("frmImpExp"));
    setProperty("ContextoAyuda", 1);
    CboRegistros = new QComboBox(this);
    CboRegistros->setObjectName(QStringLiteral("CboRegistros"));
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setColumnCount(2);
    Lista->setHeaderLabels({QString(), QStringLiteral("Formato")});
    Lista->setRootIsDecorated(false);
    // The first column is a narrow, empty column; the format name is shown in column 1.
    Lista->header()->resizeSection(0, 10);
    TxtFormato = new QLineEdit(this);
    TxtFormato->setObjectName(QStringLiteral("TxtFormato"));
    TxtFormato->setMaxLength(40);
    Progreso = new QProgressBar(this);
    Progreso->setObjectName(QStringLiteral("Progreso"));
    Progreso->setRange(0, 100);
    LblEstado = new QLabel(QStringLiteral("Progreso de la Importación - Exportación"), this);
    LblEstado->setObjectName(QStringLiteral("LblEstado"));
    // The progress widgets are shown only while a file is being read or written.
    Progreso->hide();
    LblEstado->hide();

    Bot = new TORVBot(this);
    Bot->setBot_Nuevo(true);
    Bot->setBot_Editar(true);
    Bot->setBot_EliminarDato(true);
    Bot->setBot_BuscarEditando(true);
    Bot->setBot_Salir(true);
    connect(Bot, &TORVBot::BotonNuevo, this, &frmImpExp::Nuevo);
    connect(Bot, &TORVBot::BotonEditar, this, &frmImpExp::Editar);
    connect(Bot, &TORVBot::BotonAceptar, this, [this] { Aceptar(); });
    connect(Bot, &TORVBot::BotonCancelar, this, &frmImpExp::Cancelar);
    connect(Bot, &TORVBot::BotonEliminarDato, this, &frmImpExp::Eliminar);
    connect(Bot, &TORVBot::BotonBuscarEditando, this, &frmImpExp::Consultar);
    connect(Bot, &TORVBot::BotonImportar, this, &frmImpExp::Importar);
    connect(Bot, &TORVBot::BotonExportar, this, &frmImpExp::Exportar);
    // Salir goes through the overridden reject, so during a run it only asks the run to stop.
    connect(Bot, &TORVBot::BotonSalir, this, &frmImpExp::reject);
    // While editing, a change of current item must not overwrite the name being typed.
    connect(Lista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* actual) {
        if (!editando) TxtFormato->setText(actual ? actual->text(1) : QString());
    });

    auto* nombre = new QFormLayout;
    nombre->addRow(QStringLiteral("Formato:"), TxtFormato);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(CboRegistros);
    izquierda->addWidget(Lista, 1);
    izquierda->addLayout(nombre);
    izquierda->addWidget(LblEstado);
    izquierda->addWidget(Progreso);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(Bot);
    resize(560, 380);

    // By default these open the real dialogs and the result window, with this screen as parent.
    PreguntarOpciones = [this] { return FrmImpExpOpciones::Preguntar(this); };
    ElegirArchivoImportar = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), FiltroArchivos);
    };
    ElegirArchivoExportar = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QString(), FiltroArchivos);
    };
    MostrarResultado = [this](const QString& titulo, const QString& texto) {
        frmImpExpDet ventana(this->ctx, this);
        ventana.Inicio(true, 0, 0, titulo, texto);
        ventana.exec();
    };
}

void frmImpExp::Inicio(long modo, const QList<long>& codRegsPerm) {
    setWindowTitle(QStringLiteral("Formatos de Importación / Exportación - ") +
                   (modo == 1   ? QStringLiteral("Importación")
                    : modo == 2 ? QStringLiteral("Exportación")
                                : QStringLiteral("Importación-Exportación")));
    Bot->setBot_Importar(modo == 1 || modo == 3);
    Bot->setBot_Exportar(modo == 2 || modo == 3);
    // A failed migration is reported but does not stop the screen from opening.
    try {
        ClsFormatos(ctx.Base).MigrarDesdeCatalogo();
    } catch (const ErrorBase& e) {
        // The formats still work from where they are; the move is tried again next time.
        ctx.Mensaje.Simple(e.Descripcion());
    }
    try {
        QStringList marcas;
        QVariantList tipos;
        // Each record type gets its own placeholder so the values are bound, e.g. {1, 2} gives "in
        // (?,?)".
        for (const long t : codRegsPerm) {
            marcas << QStringLiteral("?");
            tipos << qlonglong(t);
        }
        // With no types, no query runs and the drop-down stays empty.
        if (!tipos.isEmpty()) {
            QSqlQuery q = Consultas::Ejecutar(
                ctx.Base,
                QStringLiteral("select IDReg, Nombre from Importacion_Registros where IDReg in "
                               "(%1) order by IDReg")
                    .arg(marcas.join(',')),
                tipos);
            while (q.next())
                CboRegistros->addItem(q.value(1).toString(), q.value(0));
        }
        // Selects the first requested type. If it is not found, findData gives -1 and qMax turns
        // that into the first entry.
        const int elegido = CboRegistros->findData(qlonglong(codRegsPerm.value(0)));
        CboRegistros->setCurrentIndex(qMax(0, elegido));
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
    cargarLista();
}

// Rebuilds the list from the database. On a read error the message is shown and the list stays
// empty.
void frmImpExp::cargarLista(long seleccionar) {
    Lista->clear();
    try {
        formatos = ClsFormatos(ctx.Base).Listar(objPasar.TipoImportacion);
    } catch (const ErrorBase& e) {
        formatos.clear();
        ctx.Mensaje.Simple(e.Descripcion());
    }
    QTreeWidgetItem* elegido = nullptr;
    for (const FormatoImpExp& f : formatos) {
        auto* item = new QTreeWidgetItem(Lista, {QString(), f.Nombre});
        // The key is the id plus a trailing 'A', which DarCod strips again: id 12 is stored as
        // "12A".
        item->setData(0, Qt::UserRole, QString::number(f.IdFmt) + QLatin1Char('A'));
        // The first item is chosen unless a later one has the id asked for. For ids 3, 7, 9 and
        // seleccionar 7, the choice moves from 3 to 7 and stays there.
        if (!elegido || f.IdFmt == seleccionar) elegido = item;
    }
    if (elegido) Lista->setCurrentItem(elegido);
    // Ending in list mode also copies the current item's name into the text box.
    modoEdicion(false);
}

long frmImpExp::FormatoSeleccionado() const {
    const QTreeWidgetItem* item = Lista->currentItem();
    // Gives 0 when nothing is selected; every caller treats 0 as "no format".
    return item ? clsImport::DarCod(item->data(0, Qt::UserRole).toString()).toLong() : 0;
}

int frmImpExp::Formatos() const {
    return Lista->topLevelItemCount();
}

void frmImpExp::modoEdicion(bool editar) {
    editando = editar;
    Lista->setEnabled(!editar);
    TxtFormato->setEnabled(editar);
    // Toolbar state is 2 while editing; otherwise it is 0 when the list has formats and 1 when it
    // is empty.
    Bot->setEstado(editar ? 2 : (Formatos() > 0 ? 0 : 1));
    if (!editar)
        TxtFormato->setText(Lista->currentItem() ? Lista->currentItem()->text(1) : QString());
}

void frmImpExp::Nuevo() {
    // nuevo makes Aceptar save with id 0, i.e. as a new format.
    nuevo = true;
    modoEdicion(true);
    TxtFormato->clear();
    TxtFormato->setFocus();
}

void frmImpExp::Editar() {
    const long id = FormatoSeleccionado();
    // A format that is not modifiable is refused with a message before edit mode is entered.
    for (const FormatoImpExp& f : formatos)
        if (f.IdFmt == id && !f.Modificable) {
            ctx.Mensaje.Simple(ClsFormatos::MsgNoModificable, clsMsgBox::Icono::Advertencia,
                               TituloError);
            return;
        }
    if (id == 0) return;
    nuevo = false;
    modoEdicion(true);
    TxtFormato->setFocus();
}

bool frmImpExp::Aceptar() {
    // Does nothing outside edit mode. It returns false on every refusal, so the screen stays in
    // edit mode.
    if (!editando) return false;
    long id = nuevo ? 0 : FormatoSeleccionado();
    QString mensaje;
    try {
        mensaje =
            ClsFormatos(ctx.Base).GuardarFormato(objPasar.TipoImportacion, TxtFormato->text(), id);
    } catch (const ErrorBase& e) {
        mensaje = e.Descripcion();
    }
    // A non-empty message means the save was refused. The screen stays in edit mode with focus
    // back in the name.
    if (!mensaje.isEmpty()) {
        ctx.Mensaje.Simple(mensaje, clsMsgBox::Icono::Advertencia, TituloError);
        TxtFormato->setFocus();
        return false;
    }
    // editando is cleared before reloading: clearing and reselecting the list fires
    // currentItemChanged, which only updates the name when not editing.
    editando = false;
    cargarLista(id);
    return true;
}

void frmImpExp::Cancelar() {
    // During a run, Cancelar only raises detener; the next progreso call returns false and the run
    // stops.
    if (corriendo) {
        detener = true;
        return;
    }
    modoEdicion(false);
}

void frmImpExp::Eliminar() {
    const long id = FormatoSeleccionado();
    if (id == 0) return;
    for (const FormatoImpExp& f : formatos)
        if (f.IdFmt == id && !f.Modificable) {
            ctx.Mensaje.Simple(ClsFormatos::MsgNoEliminable, clsMsgBox::Icono::Advertencia,
                               TituloError);
            return;
        }
    if (ctx.Mensaje.Mostrar(
            QStringLiteral("¿Confirma la eliminación del Formato de Importación seleccionado?"),
            QStringLiteral("Advertencia."), clsMsgBox::Icono::Pregunta, clsMsgBox::Botones::SiNo,
            2) != clsMsgBox::Si)
        return;
    // Both a refusal message and a database error are shown, and the list is reloaded in either
    // case.
    try {
        const QString mensaje = ClsFormatos(ctx.Base).Eliminar(id);
        if (!mensaje.isEmpty())
            ctx.Mensaje.Simple(mensaje, clsMsgBox::Icono::Advertencia, TituloError);
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
    cargarLista();
}

void frmImpExp::Consultar() {
    const long id = FormatoSeleccionado();
    if (id == 0) return;
    frmImpExpDet ventana(ctx, this);
    // Opens the field layout of the selected format. The record type chosen in the drop-down is
    // passed along, and the format name goes into the title.
    ventana.Inicio(false, id, CboRegistros->currentData().toLongLong(),
                   QStringLiteral("Configuración de ") + Lista->currentItem()->text(1));
    ventana.exec();
}

// Called by the import and export runs, and returns false once a stop has been asked for. Example:
// 250 of 1000 bytes sets 25%, clamped to 0..100. A total of 0 leaves the bar alone, and a line of
// -1 leaves the title alone.
bool frmImpExp::progreso(qint64 leidos, qint64 total, long linea) {
    // The window repaints a few times a second, not at every call: the work is not slowed by
    // painting, and Cancel is still seen at once.
    if (repintado.isValid() && repintado.elapsed() < 100) return !detener;
    repintado.start();
    if (total > 0) Progreso->setValue(int(qBound(qint64(0), leidos * 100 / total, qint64(100))));
    if (linea >= 0) setWindowTitle(QStringLiteral("Importando el registro nro : %1").arg(linea));
    // Processing events lets clicks on Cancelar or the close button reach the handlers that set
    // detener.
    QApplication::processEvents();
    return !detener;
}

void frmImpExp::Importar() {
    const long id = FormatoSeleccionado();
    if (id == 0) return;
    OpcionesImp = PreguntarOpciones();
    if (OpcionesImp == FrmImpExpOpciones::Cancelado) return;
    const QString archivo = ElegirArchivoImportar();
    // An empty name means the dialog was dismissed; a path that is not an existing file also ends
    // the import.
    if (archivo.isEmpty() || !QFileInfo(archivo).isFile()) return;
    std::optional<FormatoImpExp> formato;
    try {
        formato = ClsFormatos(ctx.Base).Cargar(id);
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
        return;
    }
    // A format that does not load ends the import without a message.
    if (!formato) return;

    // The title is saved because progreso replaces it with line numbers during the run.
    const QString titulo = windowTitle();
    corriendo = true;
    detener = false;
    // Invalidating the timer makes the first progress call paint at once.
    repintado.invalidate();
    for (const int b : BotonesOcupados)
        Bot->HacerOperacion(TORVBot::Habilitar, b, false);
    // Cancelar stays at hand to stop the run.
    Bot->setEstado(2);
    // Aceptar is hidden so that only Cancelar can act during the run.
    Bot->HacerOperacion(TORVBot::Mostrar, TORVBot::Aceptar, false);
    Progreso->setValue(0);
    Progreso->show();
    LblEstado->show();
    ProcesoImportacion proceso(objPasar, ctx.Mensaje);
    proceso.Progreso = [this](qint64 leidos, qint64 total, long linea) {
        return progreso(leidos, total, linea);
    };
    const ResultadoImportacion r =
        proceso.Importar(*formato, OpcionesImp == FrmImpExpOpciones::Delimitado, archivo);
    // After the run, the buttons and list mode come back whatever the result.
    corriendo = false;
    Progreso->hide();
    LblEstado->hide();
    for (const int b : BotonesOcupados)
        Bot->HacerOperacion(TORVBot::Habilitar, b, true);
    modoEdicion(false);
    setWindowTitle(titulo);
    // cambios stays true once any import in this window has kept rows.
    cambios = cambios || r.Exito;

    // An error is shown alone, and no other result message follows.
    if (!r.Error.isEmpty()) {
        ctx.Mensaje.Simple(r.Error, clsMsgBox::Icono::Stop, TituloError);
        return;
    }
    // A clean success gets its own box, and a non-empty result text is still shown after it.
    if (r.Exito && r.Rechazadas == 0)
        ctx.Mensaje.Simple(QStringLiteral("Importación finalizada correctamente."),
                           clsMsgBox::Icono::Informacion, QStringLiteral("Información"));
    // With no result text, a failed run is reported as cancelled by the user.
    if (!r.Texto.isEmpty())
        MostrarResultado(QStringLiteral("Información de Importación:"), r.Texto);
    else
        ctx.Mensaje.Simple(r.Exito
                               ? QStringLiteral("Todos los registros se importaron correctamente.")
                               : QStringLiteral("La importación ha sido cancelada por el usuario."),
                           clsMsgBox::Icono::Informacion, QStringLiteral("Información:"));
}

void frmImpExp::Exportar() {
    const long id = FormatoSeleccionado();
    if (id == 0) return;
    OpcionesImp = PreguntarOpciones();
    if (OpcionesImp == FrmImpExpOpciones::Cancelado) return;
    const QString archivo = ElegirArchivoExportar();
    if (archivo.isEmpty()) return;
    std::optional<FormatoImpExp> formato;
    try {
        formato = ClsFormatos(ctx.Base).Cargar(id);
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
        return;
    }
    if (!formato) return;
    corriendo = true;
    detener = false;
    repintado.invalidate();
    for (const int b : BotonesOcupados)
        Bot->HacerOperacion(TORVBot::Habilitar, b, false);
    // Cancelar stays at hand to stop the run.
    Bot->setEstado(2);
    Bot->HacerOperacion(TORVBot::Mostrar, TORVBot::Aceptar, false);
    // A 0..0 range makes the bar a busy indicator, because the export reports no totals; the range
    // is restored to 0..100 afterwards.
    Progreso->setRange(0, 0);
    Progreso->show();
    LblEstado->show();
    ProcesoExportacion proceso(objPasar);
    // The export's count is ignored: with total 0 and line -1, progreso only repaints and checks
    // for a stop.
    proceso.Progreso = [this](long) { return progreso(0, 0, -1); };
    const ResultadoExportacion r =
        proceso.Exportar(*formato, OpcionesImp == FrmImpExpOpciones::Delimitado, archivo);
    corriendo = false;
    Progreso->hide();
    Progreso->setRange(0, 100);
    LblEstado->hide();
    for (const int b : BotonesOcupados)
        Bot->HacerOperacion(TORVBot::Habilitar, b, true);
    modoEdicion(false);

    // Results are checked in order: error, then cancellation, then success, and otherwise the
    // result text in the result window.
    if (!r.Error.isEmpty()) {
        ctx.Mensaje.Simple(r.Error, clsMsgBox::Icono::Advertencia, TituloError);
    } else if (r.Cancelada) {
        ctx.Mensaje.Simple(QStringLiteral("Exportación ha sido cancelada por el usuario."),
                           clsMsgBox::Icono::Informacion, QStringLiteral("Atención:"));
    } else if (r.Exito) {
        ctx.Mensaje.Simple(QStringLiteral("Exportación exitosa."), clsMsgBox::Icono::Informacion,
                           QStringLiteral("Atención:"));
    } else {
        MostrarResultado(QStringLiteral("Información de Exportación:"), r.Texto);
    }
}

void frmImpExp::reject() {
    // Closing while a file is read or written asks that run to stop first.
    if (corriendo) {
        detener = true;
        return;
    }
    QDialog::reject();
}
