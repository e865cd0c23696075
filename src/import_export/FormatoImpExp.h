#pragma once

#include <QList>
#include <QString>

// Field types of an import or export line.
enum TipoCampoImp { CampoNumero = 1, CampoTexto = 2, CampoFecha = 10, CampoCuit = 20 };

// One field of a format: what the catalogue says of it and where this format puts it.
struct CampoFormato {
    long IdCampo = 0;
    long IdTipoReg = 0;
    QString Campo;    // the name the validator reads it by, and the column the export writes
    QString Concepto; // the label the user sees
    int Tipo = CampoTexto;
    int Longitud = 0;
    int Decimales = 0;
    bool Opcional = false;
    int Desde = 0; // 1-based, inclusive
    int Hasta = 0;
    bool Importar = true;

    int Ancho() const { return Hasta - Desde + 1; }
};

// A named layout of one import type: the standard one of the catalogue (not modifiable) or one of
// the user's own (kept in the local database).
struct FormatoImpExp {
    long IdFmt = 0;
    QString Nombre;
    long TipoFmt = 0;
    bool Modificable = false;
    bool Predet = false;
    QString SimbDecimal = QStringLiteral(",");
    QString FmtFechas = QStringLiteral("dd/mm/yyyy");
    // The fields a line carries, in field order: every mandatory one and every optional one
    // marked to import.
    QList<CampoFormato> Campos;

    // The length of a plain line: the largest Hasta.
    int LargoLinea() const {
        int largo = 0;
        for (const CampoFormato& c : Campos)
            largo = qMax(largo, c.Hasta);
        return largo;
    }
    QChar Decimal() const {
        return SimbDecimal == QLatin1String(".") ? QLatin1Char('.') : QLatin1Char(',');
    }
};
