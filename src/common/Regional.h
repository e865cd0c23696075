#pragma once

#include <QDate>
#include <QString>

// The number and date settings the program formats with. They stand for the desktop's regional
// settings and are read from the environment: KESTAL_SEPARADOR_DECIMAL (default ","),
// KESTAL_SEPARADOR_MILES (default "."), KESTAL_FORMATO_FECHA (default "dd/MM/yyyy").
struct Regional {
    QString separadorDecimal;
    QString separadorMiles;
    QString formatoFecha;

    // The settings in force, read once; Recargar reads the environment again (tests).
    static const Regional& Actual();
    static void Recargar();

    // Formats a number with a pattern of '#', '0', ',' (grouping) and '.' (decimal point), as the
    // desktop's formatter does: "###,##0.00" with 1234.5 gives "1.234,50" under the defaults.
    // The number is first taken to 15 significant digits and then rounded half away from zero,
    // so 1234567.285 shows as 1.234.567,29 as typed, not as its binary neighbour.
    QString Formatear(double numero, const QString& patron) const;
    // The pattern's number of decimal places ('0' and '#' after the point).
    static int DecimalesPatron(const QString& patron);
    // Lays out digits already rounded to the pattern's decimals (`parteDecimal` has exactly
    // DecimalesPatron digits) with grouping, optional decimals and the sign.
    QString FormatearDigitos(QString parteEntera, QString parteDecimal, bool negativo,
                             const QString& patron) const;
    // Reads a number written with these settings ("1.234,5"); ok false when it is not one.
    double LeerNumero(const QString& texto, bool* ok = nullptr) const;

    // Reads a date written in the order of the short date format (day, month and year found in
    // `formatoFecha`), with any separators, as the desktop's conversion does; a year of one or two
    // digits is taken as 1930-2029 even under a four-digit-year format. Invalid when it is not one.
    QDate LeerFecha(const QString& texto) const;
    // A date typed into a date field, day/month/year with '/' between: one or two digits for the
    // day and the month, two or four for the year (two read as LeerFecha reads them), so
    // "5/11/26" is 05/11/2026. Invalid for anything else.
    static QDate LeerFechaTecleada(const QString& texto);
    // The date written with the short date format.
    QString FormatearFecha(const QDate& fecha) const;
};
