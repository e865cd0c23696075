/*
 * Builds a period field from two editable combo boxes, month and year, laid out in one row by
 * Distribuir according to estilo and selector. Typing goes through eventFilter and Tecla, so each
 * box takes at most two or four characters, each a digit or a minus sign; Tecleado checks a box
 * once it is full and moves from the month to the year. Leaving a box or choosing from its list
 * runs Chequear, which validates with RevisarMes or RevisarAño and then normalizes or empties the
 * box. Componer then writes the combined text back through setText in the FormatoCampo layout.
 * While revisando is set, focus moves caused by a message do not start another check.
 */
#include "ui_kit/TextPF.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtDebug>

namespace {
// The caption of every message Avisar shows.
const QString TituloDato = QStringLiteral("Dato incorrecto");

// True only for a non-empty run of digits, so a lone "-" fails in numero.
bool soloDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

// The desktop's reading of a number typed in a box: digits with an optional leading sign.
bool numero(const QString& texto, int* valor) {
    const QString t = texto.trimmed();
    // Only one leading minus is removed; "--5" leaves "-5", which fails the digit test.
    const QString cifras = t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
    // Nine digits always fit in an int, so toInt cannot overflow here; "1234567890" is simply not
    // a number.
    if (!soloDigitos(cifras) || cifras.size() > 9) return false;
    *valor = t.toInt();
    return true;
}

// Formats a box text with a zero pattern ("00", "0000") when it is a number, as is otherwise.
QString formatear(const QString& texto, int cifras) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QString();
    int n = 0;
    // Text that is not a number is returned unchanged, leaving the rejection to the checks.
    if (!numero(t, &n)) return t;
    // The absolute value is padded and the sign put back in front: "7" with two digits gives "07",
    // "-7" gives "-07". Longer numbers are never cut.
    const QString s = QString::number(std::abs(n)).rightJustified(cifras, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + s : s;
}

// Two-digit years as the desktop reads them: 00–29 are 2000–2029, 30–99 are 1930–1999.
int expandirAño(int n) {
    // Example: 4 gives 2004, 45 gives 1945, and 2004 stays 2004.
    if (n < 30) return 2000 + n;
    if (n < 100) return 1900 + n;
    return n;
}

// Keys that would change a box's value or open its list, discarded while the field is locked: any
// key producing printable text, plus editing keys, F4 and the keys that step through the list.
bool cambiaValor(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        return !e->text().isEmpty() && e->text().at(0).isPrint();
    }
}
} // namespace

TextPF::TextPF(clsMsgBox& mensaje, QWidget* parent) : TextPF(parent) {
    setMensaje(&mensaje);
}

TextPF::TextPF(QWidget* parent) : QWidget(parent) {
    fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(1);
    // Box 0 is the month and box 1 the year, matching CajaMes, CajaAño, Mes() and Año().
    for (int i = 0; i < 2; ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(i == CajaMes ? QStringLiteral("T0") : QStringLiteral("T1"));
        c->setEditable(true);
        // Inline completion would fill "2" up to "2000" under the typist's fingers.
        c->setCompleter(nullptr);
        // With NoInsert, a typed value never becomes a new list row; the lists only hold the
        // filled ranges.
        c->setInsertPolicy(QComboBox::NoInsert);
        // Distribuir later fixes each box at its size hint, so this length sizes the box to two or
        // four digits.
        c->setMinimumContentsLength(i == CajaMes ? 2 : 4);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMaxVisibleItems(12);
        // Both the combo and its line edit are filtered; eventFilter maps either one to the box
        // index.
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        // textEdited is raised only by user editing, so PonerCaja's setEditText never reaches
        // Tecleado.
        connect(c->lineEdit(), &QLineEdit::textEdited, this,
                [this, i](const QString& t) { Tecleado(i, t); });
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, i] { Elegido(i); });
        cajas[i] = c;
    }
    Mes()->setAccessibleName(QStringLiteral("Mes"));
    Año()->setAccessibleName(QStringLiteral("Año"));
    colorTexto = palette().color(QPalette::Text);
    LlenarMeses();
    LlenarAños();
    Distribuir();
    // A label's underlined letter only moves the focus to a buddy that takes focus itself.
    setFocusPolicy(Mes()->focusPolicy());
}

