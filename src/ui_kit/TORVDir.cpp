/*
 * Shows a folder chooser made of a drive combo, an indented folder list and a path label, all
 * driven by setPath: choosing a drive, activating a list row, the fallback folder view and a newly
 * made folder each end in it. setPath keeps ruta, points the drive combo at the mount that holds
 * it, relists the folders and emits Change. The file manager, the fallback folder view and the
 * name prompt are public function hooks given defaults here, so a caller can replace them; a
 * missing hook makes Examinar warn and CrearCarpeta do nothing.
 */
#include "ui_kit/TORVDir.h"

#include "ui_kit/IconosTORV.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QUrl>
#include <QtDebug>

namespace {
const QString TituloError = QStringLiteral("Error:");
// Each list row keeps its folder's full path under this role; activating a row reads it back.
constexpr int RolRuta = Qt::UserRole;

// The path with its separator at the end, as the messages show a folder.
QString conSeparador(const QString& ruta) {
    const QString r = QDir::toNativeSeparators(ruta);
    // On Windows "C:/datos" gives "C:\datos\", and a path already ending in the separator is kept
    // as it is.
    return r.endsWith(QDir::separator()) ? r : r + QDir::separator();
}
} // namespace

TORVDir::TORVDir(clsMsgBox& mensaje, QWidget* parent) : TORVDir(parent) {
    setMensaje(&mensaje);
}

TORVDir::TORVDir(QWidget* parent) : QGroupBox(QStringLiteral("Destino"), parent) {
    unidades = new QComboBox(this);
    unidades->setObjectName(QStringLiteral("Drive"));
    carpetas = new QListWidget(this);
    carpetas->setObjectName(QStringLiteral("Dir"));
    carpetas->setUniformItemSizes(true);
    etiqueta = new QLabel(this);
    etiqueta->setObjectName(QStringLiteral("lblPath"));
    etiqueta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Six pixels over the font's line height leave room for the sunken frame, so an empty label
    // keeps its height.
    etiqueta->setMinimumHeight(etiqueta->fontMetrics().height() + 6);
    examinar = new QPushButton(QStringLiteral("examinar ..."), this);
    examinar->setObjectName(QStringLiteral("cmdExaminar"));
    crear = new QPushButton(QStringLiteral("&Crear carpeta"), this);
    crear->setObjectName(QStringLiteral("cmdCrear"));

    auto* grilla = new QGridLayout(this);
    grilla->addWidget(unidades, 0, 0, 1, 2);
    grilla->addWidget(carpetas, 1, 0, 1, 2);
    grilla->addWidget(etiqueta, 2, 0, 1, 2);
    grilla->addWidget(examinar, 3, 0);
    grilla->addWidget(crear, 3, 1);
    grilla->setRowStretch(1, 1);

    AbrirExplorador = [](const QString& carpeta) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(carpeta));
    };
    VerCarpeta = [this](const QString& carpeta) {
        QFileDialog vista(this, TituloVista, carpeta);
        vista.setObjectName(QStringLiteral("VistaCarpeta"));
        vista.setOption(QFileDialog::DontUseNativeDialog);
        vista.setFileMode(QFileDialog::Directory);
        vista.setOption(QFileDialog::ShowDirsOnly);
        // Cancelling, or accepting with nothing selected, returns "", which Examinar treats as no
        // choice.
        return vista.exec() == QDialog::Accepted && !vista.selectedFiles().isEmpty()
                   ? vista.selectedFiles().constFirst()
                   : QString();
    };
    PedirTexto = [this](const QString& texto, const QString& titulo) {
        return QInputDialog::getText(this, titulo, texto);
    };

    connect(unidades, qOverload<int>(&QComboBox::activated), this, &TORVDir::ElegirUnidad);
    connect(carpetas, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setPath(item->data(RolRuta).toString()); });
    connect(examinar, &QPushButton::clicked, this, &TORVDir::Examinar);
    connect(crear, &QPushButton::clicked, this, &TORVDir::CrearCarpeta);

    QStringList raices;
    // Only volumes that are valid, ready and whose root is a folder are offered.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && QFileInfo(v.rootPath()).isDir()) raices << v.rootPath();
    CargarUnidades(raices);
    // Starts in the program's working folder.
    setPath(QDir::currentPath());
}

void TORVDir::Avisar(const QString& texto) {
    // Without a message box the warning goes to the Qt debug log instead.
    if (mensaje)
        mensaje->Simple(texto, clsMsgBox::Icono::Advertencia, TituloError);
    else
        qWarning().noquote() << "TORVDir:" << texto;
}

void TORVDir::CargarUnidades(const QStringList& raices) {
    QStringList lista = raices;
    lista.removeDuplicates();
    // Duplicates are removed and the roots sorted before the combo is refilled; each item shows
    // the native path and keeps the raw root as its data, which setPath and ElegirUnidad read.
    std::sort(lista.begin(), lista.end());
    unidades->clear();
    for (const QString& r : std::as_const(lista))
        unidades->addItem(IconosTORV::Unidad(), QDir::toNativeSeparators(r), r);
}

