#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Turns a value that may be null, empty or of any type (typically a database column or a field's
// text) into a number, a date or a display text. One value, then one operation:
// `ClsGenFunciones::DarGenerico(valor).Num_NVL()`.
class a_c_generic {
public:
    a_c_generic() = default;
    explicit a_c_generic(const QVariant& valor) : Valor(valor) {}

    QVariant Valor;

    // The value as a number when it is one (texts read with the regional settings), else 0.
    double Num_NVL() const;
    // "" for null, else the value as text (numbers and dates written with the regional settings).
    QString Str_NVL() const;
    // The amount display "###,###,###,###,##0.00" of Num_NVL under the regional settings.
    QString Str_NumMostrar() const;
    // "dd/MM/yyyy" of the value when it is a non-empty date, else "".
    QString Str_FechaMostrar() const;
    // The value as a date (a date, or a text that reads as one: ISO or the regional format);
    // the empty date (invalid QDate) otherwise. The desktop's day zero (30/12/1899) is empty too.
    QDate Fch_Fecha() const;
    // True when Fch_Fecha is not empty and falls on a Saturday or a Sunday.
    bool Fch_SabDom() const;
    // Every occurrence of `buscar` replaced; replaced text is not searched again. An empty
    // `buscar` leaves the text unchanged.
    QString Str_Replace(const QString& buscar, const QString& reemplazo) const;
    // The text without control characters (code below 32) and apostrophes.
    QString Str_Depurar() const;
    // True when some element equals the value (numbers compared as numbers; null equals nothing).
    bool InList(const QVariantList& datos) const;

    // The desktop's day zero, which stands for "no date".
    static QDate DiaCero() { return QDate(1899, 12, 30); }
};
