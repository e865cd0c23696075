/*
 * Builds the records of one payment-voucher file for an interest, fine or partial-payment voucher,
 * then writes them either as the body the media writer delivers or as a finished file in a folder.
 * Each builder takes Formulario and Control from the voucher's rules, adds one record 01 built
 * field by field with ClsInterface's fixed-width formatters, and adds one record 98 per amount.
 * Grabar and GrabarEnCarpeta both go through Escribir, and only GrabarEnCarpeta puts a header line
 * first. Preparar connects Grabar to a ClsFileDisk, so the media writer fills its first work file
 * with these records.
 */
#include "presentation/ArchivoVolante.h"

#include "common/Version.h"
#include "common/clsMsgBox.h"
#include "db/Consultas.h"
#include "forms_output/CodBarras.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/NumerosFormulario.h"
#include "liquidation/AgenteVolante.h"
#include "liquidation/ClsPagosParciales.h"
#include "liquidation/ClsVolanteInteres.h"
#include "liquidation/ClsVolanteMulta.h"
#include "presentation/ClsFileDisk.h"
#include "presentation/ClsInterface.h"
#include "presentation/ErrorPresentacion.h"
#include "presentation/GrabadorRegistros.h"
#include "shell/ClsSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>

using NumerosFormulario::Documento;

namespace {
const QString Cero = QStringLiteral("0");
const QString Cabecera = QStringLiteral("00200");
const QString Concepto = QStringLiteral("019");

// The program revision left-padded with zeros to three characters, so revision 7 gives "007".
QString Revision() {
    return QString::number(Version::Revision).rightJustified(3, QLatin1Char('0'));
}

// The agent's CUIT with its dashes removed, fitted by ClsInterface::A to the record's 11-character
// field.
QString Cuit(const AgenteVolante& agente) {
    return ClsInterface::A(CodBarras::SinGuiones(agente.Cuit), 11);
}

// A record 98 is "98", the tax number in four digits, the concept "019" and then the amount in 15
// positions with two decimals. Each amount of a voucher gets one of these records.
QString Registro98(int impuesto, const Importe& importe) {
    return QStringLiteral("98") + ClsInterface::N(impuesto, 4) + Concepto +
           ClsInterface::N(importe, 15, 2);
}
} // namespace

// The value is trimmed first. Empty text gives nine zeros, and text with any non-digit is returned
// trimmed but otherwise unchanged. Digits are left-padded to nine, so " 12345 " gives "000012345".
// rightJustified does not truncate, so a digit string longer than nine is kept whole and makes the
// record longer.
QString ArchivoVolante::Inscripcion(const QString& numero) {
    const QString n = numero.trimmed();
    if (n.isEmpty()) return QStringLiteral("000000000");
    for (const QChar c : n)
        if (!c.isDigit()) return n;
    return n.rightJustified(9, QLatin1Char('0'));
}

ArchivoVolante ArchivoVolante::Interes(const ClsVolanteInteres& reglas,
                                       const DatosVolanteInteres& d, const AgenteVolante& agente,
                                       const QDateTime& ahora) {
    const bool retencion = d.Retencion();
    const Importe pagar = reglas.ImportePagar(d);
    // Interest overpaid leaves nothing to pay, and the unsigned amount field would tell the
    // agency the opposite.
    if (const QString nada = reglas.SinImporte(d); !nada.isEmpty()) throw ErrorPresentacion(nada);
    ArchivoVolante a;
    // The retention flag chooses the form number, the tax number and which inscription of the
    // agent goes into the record.
    a.Formulario = NumerosFormulario::DarNroFormulario(Documento::VolanteInteres, retencion);
    a.Control = reglas.Control(d, agente);
    const int impuesto = NumerosFormulario::DarNroImpuestoInt(retencion);
    // Record 01 stores the difference flag as "001" or "000" and the generation time as HHmmss
    // taken from `ahora`. Escribir checks this record against LargoRegistro01 but still writes it
    // when the length differs.
    a.Registros << QStringLiteral("01") + ClsInterface::N(a.Formulario, 4) + Cabecera +
                       Cuit(agente) + ClsInterface::N(impuesto, 4) + Concepto +
                       ClsInterface::A(d.Periodo, 6) + Cero +
                       (d.Diferencia ? QStringLiteral("001") : QStringLiteral("000")) +
                       Inscripcion(agente.Inscripcion(retencion)) + QStringLiteral("00") +
                       a.Control + ahora.toString(QStringLiteral("HHmmss")) + Revision() +
                       ClsInterface::D(DocumentoVolante::FechaBase(d.FechaPresentacion)) + Cero;
    // The interest voucher has exactly one record 98, which carries the amount to pay under the
    // interest tax number.
    a.Registros << Registro98(impuesto, pagar);
    return a;
}

