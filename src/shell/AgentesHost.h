#pragma once

#include <QList>
#include <QString>

// The host's agents, offered when the program is started without a CUIT (from the menu).
class AgentesHost {
public:
    struct Agente {
        QString Cuit;
        QString Descripcion;
    };
    // The agents of the host database of a program folder, by name. "" in `error` when the host
    // database was read, else why not (a missing one is named with where it was looked for).
    static QList<Agente> Leer(const QString& carpetaPrograma, QString* error = nullptr);
};
