/*
 * Lists the CUIT and name of each agent in a program folder's host database, sorted by name, and
 * reports as text why the list could not be read. When the connection became valid, it is closed
 * and removed before returning.
 */
#include "shell/AgentesHost.h"

#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/ErrorBase.h"
#include "shell/RutasPrograma.h"

#include <QSqlQuery>

QList<AgentesHost::Agente> AgentesHost::Leer(const QString& carpetaPrograma, QString* error) {
    QList<Agente> lista;
    const RutasPrograma rutas = RutasPrograma::De(carpetaPrograma);
    QString motivo = rutas.HostNoEncontrado();
    QSqlDatabase host;
    if (motivo.isEmpty()) motivo = BaseMdb::Abrir(rutas.Host, host, BaseMdb::Uso::Ajena);
    if (motivo.isEmpty()) {
        try {
            QSqlQuery q = Consultas::Ejecutar(
                host, QStringLiteral("SELECT Cuit, Descrip FROM Contribs WHERE Cuit IS NOT NULL "
                                     "ORDER BY Descrip, Cuit"));
            while (q.next())
                lista.append({q.value(0).toString().trimmed(), q.value(1).toString().simplified()});
        } catch (const ErrorBase& e) {
            motivo = e.Descripcion();
        }
    }
    // The handle is emptied before removeDatabase so no open copy of the connection remains when
    // Qt drops it. The query has already gone out of scope.
    if (host.isValid()) {
        const QString nombre = host.connectionName();
        host.close();
        host = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre);
    }
    if (error) *error = motivo;
    return lista;
}
