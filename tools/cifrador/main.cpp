// Encryption program for the presentation file: seals a file to the agency's public key
// (libsodium sealed box, so only the holder of the secret key can open it) and, on the agency's
// side, opens it again.
//
//   cifrador /E input output     encrypt: output = 20-byte header + sealed box of the input
//   cifrador /D input output     decrypt a file written by /E, or a delivered file (a clear
//                                "HEAD10 …" line followed by the sealed box without its header)
//   cifrador /G public secret    write a new key pair as hexadecimal text files
//
// Keys: the public key comes from KESTAL_CLAVE_PUBLICA_AGENCIA (64 hex digits) or the file
// "clave_publica_agencia.hex" beside the program; the secret key from
// KESTAL_CLAVE_SECRETA_AGENCIA or "clave_secreta_agencia.hex" beside the program.
// Exit status: 0 done, 1 failure (nothing written), 2 wrong usage.

#include <sodium.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Header: magic (4), format version (1), reserved zeros (3), plain length little-endian (4),
// the first 8 bytes of the BLAKE2b hash of the public key it was sealed to (8).
constexpr std::size_t LargoEncabezado = 20;
constexpr unsigned char Magia[4] = {'K', 'C', 'F', '1'};
constexpr unsigned char Version = 1;
constexpr std::size_t LargoHuella = 8;
// The clear line that opens a delivered file: "HEAD10 vv nn cccccc\n".
constexpr char InicioLinea[] = "HEAD10 ";

struct Falla : std::runtime_error {
    using std::runtime_error::runtime_error;
};

fs::path CarpetaPrograma() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

Bytes Leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) throw Falla("no se puede leer el archivo " + ruta.string());
    Bytes datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) throw Falla("error al leer el archivo " + ruta.string());
    return datos;
}

// Writes beside the destination and renames over it, so a failure never leaves a partial file
// under the destination's name. The file is created with `modo` (less the umask) from the start:
// a secret written first and restricted afterwards could be read in between.
void Escribir(const fs::path& ruta, const Bytes& a, const Bytes& b = {}, mode_t modo = 0666) {
    const fs::path temporal = ruta.string() + ".tmp" + std::to_string(getpid());
    // A leftover of a killed run with the same number goes first: O_EXCL then guarantees the
    // file is new and has the mode asked for.
    ::unlink(temporal.c_str());
    const int fd =
        ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
    if (fd < 0) throw Falla("no se puede crear el archivo " + temporal.string());
    bool bien = true;
    for (const Bytes* parte : {&a, &b}) {
        std::size_t hecho = 0;
        while (bien && hecho < parte->size()) {
            const ssize_t n = ::write(fd, parte->data() + hecho, parte->size() - hecho);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                bien = false;
            else
                hecho += std::size_t(n);
        }
    }
    if (bien && ::fsync(fd) != 0) bien = false;
    if (::close(fd) != 0) bien = false;
    if (!bien) {
        fs::remove(temporal);
        throw Falla("error al escribir el archivo " + ruta.string());
    }
    std::error_code ec;
    fs::rename(temporal, ruta, ec);
    if (ec) {
        fs::remove(temporal);
        throw Falla("no se puede escribir el archivo " + ruta.string() + ": " + ec.message());
    }
}

std::string Hex(const unsigned char* datos, std::size_t largo) {
    std::string texto(largo * 2 + 1, '\0');
    sodium_bin2hex(texto.data(), texto.size(), datos, largo);
    texto.resize(largo * 2);
    return texto;
}

// A key of exactly `largo` bytes from the environment variable or the file beside the program.
Bytes Clave(const char* variable, const char* archivo, std::size_t largo, const char* cual) {
    std::string texto;
    std::string origen;
    if (const char* v = std::getenv(variable); v && *v) {
        texto = v;
        origen = variable;
    } else {
        const fs::path ruta = CarpetaPrograma() / archivo;
        std::ifstream f(ruta);
        if (!f)
            throw Falla(std::string("no se encuentra la clave ") + cual + " (" + variable + " o " +
                        ruta.string() + ")");
        std::getline(f, texto);
        origen = ruta.string();
    }
    while (!texto.empty() && std::isspace(static_cast<unsigned char>(texto.back())))
        texto.pop_back();
    Bytes clave(largo);
    std::size_t leidos = 0;
    if (texto.size() != largo * 2 ||
        sodium_hex2bin(clave.data(), clave.size(), texto.data(), texto.size(), nullptr, &leidos,
                       nullptr) != 0 ||
        leidos != largo)
        throw Falla(std::string("la clave ") + cual + " de " + origen +
                    " no es válida (se esperan " + std::to_string(largo * 2) +
                    " dígitos hexadecimales)");
    return clave;
}

std::array<unsigned char, LargoHuella> Huella(const Bytes& publica) {
    std::array<unsigned char, LargoHuella> h{};
    crypto_generichash(h.data(), h.size(), publica.data(), publica.size(), nullptr, 0);
    return h;
}