bool TextPF::Visible(int caja) const {
    return caja == CajaMes ? estilo != 3 : estilo != 2;
}

bool TextPF::Vacia(int caja) const {
    return cajas[caja]->currentText().trimmed().isEmpty();
}

void TextPF::Avisar(const QString& texto) {
    if (mensaje)
        mensaje->Simple(texto, clsMsgBox::Icono::Stop, TituloDato);
    else
        qWarning().noquote() << "TextPF:" << texto;
}

// Refills the months from primerMes to 12 and puts the previous text back, so changing
// AceptarMes00 keeps a typed month. Signals are blocked while clearing and filling.
void TextPF::LlenarMeses() {
    const QString t = Mes()->currentText();
    Mes()->blockSignals(true);
    Mes()->clear();
    for (int m = primerMes; m <= 12; ++m)
        Mes()->addItem(QString::number(m).rightJustified(2, '0'));
    Mes()->blockSignals(false);
    PonerCaja(CajaMes, t);
}

// One row per year from añoMin to añoMax; the defaults give the 1050 years 1950 to 2999. The typed
// text is kept as in LlenarMeses.
void TextPF::LlenarAños() {
    const QString t = Año()->currentText();
    Año()->blockSignals(true);
    Año()->clear();
    for (int a = añoMin; a <= añoMax; ++a)
        Año()->addItem(QString::number(a).rightJustified(4, '0'));
    Año()->blockSignals(false);
    PonerCaja(CajaAño, t);
}

void TextPF::PonerCaja(int caja, const QString& texto) {
    QComboBox* c = cajas[caja];
    c->blockSignals(true);
    // findText gives -1 for text not in the list (or blank), which leaves no row selected;
    // setEditText still shows the text.
    c->setCurrentIndex(c->findText(texto));
    c->setEditText(texto);
    c->blockSignals(false);
}

// Rebuilds the row on every style, selector or font change. Only the layout items are deleted; the
// boxes are the widget's children and stay.
void TextPF::Distribuir() {
    while (fila->count() > 0)
        delete fila->takeAt(0);
    for (int i = 0; i < 2; ++i)
        cajas[i]->setVisible(true);
    // Styles 1 and 3 put the year first; in style 3 the month is hidden anyway.
    QComboBox* primero = estilo == 1 || estilo == 3 ? Año() : Mes();
    QComboBox* segundo = primero == Mes() ? Año() : Mes();
    fila->addWidget(primero);
    fila->addWidget(segundo);
    fila->addStretch(1);
    if (estilo == 2) Año()->setVisible(false);
    if (estilo == 3) Mes()->setVisible(false);
    setTabOrder(primero, segundo);
    segundo->raise();
    // The proxy is the first shown box, month before year, so focusing the field lands on a
    // visible box.
    setFocusProxy(Visible(CajaMes) ? Mes() : Año());

    // Selector hides a drop-down button (the box then looks like a plain text box); the list
    // stays reachable from the keyboard. The drop-down rule only takes hold on a styled frame.
    const bool sinFlecha[2] = {(selector & 2) != 0, (selector & 1) != 0};
    // The height is read once, on the first call, when neither box has a style sheet yet, so a box
    // without its button keeps the height of one with it.
    if (alturaNatural == 0) alturaNatural = Mes()->sizeHint().height();
    for (int i = 0; i < 2; ++i) {
        cajas[i]->setStyleSheet(
            sinFlecha[i] ? QStringLiteral("QComboBox { border: 1px solid palette(mid); "
                                          "border-radius: 2px; padding: 1px 3px; "
                                          "background: palette(base); }"
                                          "QComboBox::drop-down { width: 0px; border: none; }")
                         : QString());
        // The width is fixed after styling, so a box whose button is hidden is narrower.
        cajas[i]->setFixedWidth(cajas[i]->sizeHint().width());
        cajas[i]->setFixedHeight(alturaNatural);
    }
    // The width is the visible boxes plus one pixel between two, matching the row spacing; boxes
    // 40 and 60 wide give 101.
    int ancho = 0;
    for (int i = 0; i < 2; ++i)
        if (Visible(i)) ancho += cajas[i]->width() + (ancho > 0 ? 1 : 0);
    setFixedWidth(ancho);
}

