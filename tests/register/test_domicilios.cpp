/*
 * Tests the address rules object: how SetDomicilioValdora lays out its field positions, and how
 * the object lists, validates, reads and saves one owner's addresses and keeps a provisional copy
 * of them. Rows are written with the base helper Domicilio and compared all at once through Filas.
 * Control builds a configured rules object for one owner and reference. The copy tests follow the
 * order the window uses: TomarCopia before editing, then Guardar, then Nuevo_Update plus
 * CommitearCopia on Accept or ResetearCopia on Cancel. RecuperarEdicionesInterrumpidas runs at
 * start-up for edits that never ended.
 */
#include "test_domicilios_base.h"

#include "db/ErrorBase.h"
#include "register/ClsDomicilios.h"
#include "register/SetDomicilioValdora.h"

namespace {
// Builds an edit that passes every check: street, number, locality and postal code at their field
// positions, and province "16", the model's default. Each validation case then breaks one thing.
DomicilioEditado Completo(const QString& calle, const QString& numero = "123",
                          const QString& localidad = "Villa Serena", const QString& postal = "5500",
                          const QString& provincia = "16") {
    DomicilioEditado d;
    // Textos is keyed by the same positions that Get_Campo uses.
    d.Textos = {{2, calle}, {3, numero}, {12, localidad}, {13, postal}};
    d.Provincia = provincia;
    return d;
}
} // namespace

class ReglasDomicilios : public BaseDomicilios {
protected:
    // fijo is the fixed address type. "0" reads every address as non-fiscal, "1" makes new ones
    // fiscal, and "" leaves the stored type in charge, as FixedTypeOverridesWhatIsStored shows.
    ClsDomicilios Control(long dueño, long referencia, const QString& fijo = "0") {
        ClsDomicilios d;
        SetDomicilioValdora(ctx.Sistema, d, referencia, dueño, 0, fijo, true);
        return d;
    }
};

TEST_F(ReglasDomicilios, ProvinceModelDescribesTheVisibleRequiredAndHiddenPositions) {
    ClsDomicilios d = Control(2, 7);
    EXPECT_EQ(d.Tabla, "Domicilios");
    EXPECT_EQ(d.Cuit, Agente);
    EXPECT_EQ(d.Dueño, 2);
    EXPECT_EQ(d.CodReferencia, 7);
    EXPECT_EQ(d.ProvinciaValorDefecto, "16");
    EXPECT_EQ(d.TituloMsnError, "Atención:");
    QStringList visibles, requeridos;
    for (int p = 1; p <= ClsDomicilios::Posiciones; ++p) {
        const CampoDom c = d.Get_Campo(p);
        if (c.Visible) visibles << QString::number(p) + ":" + c.Caption;
        if (c.Requerido) requeridos << c.NombreCampo;
    }
    // Positions 4 to 6 and everything past 14 stay hidden, and position 1, which carries the fixed
    // type, shows with an empty caption.
    EXPECT_EQ(visibles.join(" "), "1: 2:Calle 3:Nro 7:Torre 8:Piso 9:Depto /Oficina 10:Sector "
                                  "11:Barrio 12:Localidad 13:Código Postal 14:Provincia");
    EXPECT_EQ(requeridos.join(" "),
              "CodTipoDomicilio Calle Numero Localidad CodPostal CodProvincia");
    EXPECT_EQ(d.Get_Campo(3).Tipo, CampoDom::Numerico);
    EXPECT_EQ(d.Get_Campo(3).Longitud, 5);
    EXPECT_EQ(d.Get_Campo(1).ValorFijo, "0");
    // The owner key sits at position 17, past every visible field.
    EXPECT_EQ(d.Get_Campo(17).NombreCampo, "CodDueño");
}

