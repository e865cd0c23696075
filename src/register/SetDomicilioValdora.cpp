/*
 * Fills a ClsDomicilios with the database, declaration, agent and owner it works on, then hands it
 * one field descriptor for each entry of the fixed Modelo table. Each descriptor carries a
 * position, field kind, column, caption, length, visibility and required flag. Only the ComoFiscal
 * visibility and the fixed value at the type position depend on the caller's arguments; the rest
 * of the model is the same on every call. The message titles come from the system's message box at
 * the end.
 */
#include "register/SetDomicilioValdora.h"

#include "common/clsMsgBox.h"
#include "register/ClsDomicilios.h"
#include "shell/ClsSistema.h"

namespace {
// ComoFiscal leaves the decision to the fiscalVisible argument instead of fixing it in the table.
enum class Visibilidad { No, Si, ComoFiscal };

// One row of the address model. columna and caption are UTF-8 literals that are converted when
// passed on. In the table, every position with an empty column is also hidden and not required.
struct Descriptor {
    int posicion;
    int tipo;
    const char* columna;
    const char* caption;
    int longitud;
    Visibilidad visible;
    bool requerido;
};

// The province's address model.
constexpr Descriptor Modelo[] = {
    {1, CampoDom::Opcion, "CodTipoDomicilio", "", 50, Visibilidad::ComoFiscal, true},
    {2, CampoDom::Texto, "Calle", "Calle", 30, Visibilidad::Si, true},
    {3, CampoDom::Numerico, "Numero", "Nro", 5, Visibilidad::Si, true},
    {4, CampoDom::Numerico, "", "", 50, Visibilidad::No, false},
    {5, CampoDom::Numerico, "", "", 50, Visibilidad::No, false},
    {6, CampoDom::Numerico, "", "", 50, Visibilidad::No, false},
    {7, CampoDom::Texto, "Torre", "Torre", 4, Visibilidad::Si, false},
    {8, CampoDom::Texto, "Piso", "Piso", 3, Visibilidad::Si, false},
    {9, CampoDom::Texto, "DeptoOficina", "Depto /Oficina", 8, Visibilidad::Si, false},
    {10, CampoDom::Texto, "Sector", "Sector", 5, Visibilidad::Si, false},
    {11, CampoDom::Texto, "Barrio", "Barrio", 30, Visibilidad::Si, false},
    {12, CampoDom::Texto, "Localidad", "Localidad", 30, Visibilidad::Si, true},
    {13, CampoDom::Texto, "CodPostal", "Código Postal", 8, Visibilidad::Si, true},
    {14, CampoDom::Lista, "CodProvincia", "Provincia", 0, Visibilidad::Si, true},
    {15, CampoDom::Numerico, "", "", 50, Visibilidad::No, false},
    {16, CampoDom::Numerico, "", "", 50, Visibilidad::No, false},
    {17, CampoDom::Texto, "CodDueño", "", 0, Visibilidad::No, false},
    {18, CampoDom::Texto, "CodReferencia", "", 0, Visibilidad::No, false},
    {19, CampoDom::Texto, "CodDomicilio", "", 0, Visibilidad::No, false},
    {20, CampoDom::Numerico, "", "", 50, Visibilidad::No, false},
    {21, CampoDom::Numerico, "", "", 50, Visibilidad::No, false},
};
} // namespace

void SetDomicilioValdora(ClsSistema& sistema, ClsDomicilios& domicilios, long codReferencia,
                         long dueño, long codDomicilio, const QString& valorFijoFiscal,
                         bool fiscalVisible) {
    // The database, declaration code and CUIT are all taken from sistema at the moment of this
    // call.
    domicilios.Db = sistema.Base();
    domicilios.ObjSistema = &sistema;
    domicilios.CodDJ = sistema.CodDJ;
    domicilios.Cuit = sistema.Cuit();
    domicilios.CodReferencia = codReferencia;
    domicilios.CodDomicilio = codDomicilio;
    domicilios.Dueño = dueño;
    domicilios.Tabla = QStringLiteral("Domicilios");
    domicilios.ProvinciaValorDefecto = QStringLiteral("16");
    // All 21 positions are passed in table order, including those that have no column.
    for (const Descriptor& d : Modelo) {
        // For example, the address-type entry is shown only when fiscalVisible is true. Entries
        // marked Si are always shown and entries marked No never are.
        const bool visible =
            d.visible == Visibilidad::ComoFiscal ? fiscalVisible : d.visible == Visibilidad::Si;
        // Only the position equal to ClsDomicilios::PosTipo receives valorFijoFiscal; every other
        // field gets an empty fixed value.
        const QString fijo = d.posicion == ClsDomicilios::PosTipo ? valorFijoFiscal : QString();
        // The empty QString before the caption and the final true are the same for every field.
        domicilios.Set_Campo(d.posicion, d.tipo, QString::fromUtf8(d.columna), d.longitud, visible,
                             d.requerido, QString(), QString::fromUtf8(d.caption), fijo, true);
    }
    // The control's error, accept and information messages use the same titles as sistema's
    // message box.
    const clsMsgBox& mensaje = sistema.Mensaje();
    domicilios.TituloMsnError = mensaje.TituloError;
    domicilios.TituloMsnAcepta = mensaje.TituloAcepta;
    domicilios.TituloMsnInfo = mensaje.TituloInformacion;
}
