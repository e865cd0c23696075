#!/usr/bin/env python3
"""Writes the seed corpora of fuzz/corpus/ from the source tree: sample lines of the standard
import formats, the shipped templates, small databases. Run from anywhere; it overwrites only
the seeds it names (inputs a fuzzer found and that were kept stay)."""
import os
import shutil
import sqlite3

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(RAIZ, "fuzz", "corpus")
CLAVE = 0x5A


def escribir(objetivo, nombre, datos):
    carpeta = os.path.join(CORPUS, objetivo)
    os.makedirs(carpeta, exist_ok=True)
    with open(os.path.join(carpeta, nombre), "wb") as f:
        f.write(datos)


def catalogo():
    db = sqlite3.connect(":memory:")
    with open(os.path.join(RAIZ, "catalogue", "Si010002.sql"), encoding="utf-8") as f:
        db.executescript(f.read())
    return db


def base(script):
    """The bytes of an SQLite file built from an SQL script."""
    ruta = os.path.join(CORPUS, ".tmp.mdb")
    if os.path.exists(ruta):
        os.remove(ruta)
    db = sqlite3.connect(ruta)
    db.executescript(script)
    db.commit()
    db.execute("vacuum")
    db.close()
    with open(ruta, "rb") as f:
        datos = f.read()
    os.remove(ruta)
    return datos


def encriptar(datos):
    b = bytearray(datos)
    for i in range(0, min(len(b), 391), 10):
        b[i] ^= CLAVE
    return bytes(b)


# One sample line per import type, delimited, as the standard formats read them.
LINEAS = {
    1: ["15/03/2005;0105000000001;20333333334;02;1;A;1;1000,00;3,00;30,00",
        "16/03/2005;0105000000002;27111111117;02;2; ;000000000012;1000;3;30"],
    2: ["15/03/2005;27111111117;1;1;B;1;100;1;1",
        "01/07/2005;20333333334;1;2;;1;100;1;1"],
    3: ["15/03/2005;0105000000009;20333333334;10;0105000000002;01/03/2005;0"],
    4: ["01/01/2004;20333333334;5;01/01/2004;2;;1"],
    5: ["27111111117;Nuevo Nombre;1;;0;Mitre;123;;;;;;Villa Serena;5500;16",
        "20111111112;Otro;0;12345679;0;;;;;;;;;;"],
}


def importacion(objetivo):
    cat = catalogo()
    for tipo, lineas in LINEAS.items():
        campos = cat.execute(
            "select f.Desde, f.Hasta, c.Tipo from Importacion_Fmt_Campos f join "
            "Importacion_Campos c on c.IDCampo = f.IdCampo where f.IdFormato = ? "
            "order by f.Desde", (tipo,)).fetchall()
        delimitado = "\r\n".join(lineas).encode("cp1252") + b"\r\n"
        planas = []
        for linea in lineas:
            partes = linea.split(";")
            texto = ""
            for (desde, hasta, tipo_campo), parte in zip(campos, partes):
                ancho = hasta - desde + 1
                texto += parte.rjust(ancho) if tipo_campo == 1 else parte.ljust(ancho)[:ancho]
            planas.append(texto)
        plano = "\r\n".join(planas).encode("cp1252") + b"\r\n"
        t = bytes([tipo - 1])
        escribir(objetivo, f"tipo{tipo}_delimitado", t + b"\x01\n" + delimitado)
        escribir(objetivo, f"tipo{tipo}_plano", t + b"\x00\n" + plano)
        escribir(objetivo, f"tipo{tipo}_plano_lf", t + b"\x00\n" + plano.replace(b"\r\n", b"\n"))
        # A user format: point as decimal symbol, other date pattern, own widths.
        anchos = bytes(min(31, h - d) for d, h, _ in campos)
        usuario = delimitado.replace(b"15/03/2005", b"03-15-05").replace(b"01/03/2005", b"03-01-05")
        escribir(objetivo, f"tipo{tipo}_usuario", t + b"\x0f" + anchos + b"mm-dd-yy\n" +
                 usuario.replace(b",", b"."))
    escribir(objetivo, "utf8_bom", b"\x00\x01\n\xef\xbb\xbf" + LINEAS[1][0].encode() + b"\r\n")