TEST_F(ReglasDomicilios, TextListsTheOwnersAddressesOnly) {
    // Only rows with CodDJ 0, owner 2, reference 7 and this agent should be listed. The other four
    // differ in reference, owner, declaration or agent.
    Domicilio(0, 2, 7, 1, "Mitre", 123, "Centro");
    Domicilio(0, 2, 7, 2, "Ruta 7", 0, "Puerto Alto");
    Domicilio(0, 2, 8, 3, "Otra sucursal");
    Domicilio(0, 3, 7, 4, "Un cliente");
    Domicilio(5, 2, 7, 5, "Copia de una declaración");
    Domicilio(0, 2, 7, 6, "Otro agente", 1, "X", OtroAgente);
    ClsDomicilios d = Control(2, 7);
    // Each address is printed as "street number, locality" and joined with CRLF. A stored number
    // of 0 is still printed.
    EXPECT_EQ(d.DarDomicilios(), "Mitre 123, Centro\r\nRuta 7 0, Puerto Alto");
    // A reference with no rows gives an empty string, not an error.
    d.CodReferencia = 99;
    EXPECT_EQ(d.DarDomicilios(), "");
}

// Applies one change to a complete edit and gives the expected message and focus position. An
// empty message with position 0 means the edit passes.
struct CasoValidacion {
    const char* nombre;
    std::function<void(DomicilioEditado&)> cambio;
    const char* mensaje;
    int posicion;
};

TEST_F(ReglasDomicilios, ValidationReportsTheFirstFailureInOrder) {
    // Owner 3 already has a fiscal address (type 1) with code 1 under reference 7. The fiscal row
    // under reference 8 must not count, so the single-fiscal rule applies per reference.
    Domicilio(0, 3, 7, 1, "Fiscal existente", 10, "L", Agente, 1);
    Domicilio(0, 3, 8, 2, "Fiscal de otro cliente", 10, "L", Agente, 1);
    // An empty fixed type lets the edit's Fiscal flag decide the type.
    ClsDomicilios d = Control(3, 7, "");
    // The cases run in check order: street, number, locality, postal code, province, postal
    // length, single fiscal. Blank-only text counts as empty, and a missing province is reported
    // before a short postal code.
    const std::vector<CasoValidacion> casos = {
        {"todo vacio", [](DomicilioEditado& e) { e = DomicilioEditado(); },
         "Debe ingresar el dato Calle", 2},
        {"calle en blanco", [](DomicilioEditado& e) { e.Textos[2] = "   "; },
         "Debe ingresar el dato Calle", 2},
        {"sin numero", [](DomicilioEditado& e) { e.Textos[3] = ""; }, "Debe ingresar el dato Nro",
         3},
        {"sin localidad ni postal",
         [](DomicilioEditado& e) {
             e.Textos[12] = "";
             e.Textos[13] = "";
         },
         "Debe ingresar el dato Localidad", 12},
        {"sin postal", [](DomicilioEditado& e) { e.Textos[13] = " "; },
         "Debe ingresar el dato Código Postal", 13},
        {"postal corto y sin provincia",
         [](DomicilioEditado& e) {
             e.Textos[13] = "550";
             e.Provincia = "";
         },
         "Debe ingresar la provincia", 14},
        {"postal corto", [](DomicilioEditado& e) { e.Textos[13] = "550"; },
         "El código postal debe tener al menos 4 posiciones", 13},
        {"segundo fiscal del mismo dueño", [](DomicilioEditado& e) { e.Fiscal = true; },
         "Ya existe un domicilio fiscal. Solo puede haber uno.", 1},
        {"el mismo fiscal editado",
         [](DomicilioEditado& e) {
             // Marking code 1 itself as fiscal is not a second fiscal address.
             e.Fiscal = true;
             e.CodDomicilio = 1;
         },
         "", 0},
        {"opcionales vacios y postal de cuatro", [](DomicilioEditado& e) { e.Textos[13] = "5500"; },
         "", 0},
    };
    // Each case starts from a fresh complete edit, so only its own change can fail.
    for (const CasoValidacion& c : casos) {
        DomicilioEditado e = Completo("Mitre");
        c.cambio(e);
        const FallaDomicilio f = d.Validar(e);
        EXPECT_EQ(f.mensaje, QString::fromUtf8(c.mensaje)) << c.nombre;
        EXPECT_EQ(f.posicion, c.posicion) << c.nombre;
    }
}

