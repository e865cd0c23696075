/*
 * Tests for ReglasDDJJ covering five areas: checking a new declaration, creating it with copies of
 * the company register, the copy dialog, deleting a tree item, and the declaration list with its
 * line counts. Each test seeds rows through the BaseDDJJ helpers and Sql, then calls one
 * ReglasDDJJ method. It then compares the returned FallaValidacion message and focus control, the
 * shown messages, or table contents. Confirmations are answered ahead of time by queueing replies
 * in mensajes.respuestas, one reply per question.
 */
#include "base_ddjj.h"

#include "declarations/ReglasDDJJ.h"
#include "shell/ClsArbol.h"

class ReglasNuevaDJ : public BaseDDJJ {
protected:
    // The rules object is built on the context's Sistema, so it sees the same database and current
    // declaration that the helpers write.
    ReglasDDJJ reglas{ctx.Sistema};
};

// One row of the table below holds the agent type set before checking, the four inputs, and the
// expected message and focus control, both of which are empty when the input is accepted.
struct CasoNueva {
    const char* nombre;
    long tipoAgente;
    // Going by the messages they trigger, the four strings are the period as yyyymm, the sequence
    // choice, the typed sequence number and the concept, where "1" is a retention and "2" a
    // perception.
    DatosNuevaDJ datos;
    const char* mensaje; // "" when accepted
    const char* campo;
};

TEST_F(ReglasNuevaDJ, AcceptChecksInOrderWithTheirMessagesAndFocus) {
    DJ(1, 2005, 2, 0, 1); // an original of retentions for 02/2005
    const char* periodo = "Debe ingresar el período de la declaración jurada";
    const char* secuencia = "Debe ingresar la secuencia de la declaración jurada";
    const char* concepto = "Debe ingresar el concepto de la declaración jurada";
    const char* noRet = "Para ingresar una DJ de Retención debe estar registrado como Agente de "
                        "Retención en Datos Generales";
    const char* noPer = "Para ingresar una DJ de Percepción debe estar registrado como Agente de "
                        "Percepción en Datos Generales";
    const char* antesRet = "El período no puede ser anterior al 03-2004";
    const char* antesPer = "El período no puede ser anterior al 08-2004";
    const char* futuro = "El período no puede ser mayor al  2005-03";
    const char* existe = "La declaración jurada que intenta agregar ya existe";
    // The cases run in order against the same stored original of 02/2005, and ValidarNueva stores
    // nothing, so only that original makes "original repetido" fail. Agent type 2 is refused
    // retentions, type 1 is refused perceptions, and type 3 is accepted for both. The lower limits
    // 03-2004 and 08-2004 are themselves accepted, as is 2005-03 at the top. Sequence "O" takes
    // the typed number, so an empty one is refused with focus on TxtSecuencia, while 12 is
    // accepted.
    const CasoNueva casos[] = {
        {"todo vacio", 3, {"", "", "", ""}, periodo, "TxtPeriodo"},
        {"sin secuencia", 3, {"200502", "", "", ""}, secuencia, "CboSecuencia"},
        {"rectificativa sin numero", 3, {"200502", "O", "", "1"}, secuencia, "TxtSecuencia"},
        {"sin concepto", 3, {"200502", "0", "0", ""}, concepto, "CboConcepto"},
        {"solo percepcion pide retencion", 2, {"200502", "0", "0", "1"}, noRet, "CboConcepto"},
        {"solo retencion pide percepcion", 1, {"200502", "0", "0", "2"}, noPer, "CboConcepto"},
        {"retencion antes de 03-2004", 3, {"200402", "0", "0", "1"}, antesRet, "CboConcepto"},
        {"retencion en 03-2004", 1, {"200403", "0", "0", "1"}, "", ""},
        {"percepcion antes de 08-2004", 3, {"200407", "0", "0", "2"}, antesPer, "CboConcepto"},
        {"percepcion en 08-2004", 2, {"200408", "0", "0", "2"}, "", ""},
        {"mes siguiente al actual", 3, {"200504", "0", "0", "1"}, futuro, "CboConcepto"},
        {"mes actual", 3, {"200503", "0", "0", "1"}, "", ""},
        {"original repetido", 3, {"200502", "0", "0", "1"}, existe, "TxtPeriodo"},
        {"percepcion del mismo periodo", 3, {"200502", "0", "0", "2"}, "", ""},
        {"rectificativa 1 del mismo periodo", 3, {"200502", "1", "1", "1"}, "", ""},
        {"rectificativa 12", 3, {"200502", "O", "12", "1"}, "", ""},
    };
    for (const CasoNueva& c : casos) {
        // Generales is called again for every case so that each row is checked under its own agent
        // type.
        Generales(c.tipoAgente);
        const FallaValidacion f = reglas.ValidarNueva(c.datos);
        EXPECT_EQ(f.mensaje.toStdString(), c.mensaje) << c.nombre;
        EXPECT_EQ(f.campo.toStdString(), c.campo) << c.nombre;
    }
}

