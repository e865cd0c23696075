#pragma once

#include "forms_output/MotorInforme.h"

#include <QIcon>
#include <QString>

class clsMsgBox;
class VistaInforme;

// What a printing screen uses to print: it initialises the engine with a template, hands over
// named formulas and asks for the preview (or printer, or file).
class ClsPrint {
public:
    ClsPrint(clsMsgBox& mensaje, VistaInforme& vista);

    // Restarts the formula counter (formulas already handed over stay), sets title, destination,
    // template and selection formula, points each data file at `baseDatos` when its stored path
    // ends with that file's name (case-insensitive) and at `baseDatosSistema` otherwise, both
    // opened with the password `clave` (the one the local database is opened with). With
    // destination 2 the output file is the template's path with the extension of `tipoArchivo`
    // (0 PDF, 1 PNG) — never the template itself.
    void Inicializar(const QString& nombreReporte, const QString& selectionFormula,
                     const QString& baseDatos, const QString& baseDatosSistema,
                     const QString& clave, const QString& titulo, const QIcon& icono,
                     int hContextID, int destino, int tipoArchivo);
    // Hands `valor` over as formula `cFormula` at the current index: with `replace` every
    // apostrophe and double quote is rewritten through ToText so the engine reads it back
    // exactly; the text is cut to 254 characters.
    void ARFormula(const QString& cFormula, const QString& valor, bool replace);
    // Runs the report: preview (modal), printer or file. Failures of the printer and file runs
    // are shown here; the preview shows its own. The formulas are dropped afterwards, as the
    // preview's engine goes away with its window. Returns the result code.
    int Imprimir();

    // The barcode-font text of an even string of digits: "{" + one character per pair + "}".
    // Throws ErrorImpresion 380 "La longitud de la cadena es impar" for an odd length.
    static QString NumeroBarras(const QString& cadena);
    // The formula text ARFormula builds (exposed for the command-line tool and tests).
    static QString TextoFormula(const QString& cFormula, const QString& valor, bool replace);

    int ContadorFormulas() const { return contador; }
    MotorInforme& Motor() { return motor; }
    const MotorInforme& Motor() const { return motor; }

    static constexpr int LargoMaximoFormula = 254;

private:
    clsMsgBox& mensaje;
    VistaInforme& vista;
    MotorInforme motor;
    int contador = 0;
};