void TORVDir::ElegirUnidad(int indice) {
    const QString raiz = unidades->itemData(indice).toString();
    const QFileInfo info(raiz);
    // An unreadable drive leaves no folder chosen: path, list and label are emptied and Change
    // still fires, so listeners see the empty Path.
    if (raiz.isEmpty() || !info.isDir() || !info.isReadable()) {
        Avisar(QStringLiteral("No se puede leer la unidad seleccionada."));
        ruta.clear();
        carpetas->clear();
        etiqueta->clear();
        emit Change();
        return;
    }
    setPath(raiz);
}

void TORVDir::setPath(const QString& valor) {
    const QFileInfo info(valor);
    // A missing or non-folder path is ignored without a warning, keeping the previous folder.
    if (valor.isEmpty() || !info.isDir()) return;
    ruta = QDir::cleanPath(info.absoluteFilePath());
    // The drive list follows: the mount point that holds the folder.
    int mejor = -1;
    int largo = -1;
    for (int i = 0; i < unidades->count(); ++i) {
        const QString raiz = QDir::cleanPath(unidades->itemData(i).toString());
        const bool contiene =
            ruta == raiz || ruta.startsWith(raiz.endsWith('/') ? raiz : raiz + '/');
        // The longest root that contains the path wins: with roots "/" and "/home", "/home/docs"
        // picks "/home"; the added '/' keeps "/homework" from matching "/home".
        if (contiene && raiz.size() > largo) {
            mejor = i;
            largo = int(raiz.size());
        }
    }
    // When no root holds the path the combo keeps its previous choice.
    if (mejor >= 0) unidades->setCurrentIndex(mejor);
    Listar();
    etiqueta->setText(QDir::toNativeSeparators(ruta));
    emit Change();
}

// The folder's ancestors opened down to it, then its subfolders.
void TORVDir::Listar() {
    carpetas->clear();
    QStringList tramo;
    QDir d(ruta);
    do {
        tramo.prepend(d.absolutePath());
    } while (d.cdUp());
    QListWidgetItem* actual = nullptr;
    for (int nivel = 0; nivel < tramo.size(); ++nivel) {
        // The root row shows its full native path and deeper rows only their name, each indented
        // two spaces per level.
        const QString nombre = nivel == 0 ? QDir::toNativeSeparators(tramo[nivel])
                                          : QFileInfo(tramo[nivel]).fileName();
        auto* item = new QListWidgetItem(IconosTORV::Carpeta(true),
                                         QString(nivel * 2, QLatin1Char(' ')) + nombre, carpetas);
        item->setData(RolRuta, tramo[nivel]);
        actual = item;
    }
    // Subfolders sit one level below the last ancestor, so for "/usr/lib" they get six spaces.
    const QString sangria(tramo.size() * 2, QLatin1Char(' '));
    const QFileInfoList hijas = QDir(ruta).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& h : hijas) {
        auto* item =
            new QListWidgetItem(IconosTORV::Carpeta(false), sangria + h.fileName(), carpetas);
        item->setData(RolRuta, h.absoluteFilePath());
    }
    // The highlighted row is the chosen folder itself, the last ancestor added.
    carpetas->setCurrentItem(actual);
}

void TORVDir::Examinar() {
    if (ruta.isEmpty()) {
        Avisar(QStringLiteral("Imposible examinar la carpeta especificada"));
        return;
    }
    if (AbrirExplorador && AbrirExplorador(ruta)) return;
    // No file manager answered (a desktop without one registered): the program's own folder
    // view takes its place, and the folder chosen there becomes the chosen one.
    if (!VerCarpeta) {
        Avisar(QStringLiteral("Imposible examinar la carpeta especificada"));
        return;
    }
    const QString elegida = VerCarpeta(ruta);
    if (!elegida.isEmpty()) setPath(elegida);
}

void TORVDir::CrearCarpeta() {
    if (!PedirTexto) return;
    const QString nombre = PedirTexto(QStringLiteral("Ingrese el nombre para la carpeta nueva"),
                                      QStringLiteral("Nueva carpeta"))
                               .trimmed();
    if (nombre.isEmpty()) return;
    // One folder inside the current one: no separators, no "." or "..".
    const bool nombreValido = !nombre.contains(QLatin1Char('/')) &&
                              !nombre.contains(QLatin1Char('\\')) && nombre != QLatin1String(".") &&
                              nombre != QLatin1String("..");
    QDir d(ruta);
    // mkdir also fails when the name already exists, so an existing folder is reported rather than
    // entered.
    if (ruta.isEmpty() || !nombreValido || !d.mkdir(nombre)) {
        Avisar(QStringLiteral("Imposible crear la carpeta ") + conSeparador(ruta) + nombre);
        return;
    }
    // The new folder becomes the chosen one, which relists and emits Change.
    setPath(d.filePath(nombre));
}
