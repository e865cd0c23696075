-- Schema catalogue of Kestal 1.0.2, built into Si010002.mdb beside the program.
--
-- The DB* tables describe every table, column and index of the local database
-- Kestal.mdb. At each start the program creates what is missing from these rows:
-- tables with VersionModif of at least the program version (102), columns with
-- Version of at least the revision (2), indexes with VersionModif above the
-- column threshold. A later release adds rows with higher numbers and never
-- changes or removes existing ones.
--
-- Every other table here is reference data reached from the local database
-- through the attached catalogue: concepts and aliquots, interest rates, voucher
-- types, provinces, fine types and the standard import and export formats. Formats
-- the user defines live in the local database (Importacion_FmtUsuario below).
--
-- Dates are TEXT YYYY-MM-DD. Booleans are INTEGER 0 or 1.

-- ------------------------------------------------------------------------------
-- Catalogue tables
-- ------------------------------------------------------------------------------

CREATE TABLE DBTablas (Nombre TEXT, CodTabla INTEGER, Hereda INTEGER, VersionModif INTEGER);
CREATE TABLE DBColumnas (CodTabla INTEGER, NombreCampo TEXT, TipoDatos TEXT, Version INTEGER, Orden INTEGER);
CREATE TABLE DBTipos (TypeName TEXT, Type TEXT, Size INTEGER, Nulos INTEGER, Requerido INTEGER);
CREATE TABLE DBIndices (CodTabla INTEGER, CodIndice INTEGER, NombreIndice TEXT, PK INTEGER, VersionModif INTEGER);
CREATE TABLE DBColIndices (CodIndice INTEGER, NombreCampo TEXT, Orden INTEGER);

-- Size counts only for TEXTO. Nulos and Requerido are informative.
INSERT INTO DBTipos (TypeName, Type, Size, Nulos, Requerido) VALUES
    ('Texto1', 'TEXTO', 1, 1, 0),
    ('Texto3', 'TEXTO', 3, 1, 0),
    ('Texto4', 'TEXTO', 4, 1, 0),
    ('Texto5', 'TEXTO', 5, 1, 0),
    ('Texto6', 'TEXTO', 6, 1, 0),
    ('Texto8', 'TEXTO', 8, 1, 0),
    ('Texto9', 'TEXTO', 9, 1, 0),
    ('Texto10', 'TEXTO', 10, 1, 0),
    ('Texto11', 'TEXTO', 11, 1, 0),
    ('Texto15', 'TEXTO', 15, 1, 0),
    ('Texto30', 'TEXTO', 30, 1, 0),
    ('Texto35', 'TEXTO', 35, 1, 0),
    ('Texto50', 'TEXTO', 50, 1, 0),
    ('Texto70', 'TEXTO', 70, 1, 0),
    ('Texto255', 'TEXTO', 255, 1, 0),
    ('Entero', 'INTEGER', 0, 1, 0),
    ('Largo', 'LONG', 0, 1, 0),
    ('Doble', 'DOUBLE', 0, 1, 0),
    ('Fecha', 'DATETIME', 0, 1, 0),
    ('Moneda', 'CURRENCY', 0, 1, 0),
    ('Logico', 'BOOLEAN', 0, 1, 0);

-- Hereda is 0 everywhere: the column query also selects the columns of table
-- code Hereda, and no table has code 0.
INSERT INTO DBTablas (Nombre, CodTabla, Hereda, VersionModif) VALUES
    ('EmpGenerales', 1, 0, 102),
    ('EmpSucursales', 2, 0, 102),
    ('EmpProClie', 3, 0, 102),
    ('Domicilios', 4, 0, 102),
    ('DJDatos', 5, 0, 102),
    ('DedRetenciones', 6, 0, 102),
    ('DedRetencionesAnuladas', 7, 0, 102),
    ('DedPercepciones', 8, 0, 102),
    ('DedPercepcionesAnuladas', 9, 0, 102),
    ('DedSaldosFavor', 10, 0, 102),
    ('DJPagosaCuenta', 11, 0, 102),
    ('DJLiquidacion', 12, 0, 102),
    ('DJPagosParciales', 13, 0, 102),
    ('VolIntereses', 14, 0, 102),
    ('VolMultas', 15, 0, 102),
    ('PagosACuenta', 16, 0, 102),
    ('Config', 17, 0, 102),
    ('Configuracion', 18, 0, 102);

-- Version 0: every column comes with the first release.
-- EmpGenerales
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (1, 'CUIT', 'Texto11', 0, 1),
    (1, 'CodDJ', 'Largo', 0, 2),
    (1, 'CodTipoOrganizacion', 'Largo', 0, 3),
    (1, 'CodTipoAgente', 'Largo', 0, 4),
    (1, 'NroInscripcionRetencion', 'Texto9', 0, 5),
    (1, 'NroInscripcionPercepcion', 'Texto9', 0, 6),
    (1, 'OrganismoEstado', 'Logico', 0, 7),
    (1, 'SedeDependencia', 'Largo', 0, 8),
    (1, 'ModalidadPago', 'Largo', 0, 9),
    (1, 'FirApellido', 'Texto35', 0, 10),
    (1, 'FirNombre', 'Texto35', 0, 11),
    (1, 'FirCaracterDe', 'Largo', 0, 12),
    (1, 'FirTipoDocumento', 'Largo', 0, 13),
    (1, 'FirNroDocumento', 'Texto15', 0, 14),
    (1, 'FirCUIT', 'Texto11', 0, 15);

