/*
 * Tests the branch rules in ClsSucursales directly, without a screen: validation precedence,
 * saving a new or edited branch together with its address, and deleting branches. The fixture
 * fixes the clock so the future-date rule compares against the same day in every run. Sucursal
 * seeds branch rows for the agent or another CUIT, Sucursales lists them as
 * CodDJ/CodSucursal/Numero/FechaAlta, and Control binds an address control to a branch reference.
 * Address rows come from the base fixture's Domicilio and Filas helpers, and the CodDJ set in
 * ctx.Sistema decides which declaration each rule works on.
 */
#include "test_domicilios_base.h"

#include "db/ErrorBase.h"
#include "register/ClsDomicilios.h"
#include "register/ClsSucursales.h"
#include "register/SetDomicilioValdora.h"

class ReglasSucursales : public BaseDomicilios {
protected:
    void SetUp() override {
        BaseDomicilios::SetUp();
        Reloj::Fijar(QDateTime(QDate(2005, 3, 10), QTime(9, 0)));
    }
    void Sucursal(long codDJ, long codigo, long numero, const QString& fecha = "2004-01-01",
                  const QString& cuit = Agente) {
        Consultas::Ejecutar(ctx.Base,
                            "insert into EmpSucursales (CUIT, CodDJ, CodSucursal, Numero, "
                            "FechaAlta) values (?, ?, ?, ?, ?)",
                            {cuit, qlonglong(codDJ), qlonglong(codigo), qlonglong(numero), fecha});
    }
    // Ordered by declaration and then code so that list comparisons are deterministic.
    QStringList Sucursales() {
        QSqlQuery q = Consultas::Ejecutar(ctx.Base,
                                          "select CodDJ, CodSucursal, Numero, FechaAlta from "
                                          "EmpSucursales where CUIT = ? order by CodDJ, "
                                          "CodSucursal",
                                          {Agente});
        QStringList filas;
        while (q.next())
            filas << QStringLiteral("%1/%2/%3/%4")
                         .arg(q.value(0).toLongLong())
                         .arg(q.value(1).toLongLong())
                         .arg(q.value(2).toLongLong())
                         .arg(q.value(3).toString());
        return filas;
    }
    // ClsDomicilios::ReferenciaNueva is passed for a branch that is not stored yet. An existing
    // branch passes its code.
    ClsDomicilios Control(long referencia) {
        ClsDomicilios d;
        SetDomicilioValdora(ctx.Sistema, d, referencia, 2, 0, "0", true);
        return d;
    }
    // What the address window does for a new branch.
    void DomicilioNuevo(ClsDomicilios& d, const QString& calle) {
        // The copy is taken before editing, as the address window does, so that a failed save can
        // still be undone with ResetearCopia.
        d.TomarCopia();
        DomicilioEditado e = d.Nuevo();
        e.Textos = {{2, calle}, {3, "1"}, {12, "L"}, {13, "5500"}};
        d.Guardar(e);
    }

    // Bound to ctx.Sistema, so each change the tests make to CodDJ changes the declaration the
    // rules read and write.
    ClsSucursales reglas{ctx.Sistema};
};

struct CasoSucursal {
    const char* nombre;
    long codDJ;
    long codSucursal;
    long numero;
    const char* fecha;
    bool domicilio;
    const char* mensaje;
    // The field the failure points at. Ninguno, with an empty message, means the branch was
    // accepted.
    FallaSucursal::Campo campo;
};

TEST_F(ReglasSucursales, ValidationReportsTheFirstFailureInOrder) {
    // Number 7 is taken in the live register (branch 1) and number 8 in declaration 5.
    Sucursal(0, 1, 7);
    Sucursal(5, 2, 8);
    Sucursal(0, 3, 9, "2004-01-01", OtroAgente);
    const char* sinNumero = "Debe ingresar el número de establecimiento";
    const char* sinFecha = "Debe ingresar la fecha de alta de la sucursal";
    const char* sinDomicilio = "Debe ingresar el domicilio de la sucursal";
    const char* repetido = "Ya existe una sucursal con el mismo número";
    const char* futura = "La fecha de alta de la sucursal no puede ser superior a la fecha de hoy";
    // Cases pair faults to show precedence: number, then date, then address, then duplicate, then
    // future date. A malformed date, with an impossible day or a two-digit year, counts as
    // missing. A number is a duplicate only within the same agent and declaration, and an edited
    // branch may keep its own number.
    const CasoSucursal casos[] = {
        {"sin numero ni fecha", 0, 0, 0, "", false, sinNumero, FallaSucursal::Numero},
        {"fecha vacia sin domicilio", 0, 0, 3, "", false, sinFecha, FallaSucursal::Fecha},
        {"fecha imposible", 0, 0, 3, "31/02/2005", true, sinFecha, FallaSucursal::Fecha},
        {"fecha a medio escribir", 0, 0, 3, "01/03/05", true, sinFecha, FallaSucursal::Fecha},
        {"sin domicilio y repetido", 0, 0, 7, "01/03/2005", false, sinDomicilio,
         FallaSucursal::Domicilio},
        {"repetido y futura", 0, 0, 7, "11/03/2005", true, repetido, FallaSucursal::Numero},
        {"futura", 0, 0, 3, "11/03/2005", true, futura, FallaSucursal::Fecha},
        {"hoy", 0, 0, 3, "10/03/2005", true, "", FallaSucursal::Ninguno},
        {"numero de una declaracion en el registro", 0, 0, 8, "01/03/2005", true, "",
         FallaSucursal::Ninguno},
        {"numero de otro agente", 0, 0, 9, "01/03/2005", true, "", FallaSucursal::Ninguno},
        {"la misma sucursal editada", 0, 1, 7, "01/03/2005", true, "", FallaSucursal::Ninguno},
        {"repetido en la declaracion", 5, 0, 8, "01/03/2005", true, repetido,
         FallaSucursal::Numero},
        {"numero del registro en la declaracion", 5, 0, 7, "01/03/2005", true, "",
         FallaSucursal::Ninguno},
    };
    for (const CasoSucursal& c : casos) {
        ctx.Sistema.CodDJ = c.codDJ;
        const FallaSucursal f =
            reglas.Validar({c.codSucursal, c.numero, QString::fromUtf8(c.fecha)}, c.domicilio);
        EXPECT_EQ(f.mensaje, QString::fromUtf8(c.mensaje)) << c.nombre;
        EXPECT_EQ(f.campo, c.campo) << c.nombre;
    }
}

