/*
 * Builds the printed declaration form of a liquidation from the register's general data, the
 * system's current declaration and the liquidation's figures. Armar reads the general data row and
 * refuses an outdated liquidation or a rectification above 9. It then fills the DocumentoVolante
 * fields: form number, template and title chosen by whether anything is paid, the control code
 * from DevolverMagico, and both barcode texts built from that code. The formulas are appended in a
 * fixed order, with the code formulas near the end and the signer's sentence last. DevolverMagico
 * and DarNroFormulario always use the presentation-and-payment document kind, whatever the amount.
 */
#include "liquidation/FormularioLiquidacion.h"

#include "common/Version.h"
#include "db/Consultas.h"
#include "forms_output/ClsMagico.h"
#include "forms_output/CodBarras.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/NumerosFormulario.h"
#include "liquidation/ClsLiquidacion.h"
#include "register/ReglasFirmante.h"
#include "shell/ClsSistema.h"
#include "shell/ClsZaho.h"

#include <QSqlQuery>

namespace {
// A null code and a code missing from the catalogue both give empty text, so the signer's sentence
// simply lacks that word.
QString TextoDeCodigo(const QList<ItemCodigo>& lista, const QVariant& codigo) {
    if (codigo.isNull()) return QString();
    for (const ItemCodigo& i : lista)
        if (i.codigo == codigo.toLongLong()) return i.texto;
    return QString();
}

QString FechaMostrar(const QDate& fecha) {
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// Picks the document kind whose form number goes on the paper: with payment when any amount is
// cancelled, presentation only otherwise.
NumerosFormulario::Documento Documento(bool conPago) {
    return conPago ? NumerosFormulario::Documento::PresentacionYPago
                   : NumerosFormulario::Documento::SoloPresentacion;
}
} // namespace

// The amount is Ingresar rounded to two decimals, and the date is the saved FechaCreacion rather
// than today. The kind is PresentacionYPago even for a form without payment, so the same saved
// liquidation gives the same code on every print.
QString FormularioLiquidacion::DevolverMagico(const ClsSistema& sistema, const ClsLiquidacion& l) {
    return ClsMagico::Magico_App(
        sistema.Cuit(), l.Ingresar().Redondear(2), sistema.DarPeriodoDJ().toLongLong(),
        sistema.SecDJ, l.FechaCreacion,
        NumerosFormulario::FormularioMagico(NumerosFormulario::Documento::PresentacionYPago,
                                            l.EsRetencion()));
}

// The document kind is fixed here too; only `retencion` and `tipoPresentacion` vary the number.
int FormularioLiquidacion::DarNroFormulario(bool retencion, int tipoPresentacion) {
    return NumerosFormulario::DarNroFormulario(NumerosFormulario::Documento::PresentacionYPago,
                                               retencion, tipoPresentacion);
}

std::optional<FormularioLiquidacion> FormularioLiquidacion::Armar(const ClsSistema& sistema,
                                                                  const ClsZaho& zaho,
                                                                  const ClsLiquidacion& l) {
    // The general data are read from the register's row, the one SQLFiltroDJCero selects, not from
    // the current declaration.
    const SQLCondicion registro = sistema.SQLFiltroDJCero();
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select NroInscripcionRetencion, NroInscripcionPercepcion, FirNombre, "
                       "FirApellido, FirTipoDocumento, FirNroDocumento, FirCUIT, FirCaracterDe "
                       "from EmpGenerales where ") +
            registro.texto,
        registro.valores);
    // No general data gives no form. This is checked before the other checks, so a missing
    // register never raises their errors.
    if (!q.next()) return std::nullopt;
    // The non-empty text returned by Desactualizada is the reason shown to the user.
    if (const QString vieja = l.Desactualizada(); !vieja.isEmpty())
        throw ErrorImpresion(0, QStringLiteral("Formulario"), vieja);
    // The form's barcode keeps one digit for the sequence, as the agency's readers expect it.
    if (sistema.SecDJ > 9)
        throw ErrorImpresion(
            0, QStringLiteral("Formulario"),
            QStringLiteral("No se puede imprimir el formulario de la Rectificativa %1: su código "
                           "de barras lleva un solo dígito para el número de rectificativa (de 0 "
                           "a 9). La liquidación se guarda y el archivo de presentación se genera "
                           "igualmente, sin el formulario.")
                .arg(sistema.SecDJ));

    const bool ret = l.EsRetencion();
    FormularioLiquidacion f;
    // Any non-zero amount to cancel selects the payment form, its number, its template and its
    // title.
    f.ConPago = !l.MontoCancelar.EsCero();
    f.NroFormulario = NumerosFormulario::NroFormulario(Documento(f.ConPago), ret);
    f.Plantilla = f.ConPago ? QStringLiteral("f_ppago.rpt") : QStringLiteral("f_pspago.rpt");
    f.Titulo =
        f.ConPago ? QStringLiteral("Presentación y Pago") : QStringLiteral("Solo Presentación");
    // The control code must be set before the barcodes, because both barcode texts embed it.
    f.Control = DevolverMagico(sistema, l);
    // Both calls differ only in their fourth argument; the first result fills Barras (no blanks)
    // and the second fills BarrasLegible.
    f.Barras = CodBarras::Liquidacion(f.NroFormulario, f.Control, sistema.SecDJ, false, true);
    f.BarrasLegible = CodBarras::Liquidacion(f.NroFormulario, f.Control, sistema.SecDJ, true, true);

    // Columns are read by position in the select list: 5 is FirNroDocumento, and when it is blank
    // or "0", FirCUIT (6) is shown instead.
    QString documento = q.value(5).toString().trimmed();
    if (documento.isEmpty() || documento == QLatin1String("0")) documento = q.value(6).toString();
    // Joins the signer's first name (2) and surname (3), the document type's text (4), the number
    // chosen above and the text of FirCaracterDe (7).
    const QString contrib = QStringLiteral("El que suscribe, ") + q.value(2).toString() +
                            QLatin1Char(' ') + q.value(3).toString() + QLatin1Char(',') +
                            TextoDeCodigo(ReglasFirmante::TiposDocumento(), q.value(4)) +
                            QLatin1Char(' ') + documento + QStringLiteral(" en carácter de ") +
                            TextoDeCodigo(ReglasFirmante::Caracteres(), q.value(7));
    const QString periodo = sistema.DarPeriodoDJ();

    auto agregar = [&f](const char* nombre, const QString& valor) {
        f.Formulas.append({QString::fromLatin1(nombre), valor});
    };
    agregar("EmpCuit", sistema.Cuit());
    // Each part is zero-padded to two digits, e.g. 1, 2, 3 gives "01.02.03".
    agregar("VersionApp", QStringLiteral("%1.%2.%3")
                              .arg(Version::Mayor, 2, 10, QLatin1Char('0'))
                              .arg(Version::Menor, 2, 10, QLatin1Char('0'))
                              .arg(Version::Revision, 2, 10, QLatin1Char('0')));
    agregar("NroFormulario", QString::number(f.NroFormulario));
    agregar("LblAgente",
            ret ? QStringLiteral("Agentes de Retención") : QStringLiteral("Agentes de Percepción"));
    agregar("TotalRet",
            ret ? QStringLiteral("Total de Retenciones") : QStringLiteral("Total de Percepciones"));
    agregar("pagosacuenta", QStringLiteral("Pagos a Cuenta"));
    // Column 0 holds the retention registration and column 1 the perception one; the liquidation's
    // kind picks which is printed.
    agregar("EmpNroIng", q.value(ret ? 0 : 1).toString().trimmed());
    agregar("EmpRazonSocial", zaho.Descripcion);
    // The YYYYMM period is shown month first, e.g. "200503" becomes "03-2005".
    agregar("EmpAnticipoAno", periodo.mid(4, 2) + QLatin1Char('-') + periodo.left(4));
    // Sequence 0 prints "Original" and 3 prints "Rectificativa 3"; Armar has already rejected
    // anything above 9.
    agregar("LblSecuencia", sistema.SecDJ == 0
                                ? QStringLiteral("Original")
                                : QStringLiteral("Rectificativa %1").arg(sistema.SecDJ));
    agregar("EmpFechaVto", FechaMostrar(l.FechaVencimiento));
    agregar("FTotalRet", l.TotalDebitos().Formatear());
    agregar("totpagosacuenta", l.PagosACuenta.Formatear());
    agregar("FSaldoAnterior", l.SaldoFavor.Formatear());
    agregar("FSaldoFavorCont", l.FavorAgente().Formatear());
    agregar("FSaldoRentas", l.FavorRentas().Formatear());
    // The payment amounts are handed over only with payment; the presentation-only template
    // receives none of them.
    if (f.ConPago) {
        agregar("FImpuestoIng", l.MontoCancelar.Formatear());
        agregar("FIntereses", l.Interes.Formatear());
        // FTotalPagar and FMonto carry the same value, Ingresar.
        agregar("FTotalPagar", l.Ingresar().Formatear());
        agregar("FMonto", l.Ingresar().Formatear());
        agregar("LblPresSinPago",
                QStringLiteral("MONTO A INGRESAR AL ") + FechaMostrar(l.FechaPago));
    } else {
        agregar("LblPresSinPago",
                QStringLiteral("PRESENTACION SIN PAGO AL ") + FechaMostrar(l.FechaPago));
    }
    // The code formulas go after the amounts and before ContribNombre, which fixes their position
    // in the order handed to the engine.
    f.FormulasCodigo();
    agregar("ContribNombre", contrib);
    return f;
}