-- EmpSucursales
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (2, 'CUIT', 'Texto11', 0, 1),
    (2, 'CodDJ', 'Largo', 0, 2),
    (2, 'CodSucursal', 'Largo', 0, 3),
    (2, 'Numero', 'Largo', 0, 4),
    (2, 'FechaAlta', 'Fecha', 0, 5);

-- EmpProClie
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (3, 'CUIT', 'Texto11', 0, 1),
    (3, 'CodDJ', 'Largo', 0, 2),
    (3, 'CodClieProv', 'Largo', 0, 3),
    (3, 'ApellidoYNombre', 'Texto70', 0, 4),
    (3, 'CuitProv', 'Texto11', 0, 5),
    (3, 'NroIB', 'Texto10', 0, 6),
    (3, 'SituacionIB', 'Largo', 0, 7),
    (3, 'EsConvenio', 'Logico', 0, 8),
    (3, 'NroLote', 'Largo', 0, 9),
    (3, 'FechaLote', 'Fecha', 0, 10);

-- Domicilios
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (4, 'CUIT', 'Texto11', 0, 1),
    (4, 'CodDJ', 'Largo', 0, 2),
    (4, 'CodDueño', 'Largo', 0, 3),
    (4, 'CodReferencia', 'Largo', 0, 4),
    (4, 'CodDomicilio', 'Largo', 0, 5),
    (4, 'CodTipoDomicilio', 'Largo', 0, 6),
    (4, 'Calle', 'Texto30', 0, 7),
    (4, 'Numero', 'Largo', 0, 8),
    (4, 'Torre', 'Texto4', 0, 9),
    (4, 'Piso', 'Texto3', 0, 10),
    (4, 'DeptoOficina', 'Texto8', 0, 11),
    (4, 'Sector', 'Texto5', 0, 12),
    (4, 'Barrio', 'Texto30', 0, 13),
    (4, 'Localidad', 'Texto30', 0, 14),
    (4, 'CodPostal', 'Texto8', 0, 15),
    (4, 'CodProvincia', 'Largo', 0, 16);

-- DJDatos
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (5, 'CUIT', 'Texto11', 0, 1),
    (5, 'CodDJ', 'Largo', 0, 2),
    (5, 'Año', 'Largo', 0, 3),
    (5, 'mes', 'Largo', 0, 4),
    (5, 'Secuencia', 'Largo', 0, 5),
    (5, 'TipoDJ', 'Largo', 0, 6),
    (5, 'FCreacion', 'Fecha', 0, 7),
    (5, 'SinMovimiento', 'Logico', 0, 8);

