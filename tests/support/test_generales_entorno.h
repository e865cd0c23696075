#pragma once

// A program folder with the local database built from the catalogue, and a context over it for
// the agent 30712345671 (a legal person). Shared by the general data, signatory and clients tests.

#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/TORVCuit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <gtest/gtest.h>

namespace entorno {

inline const QString Juridica = QStringLiteral("30712345671");
inline const QString Fisica = QStringLiteral("20123456786");

class Registro : public ::testing::Test {
protected:
    Registro() : ctx(mensaje) {
        EXPECT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), mensaje));
        EXPECT_EQ(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base), QString());
        EXPECT_EQ(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()), QString());
        ctx.Zaho.Cuit = Juridica;
        mensaje.Limpiar();
    }

    void Sql(const QString& sql, const QVariantList& valores = {}) {
        Consultas::Ejecutar(ctx.Base, sql, valores);
    }
    QVariant Valor(const QString& sql, const QVariantList& valores = {}) {
        return Consultas::Valor(ctx.Base, sql, valores);
    }
    // The columns of the only row the query returns (fails the test when there is not exactly one).
    QSqlRecord Fila(const QString& sql, const QVariantList& valores = {}) {
        QSqlQuery q = Consultas::Ejecutar(ctx.Base, sql, valores);
        EXPECT_TRUE(q.next()) << sql.toStdString();
        QSqlRecord r = q.record();
        EXPECT_FALSE(q.next()) << "more than one row: " << sql.toStdString();
        return r;
    }
    // The agent's general-data row of a declaration (0: the live register).
    QSqlRecord FilaGuardada(long codDJ = 0) {
        return Fila("select * from EmpGenerales where CUIT = ? and CodDJ = ?",
                    {ctx.Zaho.Cuit, qlonglong(codDJ)});
    }

    // A declaration of the agent, so a screen can be opened inside it.
    void Declaracion(long codDJ, long año = 2005, long mes = 3, long tipo = 1) {
        Sql("insert into DJDatos (CUIT, CodDJ, Año, mes, Secuencia, TipoDJ, SinMovimiento) "
            "values (?, ?, ?, ?, 0, ?, 0)",
            {ctx.Zaho.Cuit, qlonglong(codDJ), qlonglong(año), qlonglong(mes), qlonglong(tipo)});
    }

    clsMsgBoxGrabado mensaje;
    CarpetaPrueba carpeta;
    Contexto ctx;
};

template <class W> W* Control(const QWidget& pantalla, const QString& nombre) {
    W* w = pantalla.findChild<W*>(nombre);
    EXPECT_NE(w, nullptr) << nombre.toStdString();
    return w;
}

inline void Elegir(const QWidget& pantalla, const QString& lista, const QString& codigo) {
    Control<TORVCbo>(pantalla, lista)->SeleccionarPorCodigo(codigo);
}

// Replaces a box's text by typing, so the box's own key rules apply.
inline void Escribir(const QWidget& pantalla, const QString& caja, const QString& texto) {
    auto* w = Control<QLineEdit>(pantalla, caja);
    w->clear();
    // The test library types only ASCII keys; other characters are inserted as typed text.
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClicks(w, QString(c));
        else
            w->insert(QString(c));
    }
}

// Types a CUIT into a CUIT-entry control, from an empty field.
inline void EscribirCuit(const QWidget& pantalla, const QString& nombre, const QString& cuit) {
    auto* c = Control<TORVCuit>(pantalla, nombre);
    c->setText(QString());
    c->setFocus();
    QTest::keyClicks(c->Caja(), cuit);
}

inline void Pulsar(TORVBot& barra, int boton) {
    barra.HacerOperacion(TORVBot::Presionar, boton);
}

// Whether the named control, or a part of it, has the focus.
inline bool TieneFoco(const QWidget& pantalla, const QString& nombre) {
    QWidget* foco = QApplication::focusWidget();
    QWidget* w = pantalla.findChild<QWidget*>(nombre);
    return foco && w && (w == foco || w->isAncestorOf(foco));
}

// The objectName of the widget with the focus, for failure messages.
inline std::string Foco() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName().toStdString() : std::string("(none)");
}

// Whether the bar shows the button with that index.
inline bool Visible(const TORVBot& barra, int boton) {
    return !barra.BotonDe(boton)->isHidden();
}

} // namespace entorno
