#include "ui_kit/ucnXCurrency.h"

#include "common/Regional.h"
#include "common/TipoValor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <QtDebug>
#include <algorithm>
#include <cmath>

namespace {
const QString TituloError = QStringLiteral("Error:");

QString decimal() {
    return Regional::Actual().separadorDecimal;
}

// A text the regional settings read as a number ("1.234,5", "-3", ",5").
bool leer(const QString& texto, double* valor) {
    bool ok = false;
    const double v = Regional::Actual().LeerNumero(texto, &ok);
    if (ok && valor) *valor = v;
    return ok && std::isfinite(v);
}

bool leerVariante(const QVariant& valor, double* numero) {
    if (TipoValor::EsNumero(valor)) {
        if (valor.isNull()) return false;
        *numero = valor.toDouble();
        return std::isfinite(*numero);
    }
    return valor.typeId() == QMetaType::QString && leer(valor.toString(), numero);
}

// Texts on the way to a number, which formatting must not wipe out under the typist.
bool aMedias(const QString& t) {
    const QString d = decimal();
    return t.isEmpty() || t == QLatin1String("-") || t == d || t == QLatin1String("-") + d;
}

// The normalised form kept as the previous value: no thousands separators, a decimal point.
QString normalizar(const QString& t) {
    QString n = t.trimmed();
    const Regional& r = Regional::Actual();
    if (!r.separadorMiles.isEmpty()) n.remove(r.separadorMiles);
    if (r.separadorDecimal != QLatin1String(".")) n.replace(r.separadorDecimal, QLatin1String("."));
    return n;
}

// A value given as a double, as ten-thousandths: read from the shortest text that gives the
// double back, which is the text the caller wrote for any amount of up to 15 digits.
qint64 diezmilesimos(double v) {
    constexpr double limite = 922337203685477.0;
    const double a = std::isnan(v) ? 0.0 : std::min(std::abs(v), limite);
    const QString s = QString::number(a, 'f', QLocale::FloatingPointShortest);
    const qsizetype punto = s.indexOf(QLatin1Char('.'));
    const QString entero = punto < 0 ? s : s.left(punto);
    const QString fraccion = punto < 0 ? QString() : s.mid(punto + 1);
    qint64 r =
        entero.toLongLong() * 10000 + (fraccion + QStringLiteral("0000")).left(4).toLongLong();
    if (fraccion.size() > 4 && fraccion.at(4) >= QLatin1Char('5')) ++r;
    return v < 0 ? -r : r;
}

// A currency value as the desktop writes it plainly: no grouping, the regional decimal
// separator, no trailing zeros.
QString plano(qint64 diez) {
    const qint64 a = diez < 0 ? -diez : diez;
    QString s = QString::number(a / 10000);
    QString fraccion = QString::number(a % 10000).rightJustified(4, QLatin1Char('0'));
    while (fraccion.endsWith(QLatin1Char('0')))
        fraccion.chop(1);
    if (!fraccion.isEmpty()) s += decimal() + fraccion;
    return diez < 0 ? QLatin1Char('-') + s : s;
}
} // namespace

ucnXCurrency::ucnXCurrency(clsMsgBox& mensaje, QWidget* parent) : ucnXCurrency(parent) {
    setMensaje(&mensaje);
}

