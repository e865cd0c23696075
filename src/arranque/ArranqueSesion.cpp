#include "arranque/ArranqueSesion.h"

#include "common/CarpetaTrabajo.h"
#include "common/a_c_w.h"
#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/createdb.h"
#include "register/ClsDomicilios.h"
#include "shell/CandadoInstancia.h"
#include "shell/Contexto.h"
#include "shell/Inicial.h"
#include "shell/RutasPrograma.h"

ArranqueSesion::ArranqueSesion(Contexto& ctx, const QString& carpetaPrograma)
    : ctx(ctx), carpeta(carpetaPrograma) {}

ArranqueSesion::~ArranqueSesion() = default;

QString ArranqueSesion::Texto(Paso paso) {
    switch (paso) {
    case Paso::Configuracion:
        return QStringLiteral("Verificando configuración del sistema...");
    case Paso::Contribuyente:
        return QStringLiteral("Cargando contribuyente....");
    case Paso::BaseDatos:
        return QStringLiteral("Creando base de datos...");
    case Paso::Aplicacion:
        return QStringLiteral("Iniciando Aplicación...");
    }
    return {};
}

bool ArranqueSesion::Ejecutar(const QString& lineaComando, const Progreso& progreso) {
    const auto anunciar = [&](Paso paso) {
        if (progreso) progreso(paso, Texto(paso));
    };
    const QString baseSistema = Inicial::PathBaseSistema(carpeta);
    const QString baseDatos = Inicial::PathBaseDatos(carpeta);

    // A second copy on the same folder (program or batch) would share the local database.
    candado = std::make_unique<CandadoInstancia>(carpeta);
    const CandadoInstancia::Estado estado = candado->Tomar();
    if (estado != CandadoInstancia::Estado::Tomado) {
        ctx.Mensaje.Error(candado->Mensaje(estado));
        return false;
    }
    CarpetaTrabajo::FijarBase(RutasPrograma::De(carpeta).Trabajo);
    CarpetaTrabajo::Barrer(); // work files that killed runs left behind

    anunciar(Paso::Configuracion);
    if (!a_c_w::ChkNumerosValidos(ctx.Mensaje) || !a_c_w::ChkFechaValida(ctx.Mensaje)) return false;

    anunciar(Paso::Contribuyente);
    if (!ctx.Zaho.Cargar(lineaComando, carpeta)) return false;

    anunciar(Paso::BaseDatos);
    if (!createdb::CrearMigrarBase(baseSistema, baseDatos, ctx.Mensaje)) return false;

    anunciar(Paso::Aplicacion);
    if (!ctx.Zaho.AbrirBaseMdb(baseDatos, ctx.Base)) return false;
    // A link that fails is shown and the start goes on: a statement that needs a reference table
    // then fails on its own, inside its transaction, and changes nothing.
    const QString errorVinculo = createdb::VinculoTodo(ctx.Base, baseSistema);
    if (!errorVinculo.isEmpty()) ctx.Mensaje.Simple(errorVinculo);
    // Address edits a killed program left half-way are undone before anything reads addresses.
    AccionSegura::Ejecutar(
        ctx.Mensaje,
        QStringLiteral("No se pudieron restaurar los domicilios de una edición interrumpida."),
        [&] { ClsDomicilios::RecuperarEdicionesInterrumpidas(ctx.Base, ctx.Zaho.Cuit); });
    return true;
}
