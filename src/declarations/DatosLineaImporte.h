#pragma once

#include "common/Importe.h"

#include <QDate>
#include <QString>
#include <optional>

// What a retention and a perception line share, as the screen (or an import) hands it over: the
// concept and date, the voucher, the subject, and the base, aliquot and amount.
struct DatosLineaImporte {
    std::optional<long> Concepto;
    QDate Fecha; // invalid when the date field does not hold a date
    std::optional<long> TipoComprobante;
    bool LetraVisible = false; // the letter list is shown only for some voucher types
    QString Letra;             // "" when none is selected
    QString NroComprobante;
    long CodClieProv = 0; // 0: no subject identified
    Importe Base;
    double Alicuota = 0;
    Importe Monto;
    // The amount the screen proposes (base × proposed aliquot / 100), none when it proposes none.
    std::optional<Importe> Propuesto;
};

// The controls of a line with an amount that receive the focus when a check fails.
struct CamposLineaImporte {
    static inline const QString CboConcepto = QStringLiteral("CboConcepto");
    static inline const QString TxtFecha = QStringLiteral("TxtFecha");
    static inline const QString CboComprobante = QStringLiteral("CboComprobante");
    static inline const QString CboLetra = QStringLiteral("CboLetra");
    static inline const QString TxtNroComprobante = QStringLiteral("TxtNroComprobante");
    static inline const QString TxtNroCUIT = QStringLiteral("TxtNroCUIT");
    static inline const QString TxtBase = QStringLiteral("TxtBase");
    static inline const QString TxtAlicuota = QStringLiteral("TxtAlicuota");
    static inline const QString TxtImporte = QStringLiteral("TxtImporte");
};
