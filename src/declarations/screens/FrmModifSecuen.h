#pragma once

#include <QDialog>

class Contexto;
class QLineEdit;
class TORVBot;

// "Modificar Secuenciador": shows the certificate sequencer of the current declaration's year and
// lets the user set it by hand. The caller reads the sequencer again when it closes.
class FrmModifSecuen : public QDialog {
    Q_OBJECT

public:
    static inline const QString MsgVacio = QStringLiteral("Debe ingresar el secuenciador");

    explicit FrmModifSecuen(Contexto& ctx, QWidget* parent = nullptr);

    void Editar();
    void Aceptar();
    void Cancelar();

    TORVBot* Barra() const { return Bot; }
    QLineEdit* Caja() const { return TxtSecuenciadorRet; }

private:
    template <class F> bool Intentar(F&& paso);
    void Mostrar();

    Contexto& ctx;
    QLineEdit* TxtSecuenciadorRet;
    TORVBot* Bot;
};