void TextPF::setEstilo(int valor) {
    // An out-of-range style falls back to 0, month then year.
    estilo = (valor >= 0 && valor <= 3) ? valor : 0;
    Distribuir();
}

void TextPF::setFormatoCampo(int valor) {
    formato = (valor >= 0 && valor <= 3) ? valor : 0;
}

void TextPF::setSelector(int valor) {
    selector = (valor >= 0 && valor <= 3) ? valor : 0;
    Distribuir();
}

void TextPF::setAceptarMes00(bool valor) {
    // Month 00 is allowed by starting both the list and RevisarMes at 0.
    primerMes = valor ? 0 : 1;
    LlenarMeses();
}

void TextPF::setAñoMin(int valor) {
    // A rejected value leaves the old minimum, so a range is moved upward by setting the maximum
    // first.
    if (valor > añoMax) {
        Avisar(QStringLiteral("El año máximo no puede ser menor al mínimo"));
        return;
    }
    añoMin = valor;
    LlenarAños();
}

void TextPF::setAñoMax(int valor) {
    if (valor < añoMin) {
        Avisar(QStringLiteral("El año máximo no puede ser menor al mínimo"));
        return;
    }
    añoMax = valor;
    LlenarAños();
}

QString TextPF::Text() const {
    // A one- or two-digit year still being typed reads as the year leaving the box makes of it
    // ("04" is 2004), so Enter pressed from the year box gives the period the user means.
    const QString tecleado = Año()->currentText().trimmed();
    const Revision año = RevisarAño(tecleado);
    // Example: "04" gives "2004". "004" has three digits and is padded to "0004"; "ab" fails the
    // check and formatear returns it as is.
    const QString a = tecleado.size() <= 2 && año.valido ? año.normalizado : formatear(tecleado, 4);
    const QString m = formatear(Mes()->currentText(), 2);
    // The dash appears only in layouts 2 and 3 and only when both parts exist, so both blank give
    // "".
    const QString guion =
        (formato >= 2 && !a.isEmpty() && !m.isEmpty()) ? QStringLiteral("-") : QString();
    // Example: layout 3, month "3" and year "2004" give "03-2004".
    return (formato == 0 || formato == 2) ? a + guion + m : m + guion + a;
}

// Splits by fixed positions; layouts 2 and 3 skip the dash. Example: layout 0 with "200403" gives
// year "2004" and month "03". The parts go to the boxes unchecked.
void TextPF::setText(const QString& valor) {
    dataTexto = valor;
    QString a, m;
    switch (formato) {
    case 1:
        m = valor.mid(0, 2);
        a = valor.mid(2);
        break;
    case 2:
        a = valor.mid(0, 4);
        m = valor.mid(5);
        break;
    case 3:
        m = valor.mid(0, 2);
        a = valor.mid(3);
        break;
    default:
        a = valor.mid(0, 4);
        m = valor.mid(4);
        break;
    }
    // A part belonging to a hidden box, or one made only of spaces, is cleared.
    if (!Visible(CajaAño) || a.trimmed().isEmpty()) a.clear();
    if (!Visible(CajaMes) || m.trimmed().isEmpty()) m.clear();
    PonerCaja(CajaAño, a);
    PonerCaja(CajaMes, m);
    emit Change();
}

