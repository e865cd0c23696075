#pragma once

#include <QList>
#include <QString>

class ClsPrint;

// One printout of a detail screen as it is handed to the report engine: template, selection
// formula, title and the formulas in order (with whether quotes must be rewritten). Built by the
// rules, so what is printed can be checked without a window or a printer.
struct DocumentoDetalle {
    struct Formula {
        QString nombre;
        QString valor;
        bool reemplazar = false;
    };

    QString Plantilla; // file name in the program folder ("cons_ret.rpt")
    QString Seleccion;
    QString Titulo;
    QList<Formula> Formulas;

    void Agregar(const QString& nombre, const QString& valor, bool reemplazar = false) {
        Formulas.append({nombre, valor, reemplazar});
    }
    // The value of a formula, or a null text when the document has none of that name.
    QString Valor(const QString& nombre) const;

    // Initialises the engine with the template of `carpeta` and the local database and catalogue
    // of that folder, hands the formulas over and runs the preview. Returns the engine's code.
    int Imprimir(ClsPrint& print, const QString& carpeta) const;
};
