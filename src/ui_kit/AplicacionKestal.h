#pragma once

#include "common/clsMsgBox.h"

#include <QApplication>
#include <functional>

// The program's application object. Its one addition is a last-resort guard: an error thrown by
// any event handler (a database busy under a menu action, an amount past the range) is shown to
// the user and the event dropped, instead of ending the program. Handlers still catch their own
// errors where they can say what was being done; this only catches what they let through.
class AplicacionKestal : public QApplication {
    Q_OBJECT

public:
    AplicacionKestal(int& argc, char** argv);

    // Where the guard shows what it caught; without one it is only logged.
    void FijarMensaje(clsMsgBox* mensaje) { this->mensaje = mensaje; }

    bool notify(QObject* receptor, QEvent* evento) override;

    // The guard itself: runs `despacho` and returns its result; an error thrown from it is shown
    // through `mensaje` (when given) and gives false, as an event nobody took.
    static bool Resguardar(clsMsgBox* mensaje, const std::function<bool()>& despacho);

    // Loads Qt's own Spanish translations (qtbase_es: the file dialogs' "Ver en", the context
    // menus' "Pegar", the standard buttons), from the program folder's "translations" when it
    // has one, else from the system's Qt. False, with the reason logged, when none is found;
    // the program then goes on with Qt's English texts. The program's own overrides
    // (TraductorRegional: "archivo", "Ctrl+T") go over Qt's translation.
    static bool InstalarTraduccionesQt(const QString& carpetaPrograma = {});

    // The sentence put before what the guard caught.
    static const QString TextoInesperado;

private:
    clsMsgBox* mensaje = nullptr;
};
