#!/usr/bin/env bash
# Whole kestal-lote processes, as the user waits for them, next to the floor measured in the same
# run: the sqlite3 shell doing the same work on the same database. Each figure is the median of
# several runs, Kestal and the floor taking turns so that the load of the machine weighs on both.
#
#   bench/procesos.sh CARPETA_DEL_PROGRAMA [--rapido] [--veces N] [--lineas "1000 10000"]
#
#   importar  kestal-lote importar of N lines in the standard retention format (2,000 clients),
#             against `.import` of the same rows (as the program stored them) into the same
#             table with its indexes, in a copy of the same database.
#   generar   kestal-lote generar --medio carpeta of that declaration, against the shell writing
#             the same lines joined to their subjects as fixed-width text.
# --rapido leaves out the million lines.
# --memoria instead runs each batch job once on declarations of 100,000 and 999,999 lines
# (importar, liquidar, generar on both media, exportar, dj copiar, dj eliminar) under
# /usr/bin/time, printing its time and peak memory.
set -euo pipefail
fuentes="$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)"
dist="${1:?uso: bench/procesos.sh CARPETA_DEL_PROGRAMA [--rapido] [--veces N]}"
shift
veces=5
memoria=0
lineas=(1000 10000 100000 999999)
while [ $# -gt 0 ]; do
    case "$1" in
    --rapido) lineas=(1000 10000 100000) ;;
    --memoria) memoria=1 lineas=(100000 999999) ;;
    --veces) veces="$2"; shift ;;
    --lineas) read -r -a lineas <<<"$2"; shift ;;
    *) echo "opción desconocida: $1" >&2; exit 2 ;;
    esac
    shift
done
command -v sqlite3 >/dev/null || { echo "falta el programa sqlite3" >&2; exit 1; }

agente=30712345671
# The declaration is of last month, paid today: the program refuses a payment date in the past.
anio=$(date -d "$(date +%Y-%m-15) -1 month" +%Y)
mes=$(date -d "$(date +%Y-%m-15) -1 month" +%m)
vencimiento=$(date +15/%m/%Y)
pago=$(date +%d/%m/%Y)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
programa="$tmp/Kestal"
mkdir -p "$programa"
# The batch command takes its program folder from where it runs, so it runs from a copy.
cp "$dist/kestal-lote" "$programa/"
for c in cifrador clave_publica_agencia.hex libempaquetador.so libcodigo_control.so; do
    [ -e "$dist/$c" ] && cp "$dist/$c" "$programa/"
done
sqlite3 "$programa/Si010002.mdb" <"$fuentes/catalogue/Si010002.sql"
sqlite3 "$tmp/Torv.mdb" <"$fuentes/tests/support/Torv_prueba.sql"
lote() { "$programa/kestal-lote" "$agente" "$@"; }
lote formatos >/dev/null

# The agent, a retention declaration of last month (CodDJ 1) and 2,000 clients with valid CUITs.
sqlite3 "$programa/Kestal.mdb" <<SQL
insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, SedeDependencia, NroInscripcionRetencion, FirApellido,
    FirNombre, FirCaracterDe, FirTipoDocumento, FirNroDocumento)
    values ('$agente', 0, 1, 1, '901234567', 'Pérez', 'Ana', 8, 1, '20111222');
insert into DJDatos (CUIT, CodDJ, "Año", mes, Secuencia, TipoDJ, SinMovimiento)
    values ('$agente', 1, $anio, ${mes#0}, 0, 1, 0);
insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, SituacionIB, EsConvenio)
with recursive n(i) as (select 0 union all select i + 1 from n where i < 2400),
base(i, b) as (select i, '20' || (10000000 + i) from n),
suma(i, b, s) as (select i, b,
    substr(b,1,1)*5 + substr(b,2,1)*4 + substr(b,3,1)*3 + substr(b,4,1)*2 + substr(b,5,1)*7 +
    substr(b,6,1)*6 + substr(b,7,1)*5 + substr(b,8,1)*4 + substr(b,9,1)*3 + substr(b,10,1)*2
    from base),
validos(i, cuit) as (select i, b || ((11 - s % 11) % 11) from suma where 11 - s % 11 <> 10)
select '$agente', 0, row_number() over (order by i), 'Sujeto ' || i, cuit, 1, 0
    from validos order by i limit 2000;
SQL
cp "$programa/Kestal.mdb" "$tmp/plantilla.mdb"

# Milliseconds of one command, its output dropped.
ms() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>"$tmp/err" || { echo "falló: $*" >&2; cat "$tmp/err" >&2; exit 1; }
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000))
}
mediana() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
razon() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }

