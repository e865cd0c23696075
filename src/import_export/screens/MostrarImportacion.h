#pragma once

class Contexto;
class QObject;
class QWidget;

// Opens the import and export screen of one import type (1 retentions, 2 perceptions, 3 annulled
// retentions, 4 annulled perceptions, 5 clients and providers) over the current declaration.
// True when an import kept rows, so the calling screen refreshes its grid.
bool MostrarImportacion(Contexto& ctx, long tipo, QWidget* parent);

// Lets the detail and clients screens open it through their Importar buttons while `dueño` (the
// window that owns the context's screens) lives.
void RegistrarImportacion(Contexto& ctx, QObject* dueño);
