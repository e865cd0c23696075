#pragma once

#include "import_export/FormatoImpExp.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The import and export formats: the standard ones of the catalogue (read only) and the user's
// own, kept in the local database. Every change runs in one transaction.
class ClsFormatos {
public:
    explicit ClsFormatos(QSqlDatabase db) : base(std::move(db)) {}

    static constexpr long PrimerIdUsuario = 1001;

    // Moves formats the user defined in the catalogue's own tables (older releases kept them
    // there) into the local database, numbered among the user's own. Throws ErrorBase.
    void MigrarDesdeCatalogo();

    // The formats of an import type, standard first, then the user's by id (no fields loaded).
    QList<FormatoImpExp> Listar(long tipo);
    // Every format of every type (no fields loaded).
    QList<FormatoImpExp> ListarTodos();
    // The format with its field list (mandatory fields and optional ones marked to import);
    // nullopt when no format has that id.
    std::optional<FormatoImpExp> Cargar(long idFmt);
    // The format of that type named `nombre` (compared ignoring case).
    std::optional<FormatoImpExp> BuscarPorNombre(long tipo, const QString& nombre);
    // Every field of the format's record type, with this format's positions (the field editor).
    QList<CampoFormato> CamposEditor(long idFmt);

    // Saves a new format (idFmt 0, a copy of the positions of its type's standard format) or
    // renames an own one. Returns "" with `idFmt` set, or the message refusing it.
    QString GuardarFormato(long tipo, const QString& nombre, long& idFmt);
    // "" when deleted, else the message.
    QString Eliminar(long idFmt);

    // The editor's checks over the fields marked to import: "" or the message, with `fila` the
    // index of the offending field and `columna` 0 Desde, 1 Hasta.
    static QString ValidarCampos(const QList<CampoFormato>& campos, int* fila = nullptr,
                                 int* columna = nullptr);
    // Rewrites the positions and the number and date settings of an own format, after
    // ValidarCampos. "" or the message; nothing changes on a refusal or an engine error.
    QString GuardarCampos(long idFmt, const QList<CampoFormato>& campos, const QString& simbDecimal,
                          const QString& fmtFechas);

    static const QString MsgNoModificable; // "No se puede modificar el formato estándar."
    static const QString MsgNoEliminable;  // "No se puede eliminar el formato estándar."

private:
    QSqlDatabase base;
};
