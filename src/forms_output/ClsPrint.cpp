/*
 * Wraps a MotorInforme for printing screens. Inicializar configures the engine, and ARFormula then
 * stores formulas at consecutive indexes kept by the counter. Imprimir sends the report to the
 * preview or printer through VistaInforme, or writes it to a file, and then clears the formulas.
 * Failures are reported through clsMsgBox. NumeroBarras and TextoFormula are static helpers that
 * the command-line tool also uses.
 */
#include "forms_output/ClsPrint.h"

#include "common/clsMsgBox.h"
#include "forms_output/ErrorImpresion.h"
#include "forms_output/VistaInforme.h"

#include <QFileInfo>

ClsPrint::ClsPrint(clsMsgBox& mensaje, VistaInforme& vista) : mensaje(mensaje), vista(vista) {}

void ClsPrint::Inicializar(const QString& nombreReporte, const QString& selectionFormula,
                           const QString& baseDatos, const QString& baseDatosSistema,
                           const QString& clave, const QString& titulo, const QIcon& icono,
                           int hContextID, int destino, int tipoArchivo) {
    // Only the counter restarts here; the engine's formulas are cleared by Imprimir.
    contador = 0;
    motor.TituloVentana = titulo;
    motor.Destino = destino;
    motor.FijarArchivoInforme(nombreReporte);
    motor.FormulaSeleccion = selectionFormula;
    const QString nombreBase = QFileInfo(baseDatos).fileName();
    for (int i = 0; i < motor.CantidadArchivosDatos(); ++i) {
        // When baseDatos has no file name, every data file gets baseDatosSistema. Otherwise the
        // match is by suffix: a stored path ending in "Local.mdb" gets baseDatos when that is
        // ".../Local.mdb".
        const bool local = !nombreBase.isEmpty() &&
                           motor.ArchivoDatos(i).endsWith(nombreBase, Qt::CaseInsensitive);
        motor.FijarArchivoDatos(i, local ? baseDatos : baseDatosSistema);
    }
    motor.Clave = clave;
    motor.Icono = icono;
    motor.HContextID = hContextID;
    // Destination 2 is the file run that Imprimir hands to EjecutarArchivo. For example,
    // "/r/Form.rpt" with PDF gives "/r/Form.pdf".
    if (destino == 2) {
        const QFileInfo fi(nombreReporte);
        motor.ArchivoSalida =
            fi.path() + QLatin1Char('/') + fi.completeBaseName() +
            (tipoArchivo == MotorInforme::Png ? QStringLiteral(".png") : QStringLiteral(".pdf"));
        motor.TipoArchivo = tipoArchivo;
    }
}

QString ClsPrint::TextoFormula(const QString& cFormula, const QString& valor, bool replace) {
    QString texto = valor;
    if (replace) {
        // Placeholders first, so the quotes the replacements insert are not replaced again.
        const QChar apostrofo(0), comillas(1);
        // Worked example: O'Brien with replace becomes Nombre='O'+ToText("'")+'Brien'.
        texto.replace(QLatin1Char('\''), apostrofo);
        texto.replace(QLatin1Char('"'), comillas);
        texto.replace(apostrofo, QStringLiteral("'+ToText(\"'\")+'"));
        texto.replace(comillas, QStringLiteral("'+ToText('\"')+'"));
    }
    // The limit applies to the text after the quotes have been expanded, so each rewritten quote
    // counts for several characters.
    texto.truncate(LargoMaximoFormula);
    return cFormula + QStringLiteral("='") + texto + QLatin1Char('\'');
}

void ClsPrint::ARFormula(const QString& cFormula, const QString& valor, bool replace) {
    motor.FijarFormula(contador, TextoFormula(cFormula, valor, replace));
    ++contador;
}

int ClsPrint::Imprimir() {
    int codigo = MotorInforme::Correcto;
    if (motor.Destino == 0) {
        // The preview's result code is returned unchanged, with no message added here.
        codigo = vista.Previsualizar(motor);
    } else {
        QString detalle;
        codigo = motor.Destino == 1 ? vista.Imprimir(motor) : motor.EjecutarArchivo(&detalle);
        // A file that could not be written says why (a full or read-only folder), not only the
        // engine's general text.
        if (codigo == MotorInforme::ErrorArchivoSalida && !detalle.isEmpty())
            mensaje.Simple(detalle);
        else if (codigo != MotorInforme::Correcto)
            mensaje.Simple(MotorInforme::Mensaje(codigo));
    }
    // Formulas are cleared on every path, including failures, so the next Inicializar and
    // ARFormula cycle starts from an empty engine.
    motor.LimpiarFormulas();
    return codigo;
}

QString ClsPrint::NumeroBarras(const QString& cadena) {
    if (cadena.size() % 2 != 0)
        throw ErrorImpresion(380, QStringLiteral("NumeroBarras"),
                             QStringLiteral("La longitud de la cadena es impar"));
    QString texto(QLatin1Char('{'));
    for (int i = 0; i < cadena.size(); i += 2) {
        bool ok = false;
        const int v = cadena.mid(i, 2).toInt(&ok);
        // toInt alone accepts signs and blanks such as "+5" or " 5"; the isDigit checks allow only
        // two plain digits.
        if (!ok || !cadena[i].isDigit() || !cadena[i + 1].isDigit())
            throw ErrorImpresion(
                380, QStringLiteral("NumeroBarras"),
                QStringLiteral("La cadena contiene caracteres que no son dígitos"));
        // Pairs 00–89 map to characters 33–122 and pairs 90–99 to 161–170. For example, "05" gives
        // 38 and "99" gives 170.
        texto += QChar(v < 90 ? 33 + v : 161 + (v - 90));
    }
    return texto + QLatin1Char('}');
}
