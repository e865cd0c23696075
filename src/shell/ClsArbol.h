#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>

class ClsSistema;

// The navigation tree's rules: which nodes the main tree and a declaration's tree have, their
// captions and filled/empty marks, what must exist before a node's screen opens, and which rows a
// node stands for. The tree control itself is reached through `Control`, so these rules run and
// are tested without a window.
class ClsArbol {
public:
    // What the controller asks of a tree control; the window layer adapts the real widget.
    class Control {
    public:
        virtual ~Control() = default;
        virtual void Clear() = 0;
        // tipoNodo: 0 folder, 1 check node, 2 plain node with `imagen`.
        virtual void ARB_AgregarNodo(long padre, long codigo, int tipoNodo, const QString& caption,
                                     int imagen) = 0;
        virtual void ARB_AgregarNodoIterador(long padre, long codigo, const QSqlDatabase& db,
                                             const QString& sql, const QVariantList& valores,
                                             const QString& claveCampo, bool cargaRetrasada,
                                             int imagen) = 0;
        virtual void ARB_CargarArbol() = 0;
        // Keys: element 0 the node code, then the row keys outermost first.
        virtual void ARB_Expandir(bool expandir, const QList<long>& claves) = 0;
        virtual void ARB_RefrescarNodo(const QList<long>& claves) = 0;
    };

    // Opens one node's screen modally. Registered per node code by the window layer.
    using AbrirPantalla = std::function<void()>;

    // Image indexes of the tree control that the controller chooses itself.
    static constexpr int ImagenCarga = 5;
    static constexpr int ImagenAgregar = 6;

    static inline const QString ArbolPrincipal = QStringLiteral("Principal");
    static inline const QString ArbolDJ = QStringLiteral("DJ");

    // Node codes that the screens and the window layer name.
    enum Nodo : long {
        NodoDatosEmpresa = 4,
        NodoFirmante = 5,
        NodoSucursales = 6,
        NodoProveedoresClientes = 7,
        NodoIntereses = 9,
        NodoMultas = 10,
        NodoPagosACuenta = 11,
        NodoCargaDJ = 13,
        NodoDJRetenciones = 14000,
        NodoDJPercepciones = 15000,
        NodoRetenciones = 18,
        NodoRetencionesAnuladas = 19,
        NodoPercepciones = 20,
        NodoPercepcionesAnuladas = 21,
        NodoSaldosFavor = 23,
        NodoLiquidacion = 24,
        NodoPagosPendientes = 25,
    };

    explicit ClsArbol(ClsSistema& sistema);

    Control* ArbolDato = nullptr;
    QString TipoArbol = ArbolPrincipal;

    // The main tree: live register, payment vouchers and one lazy branch per declaration.
    void CargarArbol();
    // The current declaration's own tree, shown by the declaration screen.
    void CargarArbolDJ();
    void CargarDatosGenerales(long padre, bool esDJ);
    void CargarDatosGeneralesDJ();
    void CargarRamaDJRetenciones(long padre);
    void CargarRamaDJPercepciones(long padre);

    // "2005-03- Original - Retención", "2005- Rectificativa 02 - Percepción" (month 0).
    static QString DarCaption(const QSqlRecord& fila);
    QString DarCaption(long codigo, const QSqlRecord& fila) const;

    // In the main tree, first makes the row's declaration current (or the live register when
    // there are no row keys); then tells whether the node's data exist. A database error
    // counts as empty.
    bool EsCheck(long codigo, const QList<long>& claves);
    // Whether the node's data exist for the current declaration. Throws ErrorBase.
    bool Lleno(long codigo) const;

    // What must exist before node `codigo` opens, for the current declaration: "" when it may
    // open, else the message. `simple` tells that the message goes in the plain box.
    QString Precondicion(long codigo, bool* simple = nullptr) const;

    // A node was chosen (keys as the control gives them): makes its declaration current, checks
    // the node's precondition, opens its screen and refreshes its mark.
    void Arbol_ArbolSeleccion(const QList<long>& claves);

    // Deletes the current declaration's rows of the node's table, in one transaction. Other
    // codes do nothing. Throws ErrorBase.
    void Arbol_EliminarItem(long codigo);
    // The table behind a node that `Arbol_EliminarItem` empties, or "".
    static QString TablaDeNodo(long codigo);

    // Later screens wire themselves in here; a node without a screen opens nothing.
    void RegistrarPantalla(long codigo, AbrirPantalla abrir);
    bool TienePantalla(long codigo) const { return pantallas.contains(codigo); }

private:
    bool Existe(const QString& tabla, const QString& condicionExtra = {}) const;
    bool SinMovimiento() const;
    bool EsPrincipal() const { return TipoArbol == ArbolPrincipal; }
    void PonerDeclaracion(const QList<long>& filas);

    ClsSistema& sistema;
    QHash<long, AbrirPantalla> pantallas;
};
