/*
 * Drives one batch run. It picks the verb registry, answers help and the rutas listing without any
 * start-up, and finds the verb named by the second word. It then runs the program's start-up for
 * the CUIT in the first word and hands the remaining words to the verb. A thrown ErrorUso prints
 * the verb's usage and gives status 2; other ErrorPrograma give status 1. The database connection
 * is closed and removed before the streams are flushed.
 */
#include "lote/Lote.h"

#include "arranque/ArranqueSesion.h"
#include "common/ErrorPrograma.h"
#include "common/Importe.h"
#include "db/ErrorBase.h"
#include "lote/ArgumentosLote.h"
#include "lote/clsMsgBoxConsola.h"
#include "shell/Contexto.h"
#include "shell/RutasPrograma.h"

const VerboLote* RegistroLote::Buscar(const QString& nombre) const {
    // Linear search; when two verbs share a name, the one added first wins.
    for (const VerboLote& v : verbos)
        if (v.Nombre == nombre) return &v;
    return nullptr;
}

QString RegistroLote::Uso() const {
    QString texto = QStringLiteral("uso: kestal-lote CUIT VERBO [opciones]\n"
                                   "     kestal-lote rutas    (cada ruta en uso: programa, datos, "
                                   "bases, candado, trabajo)\n"
                                   "     kestal-lote --help\n\nVerbos:\n");
    for (const VerboLote& v : verbos)
        texto += v.Uso + QLatin1Char('\n');
    texto += QStringLiteral("\nEstado de salida: 0 hecho; 1 rechazado o fallido (nada cambió); "
                            "2 uso incorrecto;\n"
                            "3 hecho con líneas rechazadas (importar: cada una se nombra en la "
                            "salida de errores).\n");
    return texto;
}

int EjecutarLote(const QStringList& argumentos, const QString& carpeta, QTextStream& salida,
                 QTextStream& errores, const RegistroLote* verbos) {
    RegistroLote propios;
    if (!verbos) RegistrarVerbos(propios);
    const RegistroLote& registro = verbos ? *verbos : propios;
    // No words at all is wrong usage, so the usage goes to the error output with status 2. An
    // explicit --help or -h prints it to the output with status 0.
    if (argumentos.isEmpty() || argumentos.first() == QLatin1String("--help") ||
        argumentos.first() == QLatin1String("-h")) {
        (argumentos.isEmpty() ? errores : salida) << registro.Uso() << Qt::flush;
        return argumentos.isEmpty() ? LoteUsoIncorrecto : LoteHecho;
    }
    // The paths need no agent and no start-up: they tell where a start-up would look.
    if (argumentos.first() == QLatin1String("rutas") && argumentos.size() == 1) {
        // Reached only when rutas is the lone word; in "rutas dj ..." the word rutas is taken as
        // the CUIT.
        for (const auto& [nombre, ruta] : RutasPrograma::De(carpeta).Lista())
            salida << nombre << QStringLiteral(": ") << ruta << QLatin1Char('\n');
        salida.flush();
        return LoteHecho;
    }
    if (argumentos.size() < 2) {
        errores << QStringLiteral("Falta el verbo.\n") << registro.Uso() << Qt::flush;
        return LoteUsoIncorrecto;
    }
    const VerboLote* verbo = registro.Buscar(argumentos.at(1));
    if (!verbo) {
        errores << QStringLiteral("Verbo desconocido: ") << argumentos.at(1) << QLatin1Char('\n')
                << registro.Uso() << Qt::flush;
        return LoteUsoIncorrecto;
    }

    clsMsgBoxConsola mensaje(errores);
    // Stays refused when the start-up declines, since the verb then never runs.
    int estado = LoteRechazado;
    {
        Contexto ctx(mensaje);
        // The program's own start-up, lock included: a run refuses while the program is open on
        // this folder.
        ArranqueSesion arranque(ctx, carpeta);
        try {
            if (arranque.Ejecutar(argumentos.at(0))) {
                SesionLote sesion{ctx, salida, errores, carpeta};
                estado = verbo->Ejecutar(sesion, argumentos.mid(2));
            }
        } catch (const ErrorUso& e) {
            errores << e.Texto << QStringLiteral("\nuso:\n") << verbo->Uso << Qt::endl;
            estado = LoteUsoIncorrecto;
        } catch (const ErrorPrograma& e) {
            errores << e.Descripcion() << Qt::endl;
            estado = LoteRechazado;
        }
        // The name is read before close. The context's handle is then replaced, so no QSqlDatabase
        // copy still refers to the connection when removeDatabase runs.
        const QString conexion = ctx.Base.connectionName();
        ctx.Base.close();
        ctx.Base = QSqlDatabase();
        if (!conexion.isEmpty()) QSqlDatabase::removeDatabase(conexion);
    }
    salida.flush();
    errores.flush();
    return estado;
}
