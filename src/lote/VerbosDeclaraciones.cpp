/*
 * Implements the dj verb: the word after it picks nueva, copiar, eliminar or lista, and the rest
 * are that action's options. Options are parsed first, so wrong usage throws ErrorUso before
 * anything is read or written. Next, nueva and copiar check the declarations screen's
 * precondition, and ReglasDDJJ applies the rules and writes. Refusals go to the context's message
 * box with LoteRechazado; results are printed on the output.
 */
#include "lote/ArgumentosLote.h"
#include "lote/Lote.h"
#include "lote/Verbos.h"

#include "common/clsMsgBox.h"
#include "declarations/ReglasDDJJ.h"
#include "declarations/SecuenciasDJ.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"

namespace {
const QString Uso =
    QStringLiteral("  dj nueva --periodo AAAAMM --tipo retencion|percepcion [--secuencia N]\n"
                   "  dj copiar --dj N --secuencia S\n"
                   "  dj eliminar --dj N\n"
                   "  dj lista");

// A rule's refusal: its message through the context's box, and the refused status.
int Rechazo(SesionLote& s, const QString& mensaje) {
    // In a batch run the box is the console one built on the error stream, so the message lands
    // there.
    s.Ctx.Mensaje.Error(mensaje);
    return LoteRechazado;
}

// What must exist before the declarations screen opens: the company data and the signatory.
QString Precondicion(SesionLote& s) {
    ClsArbol arbol(s.Ctx.Sistema);
    // An empty text means nothing is missing; otherwise it is the message to refuse with.
    return arbol.Precondicion(ClsArbol::NodoCargaDJ);
}

long Secuencia(const ArgumentosLote& a) {
    // An absent option means 0; "--secuencia -1" reaches this check as a value and is refused.
    const long secuencia = a.NumeroOpcional(QStringLiteral("--secuencia")).value_or(0);
    if (secuencia < 0)
        throw ErrorUso(QStringLiteral("La opción --secuencia espera un número desde 0"));
    return secuencia;
}

// The declaration named by --dj becomes the current one; refused when the agent has none such.
bool PonerDJ(SesionLote& s, ReglasDDJJ& reglas, long codDJ) {
    if (!reglas.Existe(codDJ)) {
        Rechazo(s, QStringLiteral("No existe la declaración jurada ") + QString::number(codDJ));
        return false;
    }
    // The code is stored before CargarDJDesdeCodDJ runs, so the load works on it.
    s.Ctx.Sistema.CodDJ = codDJ;
    s.Ctx.Sistema.CargarDJDesdeCodDJ();
    return true;
}

int Nueva(SesionLote& s, const QStringList& opciones) {
    const ArgumentosLote a(opciones, {QStringLiteral("--periodo"), QStringLiteral("--tipo"),
                                      QStringLiteral("--secuencia")});
    const QString periodo = a.Requerido(QStringLiteral("--periodo"));
    // The month is the last two characters: "202413" gives 13 and is refused, "20241" fails the
    // length, and "2024ab" is not a number.
    const long mes = periodo.right(2).toLong();
    bool numerico = false;
    periodo.toLong(&numerico);
    if (periodo.size() != 6 || !numerico || mes < 1 || mes > 12)
        throw ErrorUso(QStringLiteral("La opción --periodo espera AAAAMM"));
    const QString tipo = a.Requerido(QStringLiteral("--tipo"));
    if (tipo != QLatin1String("retencion") && tipo != QLatin1String("percepcion"))
        throw ErrorUso(QStringLiteral("La opción --tipo espera retencion o percepcion"));
    const long secuencia = Secuencia(a);

    const QString falta = Precondicion(s);
    if (!falta.isEmpty()) return Rechazo(s, falta);
    DatosNuevaDJ d;
    d.Periodo = periodo;
    // The sequence is kept twice: as the code SecuenciasDJ gives for it and as its plain number.
    d.CodigoSecuencia = SecuenciasDJ::CodigoDe(secuencia);
    d.NroSecuencia = QString::number(secuencia);
    // retencion becomes concept "1" and percepcion concept "2".
    d.Concepto = tipo == QLatin1String("retencion") ? QStringLiteral("1") : QStringLiteral("2");
    ReglasDDJJ reglas(s.Ctx.Sistema);
    const FallaValidacion falla = reglas.ValidarNueva(d);
    if (!falla.Valida()) return Rechazo(s, falla.mensaje);
    // Only after validation passes does CrearNueva run; its result is printed as one line.
    s.Salida << reglas.CrearNueva(d) << '\n';
    return LoteHecho;
}

int Copiar(SesionLote& s, const QStringList& opciones) {
    const ArgumentosLote a(opciones, {QStringLiteral("--dj"), QStringLiteral("--secuencia")});
    const long codDJ = a.Numero(QStringLiteral("--dj"));
    // Required here, even though Secuencia alone would default to 0.
    a.Requerido(QStringLiteral("--secuencia"));
    const long secuencia = Secuencia(a);

    const QString falta = Precondicion(s);
    if (!falta.isEmpty()) return Rechazo(s, falta);
    ReglasDDJJ reglas(s.Ctx.Sistema);
    if (!PonerDJ(s, reglas, codDJ)) return LoteRechazado;
    // The dialog's list: entries 0 to 9 are their own sequence, entry 10 takes the number.
    const int entrada = secuencia <= 9 ? int(secuencia) : ReglasDDJJ::EntradaOtraCopia;
    const QString numero = QString::number(secuencia);
    // For example, --secuencia 3 validates entry 3, while 12 validates EntradaOtraCopia with the
    // number text "12".
    const FallaValidacion falla = reglas.ValidarCopia(entrada, numero);
    if (!falla.Valida()) return Rechazo(s, falla.mensaje);
    s.Salida << reglas.CopiarActual(ReglasDDJJ::SecuenciaCopia(entrada, numero)) << '\n';
    return LoteHecho;
}

int Eliminar(SesionLote& s, const QStringList& opciones) {
    // Unlike nueva and copiar, no screen precondition is checked before deleting.
    const ArgumentosLote a(opciones, {QStringLiteral("--dj")});
    const long codDJ = a.Numero(QStringLiteral("--dj"));
    ReglasDDJJ reglas(s.Ctx.Sistema);
    if (!PonerDJ(s, reglas, codDJ)) return LoteRechazado;
    // The command line is the confirmation the screen asks for.
    reglas.Eliminar(codDJ);
    return LoteHecho;
}

int Lista(SesionLote& s, const QStringList& opciones) {
    // No options are declared, so any "--" word throws as unknown and any plain word as surplus.
    const ArgumentosLote a(opciones, {});
    if (!a.Posicionales().isEmpty())
        throw ErrorUso(QStringLiteral("Argumento de más: ") + a.Posicionales().first());
    const QChar tab = QLatin1Char('\t');
    // Output is tab-separated, but the year and the zero-padded month are joined: 2024 and 3 print
    // as "202403".
    for (const FilaDJ& f : ReglasDDJJ(s.Ctx.Sistema).Lista())
        s.Salida << f.CodDJ << tab << f.Año
                 << QStringLiteral("%1").arg(f.Mes, 2, 10, QLatin1Char('0')) << tab << f.Secuencia
                 << tab << f.TipoDJ << tab << f.Lineas << '\n';
    return LoteHecho;
}

int Dj(SesionLote& s, const QStringList& argumentos) {
    // value(0) gives an empty text when no action follows dj, which selects the missing-action
    // message.
    const QString accion = argumentos.value(0);
    const QStringList opciones = argumentos.mid(1);
    if (accion == QLatin1String("nueva")) return Nueva(s, opciones);
    if (accion == QLatin1String("copiar")) return Copiar(s, opciones);
    if (accion == QLatin1String("eliminar")) return Eliminar(s, opciones);
    if (accion == QLatin1String("lista")) return Lista(s, opciones);
    throw ErrorUso(accion.isEmpty() ? QStringLiteral("Falta la acción de dj")
                                    : QStringLiteral("Acción desconocida: dj ") + accion);
}
} // namespace

void RegistrarVerbosDeclaraciones(RegistroLote& registro) {
    // A single verb, "dj"; the action is chosen inside Dj.
    registro.Agregar({QStringLiteral("dj"), Uso, Dj});
}
