#pragma once

#include "forms_output/InformeMaquetado.h"
#include "forms_output/PlantillaInforme.h"

#include <QIcon>
#include <QMap>
#include <QString>
#include <QStringList>

// The report engine: the settings a printing screen hands over (title, destination, template,
// selection formula, data files, password, output file, formulas by index) and the run, which
// answers with a result code (0 success; the codes and texts of Mensaje). The password is
// carried, not checked: the data files are SQLite files.
class MotorInforme {
public:
    enum Codigo {
        Correcto = 0,
        InformeInexistente = 20504,
        DestinoNoValido = 20505,
        ArchivoDatosFueraDeRango = 20506,
        ArchivoIncorrecto = 20507,
        FormulaInexistente = 20510,
        ErrorEnFormula = 20515,
        ErrorImpresora = 20526,
        ErrorArchivoSalida = 20530,
        ErrorBaseDatos = 20533,
        TablaInexistente = 20537,
        ErrorAbrirInforme = 20525,
    };
    enum TipoSalida { Pdf = 0, Png = 1 };

    QString TituloVentana;
    int Destino = 0; // 0 preview, 1 printer, 2 file
    QString FormulaSeleccion;
    QString Clave;
    QString ArchivoSalida; // destination 2
    int TipoArchivo = Pdf;
    QIcon Icono;
    int HContextID = 0;

    // Setting the template reads its data-file list (empty when it cannot be read; the run
    // then reports the failure).
    void FijarArchivoInforme(const QString& ruta);
    QString ArchivoInforme() const { return archivoInforme; }
    int CantidadArchivosDatos() const { return int(archivosDatos.size()); }
    QString ArchivoDatos(int indice) const { return archivosDatos.value(indice); }
    // 0, or ArchivoDatosFueraDeRango.
    int FijarArchivoDatos(int indice, const QString& ruta);

    // Each entry is a formula text: Nombre='valor' (string literals joined by + and ToText).
    void FijarFormula(int indice, const QString& texto) { formulas.insert(indice, texto); }
    QString Formula(int indice) const { return formulas.value(indice); }
    QList<int> IndicesFormulas() const { return formulas.keys(); }
    void LimpiarFormulas() { formulas.clear(); }

    // Reads the template, checks the formulas, reads the rows and lays out the pages. The code,
    // and in `detalle` what exactly failed.
    int Preparar(InformeMaquetado& salida, QString* detalle = nullptr) const;
    // Destination 2: writes ArchivoSalida as PDF or PNG (300 dpi).
    int EjecutarArchivo(QString* detalle = nullptr) const;

    // The text shown for a result code ("" for 0 and unknown codes).
    static QString Mensaje(int codigo);
    // Splits `Nombre='…'` and evaluates its value: string literals in ' or ", joined with +,
    // ToText(…) around any of them. A text that does not parse as such but is enclosed in
    // apostrophes is taken as it stands (a value handed over without quoting that contains an
    // apostrophe). 0 or ErrorEnFormula.
    static int LeerFormula(const QString& texto, QString* nombre, QString* valor);

private:
    QString archivoInforme;
    QStringList archivosDatos;
    QMap<int, QString> formulas;
};
