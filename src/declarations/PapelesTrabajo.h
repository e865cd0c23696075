#pragma once

#include <QString>
#include <QVariantList>

class ClsPrint;
class ClsSistema;
class ClsZaho;

// The working papers of a detail screen: the lines of the declaration with their subjects are
// copied into the scratch table TMP of the local database, the template reads that table, and
// TMP is dropped again on every way out, also when printing fails.
struct PapelesTrabajo {
    QString Plantilla;      // "djreten.rpt"
    QString Seleccion;      // the selection formula
    QString Titulo;         // "Retenciones"
    QString Detalle;        // "Detalle de Retenciones"
    QString Columnas;       // the column list of TMP ("CuitProv TEXT, …")
    QString Relleno;        // "insert into tmp select …" with ? for the agent and the declaration
    QVariantList Valores;   // bound to Relleno in order
    QString NroInscripcion; // the agent's inscription number for this kind of line

    // "Detalle … correspondientes al período: MM-YYYY Original" (or " Rectificativa n").
    QString Encabezado(const ClsSistema& sistema) const;

    // Creates, fills and prints TMP; returns the engine's result code. Engine errors of the
    // database are thrown as ErrorBase after TMP is gone.
    int Imprimir(const ClsSistema& sistema, const ClsZaho& zaho, ClsPrint& print,
                 const QString& carpeta) const;

    // The definitions of the retention screens.
    static PapelesTrabajo Retenciones(const ClsSistema& sistema);
    static PapelesTrabajo RetencionesAnuladas(const ClsSistema& sistema);
};
