#pragma once

#include "db/Consultas.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class ClsSistema;

// What the import and export screen works with for one import type: the database, the type and
// its target table, the export query, the agent and the declaration filter, and the batch
// numbers of imported rows.
class clsImport {
public:
    // Import types.
    enum Tipo : long {
        Retenciones = 1,
        Percepciones = 2,
        RetencionesAnuladas = 3,
        PercepcionesAnuladas = 4,
        Clientes = 5
    };
    // Indexed by the import type (index 0 is empty).
    static const QStringList TablaImportacion;

    // Throws std::invalid_argument for a type outside 1 to 5.
    clsImport(ClsSistema& sistema, long tipo);

    ClsSistema& Sistema;
    QSqlDatabase objBase;
    long ModoImportacion = 3; // 1 import, 2 export, 3 both
    long TipoImportacion = 0;
    bool conLote = true;
    QString CUITZaho;
    // The rows an import of this type adds to and removes from: the declaration's (clients:
    // the register's).
    SQLCondicion SQLFiltro;
    // The rows an export writes, with their values to bind.
    SQLCondicion strsqlExport;

    QString Tabla() const { return TablaImportacion.at(TipoImportacion); }
    // A list key without its trailing letter ("12A" → "12").
    static QString DarCod(const QString& dato);
    // The next batch number of `tabla` for the agent, kept in Config (Valor3 holds the next one).
    // Throws ErrorBase.
    long DevolverMaximo(const QString& tabla) const;
};
