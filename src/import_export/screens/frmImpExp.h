#pragma once

#include "import_export/FormatoImpExp.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>

#include <functional>

class Contexto;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTreeWidget;
class TORVBot;
class clsImport;
struct ResultadoImportacion;

// "Formatos de Importación / Exportación": the formats of an import type (the standard one and
// the user's own), their editing, and import and export of a file with the chosen format.
class frmImpExp : public QDialog {
    Q_OBJECT

public:
    frmImpExp(Contexto& ctx, clsImport& objPasar, QWidget* parent = nullptr);

    // modo 1 Importar, 2 Exportar, 3 both; the record types offered in the drop-down.
    void Inicio(long modo, const QList<long>& codRegsPerm);

    void Nuevo();
    void Editar();
    bool Aceptar();
    void Cancelar();
    void Eliminar();
    void Consultar();
    void Importar();
    void Exportar();

    // The file kind question and the file dialogs; tests answer them.
    std::function<int()> PreguntarOpciones;
    std::function<QString()> ElegirArchivoImportar;
    std::function<QString()> ElegirArchivoExportar;
    // Shows a result text in the result window; tests read it instead.
    std::function<void(const QString& titulo, const QString& texto)> MostrarResultado;

    int OpcionesImp = 2;
    bool HuboCambios() const { return cambios; } // an import kept rows
    long FormatoSeleccionado() const;
    int Formatos() const;
    TORVBot* Barra() const { return Bot; }

protected:
    void reject() override;

private:
    void cargarLista(long seleccionar = 0);
    void modoEdicion(bool editar);
    bool progreso(qint64 leidos, qint64 total, long linea);

    Contexto& ctx;
    clsImport& objPasar;
    QTreeWidget* Lista;
    QComboBox* CboRegistros;
    QLineEdit* TxtFormato;
    QProgressBar* Progreso;
    QLabel* LblEstado;
    TORVBot* Bot;
    QList<FormatoImpExp> formatos;
    bool editando = false;
    bool nuevo = false;
    bool corriendo = false;
    bool detener = false;
    bool cambios = false;
    QElapsedTimer repintado;
};
