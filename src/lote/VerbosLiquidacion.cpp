#include "lote/ArgumentosLote.h"
#include "lote/Lote.h"
#include "lote/Verbos.h"

#include "common/ArchivoSeguro.h"
#include "common/CarpetaTrabajo.h"
#include "common/Regional.h"
#include "common/clsMsgBox.h"
#include "db/ErrorBase.h"
#include "declarations/ReglasDDJJ.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/MotorInforme.h"
#include "liquidation/ClsLiquidacion.h"
#include "liquidation/FormularioLiquidacion.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <functional>

namespace {
const QString Uso =
    QStringLiteral("  liquidar --dj N --vencimiento DD/MM/AAAA --fecha-pago DD/MM/AAAA\n"
                   "           (--monto IMPORTE | --cancelacion-total) [--pdf ARCHIVO]");

int Rechazo(SesionLote& s, const QString& mensaje) {
    s.Ctx.Mensaje.Simple(mensaje);
    return LoteRechazado;
}

// A date as the date field yields it. A text of that shape that is no date (31/02/2005) goes
// to the checks, which refuse it as the screen does.
QDate Fecha(const ArgumentosLote& a, const QString& opcion) {
    const QString texto = a.Requerido(opcion);
    static const QRegularExpression forma(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    if (!forma.match(texto).hasMatch())
        throw ErrorUso(QStringLiteral("La opción %1 espera DD/MM/AAAA").arg(opcion));
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

int Liquidar(SesionLote& s, const QStringList& opciones) {
    const QString monto = QStringLiteral("--monto");
    const QString total = QStringLiteral("--cancelacion-total");
    const QString pdf = QStringLiteral("--pdf");
    const ArgumentosLote a(opciones,
                           {QStringLiteral("--dj"), QStringLiteral("--vencimiento"),
                            QStringLiteral("--fecha-pago"), monto, pdf},
                           {total});
    if (!a.Posicionales().isEmpty())
        throw ErrorUso(QStringLiteral("Sobra: ") + a.Posicionales().join(QLatin1Char(' ')));
    const long codDJ = a.Numero(QStringLiteral("--dj"));
    if (a.Tiene(monto) == a.Tiene(total))
        throw ErrorUso(QStringLiteral("Indique --monto o --cancelacion-total, uno de los dos"));
    std::optional<Importe> importe;
    if (a.Tiene(monto)) {
        importe = Importe::Leer(a.Requerido(monto));
        // As the screen's amount field takes it: not negative, at most two decimals.
        if (!importe || importe->EsNegativo() || importe->Redondear(2) != *importe)
            throw ErrorUso(QStringLiteral("La opción --monto espera un importe no negativo con "
                                          "hasta dos decimales (1.234,56)"));
    }
    DatosPagoLiquidacion d;
    d.FechaVencimiento = Fecha(a, QStringLiteral("--vencimiento"));
    d.FechaPago = Fecha(a, QStringLiteral("--fecha-pago"));
    const std::optional<QString> archivo = a.Opcional(pdf);
    if (archivo && archivo->isEmpty())
        throw ErrorUso(QStringLiteral("La opción --pdf espera un archivo"));

    if (!ReglasDDJJ(s.Ctx.Sistema).Existe(codDJ))
        return Rechazo(s,
                       QStringLiteral("No existe la declaración jurada ") + QString::number(codDJ));
    s.Ctx.Sistema.CodDJ = codDJ;
    s.Ctx.Sistema.CargarDJDesdeCodDJ();
    // What the tree asks before it opens the liquidation: detail lines (or the no-operations
    // mark) of the declaration's kind.
    const QString falta = ClsArbol(s.Ctx.Sistema).Precondicion(ClsArbol::NodoLiquidacion);
    if (!falta.isEmpty()) return Rechazo(s, falta);

    ClsLiquidacion l(s.Ctx.Sistema);
    l.CargarDatos();
    // Ticking the box copies the amount shown in favour of the agency.
    d.EsCancelacionTotal = a.Tiene(total);
    d.Monto = d.EsCancelacionTotal ? l.FavorRentas().Redondear(2) : *importe;

    if (archivo) {
        // The form needs the general data; refused before anything is saved.
        const FallaLiquidacion falla = l.Validar(d);
        if (!falla.Valida()) return Rechazo(s, falla.mensaje);
        // The form is checked as it will be printed: with the data about to be saved, not with
        // a row the declaration may have left behind.
        l.MontoCancelar = *d.Monto;
        l.EsCancelacionTotal = d.EsCancelacionTotal;
        l.FechaVencimiento = d.FechaVencimiento;
        l.FechaPago = d.FechaPago;
        try {
            if (!FormularioLiquidacion::Armar(s.Ctx.Sistema, s.Ctx.Zaho, l))
                return Rechazo(s, MsgFaltanDatosGenerales);
        } catch (const ErrorImpresion& e) {
            return Rechazo(s, e.Descripcion());
        }
        if (!QFileInfo(QFileInfo(*archivo).absolutePath()).isDir())
            return Rechazo(s, QStringLiteral("No existe la carpeta de ") + *archivo);
    }
    // With --pdf the form is drawn inside the save (its control code needs the saved row) into
    // the run's private folder: a form that cannot be drawn leaves the liquidation as it was.
    // Only after the commit is it delivered through the safe writer, so a kill leaves either
    // both or the saved liquidation without its form (which can be printed again), never a form
    // without its liquidation.
    const QString destino = archivo ? QFileInfo(*archivo).absoluteFilePath() : QString();
    QString dibujado;
    const auto dibujarFormulario = [&s, &l, &destino, &dibujado] {
        const std::optional<FormularioLiquidacion> f =
            FormularioLiquidacion::Armar(s.Ctx.Sistema, s.Ctx.Zaho, l);
        if (!f) throw ErrorImpresion(0, QStringLiteral("liquidar"), MsgFaltanDatosGenerales);
        QString error;
        const QString carpeta = CarpetaTrabajo::Ruta(&error);
        if (carpeta.isEmpty()) throw ErrorImpresion(0, QStringLiteral("liquidar"), error);
        QTemporaryFile borrador(carpeta + QStringLiteral("/formulario-XXXXXX.pdf"));
        if (!borrador.open())
            throw ErrorImpresion(0, QStringLiteral("liquidar"),
                                 QStringLiteral("No se pudo escribir ") + destino);
        borrador.close();
        if (f->Escribir(s.Ctx.Mensaje, s.Carpeta, borrador.fileName()) != MotorInforme::Correcto)
            throw ErrorImpresion(0, QStringLiteral("liquidar"),
                                 QStringLiteral("No se pudo escribir ") + destino);
        borrador.setAutoRemove(false);
        dibujado = borrador.fileName();
    };
    FallaLiquidacion falla;
    try {
        falla = l.Aceptar(d, archivo ? std::function<void()>(dibujarFormulario)
                                     : std::function<void()>());
    } catch (const ErrorImpresion& e) {
        if (!dibujado.isEmpty()) QFile::remove(dibujado);
        return Rechazo(s, e.Descripcion());
    } catch (...) {
        if (!dibujado.isEmpty()) QFile::remove(dibujado);
        throw;
    }
    if (!falla.Valida()) {
        if (!dibujado.isEmpty()) QFile::remove(dibujado);
        return Rechazo(s, falla.mensaje);
    }
    if (!dibujado.isEmpty()) {
        const QString error = ArchivoSeguro::Copiar(dibujado, destino);
        QFile::remove(dibujado);
        if (!error.isEmpty())
            return Rechazo(s, error + QStringLiteral("\nLa liquidación quedó guardada; puede "
                                                     "volver a imprimir su formulario."));
    }

    const QString coeficiente = QString::number(l.InteresPorcent, 'f', 6)
                                    .replace(QLatin1Char('.'), Regional::Actual().separadorDecimal);
    s.Salida << QStringLiteral("Capital: ") << l.MontoCancelar.Formatear() << '\n'
             << QStringLiteral("Días: ") << l.InteresDias << '\n'
             << QStringLiteral("Coeficiente: ") << coeficiente << '\n'
             << QStringLiteral("Intereses: ") << l.Interes.Formatear() << '\n'
             << QStringLiteral("Total: ") << l.Ingresar().Formatear() << '\n';
    if (archivo) s.Salida << destino << '\n';
    return LoteHecho;
}
} // namespace

void RegistrarVerbosLiquidacion(RegistroLote& registro) {
    registro.Agregar({QStringLiteral("liquidar"), Uso, Liquidar});
}
