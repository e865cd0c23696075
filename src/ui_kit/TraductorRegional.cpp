/*
 * Corrects Qt's Spanish texts on each lookup: the Ctrl key name is returned unchanged, and words
 * starting with "fichero" or "Fichero" become "archivo" or "Archivo". Any other text gets a null
 * answer, so Qt's own translation is used.
 */
#include "ui_kit/TraductorRegional.h"

#include <QRegularExpression>

TraductorRegional::TraductorRegional(const QTranslator& qt, QObject* parent)
    : QTranslator(parent), qt(qt) {}

QString TraductorRegional::translate(const char* contexto, const char* texto,
                                     const char* desambiguacion, int n) const {
    // The modifier's short name, as the key reads.
    if (qstrcmp(contexto, "QShortcut") == 0 && qstrcmp(texto, "Ctrl") == 0)
        return QStringLiteral("Ctrl");
    QString traducido = qt.translate(contexto, texto, desambiguacion, n);
    // \b only anchors the start of the word, so plurals change too: "Abrir ficheros" becomes
    // "Abrir archivos".
    static const QRegularExpression minuscula(QStringLiteral("\\bfichero"));
    static const QRegularExpression mayuscula(QStringLiteral("\\bFichero"));
    if (!traducido.contains(minuscula) && !traducido.contains(mayuscula))
        return {}; // Qt's own translation answers
    return traducido.replace(minuscula, QStringLiteral("archivo"))
        .replace(mayuscula, QStringLiteral("Archivo"));
}