TEST_F(ReglasNuevaDJ, ANewDeclarationStartsWithACopyOfTheLiveRegister) {
    Sql("insert into EmpSucursales (CUIT, CodDJ, CodSucursal, Numero) values (?, 0, 1, 7)",
        {Agente});
    Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, CuitProv) values (?, 0, 4, "
        "'20123456786')",
        {Agente});
    // Declaration 9 belongs to OtroAgente and is not counted, so the new code is 7 + 1 = 8, not
    // 10.
    DJ(7, 2004, 12, 0, 1); // codes continue after the agent's largest
    DJ(9, 2004, 12, 0, 1, OtroAgente);

    // Period 02/2005, sequence "O" with the typed number 12, concept 1.
    const long codigo = reglas.CrearNueva({"200502", "O", "12", "1"});

    EXPECT_EQ(codigo, 8);
    EXPECT_EQ(Cuenta("select count(*) from DJDatos where CUIT = ? and CodDJ = 8 and \"Año\" = "
                     "2005 and mes = 2 and TipoDJ = 1 and Secuencia = 12 and FCreacion = "
                     "'2005-03-10 09:30:00' and SinMovimiento = 0",
                     {Agente}),
              1);
    // The rows seeded with CodDJ 0 act as the live register, and each of these three tables must
    // now hold exactly one row under code 8 for the agent.
    for (const char* t : {"EmpGenerales", "EmpSucursales", "EmpProClie"})
        EXPECT_EQ(
            Cuenta(QStringLiteral("select count(*) from %1 where CUIT = ? and CodDJ = 8").arg(t),
                   {Agente}),
            1)
            << t;
    // The grid shows the typed number.
    QSqlQuery q = Consultas::Ejecutar(ctx.Base, reglas.SqlGrilla(), reglas.ValoresGrilla());
    ASSERT_TRUE(q.next());
    // The second row of the grid is the one read as the new declaration.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("periodo").toString(), "2005-02");
    EXPECT_EQ(q.value("sec").toString(), "Rectif. 12");
    EXPECT_EQ(q.value("descripcion").toString(), "Retencion");
}

TEST_F(ReglasNuevaDJ, CopyDialogChecksAndCopiesIntoTheNewSequence) {
    DJ(1, 2005, 2, 0, 1);
    DJ(2, 2005, 2, 1, 1);
    Retencion(1, 1);
    Actual(1);
    const char* falta = "Debe ingresar la secuencia de la Declaración Jurada.";
    // Index -1 means nothing was chosen in lstSecuencia, while index 10 with an empty text asks
    // for the typed number and focuses txtNroRectificativa.
    EXPECT_EQ(reglas.ValidarCopia(-1, "").mensaje, falta);
    EXPECT_EQ(reglas.ValidarCopia(-1, "").campo, "lstSecuencia");
    EXPECT_EQ(reglas.ValidarCopia(10, "").campo, "txtNroRectificativa");
    EXPECT_EQ(reglas.ValidarCopia(10, "").mensaje, falta);
    // Sequence 1 already belongs to declaration 2 of the same period, so copying into it is
    // refused.
    EXPECT_EQ(reglas.ValidarCopia(1, "").mensaje,
              "La declaración jurada que intenta agregar ya existe.");
    EXPECT_TRUE(reglas.ValidarCopia(2, "").Valida());
    EXPECT_TRUE(reglas.ValidarCopia(10, "15").Valida());
    // With index 10 the typed text gives the sequence, here 15; the call below with index 2 and
    // empty text produces sequence 2.
    EXPECT_EQ(ReglasDDJJ::SecuenciaCopia(10, "15"), 15);

    const long nueva = reglas.CopiarActual(ReglasDDJJ::SecuenciaCopia(2, ""));
    // Codes 1 and 2 are taken, so the copy receives 3, and the single retention of declaration 1
    // goes with it.
    EXPECT_EQ(nueva, 3);
    EXPECT_EQ(Cuenta("select count(*) from DJDatos where CUIT = ? and CodDJ = 3 and Secuencia = 2 "
                     "and mes = 2 and TipoDJ = 1",
                     {Agente}),
              1);
    EXPECT_EQ(Cuenta("select count(*) from DedRetenciones where CUIT = ? and CodDJ = 3", {Agente}),
              1);
}

