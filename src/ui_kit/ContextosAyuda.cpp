/*
 * Maps help context numbers to page file names through a fixed table. Several numbers may share a
 * page, for example 11, 12 and 13 all give volante_interes.html. A number missing from the table
 * gives contenido.html.
 */
#include "ui_kit/ContextosAyuda.h"

namespace {
struct Entrada {
    int contexto;
    const char* pagina;
};

constexpr Entrada paginas[] = {
    {ContextosAyuda::Bienvenida, "bienvenida.html"},
    {1, "importacion.html"},
    {ContextosAyuda::Contenido, "contenido.html"},
    {9, "generales.html"}, // the register screens each get a page of their own from here on
    {10, "volante_multas.html"},
    {11, "volante_interes.html"},
    {12, "volante_interes.html"},
    {13, "volante_interes.html"},
    {14, "botonera.html"}, // the button bar of every editing screen
    {ContextosAyuda::Principal, "principal.html"},
    {19, "domicilios.html"},
    {25, "generar.html"},
    {27, "declaraciones.html"},
    {30, "arbol.html"},
    {31, "retenciones.html"},
    {33, "percepciones.html"},
    {34, "percepciones_anuladas.html"},
    {35, "saldos_favor.html"},
    {36, "liquidacion.html"},
    {37, "pagos_parciales.html"},
    {38, "retenciones_anuladas.html"},
    {91, "firmante.html"},
    {92, "sucursales.html"},
    {93, "clientes.html"},
    {94, "pagos_a_cuenta.html"},
};
} // namespace

// The search is linear and the first matching entry wins, so a number listed twice only ever
// reaches its first page.
QString ContextosAyuda::Pagina(int contexto) {
    for (const Entrada& e : paginas)
        if (e.contexto == contexto) return QString::fromLatin1(e.pagina);
    return QStringLiteral("contenido.html");
}
