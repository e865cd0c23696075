#pragma once

#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

// The vertical bar of picture buttons on the right edge of every editing screen. The screen says
// which buttons it needs and in which state it is (0 browsing rows, 1 empty, 2 editing); the bar
// shows the right buttons, makes Aceptar the Enter button and Cancelar the Esc button while
// editing, asks the screen for permission before most actions and turns each click into one
// signal. Screens never handle the buttons themselves.
class TORVBot : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Bot_Nuevo READ Bot_Nuevo WRITE setBot_Nuevo)
    Q_PROPERTY(bool Bot_Editar READ Bot_Editar WRITE setBot_Editar)
    Q_PROPERTY(bool Bot_EliminarDato READ Bot_EliminarDato WRITE setBot_EliminarDato)
    Q_PROPERTY(bool Bot_EliminarItem READ Bot_EliminarItem WRITE setBot_EliminarItem)
    Q_PROPERTY(bool Bot_EliminarTodos READ Bot_EliminarTodos WRITE setBot_EliminarTodos)
    Q_PROPERTY(bool Bot_PapelesdeTrabajo READ Bot_PapelesdeTrabajo WRITE setBot_PapelesdeTrabajo)
    Q_PROPERTY(bool Bot_ImprimirDecla READ Bot_ImprimirDecla WRITE setBot_ImprimirDecla)
    Q_PROPERTY(bool Bot_Importar READ Bot_Importar WRITE setBot_Importar)
    Q_PROPERTY(bool Bot_Generar READ Bot_Generar WRITE setBot_Generar)
    Q_PROPERTY(bool Bot_Buscar READ Bot_Buscar WRITE setBot_Buscar)
    Q_PROPERTY(bool Bot_Copiar READ Bot_Copiar WRITE setBot_Copiar)
    Q_PROPERTY(bool Bot_Opciones READ Bot_Opciones WRITE setBot_Opciones)
    Q_PROPERTY(bool Bot_Cancelar READ Bot_Cancelar WRITE setBot_Cancelar)
    Q_PROPERTY(bool Bot_Aceptar READ Bot_Aceptar WRITE setBot_Aceptar)
    Q_PROPERTY(bool Bot_BuscarEditando READ Bot_BuscarEditando WRITE setBot_BuscarEditando)
    Q_PROPERTY(bool Bot_Respaldo READ Bot_Respaldo WRITE setBot_Respaldo)
    Q_PROPERTY(bool Bot_Restauracion READ Bot_Restauracion WRITE setBot_Restauracion)
    Q_PROPERTY(bool Bot_Compactar READ Bot_Compactar WRITE setBot_Compactar)
    Q_PROPERTY(bool Bot_Exportar READ Bot_Exportar WRITE setBot_Exportar)
    Q_PROPERTY(bool Bot_Check READ Bot_Check WRITE setBot_Check)
    Q_PROPERTY(bool Bot_Migrar READ Bot_Migrar WRITE setBot_Migrar)
    Q_PROPERTY(bool Bot_Salir READ Bot_Salir WRITE setBot_Salir)
    Q_PROPERTY(bool Bot_ExportarExcel READ Bot_ExportarExcel WRITE setBot_ExportarExcel)
    Q_PROPERTY(int Estado READ Estado WRITE setEstado)
    Q_PROPERTY(bool PuedePresionarBoton READ PuedePresionarBoton WRITE setPuedePresionarBoton)
    Q_PROPERTY(QPixmap Image READ Image WRITE setImage)
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)