TEST_F(ReglasDomicilios, SavingANewAddressWritesTheOwnerKeysAndTheValues) {
    // The new code follows the agent's largest one in any declaration.
    Domicilio(4, 2, 1, 41, "En otra declaración");
    // This row belongs to another agent, so the largest code is 41 and the new address gets 42.
    Domicilio(0, 2, 1, 90, "Otro agente", 1, "X", OtroAgente);
    // The new row is written under this declaration number.
    ctx.Sistema.CodDJ = 3;
    // The new-owner reference is stored as -2, as the expected row shows.
    ClsDomicilios d = Control(2, ClsDomicilios::ReferenciaNueva);
    DomicilioEditado e = Completo("Mitre", "");
    // "0045" is stored as the integer 45. Position 8 fills Piso, and Torre stays empty.
    e.Textos[3] = "0045";
    e.Textos[8] = "3";
    e.Provincia = "4";
    EXPECT_EQ(d.Guardar(e), 42);
    QSqlQuery q = Consultas::Ejecutar(
        ctx.Base,
        "select CodDJ, \"CodDueño\", CodReferencia, CodTipoDomicilio, Calle, Numero, "
        "typeof(Numero), Piso, Torre, Localidad, CodPostal, CodProvincia from Domicilios where "
        "CodDomicilio = 42");
    ASSERT_TRUE(q.next());
    QStringList valores;
    for (int i = 0; i < 12; ++i)
        valores << q.value(i).toString();
    // CodTipoDomicilio is 0 because Control fixes the type to "0".
    EXPECT_EQ(valores.join("|"), "3|2|-2|0|Mitre|45|integer|3||Villa Serena|5500|4");
    EXPECT_FALSE(q.next());
}

TEST_F(ReglasDomicilios, SavingAnExistingAddressChangesItInPlace) {
    Domicilio(0, 2, 7, 5, "Mitre");
    // The same code in declaration 3 must stay untouched, so only the CodDJ 0 row changes.
    Domicilio(3, 2, 7, 5, "Mitre en la declaración 3");
    ClsDomicilios d = Control(2, 7);
    // Leer fills the edit from the stored row: the helper's default number is 100 and its province
    // is 16.
    DomicilioEditado e = d.Leer(5);
    EXPECT_EQ(e.Texto(2), "Mitre");
    EXPECT_EQ(e.Texto(3), "100");
    EXPECT_EQ(e.Provincia, "16");
    e.Textos[2] = "Belgrano";
    EXPECT_EQ(d.Guardar(e), 5);
    EXPECT_EQ(Filas(), QStringList({"0/2/7/Belgrano", "3/2/7/Mitre en la declaración 3"}));
}

TEST_F(ReglasDomicilios, FixedTypeOverridesWhatIsStored) {
    // The stored type is 1, a fiscal address.
    Domicilio(0, 2, 7, 5, "Mitre", 1, "L", Agente, 1);
    EXPECT_FALSE(Control(2, 7, "0").Leer(5).Fiscal);
    EXPECT_TRUE(Control(2, 7, "").Leer(5).Fiscal);
    EXPECT_TRUE(Control(2, 7, "1").Nuevo().Fiscal);
    EXPECT_EQ(Control(2, 7).Nuevo().Provincia, "16");
}

// Position 5 is given a column name that is not a Domicilios column. Guardar throws ErrorBase, and
// the table still exists afterwards.
TEST_F(ReglasDomicilios, ColumnsOutsideTheTableNeverReachTheDatabase) {
    ClsDomicilios d = Control(2, 7);
    d.Set_Campo(5, CampoDom::Texto, "Calle; drop table Domicilios", 10, true, false, {}, "X", {},
                true);
    DomicilioEditado e = Completo("Mitre");
    EXPECT_THROW(d.Guardar(e), ErrorBase);
    EXPECT_TRUE(createdb::existetabla(ctx.Base, "Domicilios"));
}

