#pragma once

#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

// A node template of the tree control: either one node, or a repeating node that stands for one
// node per row of a query. Templates are kept in the order they were added.
struct TreeItem {
    long Codigo = 0;
    long Padre = 0; // 0: a root node
    QString Caption;
    bool Check = false;   // a data node whose image says filled or empty
    bool carpeta = false; // a folder: closed or open image
    int Imagen = 0;
    bool Iterador = false;
    QSqlDatabase Db;
    QString sql;          // with '?' placeholders
    QVariantList valores; // bound in order; a ClaveFila takes an enclosing row's key
    QString ClaveCampo;   // the column that gives each row's key
    bool CargaRetrasada = false;

    // A bound value standing for the current row key of an enclosing repeating level, named by
    // that level's key column, so a nested query selects the rows of its parent row.
    struct ClaveFila {
        QString campo;
    };
    static QVariant ValorClave(const QString& campo) {
        return QVariant::fromValue(ClaveFila{campo});
    }
};

Q_DECLARE_METATYPE(TreeItem::ClaveFila)
