#pragma once

#include <QTranslator>

// The program's own overrides of Qt's Spanish, installed after Qt's translation so it is asked
// first: the region says "archivo" where Qt's Spanish says "fichero", and menus show "Ctrl+T"
// rather than "Control+T". Every other text is left to Qt's translation.
class TraductorRegional : public QTranslator {
    Q_OBJECT

public:
    // `qt` is Qt's own translation, whose texts are corrected; it must outlive this one.
    explicit TraductorRegional(const QTranslator& qt, QObject* parent = nullptr);

    QString translate(const char* contexto, const char* texto, const char* desambiguacion = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    const QTranslator& qt;
};
