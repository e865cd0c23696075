/*
 * Turns a filled payment document into an engine run, and supplies the date and period conversions
 * the voucher rules share. The formulas are an ordered list of name and value pairs:
 * FormulasAgente and FormulasCodigo append to it, Formula(name) reads it back, and Imprimir
 * initialises the engine with the template and data files, then hands over every pair in list
 * order. Escribir runs Imprimir behind a view that refuses any window, so only the file
 * destination produces output. The static helpers convert between date-field text, stored values
 * and the ISO text sent to the database.
 */
#include "liquidation/DocumentoVolante.h"

#include "common/a_c_generic.h"
#include "forms_output/ClsMagico.h"
#include "forms_output/ClsPrint.h"
#include "forms_output/VistaInforme.h"
#include "liquidation/AgenteVolante.h"
#include "shell/ClsZaho.h"
#include "shell/Inicial.h"

#include <QDir>

// Call only after Control, Barras and BarrasLegible are set: the current values are copied into
// the list, so later changes to those fields do not reach the formulas.
void DocumentoVolante::FormulasCodigo() {
    Formula(QStringLiteral("NroVerificador"), Control);
    Formula(QStringLiteral("CodBarras"), ClsPrint::NumeroBarras(Barras));
    Formula(QStringLiteral("NroBarras"), BarrasLegible);
}

// Linear scan in insertion order; when a name was appended twice, the first value wins.
QString DocumentoVolante::Formula(const QString& nombre) const {
    for (const auto& [n, v] : Formulas)
        if (n == nombre) return v;
    return QString();
}

// The registration number and the agent label both follow `retencion`, so one agent gets a
// different heading on a retention voucher than on a perception voucher.
void DocumentoVolante::FormulasAgente(const AgenteVolante& agente, int formulario, bool retencion) {
    Formula(QStringLiteral("EmpCuit"), agente.Cuit);
    Formula(QStringLiteral("NroFormulario"), QString::number(formulario));
    Formula(QStringLiteral("LblAgente"), AgenteVolante::LblAgente(retencion));
    Formula(QStringLiteral("EmpNroIng"), agente.Inscripcion(retencion));
    Formula(QStringLiteral("EmpRazonSocial"), agente.RazonSocial);
}

int DocumentoVolante::Imprimir(ClsPrint& print, const QString& carpeta, int destino,
                               const QString& archivoSalida) const {
    // The match ignores case, so "X.PNG" also selects PNG; any other name, including one with no
    // extension, gives PDF.
    const bool png = archivoSalida.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    print.Inicializar(QDir(carpeta).filePath(Plantilla), QString(), Inicial::PathBaseDatos(carpeta),
                      Inicial::PathBaseSistema(carpeta), ClsZaho::ClaveBase(), Titulo, QIcon(), 0,
                      destino, png ? MotorInforme::Png : MotorInforme::Pdf);
    // With destino 2 and an empty name, the engine keeps whatever output file Inicializar left it.
    if (destino == 2 && !archivoSalida.isEmpty()) print.Motor().ArchivoSalida = archivoSalida;
    // The third argument is true only for CodBarras, the barcode-font text; every other formula is
    // passed as plain text.
    for (const auto& [nombre, valor] : Formulas)
        print.ARFormula(nombre, valor, nombre == QLatin1String("CodBarras"));
    return print.Imprimir();
}

namespace {
// Files are written straight by the engine; no window is ever asked for.
class SinVentana : public VistaInforme {
public:
    // Both window requests return DestinoNoValido, so a destination other than the file one yields
    // that code instead of opening anything.
    int Previsualizar(MotorInforme&) override { return MotorInforme::DestinoNoValido; }
    int Imprimir(MotorInforme&) override { return MotorInforme::DestinoNoValido; }
};
} // namespace

int DocumentoVolante::Escribir(clsMsgBox& mensajes, const QString& carpeta,
                               const QString& archivoSalida) const {
    SinVentana vista;
    ClsPrint print(mensajes, vista);
    // The destination is fixed at 2, so this path always writes a file.
    return Imprimir(print, carpeta, 2, archivoSalida);
}

QString DocumentoVolante::Magico(const QString& cuit, Importe monto, qint64 periodo,
                                 qint64 secuencia, const QDate& fecha, int formulario) {
    // The date becomes a date-time at 00:00, so the code depends only on the day, never on the
    // time of printing.
    return ClsMagico::Magico_App(cuit, monto, periodo, secuencia, QDateTime(fecha, QTime(0, 0)),
                                 formulario);
}

QDate DocumentoVolante::Fecha(const QString& texto) {
    // A trimmed text of any other length, e.g. "1/3/2005", gives an invalid date without being
    // parsed; only ten-character texts reach a_c_generic.
    if (texto.trimmed().size() != 10) return {};
    return a_c_generic(texto.trimmed()).Fch_Fecha();
}

QString DocumentoVolante::TextoFecha(const QVariant& valor) {
    return a_c_generic(valor).Str_FechaMostrar();
}

QVariant DocumentoVolante::FechaBase(const QString& texto) {
    const QDate f = Fecha(texto);
    // E.g. "05/03/2005" is stored as "2005-03-05"; an unparsable text stores null rather than an
    // empty string.
    return f.isValid() ? QVariant(f.toString(Qt::ISODate)) : QVariant();
}

QString DocumentoVolante::PeriodoMostrar(const QString& periodo) {
    // A period of any other length, empty included, is shown exactly as stored.
    if (periodo.size() != 6) return periodo;
    return periodo.mid(4, 2) + QLatin1Char('-') + periodo.left(4);
}
