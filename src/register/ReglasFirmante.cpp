/*
 * Reads, checks and writes the signatory of the current declaration filter through
 * FilaEmpGenerales, and supplies the two fixed code lists that fill the screen's combos. Leer maps
 * the six signatory columns into a DatosFirmante. Validar walks the same fields in the screen's
 * order and names the control to focus. Guardar writes them back. UsaCUIT is applied in both
 * Validar and Guardar, so the same document type decides which of the number box and the
 * CUIT-entry control is checked and which is stored.
 */
#include "register/ReglasFirmante.h"

#include "common/ClsGenFunciones.h"
#include "db/ValorBase.h"
#include "register/FilaEmpGenerales.h"

#include <QSqlQuery>

// The code, not the list position, is what CaracterDe holds and what is stored. The list is built
// once on the first call and shared by reference after that.
const QList<ItemCodigo>& ReglasFirmante::Caracteres() {
    static const QList<ItemCodigo> lista{
        {1, QStringLiteral("Administrador")},   {2, QStringLiteral("Apoderado")},
        {3, QStringLiteral("Director")},        {4, QStringLiteral("Gerente")},
        {5, QStringLiteral("Presidente")},      {6, QStringLiteral("Socio")},
        {7, QStringLiteral("Socio - Gerente")}, {8, QStringLiteral("Titular")},
        {9, QStringLiteral("Tesorero")},
    };
    return lista;
}

// Codes 6 and 7 are the two that UsaCUIT sends to the CUIT-entry control. Renumbering them changes
// which field Validar checks and which one Guardar keeps.
const QList<ItemCodigo>& ReglasFirmante::TiposDocumento() {
    static const QList<ItemCodigo> lista{
        {1, QStringLiteral("DNI")},       {2, QStringLiteral("Cédula de Identidad")},
        {3, QStringLiteral("Pasaporte")}, {4, QStringLiteral("L. E.")},
        {5, QStringLiteral("L. C.")},     {6, QStringLiteral("CUIT")},
        {7, QStringLiteral("CUIL")},
    };
    return lista;
}

std::optional<DatosFirmante> ReglasFirmante::Leer(const ClsSistema& sistema) {
    QSqlQuery q = FilaEmpGenerales::Leer(
        sistema, QStringLiteral("FirApellido, FirNombre, FirCaracterDe, FirTipoDocumento, "
                                "FirNroDocumento, FirCUIT"));
    // With no row the result is nullopt; otherwise only the first row the query yields is read.
    if (!q.next()) return std::nullopt;
    DatosFirmante d;
    d.Apellido = q.value(0).toString();
    d.Nombre = q.value(1).toString();
    // A NULL column leaves the optional empty, which Validar then reports as an unselected list.
    if (!q.value(2).isNull()) d.CaracterDe = q.value(2).toLongLong();
    if (!q.value(3).isNull()) d.TipoDocumento = q.value(3).toLongLong();
    d.NroDocumento = q.value(4).toString();
    // Clearing it makes the box show nothing instead of a zero.
    if (d.NroDocumento == QLatin1String("0")) d.NroDocumento.clear();
    d.CUIT = q.value(5).toString();
    return d;
}

FallaValidacion ReglasFirmante::Validar(const DatosFirmante& d) {
    if (d.Apellido.trimmed().isEmpty())
        return {QStringLiteral("Debe ingresar el apellido"), TxtApellido};
    if (d.Nombre.trimmed().isEmpty()) return {QStringLiteral("Debe ingresar el nombre"), TxtNombre};
    if (!d.CaracterDe) return {QStringLiteral("Debe ingresar en carácter de"), CboCaracterDe};
    if (!d.TipoDocumento)
        return {QStringLiteral("Debe ingresar el tipo de documento"), CboTipoDocumento};
    // For any other document type only the number box matters and the CUIT text is ignored. The
    // box must hold a value whose numeric reading through DarGenerico is non-zero, so "0" fails
    // here.
    if (!UsaCUIT(d.TipoDocumento)) {
        if (ClsGenFunciones::DarGenerico(d.NroDocumento).Num_NVL() == 0)
            return {QStringLiteral("Debe ingresar el número de documento"), TxtNroDocumento};
        return {};
    }
    // CUIT and CUIL are checked for emptiness first, then the text goes to
    // ValidacionPantalla::CuitValido.
    if (d.CUIT.isEmpty())
        return {QStringLiteral("Debe ingresar el número de CUIT / CUIL"), TxtCUIT};
    if (!ValidacionPantalla::CuitValido(d.CUIT))
        return {QStringLiteral("El CUIT / CUIL ingresado no es válido"), TxtCUIT};
    return {};
}

void ReglasFirmante::Guardar(ClsSistema& sistema, const DatosFirmante& d) {
    // This is the same rule Validar used, and it picks which of the two number columns receives
    // the entered text. Switching the type and saving therefore clears the number of the old kind.
    const bool cuit = UsaCUIT(d.TipoDocumento);
    // Column names and values are paired by position, so the two lists must stay in the same
    // order. An unselected list is written as 0.
    FilaEmpGenerales::Escribir(sistema,
                               {QStringLiteral("FirApellido"), QStringLiteral("FirNombre"),
                                QStringLiteral("FirCaracterDe"), QStringLiteral("FirTipoDocumento"),
                                QStringLiteral("FirNroDocumento"), QStringLiteral("FirCUIT")},
                               {d.Apellido, d.Nombre, qlonglong(d.CaracterDe.value_or(0)),
                                qlonglong(d.TipoDocumento.value_or(0)),
                                ValorBase::Texto(cuit ? QString() : d.NroDocumento),
                                ValorBase::Texto(cuit ? d.CUIT : QString())});
}
