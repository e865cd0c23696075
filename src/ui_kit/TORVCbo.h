#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QComboBox;

// A drop-down list whose entries carry a code beside their visible text (a province, a voucher
// type); screens select and read by code.
class TORVCbo : public QWidget {
    Q_OBJECT

public:
    // The rows a popup shows at most; longer lists scroll.
    static constexpr int FilasVisibles = 15;

    explicit TORVCbo(QWidget* parent = nullptr);

    // Appends an entry at the end (no sorting); the selection stays as it was, so a list just
    // filled has nothing selected.
    void AgregarItem(const QString& codigo, const QString& texto);
    // Empties the list and fills it from a query (values bound in order), one entry per row with
    // the texts of the code and text columns. Throws ErrorBase on an engine error.
    void CargarRs(const QSqlDatabase& db, const QString& sql, const QString& campoCodigo,
                  const QString& campoTexto, const QVariantList& valores = {});
    void Limpiar();

    // The code or text of the selected entry, "" when nothing is selected.
    QString GetCodigoSeleccionado() const;
    QString GetTextoSeleccionado() const;
    // Selects the first entry with exactly that code (or text); clears the selection when none.
    void SeleccionarPorCodigo(const QString& codigo);
    void SeleccionarPorTexto(const QString& texto);
    // Selects the entry at that 0-based position when there is one; otherwise nothing changes.
    void SeleccionarOrden(int orden);
    // Resizes the code list, keeping what it holds.
    void SetSize(int nuevoTam);
    // Width of the opened list: pAncho pixels, or with 0 the widest entry as the screen's font
    // measures it, plus 32.
    void Establecerancho(const QWidget* pFormulario, int pAncho);

    int Cantidad() const { return cantidad; }
    QComboBox* CboDatos() const { return cbo; }

signals:
    void Click();
    void Change();

private:
    QComboBox* cbo = nullptr;
    QStringList codigos; // position k holds the code of entry k
    int cantidad = 0;
};
