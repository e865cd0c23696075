#include "shell/CandadoInstancia.h"

#include "shell/RutasPrograma.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

const QString CandadoInstancia::MsgOtraInstancia =
    QStringLiteral("Ya existe una instancia de esta aplicación en ejecución");

CandadoInstancia::CandadoInstancia(const QString& carpetaPrograma) : carpeta(carpetaPrograma) {}

CandadoInstancia::~CandadoInstancia() {
    // Closing the descriptor releases the lock. The file stays: removing it could let a run
    // that already opened it lock a name another run then creates anew.
    if (fd >= 0) ::close(fd);
}

QString CandadoInstancia::Archivo(const QString& carpetaPrograma) {
    return RutasPrograma::De(carpetaPrograma).Candado;
}

CandadoInstancia::Estado CandadoInstancia::Tomar() {
    if (fd >= 0) return Estado::Tomado;
    // The lock lives beside the local database: in the user's data folder, made here when
    // missing, if the program folder cannot be written.
    const RutasPrograma rutas = RutasPrograma::De(carpeta);
    causa = rutas.Preparar();
    if (!causa.isEmpty()) return Estado::SinAcceso;
    const QByteArray ruta = QFile::encodeName(rutas.Candado);
    int d = -1;
    do {
        d = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, rutas.PorUsuario ? 0600 : 0644);
    } while (d < 0 && errno == EINTR);
    if (d < 0) return Estado::SinAcceso;
    // flock, not fcntl: its lock belongs to this open file, so a second lock taken in the same
    // process is refused as well.
    int r = -1;
    do {
        r = ::flock(d, LOCK_EX | LOCK_NB);
    } while (r < 0 && errno == EINTR);
    if (r < 0) {
        const bool ocupado = errno == EWOULDBLOCK;
        ::close(d);
        return ocupado ? Estado::Ocupado : Estado::SinAcceso;
    }
    fd = d;
    return Estado::Tomado;
}

QString CandadoInstancia::Mensaje(Estado estado) const {
    switch (estado) {
    case Estado::Tomado:
        return {};
    case Estado::Ocupado:
        return MsgOtraInstancia;
    case Estado::SinAcceso:
        break;
    }
    // The local database must be written in the same folder.
    const RutasPrograma rutas = RutasPrograma::De(carpeta);
    if (!rutas.PorUsuario)
        return QStringLiteral("No se puede escribir en la carpeta del programa: ") + carpeta;
    return QStringLiteral("No se puede escribir en la carpeta de datos: ") + rutas.Datos +
           (causa.isEmpty() ? QString() : QStringLiteral(" (") + causa + QLatin1Char(')'));
}