// The provisional copy: what an owner's Accept or Cancel leaves behind.
class CopiaDomicilios : public ReglasDomicilios {
protected:
    // Seeds this agent's rows: two branches and a client of the live register, and a branch of
    // declaration 5. Another agent's branch is seeded too, and antes keeps the snapshot.
    void SetUp() override {
        ReglasDomicilios::SetUp();
        // Two branches and a client of the live register, a branch of declaration 5, and a
        // branch of another agent.
        Domicilio(0, 2, 1, 1, "Sucursal 1");
        Domicilio(0, 2, 2, 2, "Sucursal 2");
        Domicilio(0, 3, 1, 3, "Cliente 1");
        Domicilio(5, 2, 1, 1, "Sucursal 1 en DJ 5");
        Domicilio(0, 2, 1, 7, "Sucursal de otro", 1, "X", OtroAgente);
        antes = Filas();
    }
    // What the window does on its first opening and on Accept.
    long Editar(ClsDomicilios& d, const QString& calle) {
        d.TomarCopia();
        const QList<long> codigos = d.CodigosDelDueño();
        // Takes the first code in the order CodigosDelDueño returns them.
        DomicilioEditado e = codigos.isEmpty() ? d.Nuevo() : d.Leer(codigos.first());
        e.Textos[2] = calle;
        e.Textos[3] = "1";
        e.Textos[12] = "L";
        e.Textos[13] = "5500";
        return d.Guardar(e);
    }

    // This agent's rows as seeded, the state every Cancel or recovery must give back.
    QStringList antes;
};

TEST_F(CopiaDomicilios, CancellingANewOwnerLeavesNoAddressAndNoCopy) {
    ClsDomicilios d = Control(2, ClsDomicilios::ReferenciaNueva);
    Editar(d, "Nueva");
    // The second call reads back the address the first call saved, because CodigosDelDueño now
    // finds it.
    Editar(d, "Nueva corregida"); // a second opening in the same edit
    // Only the edited owner's addresses are backed up: a new branch has none.
    EXPECT_EQ(Cuenta("select count(*) from Domicilios where CodDJ = -2"), 0);
    // Cancel drops the new owner's provisional address and leaves every seeded row as it was.
    d.ResetearCopia();
    EXPECT_EQ(Filas(), antes);
    EXPECT_EQ(Filas(OtroAgente), QStringList({"0/2/1/Sucursal de otro"}));
    EXPECT_EQ(FilasCopia(), 0);
    EXPECT_FALSE(d.CopiaPendiente());
}

TEST_F(CopiaDomicilios, AcceptingANewOwnerGivesItsAddressTheNewCode) {
    ClsDomicilios d = Control(2, ClsDomicilios::ReferenciaNueva);
    Editar(d, "Nueva");
    // Nuevo_Update gives the owner its real code. The commit then moves the provisional address
    // from reference -2 to 3 and empties the copy.
    d.Nuevo_Update(3);
    d.CommitearCopia();
    EXPECT_EQ(d.CodReferencia, 3);
    EXPECT_EQ(Filas(), QStringList({"0/2/1/Sucursal 1", "0/2/2/Sucursal 2", "0/2/3/Nueva",
                                    "0/3/1/Cliente 1", "5/2/1/Sucursal 1 en DJ 5"}));
    EXPECT_EQ(FilasCopia(), 0);
}

TEST_F(CopiaDomicilios, EditingAnOwnerIsUndoneByCancelAndKeptByAccept) {
    ClsDomicilios d = Control(2, 2);
    Editar(d, "Cambiada");
    // Cancel restores branch 2's street from the copy taken by TomarCopia.
    d.ResetearCopia();
    EXPECT_EQ(Filas(), antes);

    d.Inicio = true; // the owner's next Edit
    Editar(d, "Cambiada");
    d.CommitearCopia();
    EXPECT_EQ(Filas(), QStringList({"0/2/1/Sucursal 1", "0/2/2/Cambiada", "0/3/1/Cliente 1",
                                    "5/2/1/Sucursal 1 en DJ 5"}));
    EXPECT_EQ(FilasCopia(), 0);
    // After the edit ended, a Cancel has nothing to go back to and changes nothing.
    d.ResetearCopia();
    EXPECT_EQ(Cuenta("select count(*) from Domicilios where Calle = 'Cambiada'"), 1);
}

