#pragma once

#include "common/ErrorPrograma.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// Wrong usage of a verb: the run ends with status 2 and the verb's usage text.
class ErrorUso : public ErrorPrograma {
public:
    explicit ErrorUso(const QString& texto) : ErrorPrograma(texto), Texto(texto) {}
    QString Texto;
};

// The options of one verb: "--nombre valor" pairs, "--bandera" flags and plain words in order.
// Each verb declares which options take a value and which are flags; anything else is wrong usage.
class ArgumentosLote {
public:
    ArgumentosLote(const QStringList& argumentos, const QStringList& conValor,
                   const QStringList& banderas = {});

    bool Tiene(const QString& opcion) const {
        return valores.contains(opcion) || marcas.contains(opcion);
    }
    // The value of an option; wrong usage when it is missing.
    QString Requerido(const QString& opcion) const;
    std::optional<QString> Opcional(const QString& opcion) const;
    // A whole number option (wrong usage when it is not one).
    long Numero(const QString& opcion) const;
    std::optional<long> NumeroOpcional(const QString& opcion) const;
    // The plain words (not options), in order.
    const QStringList& Posicionales() const { return posicionales; }

private:
    QMap<QString, QString> valores;
    QStringList marcas;
    QStringList posicionales;
};
