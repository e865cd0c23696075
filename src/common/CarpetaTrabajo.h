#pragma once

#include <QString>

// The work files of a run (a declaration's body before encryption, the encrypted copy, the
// package, a form drawn before it is delivered) live in one folder private to the run: created
// on first use under the system's temporary folder (or the base the start-up sets), mode 0700, with
// an unpredictable name that carries the owning process's id. It is removed when the process ends;
// the folders of runs that were killed are removed by the next start-up (Barrer).
namespace CarpetaTrabajo {
// The run's folder, created on first use. "" when it cannot be created, with the cause in `error`.
QString Ruta(QString* error = nullptr);
// A path inside the run's folder (throws nothing: "" when the folder cannot be created).
QString Archivo(const QString& nombre, QString* error = nullptr);
// A work file that must live outside the folder (beside a destination, to be renamed over it)
// is noted in it while it exists, so that a sweep removes it too if the run is killed.
void Anotar(const QString& archivo);
void Olvidar(const QString& archivo);
// Whether a noted file's name is one the safe writer gives its work files (the sweep removes
// nothing else).
bool EsTemporalDeSalida(const QString& archivo);
// The folder that receives the run's folder (the system's temporary folder unless set). Set by the
// start-up, before the first use.
void FijarBase(const QString& carpeta);
QString Base();
// Removes the folders of this user's runs whose process is gone, with the work files they noted.
// Returns how many.
int Barrer();
// The prefix of every run's folder name, followed by the process id and a random part.
inline constexpr char Prefijo[] = "kestal-trabajo-";
} // namespace CarpetaTrabajo
