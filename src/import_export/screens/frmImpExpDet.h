#pragma once

#include "import_export/FormatoImpExp.h"

#include <QDialog>

class Contexto;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class TORVBot;

// "Configuracion de los campos de Importación": the positions of every field of one format and
// its number and date settings; only an own format can be changed. The same window shows the
// result text of an import or export.
class frmImpExpDet : public QDialog {
    Q_OBJECT

public:
    enum Columna { ColConcepto = 0, ColTipo = 1, ColDesde = 2, ColHasta = 3, ColImportar = 4 };
    // The date patterns offered, as the user sees them ("a" for the year).
    static const QStringList PatronesFecha;

    explicit frmImpExpDet(Contexto& ctx, QWidget* parent = nullptr);

    // Results: shows `informacion` read only. Otherwise edits the fields of format `idFmt`.
    void Inicio(bool ventanaResultados, long idFmt, long idReg, const QString& caption,
                const QString& informacion = {});

    // Checks and saves; true when saved (the window then closes).
    bool Aceptar();
    void Cancelar();
    bool Editable() const { return editable; }
    QString Informacion() const;

private:
    void llenar();
    void avanzar();
    QList<CampoFormato> leerGrilla() const;

    Contexto& ctx;
    TORVBot* Bot;
    QTableWidget* Grilla;
    QPlainTextEdit* TxtResultado;
    QGroupBox* FraDecimal;
    QGroupBox* FraFechas;
    QRadioButton* OptComa;
    QRadioButton* OptPunto;
    QList<QRadioButton*> OptFechas;
    long idFmt = 0;
    bool editable = false;
    QList<CampoFormato> campos;
};
