#pragma once

#include "shell/ClsArbol.h"

class TORVTree;
class clsMsgBox;

// Lets the tree rules drive a TORVTree widget: forwards the controller's calls to the widget,
// answers the widget's mark and caption questions from the controller, and hands a chosen node
// to `Arbol_ArbolSeleccion`. A window that shows a tree makes one, and points `ArbolDato` at it.
class ControlArbolTORV : public ClsArbol::Control {
public:
    ControlArbolTORV(TORVTree& arbol, ClsArbol& controlador, clsMsgBox& mensaje);

    void Clear() override;
    void ARB_AgregarNodo(long padre, long codigo, int tipoNodo, const QString& caption,
                         int imagen) override;
    void ARB_AgregarNodoIterador(long padre, long codigo, const QSqlDatabase& db,
                                 const QString& sql, const QVariantList& valores,
                                 const QString& claveCampo, bool cargaRetrasada,
                                 int imagen) override;
    void ARB_CargarArbol() override;
    void ARB_Expandir(bool expandir, const QList<long>& claves) override;
    void ARB_RefrescarNodo(const QList<long>& claves) override;

    TORVTree& Arbol() const { return arbol; }

private:
    TORVTree& arbol;
};