TEST_F(CopiaDomicilios, CancelWithoutOpeningTheWindowLeavesAddressesAlone) {
    ClsDomicilios d = Control(2, 1);
    // Even with Inicio set, Cancel with no copy taken must neither delete nor restore rows.
    d.Inicio = true;
    d.ResetearCopia();
    EXPECT_EQ(Filas(), antes);
}

TEST_F(CopiaDomicilios, CopyAndOrphansLeftByAnUnfinishedEditAreDroppedAtTheNextEdit) {
    // A crash during a new branch's edit in declaration 5: its copy and its address remain.
    Domicilio(-2, 2, 1, 1, "Copia vieja");
    // An orphan row under the provisional new-owner reference.
    Domicilio(0, 2, ClsDomicilios::ReferenciaNueva, 8, "Huérfana");
    ClsDomicilios d = Control(2, ClsDomicilios::ReferenciaNueva);
    // TomarCopia for a new owner drops the stale copy and the orphan, so the list is empty.
    d.TomarCopia();
    EXPECT_EQ(d.DarDomicilios(), "");
    d.ResetearCopia();
    // Filas matches antes, so "Copia vieja" was dropped, not restored over branch 1.
    EXPECT_EQ(Filas(), antes);
}

TEST_F(CopiaDomicilios, ARestoreThatFailsHalfWayChangesNothing) {
    ClsDomicilios d = Control(2, 2);
    Editar(d, "Cambiada");
    const QStringList editadas = Filas();
    // The trigger makes every update of CodDJ abort, so the restore fails partway.
    Consultas::Ejecutar(ctx.Base, "create trigger falla before update of CodDJ on Domicilios "
                                  "begin select raise(abort, 'disco lleno'); end");
    // The restore is all-or-nothing: rows stay as edited and the copy stays pending. The later
    // ResetearCopia, after the trigger is dropped, then completes it.
    EXPECT_THROW(d.ResetearCopia(), ErrorBase);
    EXPECT_EQ(Filas(), editadas);
    EXPECT_TRUE(d.CopiaPendiente());

    Consultas::Ejecutar(ctx.Base, "drop trigger falla");
    d.ResetearCopia();
    EXPECT_EQ(Filas(), antes);
}

TEST_F(CopiaDomicilios, OnlyTheEditedOwnersAddressesAreBackedUp) {
    // Branch 2 now has two addresses, and both should be copied.
    Domicilio(0, 2, 2, 4, "Sucursal 2 bis");
    antes = Filas();
    ClsDomicilios d = Control(2, 2);
    Editar(d, "Cambiada");
    EXPECT_EQ(Cuenta("select count(*) from Domicilios where CodDJ = -2"), 2);
    EXPECT_EQ(Cuenta("select count(*) from Domicilios where CodDJ = -2 and CodReferencia <> 2"), 0);
    // Another branch changed meanwhile by someone else is not rolled back by this Cancel.
    Consultas::Ejecutar(ctx.Base, "update Domicilios set Calle = 'Otra' where CodDJ = 0 and "
                                  "\"CodDueño\" = 2 and CodReferencia = 1");
    d.ResetearCopia();
    QStringList esperadas = antes;
    esperadas.replaceInStrings("0/2/1/Sucursal 1", "0/2/1/Otra");
    EXPECT_EQ(Filas(), esperadas);
    EXPECT_EQ(FilasCopia(), 0);
}

