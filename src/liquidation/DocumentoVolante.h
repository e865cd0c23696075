#pragma once

#include "common/Importe.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class ClsPrint;
class ClsSistema;
class clsMsgBox;
struct AgenteVolante;

// One payment document as it is printed: the template, its title, the formulas in the order they
// are handed over, and the control code and barcode digits they carry. The same values name and
// fill the voucher's file, so the paper and the file always agree.
struct DocumentoVolante {
    QString Plantilla; // "v_int.rpt", …
    QString Titulo;
    QList<QPair<QString, QString>> Formulas;
    QString Control;       // NroVerificador
    QString Barras;        // barcode digits with the check digit, no blanks
    QString BarrasLegible; // the same with a blank between fields

    void Formula(const QString& nombre, const QString& valor) { Formulas.append({nombre, valor}); }
    // The value handed over as `nombre`, "" when there is none.
    QString Formula(const QString& nombre) const;
    // Appends the heading every voucher opens with: EmpCuit, NroFormulario, LblAgente,
    // EmpNroIng and EmpRazonSocial.
    void FormulasAgente(const AgenteVolante& agente, int formulario, bool retencion);
    // Appends NroVerificador, CodBarras (the barcode-font text; throws ErrorImpresion for an
    // odd number of digits) and NroBarras, in that order.
    void FormulasCodigo();

    // Initialises the engine with the template from the program folder `carpeta` and the local
    // database and catalogue as data files, hands over the formulas and runs it: the preview
    // (destino 0) or a file written to `archivoSalida` (destino 2; PNG when its name ends in
    // ".png", else PDF). Returns the engine's result code.
    int Imprimir(ClsPrint& print, const QString& carpeta, int destino = 0,
                 const QString& archivoSalida = {}) const;
    // Writes the document straight to `archivoSalida` as Imprimir does, with no window ever
    // asked for (the batch command). Returns the engine's result code.
    int Escribir(clsMsgBox& mensajes, const QString& carpeta, const QString& archivoSalida) const;

    // The vouchers kept in the register are coded with the register's own month and sequence
    // (0 and 0), never with those of a declaration visited before: the same stored voucher must
    // give the same code on paper and in its file, on any day of the session.
    static constexpr long MesRegistro = 0;
    static constexpr long SecRegistro = 0;

    // The six-digit control code of a document paid on `fecha` (at midnight).
    static QString Magico(const QString& cuit, Importe monto, qint64 periodo, qint64 secuencia,
                          const QDate& fecha, int formulario);
    // A date field's text ("dd/mm/yyyy") as a date; invalid when it is not one.
    static QDate Fecha(const QString& texto);
    // A stored date as the date field shows it, "" when empty.
    static QString TextoFecha(const QVariant& valor);
    // A stored date for the database (ISO), null when the text is not a date.
    static QVariant FechaBase(const QString& texto);
    // "200503" → "03-2005".
    static QString PeriodoMostrar(const QString& periodo);
};