ArchivoVolante ArchivoVolante::Multa(const ClsVolanteMulta& reglas, const DatosVolanteMulta& d,
                                     const AgenteVolante& agente, const QDateTime& ahora) {
    const bool retencion = d.Retencion();
    // Only the interest part of this calculation is used. The fine's own amount comes straight
    // from d.Monto.
    const CalculoVolanteMulta c = reglas.Calcular(d);
    ArchivoVolante a;
    a.Formulario = NumerosFormulario::DarNroFormulario(Documento::VolanteMulta, retencion);
    a.Control = reglas.Control(d, agente);
    const int impuesto = NumerosFormulario::DarNroImpuesto(NumerosFormulario::Multa, retencion);
    // The fine uses three spaces where the interest record has its difference flag. It ends with
    // the fine type when there is one, and with nothing when there is none, where the interest
    // record ends with a zero.
    a.Registros << QStringLiteral("01") + ClsInterface::N(a.Formulario, 4) + Cabecera +
                       Cuit(agente) + ClsInterface::N(impuesto, 4) + Concepto +
                       ClsInterface::A(d.PeriodoResolucion, 6) + Cero + QStringLiteral("   ") +
                       Inscripcion(agente.Inscripcion(retencion)) + QStringLiteral("00") +
                       a.Control + ahora.toString(QStringLiteral("HHmmss")) + Revision() +
                       ClsInterface::D(DocumentoVolante::FechaBase(d.FechaPago)) +
                       (d.TipoMulta ? QString::number(*d.TipoMulta) : QString());
    // The fine amount is filed under the fine tax number. Interest gets a second record 98 under
    // the interest tax number only when it is not zero.
    a.Registros << Registro98(impuesto, d.Monto);
    if (!c.Interes.EsCero())
        a.Registros << Registro98(NumerosFormulario::DarNroImpuestoInt(retencion), c.Interes);
    return a;
}

ArchivoVolante ArchivoVolante::PagoParcial(ClsPagosParciales& reglas, const DatosPagoParcial& d,
                                           const AgenteVolante& agente, const ClsSistema& sistema) {
    // Here the retention flag comes from the rules object, not from the voucher data.
    const bool retencion = reglas.Retencion();
    const CalculoPagoParcial c = reglas.Calcular(d);
    const SQLCondicion filtro = sistema.SQLFiltro();
    // Only the first row returned under the system's filter is read. When there is no row, the
    // record carries "0" for movement and "000000" for the time.
    QSqlQuery q = Consultas::Ejecutar(
        sistema.Base(),
        QStringLiteral("select SinMovimiento, FCreacion from DJDatos where ") + filtro.texto,
        filtro.valores);
    bool sinMovimiento = false;
    QDateTime creacion;
    if (q.next()) {
        sinMovimiento = q.value(0).toLongLong() != 0;
        // FCreacion is stored as ISO text. Text that does not parse gives an invalid time, which
        // is written as "000000".
        creacion = QDateTime::fromString(q.value(1).toString(), Qt::ISODate);
    }
    ArchivoVolante a;
    a.Formulario = NumerosFormulario::DarNroFormulario(Documento::PagoParcial, retencion);
    a.Control = reglas.Control(d, agente);
    const int capital = NumerosFormulario::DarNroImpuesto(NumerosFormulario::Capital, retencion);
    // The period comes from the system's declaration year and month. A TipoDJ of 2 takes the
    // agent's perception inscription, and any other value takes the retention one. The two
    // positions that the other vouchers fill with "00" hold the declaration's sequence here.
    a.Registros << QStringLiteral("01") + ClsInterface::N(a.Formulario, 4) + Cabecera +
                       Cuit(agente) + ClsInterface::N(capital, 4) + Concepto +
                       ClsInterface::N(qlonglong(sistema.AñoDJ), 4) +
                       ClsInterface::N(qlonglong(sistema.MesDJ), 2) +
                       (sinMovimiento ? QStringLiteral("1") : Cero) + QStringLiteral("   ") +
                       Inscripcion(sistema.TipoDJ == 2 ? agente.NroInscripcionPercepcion
                                                       : agente.NroInscripcionRetencion) +
                       ClsInterface::N(qlonglong(sistema.SecDJ), 2) + a.Control +
                       (creacion.isValid() ? creacion.toString(QStringLiteral("HHmmss"))
                                           : QStringLiteral("000000")) +
                       Revision() + ClsInterface::D(DocumentoVolante::FechaBase(d.FechaPago)) +
                       Cero;
    a.Registros << Registro98(capital, d.Monto);
    // Interest gets its own record 98 only when the amount the rules show for it is not zero.
    const Importe interes = c.InteresMostrado();
    if (!interes.EsCero())
        a.Registros << Registro98(
            NumerosFormulario::DarNroImpuesto(NumerosFormulario::Interes, retencion), interes);
    return a;
}

