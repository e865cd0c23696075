#pragma once

#include "common/ValidacionPantalla.h"

#include <QList>
#include <QString>
#include <QVariantList>

class ClsArbol;
class ClsSistema;

// What the declarations screen holds when Accept is pressed for a new declaration.
struct DatosNuevaDJ {
    QString Periodo;         // "YYYYMM" as the period field gives it, "" when empty
    QString CodigoSecuencia; // code of the entry of SecuenciasDJ; "" when none chosen
    QString NroSecuencia;    // the number field (only read for the entry "O")
    QString Concepto;        // "1" retentions, "2" perceptions; "" when none chosen
};

// One declaration of the agent as the batch list shows it.
struct FilaDJ {
    long CodDJ = 0;
    long Año = 0;
    long Mes = 0;
    long Secuencia = 0;
    long TipoDJ = 0;
    long Lineas = 0; // detail lines: retentions, perceptions and their annulments
};

// The rules of the declarations screen and its copy dialog: the lists, the checks of a new
// declaration and of a copy with their messages in order, creating, copying and deleting a
// declaration and deleting one item of it. The screen and the batch verbs both call these.
class ReglasDDJJ {
public:
    // The copy dialog's entry with a typed number.
    static constexpr int EntradaOtraCopia = 10;

    explicit ReglasDDJJ(ClsSistema& sistema) : sistema(sistema) {}

    // ("1", "DJ de Retención"), ("2", "DJ de Percepción").
    static QList<QPair<QString, QString>> ListaConcepto();

    // The grid of the screen: CodDJ, periodo ("2005-03"), sec ("Original" / "Rectif. 12"),
    // descripcion ("Retencion" / "Percepcion"), Secuencia; the agent's declarations.
    QString SqlGrilla() const;
    QVariantList ValoresGrilla() const;

    // The checks of Accept for a new declaration, in order; the failure names the control that
    // takes the focus (TxtPeriodo, CboSecuencia, TxtSecuencia, CboConcepto). Throws ErrorBase.
    FallaValidacion ValidarNueva(const DatosNuevaDJ& d) const;
    // Creates the declaration with a copy of the live register, in one transaction. Returns its
    // code. Call after ValidarNueva. Throws ErrorBase.
    long CrearNueva(const DatosNuevaDJ& d);

    // The checks of the copy dialog for the current declaration: `entrada` -1 when nothing is
    // chosen, 0..10 otherwise; failures name lstSecuencia or txtNroRectificativa.
    // Throws ErrorBase.
    FallaValidacion ValidarCopia(int entrada, const QString& numero) const;
    static long SecuenciaCopia(int entrada, const QString& numero);
    // Copies the current declaration into a new one with `secuencia`; returns the new code.
    // Throws ErrorBase.
    long CopiarActual(long secuencia);

    // Deletes the declaration and all its rows, in one transaction. Throws ErrorBase.
    void Eliminar(long codDJ);

    // Delete Item of the declarations screen for the tree node `claves` (empty when none is
    // selected) of the current declaration: refusals, the partial-payment lock and the
    // confirmation go through the message box. True when the rows were deleted.
    // Throws ErrorBase.
    bool EliminarItem(ClsArbol& arbol, const QList<long>& claves, const QString& periodoFila,
                      const QString& secuenciaFila);

    // Whether the agent has a declaration with that code.
    bool Existe(long codDJ) const;
    // The agent's declarations by code, with their number of detail lines. Throws ErrorBase.
    QList<FilaDJ> Lista() const;

private:
    bool ExisteDuplicado(long año, long mes, long secuencia, long tipo) const;

    ClsSistema& sistema;
};