TEST_F(ReglasNuevaDJ, DeleteItemRefusesWithoutNodeOnCompanyDataAndWithPartialPayments) {
    ClsArbol arbol(ctx.Sistema);
    DJ(1, 2005, 2, 0, 1);
    Retencion(1, 1);
    Actual(1);
    const auto retenciones = [&] {
        return Cuenta("select count(*) from DedRetenciones where CUIT = ? and CodDJ = 1", {Agente});
    };

    // An empty node list is refused with the period and sequence named in the message.
    EXPECT_FALSE(reglas.EliminarItem(arbol, {}, "2005-02", "0"));
    EXPECT_EQ(mensajes.Ultimo(),
              "Debe seleccionar un item de la declaración jurada (Periodo: 2005-02 Secuencia: 0)");
    EXPECT_FALSE(reglas.EliminarItem(arbol, {ClsArbol::NodoFirmante}, "2005-02", "0"));
    EXPECT_EQ(mensajes.Ultimo(), "No se puede eliminar el dato de la empresa");

    // The queued No answers the confirmation, so the retention line stays.
    mensajes.respuestas.enqueue(clsMsgBox::No);
    EXPECT_FALSE(reglas.EliminarItem(arbol, {ClsArbol::NodoRetenciones}, "2005-02", "0"));
    EXPECT_EQ(mensajes.Ultimo(), "¿Confirma eliminación del Item seleccionado?");
    EXPECT_EQ(retenciones(), 1);

    PagoParcial(1);
    mensajes.Limpiar();
    EXPECT_FALSE(reglas.EliminarItem(arbol, {ClsArbol::NodoRetenciones}, "2005-02", "0"));
    // A partial payment locks the declaration, and the refusal comes before any confirmation is
    // asked.
    ASSERT_EQ(mensajes.mensajes.size(), 1); // the lock's message, and no question
    EXPECT_TRUE(mensajes.Ultimo().startsWith("No puede modificar esta Declaración"));
    EXPECT_EQ(retenciones(), 1);

    // With the partial payments removed and Si queued, the deletion goes through.
    Sql("delete from DJPagosParciales");
    mensajes.respuestas.enqueue(clsMsgBox::Si);
    EXPECT_TRUE(reglas.EliminarItem(arbol, {ClsArbol::NodoRetenciones}, "2005-02", "0"));
    EXPECT_EQ(retenciones(), 0);
}

TEST_F(ReglasNuevaDJ, ListCountsTheDetailLinesOfEachDeclaration) {
    DJ(1, 2005, 2, 0, 1);
    DJ(2, 2005, 2, 1, 2);
    DJ(1, 2005, 2, 0, 1, OtroAgente);
    Retencion(1, 1);
    Retencion(1, 2);
    Retencion(1, 3, OtroAgente);
    // The annulled row counts as a detail line of declaration 1, so two retentions plus one
    // annulment give 3; the retention of OtroAgente is counted nowhere.
    Sql("insert into DedRetencionesAnuladas (CUIT, CodDJ, CodRetencion) values (?, 1, 1)",
        {Agente});
    const QList<FilaDJ> lista = reglas.Lista();
    // OtroAgente's declaration is left out, so the list holds the agent's two declarations, with
    // declaration 1 first.
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].CodDJ, 1);
    EXPECT_EQ(lista[0].Lineas, 3);
    EXPECT_EQ(lista[1].Secuencia, 1);
    EXPECT_EQ(lista[1].TipoDJ, 2);
    EXPECT_EQ(lista[1].Lineas, 0);
    EXPECT_TRUE(reglas.Existe(2));
    EXPECT_FALSE(reglas.Existe(3));
}
