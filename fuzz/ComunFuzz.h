#pragma once

// What every fuzz target shares: Qt started offscreen and quiet, the invariant check that makes
// libFuzzer keep the input, the program folder of the tests (catalogue and host database) with a
// prepared local database that is put back pristine before each input, and the user format an
// import input carries in its first bytes.

#include "common/clsMsgBoxGrabado.h"
#include "import_export/FormatoImpExp.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace fuzz {

// The application object (offscreen platform) and a message handler that drops Qt's warnings, so
// the fuzzer's own output stays readable. Idempotent.
void IniciarQt();

// A broken invariant: prints it and aborts, which libFuzzer records as a crash with its input.
[[noreturn]] void Falla(const QString& texto);
inline void Exigir(bool condicion, const QString& texto) {
    if (!condicion) Falla(texto);
}

// Writes `bytes` to `ruta` (whole), aborting when the file cannot be written.
void Escribir(const QString& ruta, const QByteArray& bytes);

// The agent 30712345671 inside its March 2005 retention declaration (CodDJ 1) with the subjects
// 20333333334 (code 1) and 27111111117 (code 2), in a program folder made once per process.
class Entorno {
public:
    static Entorno& Uno();

    static inline const QString Agente = QStringLiteral("30712345671");

    // Copies the pristine local database back, opens it on the context, attaches the catalogue
    // and loads the declaration: every input starts from the same fixture.
    void Reponer();
    // "ok", or what PRAGMA integrity_check reports.
    QString Integridad();
    // A standard format of the catalogue with its fields (types 1 to 5).
    const FormatoImpExp& Estandar(long tipo) const { return estandar.at(tipo - 1); }

    CarpetaPrueba carpeta;
    clsMsgBoxGrabado mensaje;
    Contexto ctx{mensaje};

private:
    Entorno();
    QString pristina;
    QList<FormatoImpExp> estandar;
};

// An import input: its first bytes choose the import type and the user's format (delimited or
// plain, decimal symbol, field widths, optional fields left out, the date pattern up to the
// first line end); the rest is the file. nullopt when the editor would refuse that format.
struct EntradaImportacion {
    long tipo = 1;
    bool delimitado = false;
    FormatoImpExp formato;
    QByteArray archivo;
};
std::optional<EntradaImportacion> LeerEntradaImportacion(const QByteArray& datos);

} // namespace fuzz
