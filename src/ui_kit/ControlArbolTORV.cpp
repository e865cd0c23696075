/*
 * Connects a ClsArbol controller to a TORVTree widget. The widget asks the controller whether a
 * node is marked and what its caption is. A chosen node's keys go back to the controller, and data
 * errors are shown through `mensaje`. The remaining methods forward to the widget unchanged. The
 * lambdas hold the controller and `mensaje` by reference, so both must outlive the tree widget.
 */
#include "ui_kit/ControlArbolTORV.h"

#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "ui_kit/TORVTree.h"

#include <QObject>

ControlArbolTORV::ControlArbolTORV(TORVTree& arbol, ClsArbol& controlador, clsMsgBox& mensaje)
    : arbol(arbol) {
    // The first callback answers whether a node is marked from its code and rows; the second
    // builds a node's caption from its code and record.
    arbol.ObjArbol(
        [&controlador](long codigo, const QList<long>& filas) {
            return controlador.EsCheck(codigo, filas);
        },
        [&controlador](long codigo, const QSqlRecord& fila) {
            return controlador.DarCaption(codigo, fila);
        });
    // The tree itself is the connection's context object, so the connection ends with the widget.
    // The keys are read when the signal fires.
    QObject::connect(&arbol, &TORVTree::ArbolSeleccion, &arbol, [&arbol, &controlador] {
        controlador.Arbol_ArbolSeleccion(arbol.ARB_ClavesArbol());
    });
    // The widget's description is shown after a fixed sentence about the branch that could not be
    // opened.
    QObject::connect(&arbol, &TORVTree::ErrorDatos, &arbol, [&mensaje](const QString& descripcion) {
        mensaje.Simple(AccionSegura::Texto(QStringLiteral("No se pudo abrir la rama del árbol."),
                                           descripcion));
    });
}

// This and the methods below pass the calls to the widget unchanged.
void ControlArbolTORV::Clear() {
    arbol.Clear();
}

void ControlArbolTORV::ARB_AgregarNodo(long padre, long codigo, int tipoNodo,
                                       const QString& caption, int imagen) {
    arbol.ARB_AgregarNodo(padre, codigo, tipoNodo, caption, imagen);
}

void ControlArbolTORV::ARB_AgregarNodoIterador(long padre, long codigo, const QSqlDatabase& db,
                                               const QString& sql, const QVariantList& valores,
                                               const QString& claveCampo, bool cargaRetrasada,
                                               int imagen) {
    arbol.ARB_AgregarNodoIterador(padre, codigo, db, sql, valores, claveCampo, cargaRetrasada,
                                  imagen);
}

void ControlArbolTORV::ARB_CargarArbol() {
    arbol.ARB_CargarArbol();
}

void ControlArbolTORV::ARB_Expandir(bool expandir, const QList<long>& claves) {
    arbol.ARB_Expandir(expandir, claves);
}

void ControlArbolTORV::ARB_RefrescarNodo(const QList<long>& claves) {
    arbol.ARB_RefrescarNodo(claves);
}
