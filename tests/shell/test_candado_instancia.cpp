#include "shell/CandadoInstancia.h"
#include "support/CarpetaPrueba.h"

#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another copy of the program: a child process that takes the folder's lock and keeps it until
// it is killed.
class OtraCopia {
public:
    explicit OtraCopia(const QString& carpeta) {
        int tubo[2];
        if (::pipe(tubo) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(tubo[0]);
            CandadoInstancia candado(carpeta);
            const char estado = candado.Tomar() == CandadoInstancia::Estado::Tomado ? 'T' : 'N';
            if (::write(tubo[1], &estado, 1) != 1) ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(tubo[1]);
        char estado = 0;
        if (pid > 0 && ::read(tubo[0], &estado, 1) == 1) tomado = estado == 'T';
        ::close(tubo[0]);
    }
    ~OtraCopia() { Matar(); }

    // Ends the copy as a kill -9 does: nothing of it runs afterwards.
    void Matar() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

    bool tomado = false;

private:
    pid_t pid = -1;
};

TEST(CandadoInstancia, OtraCopiaVivaBloqueaYAlMorirNoDejaCandado) {
    CarpetaPrueba carpeta(false, false);
    const QString programa = carpeta.Raiz();
    OtraCopia otra(programa);
    ASSERT_TRUE(otra.tomado);

    CandadoInstancia segunda(programa);
    const CandadoInstancia::Estado estado = segunda.Tomar();
    EXPECT_EQ(estado, CandadoInstancia::Estado::Ocupado);
    EXPECT_EQ(segunda.Mensaje(estado), "Ya existe una instancia de esta aplicación en ejecución");

    // The lock file stays on disk, but the kernel released the dead copy's lock.
    otra.Matar();
    ASSERT_TRUE(QFile::exists(CandadoInstancia::Archivo(programa)));
    EXPECT_EQ(segunda.Tomar(), CandadoInstancia::Estado::Tomado);
    // And this copy now keeps the others out, in this process as well.
    CandadoInstancia tercera(programa);
    EXPECT_EQ(tercera.Tomar(), CandadoInstancia::Estado::Ocupado);
}

TEST(CandadoInstancia, UnArchivoQueDejoUnaCopiaMuertaNoBloquea) {
    struct Caso {
        const char* nombre;
        QByteArray contenido;
    };
    const QList<Caso> casos{
        {"empty, killed while creating it", {}},
        {"the number of a live process", QByteArray::number(qint64(::getppid())) + "\nKestal\n"},
        {"garbage", "\xff\xfe\x00 lock"},
    };
    for (const Caso& k : casos) {
        CarpetaPrueba carpeta(false, false);
        QFile f(CandadoInstancia::Archivo(carpeta.Raiz()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(k.contenido);
        f.close();
        CandadoInstancia candado(carpeta.Raiz());
        EXPECT_EQ(candado.Tomar(), CandadoInstancia::Estado::Tomado) << k.nombre;
    }
}

} // namespace