def informe():
    carpeta = os.path.join(RAIZ, "reports")
    for nombre in sorted(os.listdir(carpeta)):
        if nombre.endswith(".rpt"):
            with open(os.path.join(carpeta, nombre), "rb") as f:
                escribir("informe", nombre, f.read())


def host():
    with open(os.path.join(RAIZ, "tests", "support", "Torv_prueba.sql"), encoding="utf-8") as f:
        return base(f.read())


def arranque():
    h = host()
    escribir("arranque", "host", b"\x00" + h)
    escribir("arranque", "host_encriptada", b"\x00" + encriptar(h))
    escribir("arranque", "local_vacia", b"\x01")
    escribir("arranque", "local_sin_tablas", b"\x01" + base("create table x (a);"))
    escribir("arranque", "catalogo_ajeno", b"\x02" + encriptar(h))


def actualizacion():
    cat = catalogo()
    tablas = ["ConceptosPer", "ConceptosRet", "EmpComprobante", "Intereses", "Provincias"]
    script = []
    for tabla in tablas:
        (sql,) = cat.execute("select sql from sqlite_master where type = 'table' and name = ?",
                             (tabla,)).fetchone()
        script.append(sql + ";")
        filas = cat.execute(f"select * from {tabla} limit 3").fetchall()
        for fila in filas:
            valores = ", ".join("NULL" if v is None else repr(v) if not isinstance(v, str)
                                else "'" + v.replace("'", "''") + "'" for v in fila)
            script.append(f"insert into {tabla} values ({valores});")
    todas = base("\n".join(script))
    escribir("actualizacion", "cinco_tablas", todas)
    escribir("actualizacion", "cinco_tablas_encriptada", encriptar(todas))
    (prov,) = cat.execute("select sql from sqlite_master where name = 'Provincias'").fetchone()
    escribir("actualizacion", "provincias_vacia", base(prov + ";"))
    escribir("actualizacion", "ninguna_tabla", base("create table Otra (a);"))


def lote():
    casos = {
        "ayuda": ["@", "--help"],
        "formatos": ["formatos"],
        "dj_lista": ["dj", "lista"],
        "dj_nueva": ["dj", "nueva", "--periodo", "200504", "--tipo", "retencion"],
        "dj_copiar": ["dj", "copiar", "--dj", "1", "--secuencia", "1"],
        "retencion_agregar": ["retencion", "agregar", "--dj", "1", "--concepto", "2", "--fecha",
                              "15/03/2005", "--comprobante", "1", "--letra", "A",
                              "--nro-comprobante", "1", "--cuit", "20333333334", "--base",
                              "1000,00", "--alicuota", "3"],
        "retencion_lista": ["retencion", "lista", "--dj", "1"],
        "liquidar": ["liquidar", "--dj", "1", "--vencimiento", "15/04/2005", "--fecha-pago",
                     "20/04/2005", "--cancelacion-total", "--pdf", "liq.pdf"],
        "volante": ["volante", "imprimir", "--tipo", "interes", "--codigo", "1", "--pdf", "v.pdf"],
        "generar": ["generar", "--dj", "1", "--medio", "carpeta", "--destino", "salida"],
        "importar": ["importar", "--dj", "1", "--tipo", "retenciones", "--formato",
                     "Estándar de Retenciones", "--delimitado", "entrada.txt"],
        "exportar": ["exportar", "--dj", "1", "--tipo", "clientes", "--formato",
                     "Estándar de Clientes / Proveedores", "salida.txt"],
        "otro_cuit": ["@", "20123456786", "dj", "lista"],
    }
    for nombre, palabras in casos.items():
        escribir("lote", nombre, "\n".join(palabras).encode("utf-8"))


if __name__ == "__main__":
    importacion("lineas")
    importacion("importacion")
    informe()
    arranque()
    actualizacion()
    lote()
