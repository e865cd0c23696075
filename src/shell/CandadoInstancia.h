#pragma once

#include <QString>

// The single-copy lock of a program folder, shared by the program and the batch command. It is
// an operating-system lock on the file Kestal.lock (beside the local database, see RutasPrograma),
// held through a descriptor kept open while the object lives: the kernel releases it when its
// holder ends in any way (a kill included), so a lock file left behind never blocks a later start,
// whatever it holds.
class CandadoInstancia {
public:
    enum class Estado {
        Tomado,   // this run holds the lock
        Ocupado,  // another live run holds it
        SinAcceso // the lock file cannot be opened or created (a missing or read-only folder)
    };

    explicit CandadoInstancia(const QString& carpetaPrograma);
    ~CandadoInstancia();
    CandadoInstancia(const CandadoInstancia&) = delete;
    CandadoInstancia& operator=(const CandadoInstancia&) = delete;

    // Takes the lock without waiting.
    Estado Tomar();
    // The refusal to show for a state other than Tomado ("" for Tomado).
    QString Mensaje(Estado estado) const;

    static QString Archivo(const QString& carpetaPrograma); // ".../Kestal.lock" (RutasPrograma)
    static const QString MsgOtraInstancia;

private:
    QString carpeta;
    QString causa; // why the data folder could not be prepared
    int fd = -1;
};
