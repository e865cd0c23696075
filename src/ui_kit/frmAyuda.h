#pragma once

#include <QDialog>
#include <QUrl>

class QTextBrowser;
class QPushButton;

// The help window: the program folder's help/ pages in a browser. There is one help window for
// the whole program; asking for a context shows it (raised) at that context's page.
class frmAyuda : public QDialog {
    Q_OBJECT
public:
    // The dynamic property through which a window or control declares its help context.
    static constexpr const char* Propiedad = "ContextoAyuda";

    // Shows the one help window at the page of `contexto`, creating it when needed.
    static frmAyuda* Mostrar(int contexto);
    // The help window while it exists, else null.
    static frmAyuda* Actual();

    // Where the pages are; by default the help/ folder beside the executable.
    static QString Carpeta();
    static void FijarCarpeta(const QString& carpeta);

    // The context of a widget: its own "ContextoAyuda" or its nearest ancestor's (through
    // parent windows too), else the table of contents.
    static int ContextoDe(const QWidget* w);
    // From now on F1 pressed in `raiz` or any widget under it (its dialogs included) opens the
    // help at that widget's context. Lasts as long as `raiz`.
    static void InstalarF1(QWidget* raiz);

    void IrAContexto(int contexto);
    int Contexto() const { return contexto; }
    QUrl Pagina() const;
    QTextBrowser* Navegador() const { return TxtAyuda; }

private:
    explicit frmAyuda(QWidget* parent = nullptr);
    // Under the running modal screen, if any, else on its own.
    void Colocar();

    QTextBrowser* TxtAyuda;
    QPushButton* CmdContenido;
    QPushButton* CmdAtras;
    QPushButton* CmdAdelante;
    int contexto = -1;
};