# The floor of generar: the same lines joined to their subjects, one fixed-width text per line.
piso_generar() {
    sqlite3 -readonly "$programa/Kestal.mdb" <<SQL
.mode list
.headers off
.output $tmp/piso.txt
select '05' || printf('%02d', r.Concepto) || replace(r.Fecha, '-', '') ||
    printf('%014d', r.NroConstancia) || printf('%02d', r.TipoComprobante) ||
    upper(substr(coalesce(r.Letra, '') || ' ', 1, 1)) || printf('%012d', r.NroComprobante) ||
    c.CuitProv || printf('%015d', r.BaseRetencion / 100) ||
    printf('%04d', r.Alicuota * 100) || printf('%04d', r.Alicuota * 100) ||
    printf('%012d', r.Importe / 100) || printf('%012d', r.Importe / 100)
from DedRetenciones r join EmpProClie c
    on c.CUIT = r.CUIT and c.CodDJ = 0 and c.CodClieProv = r.CodClienteProv
where r.CUIT = '$agente' and r.CodDJ = 1 order by r.CodRetencion;
SQL
}
piso_importar() { sqlite3 "$tmp/piso.mdb" ".import --csv $tmp/filas.csv DedRetenciones"; }

# The rows of n lines as the standard plain format (86 characters) reads them.
archivo_importacion() {
    local n=$1
    sqlite3 "$tmp/plantilla.mdb" >"$tmp/retenciones.txt" <<SQL
.mode list
.headers off
with recursive l(i) as (select 1 union all select i + 1 from l where i < $n)
select printf('%02d/$mes/$anio', 1 + i % 28) || printf('01%s%09d', substr('$anio', 3, 2), i) ||
    (select CuitProv from EmpProClie where CodClieProv = 1 + i % 2000) || '02' || '2' || ' ' ||
    printf('%012d', i) || printf('%012d,00', 1000 + i % 500) || '003,00' ||
    printf('%012d,00', 30 + i % 15) || char(13)
from l;
SQL
}

