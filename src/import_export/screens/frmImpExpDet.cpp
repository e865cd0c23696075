/*
 * Dialog with two uses, chosen in Inicio. In result mode it shows a read-only text from an import
 * or export. Otherwise it edits the field layout of one format: start and end columns, whether an
 * optional field is imported, the decimal separator and the date pattern. Inicio loads the fields
 * into campos, llenar copies them into the grid, and Aceptar reads them back through leerGrilla,
 * validates them and saves them. Grid rows are matched to campos by index, so both must keep the
 * same order.
 */
#include "import_export/screens/frmImpExpDet.h"

#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "import_export/ClsFormatos.h"
#include "shell/Contexto.h"
#include "ui_kit/TORVBot.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// Patterns are shown with 'a' for the year. Inicio and Aceptar swap 'a' and 'y' to match stored
// patterns, e.g. stored "dd/mm/yyyy" shows as "dd/mm/aaaa".
const QStringList frmImpExpDet::PatronesFecha{"dd/mm/aa",    "dd/mm/aaaa",   "mm/dd/aa",
                                              "mm/dd/aaaa",  "dd -mm - aa",  "dd -mm - aaaa",
                                              "mm -dd - aa", "mm -dd - aaaa"};

namespace {
// Desde and Hasta take digits only.
class DelegadoDigitos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, opcion, indice);
        // Only a line-edit editor gets the validator, which accepts zero to five digits, so a cell
        // may also be cleared.
        if (auto* linea = qobject_cast<QLineEdit*>(editor))
            linea->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("\\d{0,5}")), linea));
        return editor;
    }
};

QString nombreTipo(const CampoFormato& c) {
    // Any type other than number, text or date is shown as CUIT.
    switch (c.Tipo) {
    case CampoNumero:
        return QStringLiteral("Número (%1)").arg(c.Longitud);
    case CampoTexto:
        return QStringLiteral("Texto (%1)").arg(c.Longitud);
    case CampoFecha:
        return QStringLiteral("Fecha");
    default:
        return QStringLiteral("CUIT");
    }
}
} // namespace

frmImpExpDet::frmImpExpDet(Contexto& ctx, QWidget* parent) : QDialog(parent), ctx(ctx) {
    setObjectName(QStringLiteral("frmImpExpDet"));
    setProperty("ContextoAyuda", 1);
    setWindowTitle(QStringLiteral("Configuracion de los campos de Importación"));
    Grilla = new QTableWidget(0, 5, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setHorizontalHeaderLabels({QStringLiteral("Concepto"), QStringLiteral("Tipo de dato"),
                                       QStringLiteral("Desde"), QStringLiteral("Hasta"),
                                       QStringLiteral("Importar?")});
    Grilla->horizontalHeader()->setSectionResizeMode(ColConcepto, QHeaderView::Stretch);
    Grilla->verticalHeader()->hide();
    // Each of the two columns gets its own delegate, and each is connected to the Enter handling.
    for (const int columna : {int(ColDesde), int(ColHasta)}) {
        auto* delegado = new DelegadoDigitos(Grilla);
        Grilla->setItemDelegateForColumn(columna, delegado);
        // Enter goes on from Desde to Hasta, and from Hasta to the next row's Desde (or to
        // "Importar?" for an optional field).
        connect(delegado, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                    // Enter closes the editor with SubmitModelCache. The move is deferred so the
                    // editor finishes closing before the current cell changes.
                    if (hint == QAbstractItemDelegate::SubmitModelCache)
                        QTimer::singleShot(0, this, &frmImpExpDet::avanzar);
                });
    }
    TxtResultado = new QPlainTextEdit(this);
    TxtResultado->setObjectName(QStringLiteral("TxtResultado"));
    TxtResultado->setReadOnly(true);

    FraDecimal = new QGroupBox(QStringLiteral("Separador decimal"), this);
    OptComa = new QRadioButton(QStringLiteral("Coma"), FraDecimal);
    OptComa->setObjectName(QStringLiteral("OptComa"));
    OptPunto = new QRadioButton(QStringLiteral("Punto"), FraDecimal);
    OptPunto->setObjectName(QStringLiteral("OptPunto"));
    auto* capaDecimal = new QVBoxLayout(FraDecimal);
    capaDecimal->addWidget(OptComa);
    capaDecimal->addWidget(OptPunto);
    FraFechas = new QGroupBox(QStringLiteral("Formato Fechas"), this);
    auto* capaFechas = new QGridLayout(FraFechas);
    for (int i = 0; i < PatronesFecha.size(); ++i) {
        auto* o = new QRadioButton(PatronesFecha.at(i), FraFechas);
        o->setObjectName(QStringLiteral("OptFecha%1").arg(i));
        OptFechas << o;
        // Four patterns per column: indexes 0 to 3 go in the first column and 4 to 7 in the
        // second.
        capaFechas->addWidget(o, i % 4, i / 4);
    }

    Bot = new TORVBot(this);
    Bot->setBot_Aceptar(true);
    Bot->setBot_Cancelar(true);
    Bot->setBot_Salir(true);
    connect(Bot, &TORVBot::BotonAceptar, this, [this] { Aceptar(); });
    connect(Bot, &TORVBot::BotonCancelar, this, &frmImpExpDet::Cancelar);
    connect(Bot, &TORVBot::BotonSalir, this, &frmImpExpDet::Cancelar);

    auto* opciones = new QHBoxLayout;
    opciones->addWidget(FraDecimal);
    opciones->addWidget(FraFechas, 1);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Grilla, 1);
    izquierda->addWidget(TxtResultado, 1);
    izquierda->addLayout(opciones);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(izquierda, 1);
    principal->addWidget(Bot);
    // Typing Desde proposes Hasta from the field's length.
    connect(Grilla, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // For an optional field, the check state is mirrored into the text "Si"/"No" that
        // leerGrilla reads. The comparison stops the recursion, since setText fires itemChanged
        // again.
        if (item->column() == ColImportar && campos.value(item->row()).Opcional) {
            const bool si = item->checkState() == Qt::Checked;
            if (item->text() != (si ? QStringLiteral("Si") : QStringLiteral("No")))
                item->setText(si ? QStringLiteral("Si") : QStringLiteral("No"));
            return;
        }
        // Only the Desde cell of a field row proposes Hasta.
        if (item->column() != ColDesde || item->row() >= campos.size()) return;
        bool ok = false;
        const int desde = item->text().toInt(&ok);
        QTableWidgetItem* hasta = Grilla->item(item->row(), ColHasta);
        // Desde 10 with length 5 gives Hasta 14, replacing any Hasta typed before. A zero or
        // non-numeric Desde leaves Hasta unchanged.
        if (ok && desde > 0 && hasta)
            hasta->setText(QString::number(desde + campos.at(item->row()).Longitud - 1));
    });
    resize(760, 480);
}