TEST_F(ReglasSucursales, NewBranchIsStoredWithItsAddressUnderItsCode) {
    // A new code is one more than the agent's largest code in any declaration. Code 6 in
    // declaration 4 gives 7 for the new branch in declaration 3.
    Sucursal(4, 6, 1); // the agent's largest code, in another declaration
    ctx.Sistema.CodDJ = 3;
    ClsDomicilios dom = Control(ClsDomicilios::ReferenciaNueva);
    DomicilioNuevo(dom, "Mitre");
    // The date is given in display form and stored in ISO form, as the listing below shows.
    EXPECT_EQ(reglas.Guardar({0, 12, "01/03/2005"}, dom), 7);
    EXPECT_EQ(Sucursales(), QStringList({"3/7/12/2005-03-01", "4/6/1/2004-01-01"}));
    EXPECT_EQ(Filas(), QStringList({"3/2/7/Mitre"}));
    EXPECT_FALSE(dom.CopiaPendiente());
}

TEST_F(ReglasSucursales, EditedBranchChangesInPlace) {
    Sucursal(0, 1, 7);
    // Both declarations hold code 1. Editing in the live register, CodDJ 0, must change only that
    // row.
    Sucursal(5, 1, 7);
    ClsDomicilios dom = Control(1);
    EXPECT_EQ(reglas.Guardar({1, 70, "02/03/2005"}, dom), 1);
    EXPECT_EQ(Sucursales(), QStringList({"0/1/70/2005-03-02", "5/1/7/2004-01-01"}));
}

TEST_F(ReglasSucursales, AFailedSaveKeepsTheAddressEditUndoable) {
    Domicilio(0, 2, 1, 1, "Sucursal 1");
    const QStringList antes = Filas();
    ClsDomicilios dom = Control(ClsDomicilios::ReferenciaNueva);
    DomicilioNuevo(dom, "Nueva");
    // The trigger makes the insert fail. Guardar must throw ErrorBase, store no branch and leave
    // the address copy pending, so that ResetearCopia can restore the address rows taken before.
    Consultas::Ejecutar(ctx.Base, "create trigger falla before insert on EmpSucursales "
                                  "begin select raise(abort, 'disco lleno'); end");
    EXPECT_THROW(reglas.Guardar({0, 12, "01/03/2005"}, dom), ErrorBase);
    EXPECT_TRUE(Sucursales().isEmpty());
    EXPECT_TRUE(dom.CopiaPendiente());
    dom.ResetearCopia();
    EXPECT_EQ(Filas(), antes);
}

TEST_F(ReglasSucursales, DeletingABranchTakesItsAddressOnly) {
    Sucursal(0, 1, 7);
    Sucursal(0, 2, 8);
    Sucursal(5, 1, 7);
    Domicilio(0, 2, 1, 1, "De la 1");
    Domicilio(0, 2, 2, 2, "De la 2");
    Domicilio(5, 2, 1, 1, "De la 1 en la DJ 5");
    Domicilio(0, 3, 1, 3, "Cliente 1");
    // Removes branch 1 of the current declaration and its address only. Declaration 5's branch and
    // address and the client address stay.
    reglas.Eliminar(1);
    EXPECT_EQ(Sucursales(), QStringList({"0/2/8/2004-01-01", "5/1/7/2004-01-01"}));
    EXPECT_EQ(Filas(),
              QStringList({"0/2/2/De la 2", "0/3/1/Cliente 1", "5/2/1/De la 1 en la DJ 5"}));

    // EliminarTodas empties only the current declaration, again leaving the client address.
    reglas.EliminarTodas();
    EXPECT_EQ(Sucursales(), QStringList({"5/1/7/2004-01-01"}));
    EXPECT_EQ(Filas(), QStringList({"0/3/1/Cliente 1", "5/2/1/De la 1 en la DJ 5"}));
}

TEST_F(ReglasSucursales, DeletionIsAllOrNothing) {
    Sucursal(0, 1, 7);
    Domicilio(0, 2, 1, 1, "De la 1");
    // The trigger makes branch deletion fail. The address deleted along with it must come back, so
    // branch and address go in one transaction.
    Consultas::Ejecutar(ctx.Base, "create trigger falla before delete on EmpSucursales "
                                  "begin select raise(abort, 'bloqueada'); end");
    EXPECT_THROW(reglas.Eliminar(1), ErrorBase);
    EXPECT_THROW(reglas.EliminarTodas(), ErrorBase);
    EXPECT_EQ(Filas(), QStringList({"0/2/1/De la 1"}));
}
