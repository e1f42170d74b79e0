# Completado de bash para nodra, vetra y pelca. Las órdenes, sus opciones y
# los valores de las opciones con una lista fija (--capa etiquetas|umatriz...)
# salen del texto de uso que imprime el propio programa: lo que el programa
# acepta y lo que se completa no pueden separarse. Lo demás (documentos,
# ficheros de datos) se completa como nombres de fichero.

_redes_lotes()
{
    local programa=${COMP_WORDS[0]}
    local actual=${COMP_WORDS[COMP_CWORD]}
    local previa=${COMP_WORDS[COMP_CWORD-1]}
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        [[ $actual == -* ]] && mapfile -t COMPREPLY < <(compgen -W '--lote --help --ayuda --version' -- "$actual")
        return
    fi
    # El programa de ventanas sólo recibe un documento.
    [[ ${COMP_WORDS[1]} == --lote ]] || return

    if ((COMP_CWORD == 2)); then
        local ordenes
        # Cada orden empieza una línea sangrada dos espacios; las que siguen, más.
        ordenes=$("$programa" --help 2>/dev/null | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p')
        mapfile -t COMPREPLY < <(compgen -W "$ordenes" -- "$actual")
        return
    fi

    local uso
    # Sólo las líneas de la orden (sangradas), sin la cabecera ni el pie.
    uso=$("$programa" --lote "${COMP_WORDS[2]}" --help 2>/dev/null | grep '^  ') || return
    if [[ $previa == --* ]]; then
        # "--paleta grises|color": los valores de la lista.
        local lista
        lista=$(grep -o -e "$previa [a-z0-9][a-z0-9-]*\(|[a-z0-9-]\+\)\+" <<<"$uso" | head -n 1)
        if [[ -n $lista ]]; then
            lista=${lista#* }
            mapfile -t COMPREPLY < <(compgen -W "${lista//|/ }" -- "$actual")
            return
        fi
    fi
    if [[ $actual == -* ]]; then
        local opciones
        opciones=$(grep -o -e '--[a-z][a-z-]*' <<<"$uso" | sort -u)
        mapfile -t COMPREPLY < <(compgen -W "$opciones" -- "$actual")
    fi
}

complete -o bashdefault -o default -F _redes_lotes nodra vetra pelca
