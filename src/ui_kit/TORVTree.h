#pragma once

#include "ui_kit/TreeItem.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QSqlRecord>
#include <QStringList>
#include <QWidget>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// A data-driven tree. Node templates are added first; `ARB_CargarArbol` then builds the visible
// nodes, one per template or, for a repeating template, one per row of its query. Every node has
// a key "A" + the enclosing row keys (outermost first) + its own code, each as six digits, so a
// chosen node tells which records it stands for. Branches of a lazy template are built on their
// first expansion. Choosing a node (double click or Enter) raises `ArbolSeleccion`.
class TORVTree : public QWidget {
    Q_OBJECT

public:
    // Image indexes; the pictures are IconosTORV::Arbol's.
    enum Imagen {
        Abierto = 0,
        Cerrado = 1,
        Lleno = 2,
        Vacio = 3,
        Actividades = 4,
        Carga = 5,
        Agregar = 6,
        Deducciones = 7
    };
    enum TipoNodo { NodoCarpeta = 0, NodoCheck = 1, NodoSimple = 2 };

    // The caption of a lazy branch's placeholder child, replaced on first expansion.
    static inline const QString NodoTemporal = QStringLiteral("nodotemporal");

    explicit TORVTree(QWidget* parent = nullptr);

    // The controller's answers: whether a check node's data exist (node code, row keys
    // outermost first), and the caption of a repeating node's row.
    using FuncionCheck = std::function<bool(long codigo, const QList<long>& filas)>;
    using FuncionCaption = std::function<QString(long codigo, const QSqlRecord& fila)>;
    void ObjArbol(FuncionCheck esCheck, FuncionCaption darCaption);

    void ARB_AgregarNodo(long padre, long codigo, int tipoNodo, const QString& caption,
                         int imagen = Actividades);
    void ARB_AgregarNodoIterador(long padre, long codigo, const QSqlDatabase& db,
                                 const QString& sql, const QVariantList& valores,
                                 const QString& claveCampo, bool cargaRetrasada,
                                 int imagen = Agregar);
    // Builds the visible tree from the templates. Throws ErrorBase when a query fails.
    void ARB_CargarArbol();
    // Keys as `ARB_ClavesArbol` gives them: element 0 the node code, then the row keys.
    void ARB_Expandir(bool expandir, const QList<long>& claves);
    void ARB_RefrescarNodo(const QList<long>& claves);
    // Removes every node and template; temporary codes start again after 1000.
    void Clear();

    // The keys of the node last clicked or chosen: node code, then row keys outermost first.
    QList<long> ARB_ClavesArbol() const { return clavesArbol; }

    const QList<TreeItem>& Plantillas() const { return plantillas; }
    QTreeWidget* Vista() const { return vista; }
    QTreeWidgetItem* Nodo(const QString& clave) const { return nodos.value(clave); }
    static QString ClaveNodo(const QList<long>& claves);
    static QList<long> ClavesDeClave(const QString& clave);
    QString ClaveDe(const QTreeWidgetItem* nodo) const;
    int ImagenDe(const QTreeWidgetItem* nodo) const;

signals:
    // A node was chosen; its keys are in ARB_ClavesArbol.
    void ArbolSeleccion();
    // A lazy branch could not be read.
    void ErrorDatos(const QString& descripcion);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Construir(QTreeWidgetItem* padre, long codigoPadre, const QList<long>& filas,
                   const QStringList& columnas);
    QTreeWidgetItem* AgregarVisible(QTreeWidgetItem* padre, const TreeItem& plantilla,
                                    const QList<long>& filas, const QStringList& columnas,
                                    const QString& caption);
    void Hijos(QTreeWidgetItem* nodo, const TreeItem& plantilla, const QList<long>& filas,
               const QStringList& columnas);
    void AgregarTemporal(QTreeWidgetItem* nodo, const QList<long>& filas);
    void QuitarNodo(QTreeWidgetItem* nodo);
    void PonerImagen(QTreeWidgetItem* nodo, int imagen);
    void AlExpandir(QTreeWidgetItem* nodo);
    void AlColapsar(QTreeWidgetItem* nodo);
    void Elegir(QTreeWidgetItem* nodo);
    QVariantList ValoresDe(const TreeItem& plantilla, const QList<long>& filas,
                           const QStringList& columnas) const;

    QTreeWidget* vista;
    QList<TreeItem> plantillas;
    QHash<QString, QTreeWidgetItem*> nodos;
    QList<QIcon> iconos;
    QList<long> clavesArbol;
    long ultimoTemporal = 1000;
    FuncionCheck esCheck;
    FuncionCaption darCaption;
    QPoint posicionPulsada;
    bool pulsadoDerecho = false;
};