bool ArchivoVolante::Grabar(const QString& ruta, clsMsgBox& mensaje,
                            const std::function<void()>& alGrabar) const {
    // The body alone is written with no header, which is the form the media writer expects in its
    // work file.
    return Escribir(ruta, mensaje, alGrabar, false);
}

QString ArchivoVolante::GrabarEnCarpeta(const QString& carpeta, clsMsgBox& mensaje) const {
    const QString ruta = QDir(carpeta).filePath(NombreArchivo());
    // An empty return means the failure has already been reported through `mensaje`.
    return Escribir(ruta, mensaje, {}, true) ? ruta : QString();
}

void ArchivoVolante::Preparar(ClsFileDisk& disco, clsMsgBox& mensaje) const {
    // The writer is set up for a single file, and its file number 1 matches the ColecTemp1 entry
    // that objPasar writes to.
    disco.CantArchivos = 1;
    disco.LimpiarNombreArchivos();
    disco.InicializarPestañas(false, false, true);
    disco.InicializarNombreArchivos(QStringLiteral("F") + QString::number(Formulario), Control);
    // The body captures this object and `mensaje` by reference. It writes into the first work
    // file, so it must run after InicializarTemporarios has created that file, as GenerarDiskette
    // arranges. Each record adds to counter 1, and Entregar skips any file whose counter is zero.
    disco.objPasar = [this, &disco, &mensaje] {
        Grabar(disco.ColecTemp1.value(0), mensaje, [&disco] { disco.SumarCantRegistros(1); });
    };
}

bool ArchivoVolante::Escribir(const QString& ruta, clsMsgBox& mensaje,
                              const std::function<void()>& alGrabar, bool encabezado) const {
    try {
        // The alGrabar callback is passed to the record writer. From GrabarEnCarpeta it is empty,
        // so the header record is not counted there.
        GrabadorRegistros grabador(ruta, alGrabar);
        if (encabezado)
            grabador.GrabarRegistro(
                QString::fromLatin1(ClsFileDisk::Encabezado(1, 1, long(Registros.size())))
                    .chopped(1));
        for (int i = 0; i < Registros.size(); ++i) {
            // Only the first record is checked. A wrong length is reported and the record is still
            // written.
            if (i == 0 && !LargoCorrecto())
                mensaje.Informacion(QStringLiteral("No coincide el largo del reg 1"));
            grabador.GrabarRegistro(Registros.at(i));
            // Processing events between records keeps the screen responsive while the file is
            // written.
            QCoreApplication::processEvents();
        }
        grabador.Cerrar();
        return true;
    } catch (const ErrorPresentacion& e) {
        mensaje.Simple(QStringLiteral("Ha ocurrido un error en la generación: ") + e.Descripcion());
    }
    return false;
}
