#include "ui_kit/TORVCbo.h"

#include "db/Consultas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QVBoxLayout>

TORVCbo::TORVCbo(QWidget* parent) : QWidget(parent) {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(1, 1, 1, 1);
    cbo = new QComboBox(this);
    cbo->setObjectName(QStringLiteral("CboDatos"));
    cbo->setEditable(false); // the text can only be chosen from the list
    // A long list (hundreds of dependencies) opens a scrolling popup of a few rows, not one as
    // tall as the screen: the styles that place the popup over the field ignore the row limit
    // unless told otherwise.
    cbo->setMaxVisibleItems(FilasVisibles);
    cbo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    capa->addWidget(cbo);
    setFocusProxy(cbo);
    // A label's underlined letter only moves the focus to a buddy that takes focus itself.
    setFocusPolicy(cbo->focusPolicy());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(cbo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        emit Click();
        emit Change();
    });
}

void TORVCbo::AgregarItem(const QString& codigo, const QString& texto) {
    // Filling a list chooses nothing: the first entry added is not taken as the user's choice
    // (a screen's "nothing selected" check must still see nothing), and no Click is raised.
    const int elegida = cbo->currentIndex();
    {
        const QSignalBlocker silencio(cbo);
        cbo->addItem(texto);
        if (cbo->currentIndex() != elegida) cbo->setCurrentIndex(elegida);
    }
    ++cantidad;
    if (codigos.size() < cantidad) codigos.resize(cantidad);
    codigos[cantidad - 1] = codigo;
}

void TORVCbo::CargarRs(const QSqlDatabase& db, const QString& sql, const QString& campoCodigo,
                       const QString& campoTexto, const QVariantList& valores) {
    Limpiar();
    QSqlQuery q = Consultas::Ejecutar(db, sql, valores);
    const int iCodigo = q.record().indexOf(campoCodigo);
    const int iTexto = q.record().indexOf(campoTexto);
    while (q.next()) {
        const QVariant c = iCodigo >= 0 ? q.value(iCodigo) : QVariant();
        const QVariant t = iTexto >= 0 ? q.value(iTexto) : QVariant();
        AgregarItem(c.isNull() ? QString() : c.toString(), t.isNull() ? QString() : t.toString());
    }
}

void TORVCbo::Limpiar() {
    cantidad = 0;
    codigos.clear();
    cbo->clear();
}

QString TORVCbo::GetCodigoSeleccionado() const {
    const int i = cbo->currentIndex();
    return (i >= 0 && i < codigos.size()) ? codigos[i] : QString();
}

QString TORVCbo::GetTextoSeleccionado() const {
    return cbo->currentIndex() >= 0 ? cbo->currentText() : QString();
}

void TORVCbo::SeleccionarPorCodigo(const QString& codigo) {
    const int limite = std::min<int>(cantidad, codigos.size());
    for (int i = 0; i < limite; ++i) {
        if (codigos[i] == codigo) {
            cbo->setCurrentIndex(i);
            return;
        }
    }
    cbo->setCurrentIndex(-1);
}

void TORVCbo::SeleccionarPorTexto(const QString& texto) {
    cbo->setCurrentIndex(cbo->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TORVCbo::SeleccionarOrden(int orden) {
    if (orden >= 0 && cbo->count() > orden) cbo->setCurrentIndex(orden);
}

void TORVCbo::SetSize(int nuevoTam) {
    codigos.resize(std::max(0, nuevoTam));
}

void TORVCbo::Establecerancho(const QWidget* pFormulario, int pAncho) {
    int ancho = pAncho;
    if (ancho == 0) {
        const QFontMetrics fm(pFormulario ? pFormulario->font() : font());
        for (int i = 0; i < cbo->count(); ++i)
            ancho = std::max(ancho, fm.horizontalAdvance(cbo->itemText(i)));
        ancho += 32;
    }
    cbo->view()->setMinimumWidth(ancho);
}