void Encriptar(const fs::path& entrada, const fs::path& salida) {
    const Bytes publica = Clave("KESTAL_CLAVE_PUBLICA_AGENCIA", "clave_publica_agencia.hex",
                                crypto_box_PUBLICKEYBYTES, "pública");
    const Bytes plano = Leer(entrada);
    if (plano.size() > 0xFFFFFFFFu) throw Falla("el archivo es demasiado grande");

    Bytes encabezado(LargoEncabezado, 0);
    std::memcpy(encabezado.data(), Magia, sizeof Magia);
    encabezado[4] = Version;
    const auto largo = static_cast<std::uint32_t>(plano.size());
    for (int i = 0; i < 4; ++i)
        encabezado[8 + i] = static_cast<unsigned char>(largo >> (8 * i));
    const auto huella = Huella(publica);
    std::memcpy(encabezado.data() + 12, huella.data(), huella.size());

    Bytes cifrado(plano.size() + crypto_box_SEALBYTES);
    if (crypto_box_seal(cifrado.data(), plano.data(), plano.size(), publica.data()) != 0)
        throw Falla("no se pudo encriptar el archivo");
    Escribir(salida, encabezado, cifrado);
}

void Desencriptar(const fs::path& entrada, const fs::path& salida) {
    const Bytes secreta = Clave("KESTAL_CLAVE_SECRETA_AGENCIA", "clave_secreta_agencia.hex",
                                crypto_box_SECRETKEYBYTES, "secreta");
    Bytes publica(crypto_box_PUBLICKEYBYTES);
    crypto_scalarmult_base(publica.data(), secreta.data());
    const Bytes datos = Leer(entrada);

    const unsigned char* cifrado = nullptr;
    std::size_t largoCifrado = 0;
    std::optional<std::uint32_t> largoPlano;
    Bytes lineaClara;
    if (datos.size() >= LargoEncabezado && std::memcmp(datos.data(), Magia, sizeof Magia) == 0) {
        if (datos[4] != Version) throw Falla("versión de archivo encriptado desconocida");
        std::uint32_t largo = 0;
        for (int i = 0; i < 4; ++i)
            largo |= std::uint32_t(datos[8 + i]) << (8 * i);
        largoPlano = largo;
        const auto huella = Huella(publica);
        if (std::memcmp(datos.data() + 12, huella.data(), huella.size()) != 0)
            throw Falla("el archivo fue encriptado con otra clave");
    } else if (datos.size() >= LargoEncabezado &&
               std::memcmp(datos.data(), InicioLinea, sizeof InicioLinea - 1) == 0 &&
               datos[LargoEncabezado - 1] == '\n') {
        // A delivered file: its clear header line must match the one sealed inside.
        lineaClara.assign(datos.begin(), datos.begin() + LargoEncabezado);
    } else {
        throw Falla("el archivo no es un archivo encriptado");
    }
    cifrado = datos.data() + LargoEncabezado;
    largoCifrado = datos.size() - LargoEncabezado;
    if (largoCifrado < crypto_box_SEALBYTES ||
        (largoPlano && largoCifrado != *largoPlano + crypto_box_SEALBYTES))
        throw Falla("el archivo encriptado está incompleto");

    Bytes plano(largoCifrado - crypto_box_SEALBYTES);
    if (crypto_box_seal_open(plano.data(), cifrado, largoCifrado, publica.data(), secreta.data()) !=
        0)
        throw Falla("el archivo encriptado fue alterado o no corresponde a esta clave");
    if (!lineaClara.empty() && (plano.size() < LargoEncabezado ||
                                std::memcmp(plano.data(), lineaClara.data(), LargoEncabezado) != 0))
        throw Falla("la línea de encabezado no coincide con el contenido encriptado");
    Escribir(salida, plano);
}

void GenerarClaves(const fs::path& publica, const fs::path& secreta) {
    unsigned char pk[crypto_box_PUBLICKEYBYTES];
    unsigned char sk[crypto_box_SECRETKEYBYTES];
    crypto_box_keypair(pk, sk);
    const std::string tpk = Hex(pk, sizeof pk) + "\n";
    const std::string tsk = Hex(sk, sizeof sk) + "\n";
    sodium_memzero(sk, sizeof sk);
    Escribir(publica, Bytes(tpk.begin(), tpk.end()));
    // The secret key is for its owner's eyes only.
    Escribir(secreta, Bytes(tsk.begin(), tsk.end()), {}, 0600);
}

int Uso() {
    std::fputs("Uso: cifrador /E entrada salida | /D entrada salida | /G publica secreta\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Uso();
    const std::string modo = argv[1];
    if (modo != "/E" && modo != "/D" && modo != "/G" && modo != "/e" && modo != "/d" &&
        modo != "/g")
        return Uso();
    if (sodium_init() < 0) {
        std::fputs("cifrador: no se pudo iniciar la biblioteca criptográfica\n", stderr);
        return 1;
    }
    try {
        const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(modo[1])));
        if (m == 'E')
            Encriptar(argv[2], argv[3]);
        else if (m == 'D')
            Desencriptar(argv[2], argv[3]);
        else
            GenerarClaves(argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cifrador: %s\n", e.what());
        return 1;
    }
    return 0;
}