// The record type argument is not used.
void frmImpExpDet::Inicio(bool ventanaResultados, long id, long, const QString& caption,
                          const QString& informacion) {
    setWindowTitle(caption);
    idFmt = id;
    const bool resultados = ventanaResultados;
    TxtResultado->setVisible(resultados);
    Grilla->setVisible(!resultados);
    FraDecimal->setVisible(!resultados);
    FraFechas->setVisible(!resultados);
    if (resultados) {
        TxtResultado->setPlainText(informacion);
        editable = false;
        // In result mode only Salir remains, and the grid and options are hidden.
        Bot->setEstado(1);
        Bot->HacerOperacion(TORVBot::Mostrar, TORVBot::Aceptar, false);
        Bot->HacerOperacion(TORVBot::Mostrar, TORVBot::Cancelar, false);
        return;
    }
    ClsFormatos formatos(ctx.Base);
    std::optional<FormatoImpExp> formato;
    // On a database error the message is shown, formato stays empty, and the grid is filled from
    // whatever campos holds, without editing.
    try {
        formato = formatos.Cargar(idFmt);
        campos = formatos.CamposEditor(idFmt);
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(e.Descripcion());
    }
    // Only a loaded, modifiable format can be edited.
    editable = formato && formato->Modificable;
    llenar();
    if (formato) {
        (formato->SimbDecimal == QLatin1String(".") ? OptPunto : OptComa)->setChecked(true);
        QString patron = formato->FmtFechas;
        // The stored 'y' is turned into 'a' to match the button texts; a pattern with no match
        // leaves no button checked.
        patron.replace(QLatin1Char('y'), QLatin1Char('a'));
        for (QRadioButton* o : OptFechas)
            if (o->text() == patron) o->setChecked(true);
    }
    FraDecimal->setEnabled(editable);
    FraFechas->setEnabled(editable);
    Bot->setEstado(editable ? 2 : 1);
    Bot->HacerOperacion(TORVBot::Mostrar, TORVBot::Aceptar, editable);
    Grilla->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                                     : QAbstractItemView::NoEditTriggers);
}

