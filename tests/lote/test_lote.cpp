/*
 * Covers the batch runner's start-up and argument handling. Each test builds a fresh test program
 * folder, runs the runner in process through CorrerLote, and checks the exit state and what went
 * to standard output and to errors. Usage errors are checked both end to end and directly on
 * ArgumentosLote, which throws ErrorUso. The start-up tests register a single "eco" verb, so the
 * result depends only on start-up: agent lookup, the instance lock and creation of the local
 * database.
 */
#include "lote/ArgumentosLote.h"
#include "lote/EjecucionLote.h"
#include "shell/CandadoInstancia.h"
#include "shell/Contexto.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Lote, SinArgumentosOVerboDesconocidoEsUsoIncorrecto) {
    CarpetaPrueba carpeta;
    // There are three cases: no arguments, a CUIT with no verb, and an unknown verb. Each must
    // give LoteUsoIncorrecto and print the usage line on errors.
    for (const QStringList& args :
         {QStringList{}, QStringList{QStringLiteral("30712345671")},
          QStringList{QStringLiteral("30712345671"), QStringLiteral("volar")}}) {
        const ResultadoLote r = CorrerLote(carpeta, args);
        EXPECT_EQ(r.Estado, LoteUsoIncorrecto) << args.join(' ').toStdString();
        EXPECT_TRUE(r.Errores.contains(QStringLiteral("uso: kestal-lote CUIT VERBO")))
            << r.Errores.toStdString();
    }
    // --help alone is not a usage error: it exits LoteHecho and prints the usage text on standard
    // output.
    const ResultadoLote ayuda = CorrerLote(carpeta, {QStringLiteral("--help")});
    EXPECT_EQ(ayuda.Estado, LoteHecho);
    EXPECT_TRUE(ayuda.Salida.startsWith(QStringLiteral("uso:")));
}

TEST(Lote, ArgumentosMalFormadosSonErroresDeUso) {
    // conValor lists the options that take a value, so "--dj" with nothing after it fails at
    // construction.
    const QStringList conValor{QStringLiteral("--dj")};
    EXPECT_THROW(ArgumentosLote({QStringLiteral("--dj")}, conValor), ErrorUso);
    // An option absent from conValor is rejected at construction even when a value follows it.
    EXPECT_THROW(ArgumentosLote({QStringLiteral("--otra"), QStringLiteral("1")}, conValor),
                 ErrorUso);
    // Construction accepts "x" as the value of --dj; only Numero throws, because "x" is not a
    // number.
    EXPECT_THROW(ArgumentosLote({QStringLiteral("--dj"), QStringLiteral("x")}, conValor)
                     .Numero(QStringLiteral("--dj")),
                 ErrorUso);
    // "lista" becomes a positional argument, while "7" is taken as the value of --dj.
    const ArgumentosLote a({QStringLiteral("lista"), QStringLiteral("--dj"), QStringLiteral("7")},
                           conValor);
    EXPECT_EQ(a.Numero(QStringLiteral("--dj")), 7);
    EXPECT_EQ(a.Posicionales(), QStringList{QStringLiteral("lista")});
    EXPECT_THROW(a.Requerido(QStringLiteral("--periodo")), ErrorUso);
}

namespace {
// A verb for the start-up tests: prints the agent it was started for.
RegistroLote Eco() {
    RegistroLote r;
    r.Agregar(
        {QStringLiteral("eco"), QStringLiteral("  eco"), [](SesionLote& s, const QStringList&) {
             // Printing Ctx.Zaho.Cuit makes the output show which agent start-up loaded.
             s.Salida << s.Ctx.Zaho.Cuit << '\n';
             return int(LoteHecho);
         }});
    return r;
}
} // namespace

TEST(Lote, ArrancaSinVentanasYCorreElVerbo) {
    CarpetaPrueba carpeta;
    const RegistroLote eco = Eco();
    const ResultadoLote r =
        CorrerLote(carpeta, {QStringLiteral("30712345671"), QStringLiteral("eco")}, &eco);
    EXPECT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    EXPECT_EQ(r.Salida, QStringLiteral("30712345671\n"));
    // The verb never touches the database, so the file's existence shows that start-up created it.
    EXPECT_TRUE(QFile::exists(carpeta.BaseLocal())); // created and migrated as at start-up
}

TEST(Lote, UnAgenteDesconocidoSeRechazaConElTextoDelArranque) {
    CarpetaPrueba carpeta;
    const RegistroLote eco = Eco();
    // No data exists for this CUIT in the folder, so start-up refuses it before the verb runs, and
    // standard output stays empty.
    const ResultadoLote r =
        CorrerLote(carpeta, {QStringLiteral("30000000001"), QStringLiteral("eco")}, &eco);
    EXPECT_EQ(r.Estado, LoteRechazado);
    EXPECT_TRUE(r.Errores.contains(
        QStringLiteral("Imposible localizar los datos del contribuyente 30000000001")))
        << r.Errores.toStdString();
    EXPECT_TRUE(r.Salida.isEmpty());
}

TEST(Lote, RechazaMientrasElProgramaEstaAbiertoEnLaCarpeta) {
    CarpetaPrueba carpeta;
    // Holding the instance lock on the same folder makes the batch run find another instance and
    // refuse.
    CandadoInstancia programa(carpeta.Programa());
    ASSERT_EQ(programa.Tomar(), CandadoInstancia::Estado::Tomado);
    const RegistroLote eco = Eco();
    const ResultadoLote r =
        CorrerLote(carpeta, {QStringLiteral("30712345671"), QStringLiteral("eco")}, &eco);
    EXPECT_EQ(r.Estado, LoteRechazado);
    EXPECT_TRUE(r.Errores.contains(
        QStringLiteral("Ya existe una instancia de esta aplicación en ejecución")));
    EXPECT_TRUE(r.Salida.isEmpty());
}

TEST(Lote, UnArchivoDeCandadoVacioDejadoPorUnaCopiaMuertaNoBloquea) {
    // A copy killed while it created its lock leaves the file empty; nobody holds it.
    CarpetaPrueba carpeta;
    // This creates an empty file at the lock's path without holding it; the run must still take
    // the lock and succeed.
    QFile vacio(CandadoInstancia::Archivo(carpeta.Programa()));
    ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    vacio.close();
    const RegistroLote eco = Eco();
    const ResultadoLote r =
        CorrerLote(carpeta, {QStringLiteral("30712345671"), QStringLiteral("eco")}, &eco);
    EXPECT_EQ(r.Estado, LoteHecho) << r.Errores.toStdString();
    EXPECT_EQ(r.Salida, QStringLiteral("30712345671\n"));
}
