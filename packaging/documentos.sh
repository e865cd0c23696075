#!/usr/bin/env bash
# Writes the manual page and the bash completion of kestal-lote from its own usage text, so
# neither can list a verb, an option or an exit status the command does not have.
#   documentos.sh KESTAL_LOTE VERSION SALIDA_MANUAL SALIDA_COMPLETADO
set -euo pipefail
lote=$1 version=$2 manual=$3 completado=$4
uso=$(QT_QPA_PLATFORM=offscreen "$lote" --help)

# Text for a .nf block of troff: backslashes, minus signs and control characters at a line start.
troff() { sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\([.']\)/\\\\\&\1/"; }

verbos=$(printf '%s\n' "$uso" | sed -n '/^Verbos:/,/^$/p' | sed '1d;/^$/d')
estados=$(printf '%s\n' "$uso" | sed -n '/^Estado de salida:/,$p')
[ -n "$verbos" ] && [ -n "$estados" ] || { echo "texto de uso inesperado" >&2; exit 1; }

{
    cat <<MAN
.TH KESTAL\\-LOTE 1 "" "Kestal $version" "Comandos de usuario"
.SH NOMBRE
kestal\\-lote \\- los pasos mensuales de Kestal sin ventanas
.SH SINOPSIS
.B kestal\\-lote
.I CUIT VERBO
.RI [ opciones ]
.br
.B kestal\\-lote rutas
.br
.B kestal\\-lote \\-\\-help
.SH DESCRIPCI\\('ON
.B kestal\\-lote
aplica las reglas del programa Kestal (Agentes de Retenci\\('on) al agente de CUIT dado, sin
ventanas: los mismos controles y mensajes que las pantallas (en la salida de errores), las mismas
transacciones y el mismo candado (se niega mientras el programa est\\('a abierto para el mismo
usuario y carpeta).
.PP
.B rutas
imprime cada ruta en uso: carpeta del programa, carpeta de datos, base local, candado,
cat\\('alogos, base del Zaho y carpeta de trabajo.
.SH VERBOS
.nf
MAN
    printf '%s\n' "$verbos" | troff
    cat <<MAN
.fi
.SH ESTADO DE SALIDA
.nf
MAN
    printf '%s\n' "$estados" | sed '1s/^Estado de salida: *//' | troff
    cat <<'MAN'
.fi
.SH ARCHIVOS
Si la carpeta del programa se puede escribir, la base local
.IR Kestal.mdb ,
su candado
.I Kestal.lock
y el cat\('alogo se guardan en ella. Si no (el programa instalado en
.IR /usr/lib/kestal ),
se guardan en
.I $XDG_DATA_HOME/kestal
(por omisi\('on
.IR ~/.local/share/kestal ,
carpeta 0700, archivos 0600), y los archivos de trabajo en
.I $XDG_RUNTIME_DIR
o en la carpeta temporal.
.SH ENTORNO
.TP
.B KESTAL_HOST
la base de datos del Zaho (un archivo, o la carpeta que contiene
.IR Torv.mdb );
por omisi\('on
.I Torv.mdb
en la carpeta superior a la del programa.
.TP
.B XDG_DATA_HOME
la carpeta de datos del usuario.
.TP
.B XDG_RUNTIME_DIR
la carpeta de los archivos de trabajo.
.SH V\('EASE TAMBI\('EN
.BR kestal (1)
MAN
} >"$manual"

# The completion: verbs, each verb's second words and its options, all from the usage lines.
tabla=$(printf '%s\n' "$verbos" | awk '
    /^  [a-z]/ { verbo = $1; if (!(verbo in visto)) { visto[verbo] = 1; orden[++n] = verbo }
                 if ($2 ~ /^[a-z]/ && $2 !~ /^--/) subs[verbo] = subs[verbo] " " $2 }
    { for (i = 1; i <= NF; i++) { o = $i; gsub(/[][()]/, "", o)
          if (o ~ /^--[a-z-]+$/ && index(" " opts[verbo] " ", " " o " ") == 0)
              opts[verbo] = opts[verbo] " " o } }
    END { for (i = 1; i <= n; i++) { v = orden[i]
            printf "        %s) subs=\"%s\"; opts=\"%s\" ;;\n", v, substr(subs[v], 2), substr(opts[v], 2) }
          printf "VERBOS"; for (i = 1; i <= n; i++) printf " %s", orden[i]; printf "\n" }')
lista=$(printf '%s\n' "$tabla" | sed -n 's/^VERBOS //p')
casos=$(printf '%s\n' "$tabla" | grep -v '^VERBOS')
cat >"$completado" <<EOF2
# bash completion for kestal-lote (written from its usage text)
_kestal_lote() {
    local cur prev words cword
    _init_completion || return
    if [ "\$cword" -eq 1 ]; then
        COMPREPLY=(\$(compgen -W "rutas --help" -- "\$cur"))
        return
    fi
    [ "\${words[1]}" = rutas ] && return
    if [ "\$cword" -eq 2 ]; then
        COMPREPLY=(\$(compgen -W "$lista" -- "\$cur"))
        return
    fi
    local subs="" opts=""
    case "\${words[2]}" in
$casos
    esac
    if [ "\$cword" -eq 3 ] && [ -n "\$subs" ]; then
        COMPREPLY=(\$(compgen -W "\$subs" -- "\$cur"))
    elif [[ "\$cur" == -* ]]; then
        COMPREPLY=(\$(compgen -W "\$opts" -- "\$cur"))
    else
        _filedir
    fi
} &&
    complete -F _kestal_lote kestal-lote
EOF2
