/*
 * Every event dispatch passes through Resguardar. It turns a thrown exception into a logged line,
 * an optional message box and a false result, so the event counts as not taken.
 * InstalarTraduccionesQt loads Qt's Spanish texts once, from the program folder before Qt's own
 * folder, and puts TraductorRegional above them.
 */
#include "ui_kit/AplicacionKestal.h"

#include "db/AccionSegura.h"
#include "ui_kit/TraductorRegional.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtDebug>

const QString AplicacionKestal::TextoInesperado =
    QStringLiteral("Ocurrió un error inesperado y la operación en curso se interrumpió.");

AplicacionKestal::AplicacionKestal(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacionKestal::notify(QObject* receptor, QEvent* evento) {
    // `mensaje` comes from FijarMensaje; until it is set, errors are only logged.
    return Resguardar(mensaje, [&] { return QApplication::notify(receptor, evento); });
}

bool AplicacionKestal::Resguardar(clsMsgBox* mensaje, const std::function<bool()>& despacho) {
    QString detalle;
    try {
        return despacho();
    } catch (const std::exception& e) {
        // A std::exception is described by AccionSegura::Detalle; any other thrown value is
        // reported as unknown.
        detalle = AccionSegura::Detalle(e);
    } catch (...) {
        detalle = QStringLiteral("Error desconocido.");
    }
    qCritical().noquote() << TextoInesperado << detalle;
    if (!mensaje) return false;
    // Showing the box runs events of its own: a failure there must not come back through here.
    static bool mostrando = false;
    if (mostrando) return false;
    mostrando = true;
    try {
        mensaje->Simple(AccionSegura::Texto(TextoInesperado, detalle), clsMsgBox::Icono::Stop,
                        mensaje->TituloError);
    } catch (...) {
        qCritical() << "The error message itself could not be shown.";
    }
    mostrando = false;
    return false;
}

bool AplicacionKestal::InstalarTraduccionesQt(const QString& carpetaPrograma) {
    // A non-empty translator means it is already loaded, so a later call returns true at once. An
    // empty `carpetaPrograma` skips the program folder.
    static QTranslator traductor; // lives as long as the application uses it
    if (!traductor.isEmpty()) return true;
    QStringList lugares;
    if (!carpetaPrograma.isEmpty())
        lugares << QDir(carpetaPrograma).filePath(QStringLiteral("translations"));
    lugares << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& lugar : std::as_const(lugares)) {
        if (traductor.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                           lugar)) {
            QCoreApplication::installTranslator(&traductor);
            // Installed last, so asked first: the region's words over Spain's.
            static TraductorRegional region(traductor);
            QCoreApplication::installTranslator(&region);
            return true;
        }
    }
    qWarning().noquote() << "No Spanish translation of Qt (qtbase_es.qm) in" << lugares.join(", ")
                         << "- install qt6-translations-l10n";
    return false;
}
