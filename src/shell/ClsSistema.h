#pragma once

#include "db/Consultas.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

class ClsZaho;
class clsMsgBox;

// Which declaration the user is working on (CodDJ 0: the live register), with its period and
// type and the agent's inscription numbers; the filters, period texts, row codes and settings
// every screen asks for.
class ClsSistema {
public:
    // `base` is the shared local connection, held by reference: it is reopened after a table
    // update and every holder must follow.
    ClsSistema(const ClsZaho& zaho, QSqlDatabase& base, clsMsgBox& mensaje);

    long CodDJ = 0;
    long AñoDJ = 0;
    long MesDJ = 0;
    long SecDJ = 0;
    long TipoDJ = 0;
    bool EsRetencion = false;
    bool EsPercepcion = false;
    QString NroInscRet;
    QString NroInscPer;

    clsMsgBox& Mensaje() const { return mensaje; }
    QSqlDatabase& Base() const { return base; }
    const QString& Cuit() const;

    // "CUIT = ? and CodDJ = ?" with the agent's CUIT and the current CodDJ.
    SQLCondicion SQLFiltro() const;
    // The same for the live register (CodDJ = 0).
    SQLCondicion SQLFiltroDJCero() const;

    QString DarPeriodoDJ() const;                               // "200503"
    static QString DarPeriodo(const QDate& fecha);              // "200503"
    QString DarPeriodoDJSig(const QString& periodo = {}) const; // the following period
    bool EstaEnPeriodo(const QDateTime& fecha) const;           // inside the current month

    // The agent's largest `campo` in `tabla` (all declarations) + 1, or 1. Table and column
    // names come only from the program's own fixed lists.
    long DevolverMaximo(const QString& tabla, const QString& campo) const;
    void CargarDJDesdeCodDJ();

    // "" when valid (and the number is stored for kinds 1 and 2), else the message.
    QString ValidarNroInscripcion(const QString& cadena, long tipoValid);
    static int DigitoConvenio(const QString& seisDigitos);

    // The "PantallaInicio"-style settings of the Config table.
    bool MostrarPantalla(const QString& nombrePantalla) const;
    void MostrarPantalla(const QString& nombrePantalla, bool mostrar);

private:
    const ClsZaho& zaho;
    QSqlDatabase& base;
    clsMsgBox& mensaje;
};
