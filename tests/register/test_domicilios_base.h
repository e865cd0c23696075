#pragma once

#include "support/BaseCatalogo.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// A local database built from the catalogue, the agent 30712345671 current, and helpers to
// write and count addresses. Shared by the address and branch tests.
class BaseDomicilios : public BaseCatalogo {
protected:
    void Domicilio(long codDJ, long dueño, long referencia, long codDomicilio, const QString& calle,
                   long numero = 100, const QString& localidad = QStringLiteral("Villa Serena"),
                   const QString& cuit = Agente, long tipo = 0) {
        Consultas::Ejecutar(ctx.Base,
                            "insert into Domicilios (CUIT, CodDJ, \"CodDueño\", CodReferencia, "
                            "CodDomicilio, CodTipoDomicilio, Calle, Numero, Localidad, "
                            "CodPostal, CodProvincia) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "'5500', 16)",
                            {cuit, qlonglong(codDJ), qlonglong(dueño), qlonglong(referencia),
                             qlonglong(codDomicilio), qlonglong(tipo), calle, qlonglong(numero),
                             localidad});
    }

    // "CodDJ/owner/reference/street" of every address of the agent, ordered, to compare the
    // whole table at once.
    QStringList Filas(const QString& cuit = Agente) {
        QSqlQuery q = Consultas::Ejecutar(
            ctx.Base,
            "select CodDJ, \"CodDueño\", CodReferencia, Calle from Domicilios where CUIT = ? "
            "order by CodDJ, \"CodDueño\", CodReferencia, CodDomicilio",
            {cuit});
        QStringList filas;
        while (q.next())
            filas << QStringLiteral("%1/%2/%3/%4")
                         .arg(q.value(0).toLongLong())
                         .arg(q.value(1).toLongLong())
                         .arg(q.value(2).toLongLong())
                         .arg(q.value(3).toString());
        return filas;
    }

    qlonglong FilasCopia() { return Cuenta("select count(*) from Domicilios where CodDJ < 0"); }

    // Runs `accion` on the modal window of type W as soon as it is shown; a window still open
    // afterwards is closed with reject(). Returns a flag set when the window stayed open.
    template <class W> std::shared_ptr<bool> AlAbrir(std::function<void(W&)> accion) {
        auto quedoAbierta = std::make_shared<bool>(false);
        QTimer::singleShot(0, [accion, quedoAbierta] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            if (!w) {
                ADD_FAILURE() << "no modal window";
                return;
            }
            accion(*w);
            if (w->isVisible()) {
                *quedoAbierta = true;
                w->reject();
            }
        });
        return quedoAbierta;
    }
};