QVariant TextPF::DataTexto() const {
    const QString t = dataTexto.trimmed();
    // The spaces Componer pads with count as blank: in layout 0 both boxes empty store six spaces,
    // which read as null.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

void TextPF::setDataTexto(const QVariant& valor) {
    dataTexto = valor.isNull() ? QString() : valor.toString();
}

// readOnly only stops editing; Tecla and eventFilter also drop list keys, mouse presses on the box
// and the wheel while locked.
void TextPF::setLocked(bool valor) {
    bloqueado = valor;
    for (QComboBox* c : cajas)
        c->lineEdit()->setReadOnly(valor);
}

QColor TextPF::BackColor() const {
    return Mes()->palette().color(QPalette::Base);
}

void TextPF::setBackColor(const QColor& valor) {
    for (QComboBox* c : cajas) {
        QPalette p = c->palette();
        p.setColor(QPalette::Base, valor);
        c->setPalette(p);
        c->lineEdit()->setPalette(p);
        c->setStyleSheet(c->styleSheet()); // a styled frame reads the palette when polished
    }
}

// An empty month is valid and stays empty; otherwise the number must be from primerMes to 12. "3"
// gives "03", and "13" gives "Mes inválido: 13".
TextPF::Revision TextPF::RevisarMes(const QString& texto) const {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {true, QString(), QString()};
    int n = 0;
    if (numero(t, &n) && n >= primerMes && n < 13)
        return {true, QString::number(n).rightJustified(2, QLatin1Char('0')), QString()};
    return {false, QString(), QStringLiteral("Mes inválido: ") + texto};
}

TextPF::Revision TextPF::RevisarAño(const QString& texto) const {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {true, QString(), QString()};
    int n = 0;
    // "1-1-" + the text must read as a date: a non-negative year of at most four digits.
    if (!numero(t, &n) || n < 0 || n > 9999)
        return {false, QString(), QStringLiteral("Año inválido: ") + texto};
    const int año = expandirAño(n);
    // The range is checked after the two-digit expansion: "45" is 1945 and is refused while añoMin
    // is 1950.
    if (año < añoMin || año > añoMax)
        return {false, QString(),
                QStringLiteral("Año no permitido\n\nAño máximo : %1\nAño mínimo : %2")
                    .arg(añoMax)
                    .arg(añoMin)};
    return {true, QString::number(año), QString()};
}

// Checks one box; an invalid box is reported, emptied and given the focus back.
bool TextPF::Chequear(int caja, bool normalizar) {
    const QString texto = cajas[caja]->currentText();
    const Revision r = caja == CajaMes ? RevisarMes(texto) : RevisarAño(texto);
    if (r.valido) {
        // With normalizar false, as while typing, the box keeps what the user typed.
        if (normalizar && r.normalizado != texto) PonerCaja(caja, r.normalizado);
        return true;
    }
    // The flag is saved and restored rather than cleared, so a check nested inside another keeps
    // it set until the outer one ends. While it is set, FocusOut starts no check.
    const bool antes = revisando;
    revisando = true;
    Avisar(r.mensaje);
    PonerCaja(caja, QString());
    emit Change();
    if (cajas[caja]->isEnabled() && Visible(caja)) {
        cajas[caja]->setFocus(Qt::OtherFocusReason);
    }
    revisando = antes;
    return false;
}

void TextPF::Componer() {
    const QString a = Visible(CajaAño) && !Vacia(CajaAño) ? Año()->currentText().trimmed()
                                                          : QStringLiteral("    ");
    const QString m =
        Visible(CajaMes) && !Vacia(CajaMes) ? Mes()->currentText().trimmed() : QStringLiteral("  ");
    switch (formato) {
    case 1:
        setText(m + a);
        break;
    case 2:
        setText(a + QLatin1Char('-') + m);
        break;
    case 3:
        setText(m + QLatin1Char('-') + a);
        break;
    default:
        setText(a + m);
        break;
    }
}

void TextPF::Tecleado(int caja, const QString& texto) {
    // A two-character month is checked unnormalized, except in style 1. A failure returns at once
    // because Chequear has already raised Change.
    if (caja == CajaMes && estilo != 1 && texto.size() == 2) {
        if (!Chequear(CajaMes, false)) return;
        emit Change();
        // Two valid digits typed: on to the year, as a typist expects.
        if (Visible(CajaAño) && Año()->isEnabled()) {
            Año()->setFocus(Qt::TabFocusReason);
            Año()->lineEdit()->selectAll();
        }
        return;
    }
    // An invalid full year has already been reported, emptied and announced by Chequear, so Change
    // is not raised a second time.
    if (caja == CajaAño && estilo != 1 && texto.size() == 4) {
        if (!Chequear(CajaAño, false)) return;
    }
    emit Change();
}

void TextPF::Elegido(int caja) {
    // Click is raised even when the chosen value was rejected.
    if (Chequear(caja, true)) Componer();
    emit Click();
}

void TextPF::SalirCaja(int caja) {
    if (!Chequear(caja, true)) return;
    Componer();
    // If the focus has moved to a widget inside this field, such as the other box, the whole-field
    // check waits.
    QWidget* nuevo = QApplication::focusWidget();
    if (nuevo && isAncestorOf(nuevo)) return;
    SalirControl();
}

void TextPF::SalirControl() {
    // Only styles showing both boxes are checked, and only when exactly one box is blank; both
    // blank or both filled pass.
    if (estilo != 0 && estilo != 1) return;
    const bool sinMes = Vacia(CajaMes);
    const bool sinAño = Vacia(CajaAño);
    if (sinMes == sinAño) return;
    const int vacia = sinMes ? CajaMes : CajaAño;
    revisando = true;
    Avisar(sinMes ? QStringLiteral("Debe ingresar el mes")
                  : QStringLiteral("Debe ingresar el año"));
    if (cajas[vacia]->isEnabled()) cajas[vacia]->setFocus(Qt::OtherFocusReason);
    revisando = false;
}

void TextPF::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) Distribuir(); // the boxes follow the new text size
}

