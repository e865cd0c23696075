#pragma once

#include "common/Importe.h"
#include "import_export/FormatoImpExp.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// Reads the fields of an import line by their type and writes the fields of an export line. The
// reading is strict: a field either converts to a value or yields the reason it does not, so a
// line is never imported with a guessed value.
class ConversionCampo {
public:
    // The endings of the conversion messages ("El campo " + Concepto + ending).
    static const QString MsgNumerico;   // " debería ser Numérico."
    static const QString MsgCaracteres; // " tiene caracteres inválidos."
    static const QString MsgFecha;      // " tiene una fecha inválida."
    static const QString MsgCuit;       // " tiene una CUIT inválido."

    // A number with `decimal` as its decimal symbol: blanks around it and between digits are
    // ignored, empty is 0, one leading '+' or '-', the decimal symbol at most once and never last,
    // the other separator never; rounded to two decimals half away from zero.
    static std::optional<Importe> LeerNumero(const QString& texto, QChar decimal);
    static std::optional<Importe> LeerNumero(QStringView texto, QChar decimal);
    // Every character printable (code 32 or more, and a real character of the file's code page).
    static bool TextoValido(QStringView texto);
    // A date read against a pattern ("dd/mm/yyyy", "mm -dd - yy", …: d day, m month, y or a year,
    // any other character literal). Two-digit years are 1930-2029; dates before 1991 are refused.
    static QDate LeerFecha(const QString& texto, const QString& patron);
    static QDate LeerFecha(QStringView texto, const QString& patron);
    // 11 digits with a valid check digit once dashes and blanks are removed.
    static std::optional<QString> LeerCuit(const QString& texto);
    static std::optional<QString> LeerCuit(QStringView texto);

    // Converts the text of one field by its type into `valor` (Importe for numbers, QDate for
    // dates, QString otherwise). Returns "" or the whole message "El campo X ...".
    static QString Convertir(const CampoFormato& campo, const QString& texto, QChar decimal,
                             const QString& patron, QVariant& valor);
    // The same over a piece of the line, so only the fields kept as text are copied.
    static QString Convertir(const CampoFormato& campo, QStringView texto, QChar decimal,
                             const QString& patron, QVariant& valor);

    // The text of one field of an export line; `error` gets a message when the value cannot be
    // written in the field's width. Plain fields come back exactly Ancho() characters long.
    static QString Escribir(const CampoFormato& campo, const QVariant& valor, QChar decimal,
                            const QString& patron, bool plano, QString* error);
    // The date written with a pattern of the same letters LeerFecha reads.
    static QString FormatearFecha(const QDate& fecha, const QString& patron);
};