void frmImpExpDet::llenar() {
    // Blocking signals keeps the Hasta proposal and the Si/No mirroring from running on the loaded
    // values.
    const QSignalBlocker bloqueo(Grilla);
    Grilla->setRowCount(campos.size());
    for (int i = 0; i < campos.size(); ++i) {
        const CampoFormato& c = campos.at(i);
        auto fija = [](const QString& texto) {
            auto* item = new QTableWidgetItem(texto);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        Grilla->setItem(i, ColConcepto, fija(c.Concepto));
        Grilla->setItem(i, ColTipo, fija(nombreTipo(c)));
        Grilla->setItem(i, ColDesde,
                        new QTableWidgetItem(c.Desde > 0 ? QString::number(c.Desde) : QString()));
        Grilla->setItem(i, ColHasta,
                        new QTableWidgetItem(c.Hasta > 0 ? QString::number(c.Hasta) : QString()));
        auto* importar =
            new QTableWidgetItem(c.Importar ? QStringLiteral("Si") : QStringLiteral("No"));
        if (!c.Opcional) {
            // A mandatory field is always imported.
            importar->setFlags(importar->flags() & ~Qt::ItemIsEditable);
        } else {
            // An optional field's cell is a checkbox rather than editable text; its state sets the
            // text through itemChanged.
            importar->setFlags((importar->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            importar->setCheckState(c.Importar ? Qt::Checked : Qt::Unchecked);
        }
        Grilla->setItem(i, ColImportar, importar);
    }
}

void frmImpExpDet::avanzar() {
    // Desde moves to Hasta. Hasta of an optional field moves to Importar?. Otherwise the cursor
    // goes to the next row's Desde, and on the last row it stays put.
    const int fila = Grilla->currentRow(), columna = Grilla->currentColumn();
    if (fila < 0 || fila >= campos.size()) return;
    if (columna == ColDesde) {
        Grilla->setCurrentCell(fila, ColHasta);
    } else if (columna == ColHasta && campos.at(fila).Opcional) {
        Grilla->setCurrentCell(fila, ColImportar);
        return;
    } else if (fila + 1 < campos.size()) {
        Grilla->setCurrentCell(fila + 1, ColDesde);
    }
    // Moving the current cell opens its editor (the grid edits on every trigger).
}

QList<CampoFormato> frmImpExpDet::leerGrilla() const {
    // Starting from campos keeps each field's fixed attributes; only Desde, Hasta and Importar are
    // replaced.
    QList<CampoFormato> lista = campos;
    for (int i = 0; i < lista.size(); ++i) {
        auto numero = [&](int columna) {
            bool ok = false;
            const int n = Grilla->item(i, columna)->text().trimmed().toInt(&ok);
            // An empty or non-numeric cell becomes -1.
            return ok ? n : -1;
        };
        lista[i].Desde = numero(ColDesde);
        lista[i].Hasta = numero(ColHasta);
        // A mandatory field counts as imported whatever its cell says.
        lista[i].Importar =
            !lista[i].Opcional || Grilla->item(i, ColImportar)->text() == QLatin1String("Si");
    }
    return lista;
}

bool frmImpExpDet::Aceptar() {
    if (!editable) return false;
    const QList<CampoFormato> lista = leerGrilla();
    int fila = -1, columna = 0;
    // On an error, ValidarCampos also gives back a row and a column code for placing the cursor.
    const QString error = ClsFormatos::ValidarCampos(lista, &fila, &columna);
    if (!error.isEmpty()) {
        ctx.Mensaje.Simple(error, clsMsgBox::Icono::Advertencia, QStringLiteral("Error:"));
        if (fila >= 0) {
            // Column code 0 points at Desde, and any other code at Hasta.
            Grilla->setCurrentCell(fila, columna == 0 ? ColDesde : ColHasta);
            Grilla->setFocus();
        }
        return false;
    }
    // This pattern is used when no date button is checked.
    QString patron = QStringLiteral("dd/mm/yyyy");
    for (QRadioButton* o : OptFechas)
        if (o->isChecked()) patron = o->text().replace(QLatin1Char('a'), QLatin1Char('y'));
    try {
        const QString mensaje = ClsFormatos(ctx.Base).GuardarCampos(
            idFmt, lista, OptPunto->isChecked() ? QStringLiteral(".") : QStringLiteral(","),
            patron);
        if (!mensaje.isEmpty()) {
            ctx.Mensaje.Simple(mensaje, clsMsgBox::Icono::Advertencia, QStringLiteral("Error:"));
            return false;
        }
    } catch (const ErrorBase& e) {
        ctx.Mensaje.Simple(QStringLiteral("Error: ") + e.Descripcion(), clsMsgBox::Icono::Stop,
                           QStringLiteral("Atencion:"));
        return false;
    }
    // The dialog closes only after the save succeeds.
    accept();
    return true;
}

void frmImpExpDet::Cancelar() {
    reject();
}

// Returns the result text shown in result mode.
QString frmImpExpDet::Informacion() const {
    return TxtResultado->toPlainText();
}
