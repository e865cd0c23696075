#pragma once

#include "common/Importe.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

class ClsSistema;
class ClsZaho;
class GrabadorRegistros;
class clsMsgBox;
class ClsFileDisk;

// What the liquidation shows when the file is generated: the control code, the amount to cancel,
// the interest as shown (rounded to cents) and the presentation type (1 presentation and payment,
// 2 presentation only).
struct DatosGeneracionDJ {
    QString NMagico;
    Importe MontoCancelar;
    Importe Intereses;
    int TipoPresentacion = 1;

    // The same values from the declaration's saved liquidation, computed as the liquidation
    // screen computes them. Throws ErrorPresentacion when the declaration has no liquidation
    // with a payment date, ErrorBase on an engine error.
    static DatosGeneracionDJ DesdeLiquidacion(ClsSistema& sistema);
};

// Writes the body of the presentation file of the current declaration: records 01 to 20 and 98
// in their fixed order. Subjects, concepts and rates are loaded once per group, never per line.
class ClsGenerarDJ {
public:
    ClsGenerarDJ(ClsSistema& sistema, const ClsZaho& zaho, DatosGeneracionDJ datos);

    // Runs between record groups (the waiting window repaints there).
    std::function<void()> EntreGrupos;
    // Every detail line through the general field formatting instead of the bytes written in
    // place: the reference the in-place bytes are held to, and nothing else.
    bool FormatoGeneral = false;
    // Runs every thousand detail lines with the lines written and the declaration's total;
    // returning false stops the generation (GenerarArchivoDJ throws ErrorPresentacion, and
    // Cancelada() is true from then on).
    std::function<bool(qint64, qint64)> Progreso;
    bool Cancelada() const { return cancelada; }

    bool EsRetencion() const;
    // "5475", "5476", "5480" or "5481".
    QString DarNroFormulario() const;
    QString DarNroImpuesto(int impuesto) const;
    // "F" + the form number: the final name is NMagico + this + ".dat".
    QString NombreFormulario() const { return QStringLiteral("F") + DarNroFormulario(); }

    // Writes every record through `g`. Throws ErrorPresentacion or ErrorBase on the first
    // failure; a header of the wrong length is only reported through `mensaje`.
    void GenerarArchivoDJ(GrabadorRegistros& g, clsMsgBox& mensaje);

    // The writer's whole step: opens work file 1 of `disco`, writes the body counting its
    // records, closes it. A failure shows "Ha ocurrido el error en la generación: " + its
    // description and leaves the work file empty with a count of 0, so that a partial body can
    // never be delivered; stopped through Progreso, it is emptied the same way without a message.
    // True when the body was written.
    bool GenerarDiskette(ClsFileDisk& disco, clsMsgBox& mensaje);

private:
    struct Sujeto {
        QString Cuit;
        long SituacionIB = 0;
        bool EsConvenio = false;
        QString NroIB;
        // The CUIT field of its lines, formatted at its first line (empty when refused).
        mutable QByteArray CuitCampo;
        mutable bool CuitHecho = false;
    };

    void Grupo();
    void CargarSujetos();
    const Sujeto& DarSujeto(const QVariant& codigo) const;
    const Sujeto& DarSujeto(qint64 codigo) const;
    static QByteArrayView CampoCuit(const Sujeto& s);

    QString Registro01();
    QString Registro02();
    QString Registro03();
    void Registros04(GrabadorRegistros& g);
    void Registros05(GrabadorRegistros& g);
    void Registros06(GrabadorRegistros& g);
    void Registros07(GrabadorRegistros& g);
    void Registros08(GrabadorRegistros& g);
    void Registros09(GrabadorRegistros& g);
    void Registros10(GrabadorRegistros& g);
    QString Registro11();
    void Registros12(GrabadorRegistros& g);
    QString Registro16();
    void Registros20(GrabadorRegistros& g);
    void Registros98(GrabadorRegistros& g);

    ClsSistema& sistema;
    const ClsZaho& zaho;
    DatosGeneracionDJ datos;
    // The rate of a concept for a subject's column on a day, computed once per combination.
    double Tasa(class Operaciones& conceptos, long concepto, const Sujeto& s, const QDate& fecha,
                bool conFecha);

    // Counts a detail line written, for Progreso.
    void Avance();

    QHash<long, Sujeto> sujetos;
    qint64 lineasHechas = 0;
    bool cancelada = false;
    qint64 lineasTotal = 0;
    QHash<quint64, double> tasas;
};