# Seconds and peak resident memory (MiB) of one batch run.
medir() {
    local nombre=$1 n=$2
    shift 2
    /usr/bin/time -f '%e %M' -o "$tmp/tiempo" "$programa/kestal-lote" "$agente" "$@" \
        >"$tmp/salida" 2>"$tmp/err" || { echo "falló: $*" >&2; cat "$tmp/err" >&2; exit 1; }
    read -r s k <"$tmp/tiempo"
    printf '%-18s %8d %8.2f %8.1f\n' "$nombre" "$n" "$s" "$(awk -v k="$k" 'BEGIN {print k / 1024}')"
}
if [ "$memoria" = 1 ]; then
    command -v /usr/bin/time >/dev/null || { echo "falta /usr/bin/time" >&2; exit 1; }
    echo "Cada trabajo una vez, con su memoria máxima; carga al empezar: $(cut -d' ' -f1-3 /proc/loadavg)"
    printf '%-18s %8s %8s %8s\n' trabajo líneas segundos MiB
    mkdir -p "$tmp/destino"
    for n in "${lineas[@]}"; do
        archivo_importacion "$n"
        cp "$tmp/plantilla.mdb" "$programa/Kestal.mdb"
        medir importar "$n" importar --dj 1 --tipo retenciones --formato "estándar de retenciones" \
            "$tmp/retenciones.txt"
        medir liquidar "$n" liquidar --dj 1 --vencimiento "$vencimiento" --fecha-pago "$pago" \
            --cancelacion-total
        # The file holds at most 999,999 records, its other records (header, one per subject,
        # totals) included: a larger declaration is refused, and the largest one that fits is
        # generated instead.
        cabe=$((999999 - 2007))
        if [ "$n" -gt "$cabe" ]; then
            if "$programa/kestal-lote" "$agente" generar --dj 1 --medio carpeta \
                --destino "$tmp/destino" >/dev/null 2>"$tmp/err"; then
                echo "generar aceptó más registros de los que caben" >&2
                exit 1
            fi
            printf '%-18s %8d %s\n' "generar" "$n" "rechazado: $(tail -n 1 "$tmp/err")"
            sqlite3 "$programa/Kestal.mdb" \
                "delete from DedRetenciones where CodDJ = 1 and CodRetencion > $cabe"
            n=$cabe
            medir liquidar "$n" liquidar --dj 1 --vencimiento "$vencimiento" --fecha-pago "$pago" \
                --cancelacion-total
        fi
        rm -f "$tmp/destino"/*
        medir "generar carpeta" "$n" generar --dj 1 --medio carpeta --destino "$tmp/destino"
        rm -f "$tmp/destino"/*
        medir "generar internet" "$n" generar --dj 1 --medio internet --destino "$tmp/destino"
        medir exportar "$n" exportar --dj 1 --tipo retenciones --formato "estándar de retenciones" \
            "$tmp/exportado.txt"
        medir "dj copiar" "$n" dj copiar --dj 1 --secuencia 1
        copia=$(tail -n 1 "$tmp/salida")
        medir "dj eliminar" "$n" dj eliminar --dj "$copia"
    done
    echo "Carga al terminar: $(cut -d' ' -f1-3 /proc/loadavg)"
    exit 0
fi

echo "Procesos completos de kestal-lote y su piso (sqlite3), mediana de $veces corridas"
echo "Procesadores: $(nproc); carga al empezar: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-9s %8s %10s %10s %7s\n' trabajo líneas kestal_ms piso_ms razón
for n in "${lineas[@]}"; do
    archivo_importacion "$n"
    importar=(importar --dj 1 --tipo retenciones --formato "estándar de retenciones"
        "$tmp/retenciones.txt")
    # A first run, not counted: it warms the caches and gives the rows as the program stores them.
    cp "$tmp/plantilla.mdb" "$programa/Kestal.mdb"
    ms lote "${importar[@]}" >/dev/null
    sqlite3 -csv "$programa/Kestal.mdb" "select * from DedRetenciones where CodDJ = 1" >"$tmp/filas.csv"
    [ "$(wc -l <"$tmp/filas.csv")" -eq "$n" ] || { echo "la importación no cargó $n líneas" >&2; exit 1; }
    k=() p=()
    for _ in $(seq "$veces"); do
        cp "$tmp/plantilla.mdb" "$programa/Kestal.mdb"
        k+=("$(ms lote "${importar[@]}")")
        cp "$tmp/plantilla.mdb" "$tmp/piso.mdb"
        p+=("$(ms piso_importar)")
    done
    km=$(mediana "${k[@]}") pm=$(mediana "${p[@]}")
    printf '%-9s %8d %10d %10d %7s\n' importar "$n" "$km" "$pm" "$(razon "$km" "$pm")"

    # A file holds at most 999,999 records (see --memoria): past that, the largest declaration
    # that fits is generated.
    cabe=$((999999 - 2007))
    if [ "$n" -gt "$cabe" ]; then
        sqlite3 "$programa/Kestal.mdb" \
            "delete from DedRetenciones where CodDJ = 1 and CodRetencion > $cabe"
        n=$cabe
    fi
    ms lote liquidar --dj 1 --vencimiento "$vencimiento" --fecha-pago "$pago" \
        --cancelacion-total >/dev/null
    mkdir -p "$tmp/destino"
    k=() p=()
    for _ in $(seq "$veces"); do
        rm -f "$tmp/destino"/*
        k+=("$(ms lote generar --dj 1 --medio carpeta --destino "$tmp/destino")")
        p+=("$(ms piso_generar)")
    done
    [ "$(wc -l <"$tmp/piso.txt")" -eq "$n" ] || { echo "el piso no escribió $n líneas" >&2; exit 1; }
    km=$(mediana "${k[@]}") pm=$(mediana "${p[@]}")
    printf '%-9s %8d %10d %10d %7s\n' generar "$n" "$km" "$pm" "$(razon "$km" "$pm")"
done
echo "Carga al terminar: $(cut -d' ' -f1-3 /proc/loadavg)"
