#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

class Contexto;

// Exit statuses of kestal-lote. LoteConRechazos: done, but some lines were refused (each named on
// stderr), so a script can tell a partial import from a whole one.
enum EstadoLote { LoteHecho = 0, LoteRechazado = 1, LoteUsoIncorrecto = 2, LoteConRechazos = 3 };

// What a verb works with: the started program context (agent loaded, local database open and
// migrated, catalogue attached), and the two output streams. Rule messages go to `Errores`
// through the context's message box; results go to `Salida`.
struct SesionLote {
    Contexto& Ctx;
    QTextStream& Salida;
    QTextStream& Errores;
    QString Carpeta; // the program folder
};

// One verb: its name (the word after the CUIT), its usage lines, and what it runs with the words
// after its name. It returns an EstadoLote; wrong usage may also be thrown as ErrorUso.
struct VerboLote {
    QString Nombre;
    QString Uso;
    std::function<int(SesionLote&, const QStringList&)> Ejecutar;
};

class RegistroLote {
public:
    void Agregar(VerboLote verbo) { verbos << std::move(verbo); }
    const VerboLote* Buscar(const QString& nombre) const;
    // The whole usage text: the general line and every verb's lines.
    QString Uso() const;

private:
    QList<VerboLote> verbos;
};

// Every verb of the program (each subsystem's front adds its own).
void RegistrarVerbos(RegistroLote& registro);

// Runs `kestal-lote CUIT VERB [options]` (the words after the program name) on the program
// folder `carpeta`, with the same start-up checks as the program and its single-copy lock.
// `verbos` replaces the program's verbs (tests); null means RegistrarVerbos.
int EjecutarLote(const QStringList& argumentos, const QString& carpeta, QTextStream& salida,
                 QTextStream& errores, const RegistroLote* verbos = nullptr);
