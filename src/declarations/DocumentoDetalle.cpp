/*
 * Holds a printout's formulas in the order they were added, and hands them to a ClsPrint together
 * with the template path and the folder's databases.
 */
#include "declarations/DocumentoDetalle.h"

#include "forms_output/ClsPrint.h"
#include "shell/ClsZaho.h"
#include "shell/Inicial.h"

#include <QDir>
#include <QIcon>

QString DocumentoDetalle::Valor(const QString& nombre) const {
    // A linear scan; with duplicate names the first one added wins.
    for (const Formula& f : Formulas)
        if (f.nombre == nombre) return f.valor;
    return QString();
}

int DocumentoDetalle::Imprimir(ClsPrint& print, const QString& carpeta) const {
    print.Inicializar(QDir(carpeta).filePath(Plantilla), Seleccion, Inicial::PathBaseDatos(carpeta),
                      Inicial::PathBaseSistema(carpeta), ClsZaho::ClaveBase(), Titulo, QIcon(), 0,
                      0, 0);
    for (const Formula& f : Formulas)
        print.ARFormula(f.nombre, f.valor, f.reemplazar);
    return print.Imprimir();
}