TEST_F(CopiaDomicilios, AnEditKilledHalfWayIsUndoneAtStartUpNeverAdopted) {
    struct Caso {
        const char* nombre;
        long dueño, referencia;
        bool conNuevoUpdate; // killed after the new code was given, before the commit
    };
    const Caso casos[] = {
        {"sucursal existente", 2, 2, false},
        {"sucursal nueva", 2, ClsDomicilios::ReferenciaNueva, false},
        {"cliente existente", 3, 1, false},
        {"sucursal nueva ya numerada", 2, ClsDomicilios::ReferenciaNueva, true},
    };
    for (const Caso& c : casos) {
        // SCOPED_TRACE labels any failure with the case name, since the loop reuses one fixture.
        SCOPED_TRACE(c.nombre);
        {
            // The program dies with the edit open: no Accept and no Cancel (the rules object
            // itself undoes nothing when it goes away).
            ClsDomicilios d = Control(c.dueño, c.referencia);
            Editar(d, "Sin terminar");
            // Even once a real code has been given, recovery undoes the edit instead of adopting
            // it.
            if (c.conNuevoUpdate) d.Nuevo_Update(9);
            ASSERT_NE(Filas(), antes);
        }
        // Recovery for this agent restores the seeded rows, empties the copy and leaves no Config
        // entry starting with CopiaDomicilios. The other agent's row stays put.
        ClsDomicilios::RecuperarEdicionesInterrumpidas(ctx.Base, Agente);
        EXPECT_EQ(Filas(), antes);
        EXPECT_EQ(FilasCopia(), 0);
        EXPECT_EQ(Cuenta("select count(*) from Config where CodConfig like 'CopiaDomicilios%'"), 0);
        EXPECT_EQ(Filas(OtroAgente), QStringList({"0/2/1/Sucursal de otro"}));
    }
}

TEST_F(CopiaDomicilios, ProvisionalRowsNoEditHoldsAreNotShownNorSavedForANewOwner) {
    // Left by an edit that ended without Accept or Cancel in this session.
    Domicilio(0, 2, ClsDomicilios::ReferenciaNueva, 8, "Huérfana");
    ClsDomicilios d = Control(2, ClsDomicilios::ReferenciaNueva);
    d.DescartarProvisionales(); // what the control does when New shows the new owner
    EXPECT_EQ(d.DarDomicilios(), "");
    EXPECT_EQ(Filas(), antes);

    // Saved without opening the address window: nothing under the provisional code is adopted.
    Domicilio(0, 2, ClsDomicilios::ReferenciaNueva, 8, "Huérfana");
    // Without a copy taken, the commit gives code 5 to the control only. The orphan is removed,
    // not renumbered.
    d.Nuevo_Update(5);
    d.CommitearCopia();
    EXPECT_EQ(Filas(), antes);
    EXPECT_EQ(d.CodReferencia, 5);
}

TEST_F(CopiaDomicilios, AnotherAgentsInterruptedEditWaitsForThatAgent) {
    const QStringList delOtro = Filas(OtroAgente);
    {
        ClsDomicilios otro = Control(2, 1);
        otro.Cuit = OtroAgente; // the other agent's edit, killed half-way
        Editar(otro, "Del otro, sin terminar");
    }
    const QStringList otroEditado = Filas(OtroAgente);
    // This agent starts and edits the same owner kind: nothing of the other agent moves.
    ClsDomicilios::RecuperarEdicionesInterrumpidas(ctx.Base, Agente);
    ClsDomicilios d = Control(2, 2);
    // An edit and Cancel on this agent's branch 2 move none of the other agent's rows.
    Editar(d, "Cambiada");
    d.ResetearCopia();
    EXPECT_EQ(Filas(), antes);
    EXPECT_EQ(Filas(OtroAgente), otroEditado);
    // The other agent's next start puts its addresses back.
    ClsDomicilios::RecuperarEdicionesInterrumpidas(ctx.Base, OtroAgente);
    EXPECT_EQ(Filas(OtroAgente), delOtro);
    EXPECT_EQ(FilasCopia(), 0);
}