ucnXCurrency::ucnXCurrency(QWidget* parent) : QWidget(parent) {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    txt = new QLineEdit(this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt->setMaxLength(30);
    txt->installEventFilter(this);
    capa->addWidget(txt);
    setFocusProxy(txt);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(txt, &QLineEdit::textChanged, this, &ucnXCurrency::Cambio);
    setText(0);
}

void ucnXCurrency::Avisar(const QString& texto) {
    if (mensaje)
        mensaje->Simple(texto, clsMsgBox::Icono::Advertencia, TituloError);
    else
        qWarning().noquote() << "ucnXCurrency:" << texto;
}

QString ucnXCurrency::MensajeMaximo() const {
    return QStringLiteral("El número ingresado supera el máximo permitido ") + plano(maximo);
}

void ucnXCurrency::setNroMax(double valor) {
    maximo = diezmilesimos(valor);
}

QString ucnXCurrency::Formato() const {
    QString f = QStringLiteral("##,###,###,###,###,##0");
    if (decimales > 0) f += QLatin1Char('.') + QString(decimales, QLatin1Char('0'));
    return f;
}

QVariant ucnXCurrency::Text() const {
    const QString t = txt->text().trimmed();
    if (nulos && t.isEmpty()) return QVariant();
    double v = 0;
    if (!leer(t, &v)) v = 0;
    return QVariant(v);
}

void ucnXCurrency::setText(const QVariant& valor) {
    double v = 0;
    if (leerVariante(valor, &v)) {
        if (v > NroMax()) {
            Avisar(MensajeMaximo());
            return;
        }
        // While the user types, a value equal to the typed one leaves the typing untouched.
        double tecleado = 0;
        if (txt->hasFocus() && leer(txt->text(), &tecleado) && tecleado == v) return;
        txt->setText(Regional::Actual().Formatear(v, Formato()));
        return;
    }
    if (!aMedias(txt->text())) txt->setText(QString());
}

void ucnXCurrency::setDecimales(int valor) {
    if (valor < 0 || valor > 4) return;
    decimales = valor;
    double v = 0;
    if (leer(txt->text(), &v)) setText(v);
}

bool ucnXCurrency::Enabled() const {
    return !txt->isReadOnly();
}

void ucnXCurrency::SetEnabled(bool valor) {
    txt->setReadOnly(!valor);
    QPalette p = txt->palette();
    p.setColor(QPalette::Base,
               valor ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    txt->setPalette(p);
}

void ucnXCurrency::Cambio(const QString& texto) {
    double v = 0;
    if (leer(texto, &v)) {
        if (v > NroMax()) {
            Avisar(MensajeMaximo());
        } else if (anterior.isNull() || v != anterior.toDouble()) {
            if (v < 0 && !negativos) {
                // A pasted negative amount where none is allowed: back to the previous one.
                const QString previo = anterior;
                if (previo.isNull())
                    txt->setText(QString());
                else
                    setText(previo.toDouble());
                return;
            }
            emit Change();
        }
    } else if (!texto.isEmpty()) {
        QString limpio;
        for (QChar c : texto)
            if (QStringLiteral("0123456789,.-").contains(c)) limpio += c;
        if (limpio.isEmpty() && !anterior.isNull())
            setText(anterior.toDouble());
        else
            setText(limpio); // "-" or "," stay while typed; any other non-number empties the box
        return;
    } else if (!anterior.isEmpty()) {
        emit Change();
    }
    anterior = normalizar(texto);
}

void ucnXCurrency::Entrar() {
    const int cifras = QString::number(std::llround(NroMax())).size();
    QString t = txt->text();
    if (!Regional::Actual().separadorMiles.isEmpty()) t.remove(Regional::Actual().separadorMiles);
    if (t != txt->text()) txt->setText(t);
    txt->setMaxLength(cifras + decimales + (decimales > 0 ? 1 : 0));
    txt->selectAll();
}

void ucnXCurrency::Salir() {
    double v = 0;
    if (leer(txt->text(), &v) && v > NroMax()) {
        Avisar(QStringLiteral("Dato incorrecto."));
        return;
    }
    txt->setMaxLength(30);
    if (aMedias(txt->text()))
        txt->setText(QString()); // a lone sign or separator is no amount
    else
        setText(txt->text());
}

// The typing rules; true when the key is discarded.
bool ucnXCurrency::Tecla(QKeyEvent* e) {
    if (e->key() == Qt::Key_Backspace) return false;
    // Shortcuts (clipboard, select all) pass: what they leave is cleaned after the change.
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    if (t.isEmpty() || !t.at(0).isPrint()) return false; // movement, clipboard and shortcuts
    if (t.size() != 1) return true;
    const QChar c = t.at(0);
    const QString texto = txt->text();
    const QString d = decimal();
    if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
        if (decimales == 0 || texto.contains(d)) return true;
        if (QString(c) != d) {
            txt->insert(d); // either key gives the decimal separator
            return true;
        }
        return false;
    }
    if (c == QLatin1Char('-')) return !(negativos && !texto.contains(QLatin1Char('-')));
    if (!c.isDigit()) return true;

    const int desde = txt->hasSelectedText() ? txt->selectionStart() : txt->cursorPosition();
    const int largo = txt->hasSelectedText() ? int(txt->selectedText().size()) : 0;
    const QString resultado = texto.left(desde) + c + texto.mid(desde + largo);
    const int coma = resultado.indexOf(d);
    if (coma >= 0 && coma < desde && resultado.size() - coma - d.size() > decimales) return true;
    const int menos = texto.indexOf(QLatin1Char('-'));
    if (menos > 0 && desde >= menos) return true;
    double v = 0;
    if (leer(resultado, &v) && v > NroMax()) {
        Avisar(MensajeMaximo());
        return true;
    }
    return false;
}

bool ucnXCurrency::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto != txt) return QWidget::eventFilter(objeto, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        emit KeyDown(k);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            k->ignore(); // the window's Enter button gets it
            return true;
        }
        if (txt->isReadOnly()) break;
        if (Tecla(k)) return true;
        break;
    }
    case QEvent::FocusIn:
        if (!txt->isReadOnly()) Entrar();
        break;
    case QEvent::FocusOut: {
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        if (!txt->isReadOnly() && razon != Qt::PopupFocusReason &&
            razon != Qt::ActiveWindowFocusReason)
            Salir();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, e);
}
