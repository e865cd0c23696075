-- Host database of the tests: two taxpayers, each with a fiscal and another address.
CREATE TABLE Contribs (nContrib INTEGER, Cuit TEXT, Descrip TEXT, TipoPersona INTEGER, FormaJuridica INTEGER);
CREATE TABLE domicilio (ncontrib INTEGER, Calle TEXT, Nro TEXT, Piso TEXT, dtoofLoc TEXT, Barrio TEXT,
    Localidad TEXT, codPostal TEXT, Sector TEXT, Torre TEXT, manzana TEXT, tipoBarrio TEXT, partido TEXT,
    codProv INTEGER, domFiscal INTEGER);
INSERT INTO Contribs VALUES (1, '30712345671', 'Constructora del Sur S.A.', 2, 5);
INSERT INTO Contribs VALUES (2, '20123456786', 'Pérez, Juan Carlos', 1, NULL);
INSERT INTO domicilio VALUES (1, 'Av. Libertad', '1450', '3', 'B', 'Centro', 'Villa Serena', '5500', '', '', '', '', 'Capital', 16, 1);
INSERT INTO domicilio VALUES (1, 'Ruta 7', '0', '', '', '', 'Puerto Alto', '5501', '', '', '', '', 'Norte', 16, 0);
INSERT INTO domicilio VALUES (2, 'Calle Los Álamos', '233', '', '', 'Jardín', 'Villa Serena', '5500', '', '', '', '', 'Capital', 16, 1);
