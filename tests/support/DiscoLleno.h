#pragma once

#include <QByteArray>
#include <QString>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `escribir` in a child process whose files cannot grow past `limite` bytes, with the
// signal that would end it ignored, so that writes past the limit fail as they do on a full disk
// (without needing a small file system or root). Returns the text the child produced, or
// "<el hijo falló>" when it did not end normally.
inline QString EnDiscoLleno(rlim_t limite, const std::function<QString()>& escribir) {
    int tubo[2];
    if (::pipe(tubo) != 0) return QStringLiteral("<sin tubo>");
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(tubo[0]);
        const rlimit r{limite, limite};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::signal(SIGXFSZ, SIG_IGN);
        const QByteArray texto = escribir().toUtf8();
        const ssize_t escritos = ::write(tubo[1], texto.constData(), size_t(texto.size()));
        ::_exit(escritos == texto.size() ? 0 : 1);
    }
    ::close(tubo[1]);
    QByteArray texto;
    char bloque[4096];
    for (ssize_t n; (n = ::read(tubo[0], bloque, sizeof bloque)) > 0;)
        texto.append(bloque, n);
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? QString::fromUtf8(texto)
                                                         : QStringLiteral("<el hijo falló>");
}
