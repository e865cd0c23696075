/*
 * Throws random and mutated lines at the line converter and random bytes at a whole import, with
 * fixed seeds so every run sees the same input. Each line converted by
 * ProcesoImportacion::ConvertirLinea must end either accepted, with one callback per format field,
 * or refused with a known message and no fields delivered. MensajeConocido decides what counts as
 * known, and Mutar derives near-valid lines from three valid ones. The file test checks that every
 * refused line is named in the report by its line number.
 */
#include "EntornoImportacion.h"

#include "import_export/ConversionCampo.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

using namespace entorno_imp;

namespace {

class Fuzz : public Entorno {};

// Every refusal of a line is one of the line messages or a list of field messages.
bool MensajeConocido(const QString& mensaje) {
    // Whole-line refusals: a fixed-width line of the wrong length, or a delimited line with too
    // few fields.
    if (mensaje == ProcesoImportacion::MsgLongitudes ||
        mensaje == "La línea no tiene la suficiente cantidad de campos")
        return true;
    // Otherwise each line of the message must be a field message: it starts with "El campo " and
    // ends in one of the four conversion endings. A single stray line makes the whole message
    // unknown.
    for (const QString& parte : mensaje.split('\n')) {
        if (!parte.startsWith("El campo ")) return false;
        if (!(parte.endsWith(ConversionCampo::MsgNumerico) ||
              parte.endsWith(ConversionCampo::MsgCaracteres) ||
              parte.endsWith(ConversionCampo::MsgFecha) ||
              parte.endsWith(ConversionCampo::MsgCuit)))
            return false;
    }
    return true;
}

QString Mutar(QString linea, QRandomGenerator& azar) {
    // Digits, separators, a letter outside ASCII, a tab, two control characters and the euro sign,
    // so edits hit both field syntax and encoding.
    static const QString alfabeto = QString::fromUtf8("0123456789 ;,.-+/aZñ\t\x01\x7f€");
    // One to four edits. Each edit replaces, deletes or inserts one character at a random
    // position, and editing stops early if deletions empty the line.
    const int cambios = 1 + azar.bounded(4);
    for (int k = 0; k < cambios && !linea.isEmpty(); ++k) {
        const int pos = azar.bounded(int(linea.size()));
        switch (azar.bounded(3)) {
        case 0:
            linea[pos] = alfabeto.at(azar.bounded(int(alfabeto.size())));
            break;
        case 1:
            linea.remove(pos, 1);
            break;
        default:
            linea.insert(pos, alfabeto.at(azar.bounded(int(alfabeto.size()))));
        }
    }
    return linea;
}

TEST_F(Fuzz, LineasAlAzarYMutadasNuncaRompenYCadaRechazoTieneMensaje) {
    // Fixed seed: a failure repeats on every run.
    QRandomGenerator azar(20051215);
    // One valid line each for retentions (type 1), cancelled perceptions (type 4) and clients
    // (type 5), in the layouts their builders give.
    const QStringList validas{LineaRet{}.Texto(),
                              "05/03/2005;" + SujetoB + ";12,34;01/02/2005;1;A;0001-1;",
                              SujetoB + ";Nuevo Nombre;1;;0;Mitre;123;;;;;;Villa Serena;5500;16"};
    long aceptadas = 0, rechazadas = 0;
    for (long tipo = 1; tipo <= 5; ++tipo) {
        const FormatoImpExp formato = Estandar(tipo);
        for (const bool delimitado : {false, true}) {
            for (int i = 0; i < 400; ++i) {
                QString linea;
                if (i % 2 == 0) {
                    // Even rounds make pure noise: characters from 1 to 0x2FE, up to 19 longer
                    // than the format's line, so short, exact and long lengths all occur.
                    const int largo = azar.bounded(formato.LargoLinea() + 20);
                    for (int k = 0; k < largo; ++k)
                        linea += QChar(char16_t(azar.bounded(1, 0x2FF)));
                } else {
                    linea = Mutar(validas.at(azar.bounded(int(validas.size()))), azar);
                }
                int entregados = 0;
                // The callback counts delivered fields and checks that each carries a name.
                const QString mensaje = ProcesoImportacion::ConvertirLinea(
                    formato, delimitado, linea, [&](const QString& campo, const QVariant&) {
                        EXPECT_FALSE(campo.isEmpty());
                        ++entregados;
                    });
                if (mensaje.isEmpty()) {
                    // Fields are delivered only for an accepted line, and then one per format
                    // field. A refused line must deliver none, so the converter never hands over
                    // half a line.
                    EXPECT_EQ(entregados, formato.Campos.size());
                    ++aceptadas;
                } else {
                    EXPECT_TRUE(MensajeConocido(mensaje)) << mensaje.toStdString();
                    EXPECT_EQ(entregados, 0);
                    ++rechazadas;
                }
            }
        }
    }
    // The mutations must exercise both outcomes, or the test proves nothing.
    EXPECT_GT(aceptadas, 20);
    // Over 1000 refusals out of 4000 lines is expected, since half the lines are pure noise.
    EXPECT_GT(rechazadas, 1000);
}

TEST_F(Fuzz, UnArchivoAlAzarSeInformaLineaPorLinea) {
    QRandomGenerator azar(7);
    // 3000 random bytes followed by 20 valid retention lines; every third valid line ends in LF,
    // the rest in a bare CR.
    QByteArray contenido;
    for (int i = 0; i < 3000; ++i)
        contenido += char(azar.bounded(256));
    for (int i = 0; i < 20; ++i)
        contenido += LineaRet{}.Texto().toLatin1() + (i % 3 == 0 ? "\n" : "\r");
    for (const bool delimitado : {false, true}) {
        // Answers No to the question asked once refusals pass 100, so the import keeps going; one
        // answer is queued for each pass.
        mensaje.respuestas.enqueue(clsMsgBox::No);
        const ResultadoImportacion r = Importar(1, contenido, delimitado);
        EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
        // Every line read is counted as loaded or refused; none goes missing.
        EXPECT_EQ(r.Leidas, r.Cargadas + r.Rechazadas);
        // Each refused line is named, once per message it has.
        QSet<QString> numeros;
        const QRegularExpression prefijo("^Errores en la línea (\\d+): ");
        for (const QString& linea : r.Texto.split('\n')) {
            const QRegularExpressionMatch m = prefijo.match(linea);
            if (m.hasMatch()) numeros.insert(m.captured(1));
        }
        EXPECT_EQ(numeros.size(), r.Rechazadas);
        // Empties the table so the second pass does not refuse the valid lines as duplicates of
        // the first pass.
        Sql("delete from DedRetenciones");
    }
}

} // namespace
