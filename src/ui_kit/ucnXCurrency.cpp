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
#include <limits>

namespace {
const QString TituloError = QStringLiteral("Error:");

QString decimal() {
    return Regional::Actual().separadorDecimal;
}

// What a text or a value reads as: no amount, an amount, or a number past what an amount holds
// (which is above any maximum the field can have).
enum class Lectura { Nada, Valor, Excede };

// A text the regional settings read as an amount ("1.234,5", "-3", ",5"). Decimals past the
// fourth are rounded by the one rounding of money.
Lectura leer(const QString& texto, Importe* valor) {
    if (const auto i = Importe::Leer(texto)) {
        if (valor) *valor = *i;
        return Lectura::Valor;
    }
    bool ok = false;
    const double numero = Regional::Actual().LeerNumero(texto, &ok);
    if (!ok || texto.trimmed().isEmpty()) return Lectura::Nada;
    try {
        const Importe i = Importe::DesdeDoubleEscrito(numero);
        if (valor) *valor = i;
        return Lectura::Valor;
    } catch (const ErrorImporte&) {
        return Lectura::Excede;
    }
}

Lectura leerVariante(const QVariant& valor, Importe* importe) {
    if (TipoValor::EsNumero(valor)) {
        if (valor.isNull()) return Lectura::Nada;
        try {
            switch (valor.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float: {
                const double d = valor.toDouble();
                if (!std::isfinite(d)) return Lectura::Nada;
                *importe = Importe::DesdeDoubleEscrito(d);
                break;
            }
            case QMetaType::ULongLong:
            case QMetaType::ULong:
                if (valor.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                    return Lectura::Excede;
                *importe = Importe::DesdeUnidades(valor.toLongLong());
                break;
            default:
                *importe = Importe::DesdeUnidades(valor.toLongLong());
                break;
            }
        } catch (const ErrorImporte&) {
            return Lectura::Excede;
        }
        return Lectura::Valor;
    }
    if (valor.typeId() != QMetaType::QString) return Lectura::Nada;
    return leer(valor.toString(), importe);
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
    // A label's underlined letter only moves the focus to a buddy that takes focus itself.
    setFocusPolicy(txt->focusPolicy());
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
    return QStringLiteral("El número ingresado supera el máximo permitido ") +
           plano(maximo.Diezmilesimos());
}

QString ucnXCurrency::Formato() const {
    QString f = QStringLiteral("##,###,###,###,###,##0");
    if (decimales > 0) f += QLatin1Char('.') + QString(decimales, QLatin1Char('0'));
    return f;
}

QVariant ucnXCurrency::Text() const {
    const QString t = txt->text().trimmed();
    if (nulos && t.isEmpty()) return QVariant();
    return QVariant(ValorImporte().ADouble());
}

Importe ucnXCurrency::ValorImporte() const {
    Importe v;
    if (leer(txt->text(), &v) != Lectura::Valor) return Importe();
    return v;
}

void ucnXCurrency::setImporte(const Importe& valor) {
    Mostrar(valor);
}

void ucnXCurrency::Mostrar(const Importe& v) {
    if (v > maximo) {
        Avisar(MensajeMaximo());
        return;
    }
    // While the user types, a value equal to the typed one leaves the typing untouched.
    Importe tecleado;
    if (txt->hasFocus() && leer(txt->text(), &tecleado) == Lectura::Valor && tecleado == v) return;
    txt->setText(v.Formatear(Formato()));
}

void ucnXCurrency::setText(const QVariant& valor) {
    Importe v;
    switch (leerVariante(valor, &v)) {
    case Lectura::Valor:
        Mostrar(v);
        return;
    case Lectura::Excede:
        Avisar(MensajeMaximo());
        return;
    case Lectura::Nada:
        break;
    }
    if (!aMedias(txt->text())) txt->setText(QString());
}

void ucnXCurrency::setDecimales(int valor) {
    if (valor < 0 || valor > 4) return;
    decimales = valor;
    Importe v;
    if (leer(txt->text(), &v) == Lectura::Valor) Mostrar(v);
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
    // The previous value, kept normalised with a decimal point.
    const auto previo = [this]() -> std::optional<Importe> {
        if (anterior.isNull()) return std::nullopt;
        return Importe::LeerDecimal(anterior, QLatin1Char('.'));
    };
    Importe v;
    const Lectura lectura = leer(texto, &v);
    if (lectura == Lectura::Excede || (lectura == Lectura::Valor && v > maximo)) {
        Avisar(MensajeMaximo());
    } else if (lectura == Lectura::Valor) {
        const auto antes = previo();
        if (!antes || v != *antes) {
            if (v.EsNegativo() && !negativos) {
                // A pasted negative amount where none is allowed: back to the previous one.
                if (antes)
                    Mostrar(*antes);
                else
                    txt->setText(QString());
                return;
            }
            emit Change();
        }
    } else if (!texto.isEmpty()) {
        QString limpio;
        for (QChar c : texto)
            if (QStringLiteral("0123456789,.-").contains(c)) limpio += c;
        const auto antes = previo();
        if (limpio.isEmpty() && antes)
            Mostrar(*antes);
        else
            setText(limpio); // "-" or "," stay while typed; any other non-number empties the box
        return;
    } else if (!anterior.isEmpty()) {
        emit Change();
    }
    anterior = normalizar(texto);
}

void ucnXCurrency::Entrar() {
    const int cifras = QString::number(maximo.Abs().Unidades(0)).size();
    QString t = txt->text();
    if (!Regional::Actual().separadorMiles.isEmpty()) t.remove(Regional::Actual().separadorMiles);
    if (t != txt->text()) txt->setText(t);
    txt->setMaxLength(cifras + decimales + (decimales > 0 ? 1 : 0));
    txt->selectAll();
}

void ucnXCurrency::Salir() {
    Importe v;
    const Lectura lectura = leer(txt->text(), &v);
    if (lectura == Lectura::Excede || (lectura == Lectura::Valor && v > maximo)) {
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
    Importe v;
    const Lectura lectura = leer(resultado, &v);
    if (lectura == Lectura::Excede || (lectura == Lectura::Valor && v > maximo)) {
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