// The typing rules of a box; true when the key is discarded.
bool TextPF::Tecla(int caja, QKeyEvent* e) {
    // While locked, value-changing keys are dropped; Tab and left/right movement still pass.
    if (bloqueado && cambiaValor(e)) return true;
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return false; // handled by the caller
    if (k == Qt::Key_Backspace) return false;
    // Clipboard and undo shortcuts are discarded, so text only arrives key by key under the rules
    // below.
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) ||
        e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo))
        return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false; // shortcuts
    const QString t = e->text();
    if (t.isEmpty() || !t.at(0).isPrint()) return false; // movement and shortcuts
    QLineEdit* l = cajas[caja]->lineEdit();
    const int largo = caja == CajaMes ? 2 : 4;
    // A full box takes no more characters unless a selection is there to be replaced; "2004"
    // refuses a fifth digit.
    if (l->text().size() >= largo && !l->hasSelectedText()) return true;
    // Only single digits and a minus pass. A minus is taken in any position here and left to
    // RevisarMes or RevisarAño to judge.
    return !(t.size() == 1 && (t.at(0).isDigit() || t.at(0) == QLatin1Char('-')));
}

bool TextPF::eventFilter(QObject* objeto, QEvent* e) {
    int caja = -1;
    for (int i = 0; i < 2; ++i)
        if (objeto == cajas[i] || objeto == cajas[i]->lineEdit()) caja = i;
    if (caja < 0) return QWidget::eventFilter(objeto, e);
    // Key and focus handling act only on events sent to the combo itself; the mouse signals are
    // raised for the combo and its line edit alike.
    const bool esCaja = objeto == cajas[caja];

    switch (e->type()) {
    case QEvent::KeyPress:
        if (esCaja) {
            auto* k = static_cast<QKeyEvent*>(e);
            // KeyDown is raised before the typing rules, so listeners also see keys that are then
            // discarded; KeyPress follows only accepted keys with text.
            emit KeyDown(k);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Not taken by the box: the window's Enter button gets it.
                k->ignore();
                return true;
            }
            if (Tecla(caja, k)) return true;
            if (!k->text().isEmpty()) emit KeyPress(k);
        }
        break;
    case QEvent::KeyRelease:
        if (esCaja) emit KeyUp(static_cast<QKeyEvent*>(e));
        break;
    case QEvent::FocusIn:
        // Selecting everything on keyboard focus lets the next digits replace the value; a mouse
        // click leaves the caret where it lands.
        if (esCaja && static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason)
            cajas[caja]->lineEdit()->selectAll();
        break;
    case QEvent::FocusOut:
        if (esCaja && !revisando) {
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            // Opening the box's own list or switching windows does not count as leaving the box,
            // so no check runs.
            if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason)
                SalirCaja(caja);
        }
        break;
    case QEvent::MouseButtonPress:
        emit MouseDown(static_cast<QMouseEvent*>(e));
        if (bloqueado && esCaja) return true; // no list while locked
        break;
    case QEvent::MouseMove:
        emit MouseMove(static_cast<QMouseEvent*>(e));
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(static_cast<QMouseEvent*>(e));
        break;
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        break;
    case QEvent::Wheel:
        // The wheel is dropped while locked because it would change the value.
        if (bloqueado) return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, e);
}