-- Detail lines by subject: whether a client or provider is still used is asked per subject.
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (6, 36, 'IdxDedRetSujeto', 0, 1),
    (7, 37, 'IdxDedRetAnSujeto', 0, 1),
    (8, 38, 'IdxDedPerSujeto', 0, 1),
    (9, 39, 'IdxDedPerAnSujeto', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (36, 'CUIT', 1),
    (36, 'CodClienteProv', 2),
    (37, 'CUIT', 1),
    (37, 'CodClienteProv', 2),
    (38, 'CUIT', 1),
    (38, 'CodClienteProv', 2),
    (39, 'CUIT', 1),
    (39, 'CodClienteProv', 2);

-- DedRetenciones
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (6, 'CUIT', 'Texto11', 0, 1),
    (6, 'CodDJ', 'Largo', 0, 2),
    (6, 'CodRetencion', 'Largo', 0, 3),
    (6, 'Concepto', 'Largo', 0, 4),
    (6, 'Fecha', 'Fecha', 0, 5),
    (6, 'NroConstancia', 'Texto50', 0, 6),
    (6, 'TipoComprobante', 'Largo', 0, 7),
    (6, 'Letra', 'Texto1', 0, 8),
    (6, 'NroComprobante', 'Texto50', 0, 9),
    (6, 'BaseRetencion', 'Moneda', 0, 10),
    (6, 'Alicuota', 'Doble', 0, 11),
    (6, 'Importe', 'Moneda', 0, 12),
    (6, 'CodClienteProv', 'Largo', 0, 13),
    (6, 'NroLote', 'Largo', 0, 14),
    (6, 'FechaLote', 'Fecha', 0, 15);

-- DedRetencionesAnuladas
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (7, 'CUIT', 'Texto11', 0, 1),
    (7, 'CodDJ', 'Largo', 0, 2),
    (7, 'CodRetencion', 'Largo', 0, 3),
    (7, 'NroConstaciaAnulacion', 'Texto50', 0, 4),
    (7, 'FechaAnulacion', 'Fecha', 0, 5),
    (7, 'MontoAnulado', 'Moneda', 0, 6),
    (7, 'NroConstanciaRet', 'Texto50', 0, 7),
    (7, 'FechaRet', 'Fecha', 0, 8),
    (7, 'MontoRetencion', 'Moneda', 0, 9),
    (7, 'CodClienteProv', 'Largo', 0, 10),
    (7, 'NroLote', 'Largo', 0, 11),
    (7, 'FechaLote', 'Fecha', 0, 12);

-- DedPercepciones
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (8, 'CUIT', 'Texto11', 0, 1),
    (8, 'CodDJ', 'Largo', 0, 2),
    (8, 'CodPercepcion', 'Largo', 0, 3),
    (8, 'Concepto', 'Largo', 0, 4),
    (8, 'Fecha', 'Fecha', 0, 5),
    (8, 'TipoComprobante', 'Largo', 0, 6),
    (8, 'Letra', 'Texto1', 0, 7),
    (8, 'NroComprobante', 'Texto50', 0, 8),
    (8, 'BasePercepcion', 'Moneda', 0, 9),
    (8, 'Alicuota', 'Doble', 0, 10),
    (8, 'Importe', 'Moneda', 0, 11),
    (8, 'CodClienteProv', 'Largo', 0, 12),
    (8, 'NroLote', 'Largo', 0, 13),
    (8, 'FechaLote', 'Fecha', 0, 14);

-- DedPercepcionesAnuladas
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (9, 'CUIT', 'Texto11', 0, 1),
    (9, 'CodDJ', 'Largo', 0, 2),
    (9, 'CodPercepcion', 'Largo', 0, 3),
    (9, 'FechaAnulacion', 'Fecha', 0, 4),
    (9, 'MontoAnulado', 'Moneda', 0, 5),
    (9, 'FechaPer', 'Fecha', 0, 6),
    (9, 'TipoComprobante', 'Largo', 0, 7),
    (9, 'Letra', 'Texto1', 0, 8),
    (9, 'NroComprobante', 'Texto50', 0, 9),
    (9, 'CodClienteProv', 'Largo', 0, 10),
    (9, 'NroLote', 'Largo', 0, 11),
    (9, 'FechaLote', 'Fecha', 0, 12);

-- DedSaldosFavor
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (10, 'CUIT', 'Texto11', 0, 1),
    (10, 'CodDJ', 'Largo', 0, 2),
    (10, 'Periodo', 'Texto6', 0, 3),
    (10, 'Secuencia', 'Largo', 0, 4),
    (10, 'Importe', 'Moneda', 0, 5);

-- DJPagosaCuenta
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (11, 'CUIT', 'Texto11', 0, 1),
    (11, 'CodDJ', 'Largo', 0, 2),
    (11, 'idpago', 'Largo', 0, 3),
    (11, 'FechaPago', 'Fecha', 0, 4),
    (11, 'Importe', 'Moneda', 0, 5),
    (11, 'comprobante', 'Texto50', 0, 6);

-- DJLiquidacion
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (12, 'CUIT', 'Texto11', 0, 1),
    (12, 'CodDJ', 'Largo', 0, 2),
    (12, 'CapitalIngresar', 'Moneda', 0, 3),
    (12, 'MontoIngresar', 'Moneda', 0, 4),
    (12, 'FechaVencimiento', 'Fecha', 0, 5),
    (12, 'FechaPago', 'Fecha', 0, 6),
    (12, 'EsCancelacionTotal', 'Logico', 0, 7),
    (12, 'FechaCreacion', 'Fecha', 0, 8);

-- DJPagosParciales
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (13, 'CUIT', 'Texto11', 0, 1),
    (13, 'CodDJ', 'Largo', 0, 2),
    (13, 'CodPagoParcial', 'Largo', 0, 3),
    (13, 'FechaPago', 'Fecha', 0, 4),
    (13, 'MontoPagado', 'Moneda', 0, 5),
    (13, 'Capitalpagado', 'Moneda', 0, 6);

-- VolIntereses
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (14, 'CUIT', 'Texto11', 0, 1),
    (14, 'CodDJ', 'Largo', 0, 2),
    (14, 'CodInteres', 'Largo', 0, 3),
    (14, 'TipoInteres', 'Entero', 0, 4),
    (14, 'TipoAgente', 'Largo', 0, 5),
    (14, 'Periodo', 'Texto6', 0, 6),
    (14, 'NroComprobante', 'Texto50', 0, 7),
    (14, 'FechaVencimiento', 'Fecha', 0, 8),
    (14, 'FechaPago', 'Fecha', 0, 9),
    (14, 'FechaPresentacion', 'Fecha', 0, 10),
    (14, 'ImporteAbonado', 'Moneda', 0, 11),
    (14, 'InteresAbonado', 'Moneda', 0, 12);

-- VolMultas
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (15, 'CUIT', 'Texto11', 0, 1),
    (15, 'CodDJ', 'Largo', 0, 2),
    (15, 'Codmulta', 'Largo', 0, 3),
    (15, 'TipoAgente', 'Largo', 0, 4),
    (15, 'Tipomulta', 'Largo', 0, 5),
    (15, 'NroResolucion', 'Texto15', 0, 6),
    (15, 'PeriodoResolucion', 'Texto6', 0, 7),
    (15, 'FechaVencimiento', 'Fecha', 0, 8),
    (15, 'MontoMulta', 'Moneda', 0, 9),
    (15, 'FechaPago', 'Fecha', 0, 10);

-- PagosACuenta
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (16, 'CUIT', 'Texto11', 0, 1),
    (16, 'CodDJ', 'Largo', 0, 2),
    (16, 'idpago', 'Largo', 0, 3),
    (16, 'TipoAgente', 'Largo', 0, 4),
    (16, 'Periodo', 'Texto6', 0, 5),
    (16, 'Importe', 'Moneda', 0, 6),
    (16, 'FechaPago', 'Fecha', 0, 7);

-- Config
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (17, 'CodConfig', 'Texto50', 0, 1),
    (17, 'Valor1', 'Texto255', 0, 2),
    (17, 'Valor2', 'Texto255', 0, 3),
    (17, 'Valor3', 'Texto255', 0, 4);

-- Configuracion
INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (18, 'CodItem', 'Largo', 0, 1),
    (18, 'Opciones', 'Texto15', 0, 2);

-- Rows are identified by CUIT, CodDJ and a row code, and copies of a declaration
-- keep the codes of their origin, so no index is unique. The row-code indexes
-- put the code right after CUIT: they identify a row of a declaration and also
-- answer the largest code of the agent (the next row code) without a scan.
-- VersionModif 1: created on the first start, where the threshold is 0.
-- IndImpresion on the four detail tables is ensured by the program itself.

-- EmpGenerales
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (1, 1, 'IdxEmpGenDJ', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (1, 'CUIT', 1),
    (1, 'CodDJ', 2);

-- EmpSucursales
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (2, 2, 'IdxEmpSucDJ', 0, 1),
    (2, 3, 'IdxEmpSucCod', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (2, 'CUIT', 1),
    (2, 'CodDJ', 2),
    (3, 'CUIT', 1),
    (3, 'CodSucursal', 2),
    (3, 'CodDJ', 3);

-- EmpProClie
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (3, 4, 'IdxEmpProClieDJ', 0, 1),
    (3, 5, 'IdxEmpProClieCod', 0, 1),
    (3, 6, 'IdxEmpProClieCuit', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (4, 'CUIT', 1),
    (4, 'CodDJ', 2),
    (5, 'CUIT', 1),
    (5, 'CodClieProv', 2),
    (5, 'CodDJ', 3),
    (6, 'CUIT', 1),
    (6, 'CodDJ', 2),
    (6, 'CuitProv', 3);

-- Domicilios
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (4, 7, 'IdxDomDJ', 0, 1),
    (4, 8, 'IdxDomCod', 0, 1),
    (4, 9, 'IdxDomDueno', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (7, 'CUIT', 1),
    (7, 'CodDJ', 2),
    (8, 'CUIT', 1),
    (8, 'CodDomicilio', 2),
    (8, 'CodDJ', 3),
    (9, 'CUIT', 1),
    (9, 'CodDJ', 2),
    (9, 'CodDueño', 3),
    (9, 'CodReferencia', 4);

-- DJDatos
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (5, 10, 'IdxDJDatosDJ', 0, 1),
    (5, 11, 'IdxDJDatosPeriodo', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (10, 'CUIT', 1),
    (10, 'CodDJ', 2),
    (11, 'CUIT', 1),
    (11, 'Año', 2),
    (11, 'mes', 3),
    (11, 'Secuencia', 4),
    (11, 'TipoDJ', 5);

-- The four detail tables are looked up by (CUIT, CodDJ) through the printing index the program
-- ensures at every start; a second index on the same columns served no query the first does not
-- and only added to the work of every insert, so none is listed here.

-- DedRetenciones
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (6, 13, 'IdxDedRetCod', 0, 1),
    (6, 14, 'IdxDedRetConst', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (13, 'CUIT', 1),
    (13, 'CodRetencion', 2),
    (13, 'CodDJ', 3),
    (14, 'NroConstancia', 1);

-- DedRetencionesAnuladas
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (7, 16, 'IdxDedRetAnuCod', 0, 1),
    (7, 17, 'IdxDedRetAnuConst', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (16, 'CUIT', 1),
    (16, 'CodRetencion', 2),
    (16, 'CodDJ', 3),
    (17, 'NroConstaciaAnulacion', 1);

-- DedPercepciones
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (8, 19, 'IdxDedPerCod', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (19, 'CUIT', 1),
    (19, 'CodPercepcion', 2),
    (19, 'CodDJ', 3);

-- DedPercepcionesAnuladas
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (9, 21, 'IdxDedPerAnuCod', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (21, 'CUIT', 1),
    (21, 'CodPercepcion', 2),
    (21, 'CodDJ', 3);

-- DedSaldosFavor
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (10, 22, 'IdxDedSaldosDJ', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (22, 'CUIT', 1),
    (22, 'CodDJ', 2);

-- DJPagosaCuenta
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (11, 23, 'IdxDJPagCtaDJ', 0, 1),
    (11, 24, 'IdxDJPagCtaCod', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (23, 'CUIT', 1),
    (23, 'CodDJ', 2),
    (24, 'CUIT', 1),
    (24, 'idpago', 2),
    (24, 'CodDJ', 3);

-- DJLiquidacion
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (12, 25, 'IdxDJLiqDJ', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (25, 'CUIT', 1),
    (25, 'CodDJ', 2);

-- DJPagosParciales
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (13, 26, 'IdxDJPagParDJ', 0, 1),
    (13, 27, 'IdxDJPagParCod', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (26, 'CUIT', 1),
    (26, 'CodDJ', 2),
    (27, 'CUIT', 1),
    (27, 'CodPagoParcial', 2),
    (27, 'CodDJ', 3);

-- VolIntereses
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (14, 28, 'IdxVolIntDJ', 0, 1),
    (14, 29, 'IdxVolIntCod', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (28, 'CUIT', 1),
    (28, 'CodDJ', 2),
    (29, 'CUIT', 1),
    (29, 'CodInteres', 2),
    (29, 'CodDJ', 3);

-- VolMultas
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (15, 30, 'IdxVolMultDJ', 0, 1),
    (15, 31, 'IdxVolMultCod', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (30, 'CUIT', 1),
    (30, 'CodDJ', 2),
    (31, 'CUIT', 1),
    (31, 'Codmulta', 2),
    (31, 'CodDJ', 3);

-- PagosACuenta
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (16, 32, 'IdxPagCtaDJ', 0, 1),
    (16, 33, 'IdxPagCtaCod', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (32, 'CUIT', 1),
    (32, 'CodDJ', 2),
    (33, 'CUIT', 1),
    (33, 'idpago', 2),
    (33, 'CodDJ', 3);

-- Config
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (17, 34, 'IdxConfigCod', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (34, 'CodConfig', 1),
    (34, 'Valor1', 2);

-- Configuracion
INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (18, 35, 'IdxConfiguracionItem', 0, 1);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (35, 'CodItem', 1);

-- The user's own import and export formats. They live in the local database, so a new
-- catalogue or a reference-table update never touches them; the standard formats stay in the
-- catalogue's Importacion_Fmt. Same columns as the catalogue's tables; user IDFmt start above
-- 1000, leaving the numbers below to the standard formats of later catalogues. Column Version 2
-- and index VersionModif 3: the tables come with this revision, so a database of an earlier
-- one gets them, with their indexes, at the next start.
INSERT INTO DBTablas (Nombre, CodTabla, Hereda, VersionModif) VALUES
    ('Importacion_FmtUsuario', 40, 0, 102),
    ('Importacion_FmtUsuario_Campos', 41, 0, 102);

INSERT INTO DBColumnas (CodTabla, NombreCampo, TipoDatos, Version, Orden) VALUES
    (40, 'IDFmt', 'Largo', 2, 1),
    (40, 'Nombre', 'Texto50', 2, 2),
    (40, 'Predet', 'Logico', 2, 3),
    (40, 'Modificable', 'Logico', 2, 4),
    (40, 'SimbDecimal', 'Texto1', 2, 5),
    (40, 'FmtFechas', 'Texto15', 2, 6),
    (40, 'TipoFmt', 'Largo', 2, 7),
    (41, 'IdFormato', 'Largo', 2, 1),
    (41, 'IdTipoReg', 'Largo', 2, 2),
    (41, 'IdCampo', 'Largo', 2, 3),
    (41, 'Desde', 'Largo', 2, 4),
    (41, 'Hasta', 'Largo', 2, 5),
    (41, 'Importar', 'Logico', 2, 6);

INSERT INTO DBIndices (CodTabla, CodIndice, NombreIndice, PK, VersionModif) VALUES
    (40, 80, 'IdxImpFmtUsuarioId', 0, 3),
    (41, 81, 'IdxImpFmtUsuarioCampos', 0, 3);

INSERT INTO DBColIndices (CodIndice, NombreCampo, Orden) VALUES
    (80, 'IDFmt', 1),
    (81, 'IdFormato', 1),
    (81, 'IdCampo', 2);

-- ------------------------------------------------------------------------------
-- Concepts and aliquots (percentages by the subject situation)
-- A concept may have several validity ranges. VigHasta NULL is the range in force.
-- ------------------------------------------------------------------------------

CREATE TABLE ConceptosRet (CodConcepto INTEGER, VigDesde TEXT, VigHasta TEXT, Anexos TEXT, Concepto TEXT,
    AlicuotaDirecto REAL, AlicuotaCM916 REAL, AlicuotaCMOtros REAL, AlicuotaNoInscripto REAL);
CREATE INDEX IdxConceptosRetVig ON ConceptosRet (CodConcepto, VigDesde);

INSERT INTO ConceptosRet (CodConcepto, VigDesde, VigHasta, Anexos, Concepto, AlicuotaDirecto, AlicuotaCM916, AlicuotaCMOtros, AlicuotaNoInscripto) VALUES
    (1, '2004-01-01', '2007-12-31', 'Anexo I', 'Construcción de obras y sus servicios', 2.0, 1.0, 1.5, 3.0),
    (1, '2008-01-01', NULL, 'Anexo I', 'Construcción de obras y sus servicios', 2.5, 1.25, 1.75, 3.5),
    (2, '2004-01-01', NULL, 'Anexo I', 'Locación de servicios', 3.0, 1.5, 2.0, 4.5),
    (3, '2004-01-01', '2009-06-30', 'Anexo I', 'Comercialización de bienes muebles', 1.5, 0.75, 1.0, 2.5),
    (3, '2009-07-01', NULL, 'Anexo I', 'Comercialización de bienes muebles', 1.75, 0.9, 1.2, 3.0),
    (4, '2004-01-01', NULL, 'Anexo II', 'Honorarios de profesiones liberales', 2.5, 1.25, 1.75, 4.0),
    (5, '2004-01-01', '2010-12-31', 'Anexo II', 'Transporte de cargas y pasajeros', 1.5, 0.75, 1.0, 2.5),
    (5, '2011-01-01', NULL, 'Anexo II', 'Transporte de cargas y pasajeros', 2.0, 1.0, 1.5, 3.0),
    (6, '2004-01-01', NULL, 'Anexo II', 'Locación de inmuebles', 3.0, 1.5, 2.0, 4.5),
    (7, '2004-01-01', '2009-12-31', 'Anexo III', 'Comisiones e intermediación', 3.5, 1.75, 2.5, 5.0),
    (7, '2010-01-01', NULL, 'Anexo III', 'Comisiones e intermediación', 3.5, 1.75, 2.5, 5.0),
    (8, '2004-01-01', '2006-06-30', 'Anexo III', 'Actividades primarias', 1.0, 0.5, 0.75, 2.0),
    (8, '2006-07-01', NULL, 'Anexo III', 'Actividades primarias', 1.0, 0.5, 0.75, 2.0);

CREATE TABLE ConceptosPer (CodConcepto INTEGER, VigDesde TEXT, VigHasta TEXT, Anexos TEXT, Concepto TEXT,
    AlicuotaDirecto REAL, AlicuotaCM916 REAL, AlicuotaCMOtros REAL, AlicuotaNoInscripto REAL);
CREATE INDEX IdxConceptosPerVig ON ConceptosPer (CodConcepto, VigDesde);

INSERT INTO ConceptosPer (CodConcepto, VigDesde, VigHasta, Anexos, Concepto, AlicuotaDirecto, AlicuotaCM916, AlicuotaCMOtros, AlicuotaNoInscripto) VALUES
    (1, '2004-01-01', NULL, 'Anexo IV', 'Venta de combustibles líquidos', 1.0, 0.5, 0.75, 2.0),
    (2, '2004-01-01', '2008-12-31', 'Anexo IV', 'Venta mayorista de bienes', 1.5, 0.75, 1.0, 3.0),
    (2, '2009-01-01', NULL, 'Anexo IV', 'Venta mayorista de bienes', 2.0, 1.0, 1.5, 3.5),
    (3, '2004-01-01', NULL, 'Anexo IV', 'Prestación de servicios públicos', 2.5, 1.25, 1.75, 4.0),
    (4, '2004-01-01', '2007-06-30', 'Anexo V', 'Servicios de telecomunicaciones', 2.0, 1.0, 1.5, 3.0),
    (4, '2007-07-01', NULL, 'Anexo V', 'Servicios de telecomunicaciones', 2.5, 1.25, 1.75, 3.5),
    (5, '2004-01-01', '2010-06-30', 'Anexo V', 'Venta de bebidas alcohólicas', 3.0, 1.5, 2.0, 5.0),
    (5, '2010-07-01', NULL, 'Anexo V', 'Venta de bebidas alcohólicas', 3.0, 1.5, 2.0, 5.0);

-- ------------------------------------------------------------------------------
-- Interest rates for late payment
-- Diaria is a plain fraction per day: one day of interest on a capital C is
-- C * Diaria. The values are the monthly rate divided by 30 (2 % a month is
-- 0.00066667). Ranges are contiguous, the last one is open (FechaHasta NULL).
-- ------------------------------------------------------------------------------

CREATE TABLE Intereses (FechaDesde TEXT, FechaHasta TEXT, Diaria REAL);
CREATE INDEX IdxInteresesDesde ON Intereses (FechaDesde);

INSERT INTO Intereses (FechaDesde, FechaHasta, Diaria) VALUES
    ('2004-01-01', '2004-12-31', 0.00066667),
    ('2005-01-01', '2005-12-31', 0.00073333),
    ('2006-01-01', '2006-12-31', 0.0008),
    ('2007-01-01', '2008-06-30', 0.00083333),
    ('2008-07-01', '2009-12-31', 0.00086667),
    ('2010-01-01', '2012-12-31', 0.00093333),
    ('2013-01-01', NULL, 0.001);

-- ------------------------------------------------------------------------------
-- Voucher types (the entry screens and the import accept codes 1 to 7)
-- ------------------------------------------------------------------------------

CREATE TABLE EmpComprobante (codigo INTEGER, descripcion TEXT);

INSERT INTO EmpComprobante (codigo, descripcion) VALUES
    (1, 'Factura'),
    (2, 'Orden de Pago'),
    (3, 'Liquidación'),
    (4, 'Recibo'),
    (5, 'Nota de Débito'),
    (6, 'Nota de Crédito'),
    (7, 'Otros');

-- ------------------------------------------------------------------------------
-- Provinces (16 is Valdora, the default of every address)
-- ------------------------------------------------------------------------------

CREATE TABLE Provincias (Codigo INTEGER, Descripcion TEXT);

INSERT INTO Provincias (Codigo, Descripcion) VALUES
    (1, 'Arvelcia'),
    (2, 'Bruntala'),
    (3, 'Corvanesa'),
    (4, 'Dralmira'),
    (5, 'Esperdún'),
    (6, 'Fionterra'),
    (7, 'Gardelvia'),
    (8, 'Halmorena'),
    (9, 'Istralvo'),
    (10, 'Jolvenca'),
    (11, 'Kerandía'),
    (12, 'Lumbrasca'),
    (13, 'Mervantia'),
    (14, 'Norquelda'),
    (15, 'Oscalvia'),
    (16, 'Valdora'),
    (17, 'Pelvarcia'),
    (18, 'Quelmaris'),
    (19, 'Rostavilla'),
    (20, 'Sarvelina'),
    (21, 'Tremaldia'),
    (22, 'Ulvarecia'),
    (23, 'Velmarión'),
    (24, 'Zorvalenta');

-- ------------------------------------------------------------------------------
-- Fine types (single digit codes: the fine record and its barcode take one digit)
-- ------------------------------------------------------------------------------

CREATE TABLE tipomulta (CodMulta INTEGER, Descripcion TEXT);

INSERT INTO tipomulta (CodMulta, Descripcion) VALUES
    (1, 'Omisión de presentación de la declaración jurada'),
    (2, 'Presentación fuera de término'),
    (3, 'Omisión de ingreso de retenciones o percepciones'),
    (4, 'Incumplimiento de deberes formales');

-- ------------------------------------------------------------------------------
-- Import and export formats
-- Record types are the import types: 1 retentions, 2 perceptions, 3 annulled
-- retentions, 4 annulled perceptions, 5 clients and providers. Campo is the
-- name under which the import hands a field to the validator and the column
-- the export reads. Field types: 1 number, 2 text, 10 date, 20 CUIT.
-- Every field is mandatory (Opcional 0): the validator reads all of them.
-- IDCampo is the record type times 100 plus the position, so fields sort in
-- the order of the standard layout.
-- ------------------------------------------------------------------------------

CREATE TABLE Importacion_Registros (IDReg INTEGER, Nombre TEXT);

INSERT INTO Importacion_Registros (IDReg, Nombre) VALUES
    (1, 'Retenciones'),
    (2, 'Percepciones'),
    (3, 'Retenciones Anuladas'),
    (4, 'Percepciones Anuladas'),
    (5, 'Clientes / Proveedores');

CREATE TABLE Importacion_TiposDato (IDTipo INTEGER, Nombre TEXT);

INSERT INTO Importacion_TiposDato (IDTipo, Nombre) VALUES
    (1, 'Número'),
    (2, 'Texto'),
    (10, 'Fecha'),
    (20, 'CUIT');

CREATE TABLE Importacion_Campos (IDCampo INTEGER, idFmt INTEGER, Campo TEXT, Concepto TEXT,
    Tipo INTEGER, longitud INTEGER, Decimales INTEGER, Opcional INTEGER);

INSERT INTO Importacion_Campos (IDCampo, idFmt, Campo, Concepto, Tipo, longitud, Decimales, Opcional) VALUES
    (101, 1, 'Fecha', 'Fecha de la retención', 10, 10, 0, 0),
    (102, 1, 'NroConstancia', 'Número de constancia', 2, 13, 0, 0),
    (103, 1, 'CUITAgente', 'CUIT del sujeto retenido', 20, 11, 0, 0),
    (104, 1, 'Concepto', 'Código de concepto', 1, 2, 0, 0),
    (105, 1, 'TipoComprobante', 'Tipo de comprobante', 1, 1, 0, 0),
    (106, 1, 'Letra', 'Letra del comprobante', 2, 1, 0, 0),
    (107, 1, 'NroComprobante', 'Número de comprobante', 2, 12, 0, 0),
    (108, 1, 'BaseRetencion', 'Base sujeta a retención', 1, 15, 2, 0),
    (109, 1, 'Alicuota', 'Alícuota', 1, 6, 2, 0),
    (110, 1, 'Importe', 'Importe retenido', 1, 15, 2, 0),
    (201, 2, 'Fecha', 'Fecha de la percepción', 10, 10, 0, 0),
    (202, 2, 'CUITAgente', 'CUIT del sujeto percibido', 20, 11, 0, 0),
    (203, 2, 'Concepto', 'Código de concepto', 1, 2, 0, 0),
    (204, 2, 'TipoComprobante', 'Tipo de comprobante', 1, 1, 0, 0),
    (205, 2, 'Letra', 'Letra del comprobante', 2, 1, 0, 0),
    (206, 2, 'NroComprobante', 'Número de comprobante', 2, 12, 0, 0),
    (207, 2, 'BasePercepcion', 'Base sujeta a percepción', 1, 15, 2, 0),
    (208, 2, 'Alicuota', 'Alícuota', 1, 6, 2, 0),
    (209, 2, 'Importe', 'Importe percibido', 1, 15, 2, 0),
    (301, 3, 'FechaAnulacion', 'Fecha de anulación', 10, 10, 0, 0),
    (302, 3, 'NroConstaciaAnulacion', 'Número de constancia de anulación', 2, 13, 0, 0),
    (303, 3, 'CUITAgente', 'CUIT del sujeto retenido', 20, 11, 0, 0),
    (304, 3, 'MontoAnulado', 'Monto anulado', 1, 15, 2, 0),
    (305, 3, 'NroConstanciaRet', 'Número de constancia de la retención', 2, 13, 0, 0),
    (306, 3, 'FechaRet', 'Fecha de la retención', 10, 10, 0, 0),
    (307, 3, 'MontoRetencion', 'Monto de la retención', 1, 15, 2, 0),
    (401, 4, 'FechaAnulacion', 'Fecha de anulación', 10, 10, 0, 0),
    (402, 4, 'CUITAgente', 'CUIT del sujeto percibido', 20, 11, 0, 0),
    (403, 4, 'MontoAnulado', 'Monto anulado', 1, 15, 2, 0),
    (404, 4, 'FechaPer', 'Fecha de la percepción', 10, 10, 0, 0),
    (405, 4, 'TipoComprobante', 'Tipo de comprobante', 1, 1, 0, 0),
    (406, 4, 'Letra', 'Letra del comprobante', 2, 1, 0, 0),
    (407, 4, 'NroComprobante', 'Número de comprobante', 2, 12, 0, 0),
    (501, 5, 'CuitProv', 'CUIT', 20, 11, 0, 0),
    (502, 5, 'ApellidoYNombre', 'Apellido y nombre', 2, 70, 0, 0),
    (503, 5, 'SituacionIB', 'Situación ante Ingresos Brutos', 1, 1, 0, 0),
    (504, 5, 'NroIB', 'Número de inscripción en Ingresos Brutos', 2, 10, 0, 0),
    (505, 5, 'EsConvenio', 'Inscripto en Convenio Multilateral', 1, 1, 0, 0),
    (506, 5, 'Calle', 'Calle', 2, 30, 0, 0),
    (507, 5, 'Numero', 'Número', 1, 5, 0, 0),
    (508, 5, 'Torre', 'Torre', 2, 4, 0, 0),
    (509, 5, 'Piso', 'Piso', 2, 3, 0, 0),
    (510, 5, 'DeptoOficina', 'Departamento / Oficina', 2, 8, 0, 0),
    (511, 5, 'Sector', 'Sector', 2, 5, 0, 0),
    (512, 5, 'Barrio', 'Barrio', 2, 30, 0, 0),
    (513, 5, 'Localidad', 'Localidad', 2, 30, 0, 0),
    (514, 5, 'CodPostal', 'Código postal', 2, 8, 0, 0),
    (515, 5, 'CodProvincia', 'Código de provincia', 1, 2, 0, 0);

-- One standard format per import type, not modifiable. The user formats get
-- IDFmt above these and start as a copy of the field positions of the standard one.
CREATE TABLE Importacion_Fmt (IDFmt INTEGER, Nombre TEXT, Predet INTEGER, Modificable INTEGER,
    SimbDecimal TEXT, FmtFechas TEXT, TipoFmt INTEGER);

INSERT INTO Importacion_Fmt (IDFmt, Nombre, Predet, Modificable, SimbDecimal, FmtFechas, TipoFmt) VALUES
    (1, 'Estándar de Retenciones', 1, 0, ',', 'dd/mm/yyyy', 1),
    (2, 'Estándar de Percepciones', 1, 0, ',', 'dd/mm/yyyy', 2),
    (3, 'Estándar de Retenciones Anuladas', 1, 0, ',', 'dd/mm/yyyy', 3),
    (4, 'Estándar de Percepciones Anuladas', 1, 0, ',', 'dd/mm/yyyy', 4),
    (5, 'Estándar de Clientes / Proveedores', 1, 0, ',', 'dd/mm/yyyy', 5);

-- Positions are 1-based and inclusive, each field right after the previous one,
-- the width of a field being its longitud.
CREATE TABLE Importacion_Fmt_Campos (IdFormato INTEGER, IdTipoReg INTEGER, IdCampo INTEGER,
    Desde INTEGER, Hasta INTEGER, Importar INTEGER);
CREATE INDEX IdxImportacionFmtCampos ON Importacion_Fmt_Campos (IdFormato);

-- Estándar de Retenciones: records of 86 characters
INSERT INTO Importacion_Fmt_Campos (IdFormato, IdTipoReg, IdCampo, Desde, Hasta, Importar) VALUES
    (1, 1, 101, 1, 10, 1),
    (1, 1, 102, 11, 23, 1),
    (1, 1, 103, 24, 34, 1),
    (1, 1, 104, 35, 36, 1),
    (1, 1, 105, 37, 37, 1),
    (1, 1, 106, 38, 38, 1),
    (1, 1, 107, 39, 50, 1),
    (1, 1, 108, 51, 65, 1),
    (1, 1, 109, 66, 71, 1),
    (1, 1, 110, 72, 86, 1);

-- Estándar de Percepciones: records of 73 characters
INSERT INTO Importacion_Fmt_Campos (IdFormato, IdTipoReg, IdCampo, Desde, Hasta, Importar) VALUES
    (2, 2, 201, 1, 10, 1),
    (2, 2, 202, 11, 21, 1),
    (2, 2, 203, 22, 23, 1),
    (2, 2, 204, 24, 24, 1),
    (2, 2, 205, 25, 25, 1),
    (2, 2, 206, 26, 37, 1),
    (2, 2, 207, 38, 52, 1),
    (2, 2, 208, 53, 58, 1),
    (2, 2, 209, 59, 73, 1);

-- Estándar de Retenciones Anuladas: records of 87 characters
INSERT INTO Importacion_Fmt_Campos (IdFormato, IdTipoReg, IdCampo, Desde, Hasta, Importar) VALUES
    (3, 3, 301, 1, 10, 1),
    (3, 3, 302, 11, 23, 1),
    (3, 3, 303, 24, 34, 1),
    (3, 3, 304, 35, 49, 1),
    (3, 3, 305, 50, 62, 1),
    (3, 3, 306, 63, 72, 1),
    (3, 3, 307, 73, 87, 1);

-- Estándar de Percepciones Anuladas: records of 60 characters
INSERT INTO Importacion_Fmt_Campos (IdFormato, IdTipoReg, IdCampo, Desde, Hasta, Importar) VALUES
    (4, 4, 401, 1, 10, 1),
    (4, 4, 402, 11, 21, 1),
    (4, 4, 403, 22, 36, 1),
    (4, 4, 404, 37, 46, 1),
    (4, 4, 405, 47, 47, 1),
    (4, 4, 406, 48, 48, 1),
    (4, 4, 407, 49, 60, 1);

-- Estándar de Clientes / Proveedores: records of 218 characters
INSERT INTO Importacion_Fmt_Campos (IdFormato, IdTipoReg, IdCampo, Desde, Hasta, Importar) VALUES
    (5, 5, 501, 1, 11, 1),
    (5, 5, 502, 12, 81, 1),
    (5, 5, 503, 82, 82, 1),
    (5, 5, 504, 83, 92, 1),
    (5, 5, 505, 93, 93, 1),
    (5, 5, 506, 94, 123, 1),
    (5, 5, 507, 124, 128, 1),
    (5, 5, 508, 129, 132, 1),
    (5, 5, 509, 133, 135, 1),
    (5, 5, 510, 136, 143, 1),
    (5, 5, 511, 144, 148, 1),
    (5, 5, 512, 149, 178, 1),
    (5, 5, 513, 179, 208, 1),
    (5, 5, 514, 209, 216, 1),
    (5, 5, 515, 217, 218, 1);
