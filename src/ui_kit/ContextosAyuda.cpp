#include "ui_kit/ContextosAyuda.h"

namespace {
struct Entrada {
    int contexto;
    const char* pagina;
};

constexpr Entrada paginas[] = {
    {ContextosAyuda::Bienvenida, "bienvenida.html"},
    {ContextosAyuda::Contenido, "contenido.html"},
    {ContextosAyuda::Principal, "principal.html"},
};
} // namespace

QString ContextosAyuda::Pagina(int contexto) {
    for (const Entrada& e : paginas)
        if (e.contexto == contexto) return QString::fromLatin1(e.pagina);
    return QStringLiteral("contenido.html");
}