public:
    // The fixed index of each button.
    enum Boton {
        Nuevo = 1,
        Editar = 2,
        EliminarDato = 4,
        EliminarItem = 5,
        EliminarTodos = 6,
        PapelesdeTrabajo = 9,
        ImprimirDecla = 10,
        Importar = 11,
        Generar = 12,
        Buscar = 14,
        Copiar = 15,
        Opciones = 16,
        Cancelar = 20,
        Aceptar = 21,
        BuscarEditando = 22,
        Respaldo = 23,
        Restauracion = 24,
        Compactar = 25,
        Exportar = 26,
        Check = 27,
        Migrar = 28,
        Salir = 30,
        ExportarExcel = 31
    };
    // HacerOperacion's operations.
    enum Operacion { DarFoco = 0, Habilitar = 1, Mostrar = 2, Presionar = 3, Tooltip = 4 };

    explicit TORVBot(QWidget* parent = nullptr);

    // Every button index, ascending.
    static QList<int> Indices();
    // The button with that index, or null for an index the bar does not have.
    QPushButton* BotonDe(int indice) const;

    // Whether the button takes part in the screen. Writing New or Edit, with either value, also
    // makes Aceptar and Cancelar required.
    bool Requerido(int indice) const;
    void setRequerido(int indice, bool requerido);

    int Estado() const { return estado; }
    void setEstado(int valor);
    // Shows the buttons of the current state and picks the Enter and Esc buttons.
    void ChequearEstado();
    // 0 focus (when enabled and visible), 1 Enabled := valor, 2 Visible := valor, 3 press (the
    // same path as a click, permission included), 4 tooltip := valor. Unknown indices are ignored.
    void HacerOperacion(int tipoOper, int tipoBoton, const QVariant& valor = {});

    // Set by the screen inside its PermitePresionarBoton handler (a direct connection).
    bool PuedePresionarBoton() const { return puede; }
    void setPuedePresionarBoton(bool valor) { puede = valor; }

    QPixmap Image() const { return imagen; }
    void setImage(const QPixmap& valor);
    bool Stretch() const { return estirar; }
    void setStretch(bool valor);

    // The buttons that Enter and Esc press at the moment (null when none).
    QPushButton* BotonEnter() const;
    QPushButton* BotonEsc() const;

    bool Bot_Nuevo() const { return Requerido(Nuevo); }
    void setBot_Nuevo(bool v) { setRequerido(Nuevo, v); }
    bool Bot_Editar() const { return Requerido(Editar); }
    void setBot_Editar(bool v) { setRequerido(Editar, v); }
    bool Bot_EliminarDato() const { return Requerido(EliminarDato); }
    void setBot_EliminarDato(bool v) { setRequerido(EliminarDato, v); }
    bool Bot_EliminarItem() const { return Requerido(EliminarItem); }
    void setBot_EliminarItem(bool v) { setRequerido(EliminarItem, v); }
    bool Bot_EliminarTodos() const { return Requerido(EliminarTodos); }
    void setBot_EliminarTodos(bool v) { setRequerido(EliminarTodos, v); }
    bool Bot_PapelesdeTrabajo() const { return Requerido(PapelesdeTrabajo); }
    void setBot_PapelesdeTrabajo(bool v) { setRequerido(PapelesdeTrabajo, v); }
    bool Bot_ImprimirDecla() const { return Requerido(ImprimirDecla); }
    void setBot_ImprimirDecla(bool v) { setRequerido(ImprimirDecla, v); }
    bool Bot_Importar() const { return Requerido(Importar); }
    void setBot_Importar(bool v) { setRequerido(Importar, v); }
    bool Bot_Generar() const { return Requerido(Generar); }
    void setBot_Generar(bool v) { setRequerido(Generar, v); }
    bool Bot_Buscar() const { return Requerido(Buscar); }
    void setBot_Buscar(bool v) { setRequerido(Buscar, v); }
    bool Bot_Copiar() const { return Requerido(Copiar); }
    void setBot_Copiar(bool v) { setRequerido(Copiar, v); }
    bool Bot_Opciones() const { return Requerido(Opciones); }
    void setBot_Opciones(bool v) { setRequerido(Opciones, v); }
    bool Bot_Cancelar() const { return Requerido(Cancelar); }
    void setBot_Cancelar(bool v) { setRequerido(Cancelar, v); }
    bool Bot_Aceptar() const { return Requerido(Aceptar); }
    void setBot_Aceptar(bool v) { setRequerido(Aceptar, v); }
    bool Bot_BuscarEditando() const { return Requerido(BuscarEditando); }
    void setBot_BuscarEditando(bool v) { setRequerido(BuscarEditando, v); }
    bool Bot_Respaldo() const { return Requerido(Respaldo); }
    void setBot_Respaldo(bool v) { setRequerido(Respaldo, v); }
    bool Bot_Restauracion() const { return Requerido(Restauracion); }
    void setBot_Restauracion(bool v) { setRequerido(Restauracion, v); }
    bool Bot_Compactar() const { return Requerido(Compactar); }
    void setBot_Compactar(bool v) { setRequerido(Compactar, v); }
    bool Bot_Exportar() const { return Requerido(Exportar); }
    void setBot_Exportar(bool v) { setRequerido(Exportar, v); }
    bool Bot_Check() const { return Requerido(Check); }
    void setBot_Check(bool v) { setRequerido(Check, v); }
    bool Bot_Migrar() const { return Requerido(Migrar); }
    void setBot_Migrar(bool v) { setRequerido(Migrar, v); }
    bool Bot_Salir() const { return Requerido(Salir); }
    void setBot_Salir(bool v) { setRequerido(Salir, v); }
    bool Bot_ExportarExcel() const { return Requerido(ExportarExcel); }
    void setBot_ExportarExcel(bool v) { setRequerido(ExportarExcel, v); }

signals:
    void BotonNuevo();
    void BotonEditar();
    void BotonEliminarTodos();
    void BotonEliminarItem();
    void BotonEliminarDato();
    void BotonPapelesdeTrabajo();
    void BotonGenerar();
    void BotonImportar();
    void BotonBuscar();
    void BotonBuscarEditando();
    void BotonCopiar();
    void BotonOpciones();
    void BotonImprimirDecla();
    void BotonRespaldo();
    void BotonRestauracion();
    void BotonCompactar();
    void BotonCancelar();
    void BotonAceptar();
    void BotonSalir();
    void BotonExportar();
    void BotonCheck();
    void BotonMigrar();
    void BotonExportarExcel();
    void ClickImagen();
    // Raised before every button that asks permission; the screen answers through
    // setPuedePresionarBoton(false) to refuse. Connect it directly.
    void PermitePresionarBoton();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void Pulsar(int indice);
    void Distribuir();
    void VigilarVentana();

    QList<QPushButton*> botones; // by position in Indices()
    QList<bool> requeridos;
    int estado = 0;
    bool puede = true;
    QPixmap imagen;
    bool estirar = false;
    QPointer<QPushButton> enter;
    QPointer<QPushButton> esc;
    QPointer<QWidget> ventana;
    QVBoxLayout* columna = nullptr;
};
