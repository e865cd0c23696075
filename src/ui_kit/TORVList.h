#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

// A report-style list with small icons, columns sorted by a click on their header (a second click
// reverses; each column remembers its order) and an optional check mode in which a double click
// or Space marks and unmarks a row. Rows are reached by their 1-based position or by their key.
class TORVList : public QWidget {
    Q_OBJECT

public:
    enum Imagen { agregar = 0, persona = 1, nota1 = 2, marcado = 3, desmarcado = 4 };

    explicit TORVList(QWidget* parent = nullptr);

    // Ancho in twips; Centrar 0 left, 1 right, 2 centred.
    void AgregarColumna(const QString& texto, int ancho, int centrar = 0);
    // A row with a key, its first-column text and icon; Datos fill the following columns.
    QTreeWidgetItem* AgregarItem(const QString& clave, const QString& texto, int imagen,
                                 const QVariantList& datos = {});
    void Clear();
    // Indice: a 1-based position (a number) or a key (a text).
    void Eliminar(const QVariant& indice);
    void Seleccionar(const QVariant& indice);
    QTreeWidgetItem* GetItems(const QVariant& indice) const;
    QTreeWidgetItem* GetISelectedItem() const;
    int GetCantFilas() const;
    // TipoOrden 0 ascending, 1 descending; Columna 0-based.
    void Ordenar(int tipoOrden, int columna);
    void SetCheckList();
    bool CheckList() const { return modoCheck; }

    static QString Clave(const QTreeWidgetItem* item);
    static int ImagenDe(const QTreeWidgetItem* item);
    void setImagen(QTreeWidgetItem* item, int imagen);

    QTreeWidget* Lista() const { return lista; }

signals:
    void ItemClick(QTreeWidgetItem* item);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void ClicEncabezado(int columna);
    void Alternar(QTreeWidgetItem* item);

    QTreeWidget* lista = nullptr;
    QList<Qt::SortOrder> ordenes; // per column, the order it was last sorted in
    QList<Qt::Alignment> alineaciones;
    int columnaOrden = -1;
    bool modoCheck = false;
    bool eligiendo = false; // a selection made by code raises no ItemClick
};
