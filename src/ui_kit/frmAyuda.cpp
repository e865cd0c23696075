/*
 * Implements a single help window shared by the whole program and an application-wide F1 filter
 * that opens it at the context of the pressed widget. The window lives behind a guarded static
 * pointer that clears when the window deletes itself on close. Every call to Mostrar re-parents it
 * under the running modal dialog, if any, before loading the context's page. The page is read from
 * the help folder, or a notice is shown when the file is missing.
 */
#include "ui_kit/frmAyuda.h"

#include "ui_kit/ContextosAyuda.h"
#include "ui_kit/a_c_graph.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Becomes null by itself once the window is deleted on closing, so the next request builds a new
// one.
QPointer<frmAyuda>& Unica() {
    static QPointer<frmAyuda> ventana;
    return ventana;
}

// Empty means the default folder beside the executable.
QString& CarpetaFijada() {
    static QString carpeta;
    return carpeta;
}

bool EsDescendiente(const QWidget* w, const QWidget* raiz) {
    for (; w; w = w->parentWidget())
        if (w == raiz) return true;
    return false;
}

// Catches F1 anywhere in the application and answers it for the widgets under its root.
class FiltroF1 : public QObject {
public:
    // Made a child of the root, so the filter is destroyed along with it and stops filtering then.
    explicit FiltroF1(QWidget* raiz) : QObject(raiz), raiz(raiz) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* tecla = static_cast<QKeyEvent*>(e);
        // Only a bare F1 is handled; Shift+F1 and the like pass on.
        if (tecla->key() != Qt::Key_F1 || tecla->modifiers() != Qt::NoModifier) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !EsDescendiente(w, raiz)) return false;
        frmAyuda::Mostrar(frmAyuda::ContextoDe(w));
        // Consumed, so the widget itself never sees the key.
        return true;
    }

private:
    QWidget* raiz;
};
} // namespace

// Qt::Window makes it a framed top-level window, not a dialog tied to a parent.
frmAyuda::frmAyuda(QWidget* parent) : QDialog(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de Kestal"));
    setWindowIcon(a_c_graph::IconoKestal());
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    TxtAyuda = new QTextBrowser;
    TxtAyuda->setObjectName(QStringLiteral("TxtAyuda"));
    TxtAyuda->setOpenExternalLinks(false);
    CmdContenido = new QPushButton(QStringLiteral("&Contenido"));
    CmdContenido->setObjectName(QStringLiteral("CmdContenido"));
    CmdAtras = new QPushButton(QStringLiteral("&Atrás"));
    CmdAtras->setObjectName(QStringLiteral("CmdAtras"));
    CmdAtras->setEnabled(false);
    CmdAdelante = new QPushButton(QStringLiteral("A&delante"));
    CmdAdelante->setObjectName(QStringLiteral("CmdAdelante"));
    CmdAdelante->setEnabled(false);
    // Keeps Enter from pressing the focused navigation button.
    for (QPushButton* b : {CmdContenido, CmdAtras, CmdAdelante})
        b->setAutoDefault(false);

    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdContenido);
    botones->addWidget(CmdAtras);
    botones->addWidget(CmdAdelante);
    botones->addStretch(1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(botones);
    todo->addWidget(TxtAyuda, 1);
    resize(720, 560);

    connect(CmdContenido, &QPushButton::clicked, this,
            [this] { IrAContexto(ContextosAyuda::Contenido); });
    connect(CmdAtras, &QPushButton::clicked, TxtAyuda, &QTextBrowser::backward);
    connect(CmdAdelante, &QPushButton::clicked, TxtAyuda, &QTextBrowser::forward);
    connect(TxtAyuda, &QTextBrowser::backwardAvailable, CmdAtras, &QPushButton::setEnabled);
    connect(TxtAyuda, &QTextBrowser::forwardAvailable, CmdAdelante, &QPushButton::setEnabled);
}

frmAyuda* frmAyuda::Mostrar(int contexto) {
    QPointer<frmAyuda>& ventana = Unica();
    // Created without a parent; Colocar below decides where it belongs.
    if (!ventana) ventana = new frmAyuda;
    ventana->Colocar();
    ventana->IrAContexto(contexto);
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    return ventana;
}

void frmAyuda::Colocar() {
    // While a modal screen runs only it and its own windows take input, so the help window
    // goes under it, and comes back out when it finishes.
    QWidget* modal = QApplication::activeModalWidget();
    // The dialog that just finished is hidden but may still be reported as modal, so it does not
    // count.
    if (modal == this || (modal && !modal->isVisible())) modal = nullptr;
    if (parentWidget() == modal) return;
    const bool visible = isVisible();
    const QRect lugar = geometry();
    // setParent hides the widget, so the earlier geometry and visibility are restored after it.
    setParent(modal, Qt::Window);
    if (visible) {
        setGeometry(lugar);
        show();
    }
    if (auto* dialogo = qobject_cast<QDialog*>(modal))
        connect(dialogo, &QDialog::finished, this, &frmAyuda::Colocar, Qt::UniqueConnection);
}

frmAyuda* frmAyuda::Actual() {
    return Unica();
}

QString frmAyuda::Carpeta() {
    const QString& fijada = CarpetaFijada();
    return fijada.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/help")
                            : fijada;
}

void frmAyuda::FijarCarpeta(const QString& carpeta) {
    CarpetaFijada() = carpeta;
}

int frmAyuda::ContextoDe(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(Propiedad);
        bool ok = false;
        const int contexto = v.toInt(&ok);
        // A property that is unset or does not read as a number is skipped, and the search goes on
        // to the parent.
        if (v.isValid() && ok) return contexto;
    }
    return ContextosAyuda::Contenido;
}

void frmAyuda::InstalarF1(QWidget* raiz) {
    // Installed on the whole application, because dialogs are separate windows and would not pass
    // their keys through the root. EsDescendiente limits the filter to the root's widgets.
    if (raiz) qApp->installEventFilter(new FiltroF1(raiz));
}

void frmAyuda::IrAContexto(int nuevo) {
    contexto = nuevo;
    const QString pagina = ContextosAyuda::Pagina(nuevo);
    const QFileInfo archivo(QDir(Carpeta()).filePath(pagina));
    if (archivo.isFile()) {
        TxtAyuda->setSource(QUrl::fromLocalFile(archivo.absoluteFilePath()));
    } else {
        // The source is cleared first, so Pagina() reports no page while the notice is shown.
        TxtAyuda->setSource(QUrl());
        // The page name and folder are escaped, so they are shown as text, never as markup.
        TxtAyuda->setHtml(QStringLiteral("<h2>Ayuda no disponible</h2><p>No se encontró la "
                                         "página de ayuda <b>%1</b> en la carpeta %2.</p>")
                              .arg(pagina.toHtmlEscaped(), Carpeta().toHtmlEscaped()));
    }
}

QUrl frmAyuda::Pagina() const {
    return TxtAyuda->source();
}
